// Runs the `orbavel` program as a player's tools would: headless, a fixed number of frames, and
// looks at what it leaves behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "FrameCheck.h"
#include "desktop/PngReader.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

using orbavel::testing::brightPixels;
using orbavel::testing::distinctColours;

class GameProgramTest : public orbavel::testing::OrbavelTest {
protected:
    // Exit status of the program with these arguments; its error output lands in errors(). The
    // player's data folder is the test's own, so no run touches a real profile.
    int run(const std::string& arguments) {
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ORBAVEL_DATA_DIR='" +
                                    (tempDir() / "data").string() + "' '" + std::string(ORBAVEL_GAME_PROGRAM) +
                                    "' " + arguments + " 2> '" + (tempDir() / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string errors() {
        std::ifstream in(tempDir() / "stderr.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string inTemp(const char* name) { return "'" + (tempDir() / name).string() + "'"; }
};

TEST_F(GameProgramTest, SplashRunLeavesAScreenshotOfLitTrailingBodiesAndTheScene) {
    ASSERT_EQ(run("--screen SplashScreen --size 640x360 --frames 60 --screenshot " + inTemp("shot.png") +
                  " --dump-scene " + inTemp("scene.json")),
              0)
        << errors();
    const auto shot = readPngFile(tempDir() / "shot.png");
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width, 640);
    EXPECT_EQ(shot->height, 360);
    // The sun sits below the middle: a shaded disc and its halo, not one flat colour.
    EXPECT_GT(distinctColours(*shot, {270, 184, 100, 80}), 300);
    const Rgb sun = pixelAt(*shot, 320, 224);
    EXPECT_GT(sun.r, 200);
    EXPECT_GT(sun.g, 150);
    EXPECT_GT(distinctColours(*shot, {0, 0, 640, 360}), 2000);
    // The title is drawn in the font: white glyph pixels in its band, hardly any in a band of sky.
    EXPECT_GT(brightPixels(*shot, {240, 45, 160, 40}), brightPixels(*shot, {240, 130, 160, 40}) + 150);

    std::ifstream in(tempDir() / "scene.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    EXPECT_EQ(scene["screen"], "SplashScreen");
    int trailing = 0;
    for (const auto& object : scene["objects"])
        for (const auto& component : object["components"]) trailing += component == "TrailRenderer";
    EXPECT_GE(trailing, 4);
}

const nlohmann::json& entryFor(const nlohmann::json& scene, const std::string& path) {
    for (const auto& object : scene["objects"])
        if (object["path"] == path) return object;
    throw std::runtime_error("no " + path + " in the scene dump");
}

// Without --screen the game starts on the splash screen, which opens Main after its minimum
// time; a replayed tap on Main's start button then opens the simulation.
TEST_F(GameProgramTest, TheGameStartsOnTheSplashScreenAndATapOnStartOpensTheSimulation) {
    ASSERT_EQ(run("--size 640x360 --frames 200 --dump-scene " + inTemp("main.json")), 0) << errors();
    std::ifstream mainDump(tempDir() / "main.json");
    const nlohmann::json main = nlohmann::json::parse(mainDump);
    EXPECT_EQ(main["screen"], "Main");
    const nlohmann::json& rect = entryFor(main, "/Canvas/StartButton")["rect"];
    const int x = static_cast<int>(rect[0].get<double>() + rect[2].get<double>() / 2);
    const int y = static_cast<int>(rect[1].get<double>() + rect[3].get<double>() / 2);
    std::ofstream(tempDir() / "tap.txt") << "wait 200\ntouch 0 began " << x << ' ' << y << "\ntouch 0 ended " << x << ' '
                                         << y << "\n";
    ASSERT_EQ(run("--size 640x360 --frames 210 --replay " + inTemp("tap.txt") + " --dump-scene " + inTemp("game.json")), 0) << errors();
    std::ifstream gameDump(tempDir() / "game.json");
    EXPECT_EQ(nlohmann::json::parse(gameDump)["screen"], "GameScene");
}

TEST_F(GameProgramTest, UnknownScreenOrBadOptionsFailWithAMessage) {
    EXPECT_EQ(run("--frames 1 --screen NoSuchScreen"), 2) << "a bad option, as README says";
    EXPECT_NE(errors().find("unknown screen 'NoSuchScreen' (known: SplashScreen, Main, GameScene"), std::string::npos) << errors();
    EXPECT_EQ(run("--frames many"), 2);
    EXPECT_NE(errors().find("usage: orbavel"), std::string::npos) << errors();
    EXPECT_NE(run("--frames 1 --replay " + inTemp("absent.txt")), 0);
    EXPECT_NE(errors().find("replay: cannot open"), std::string::npos) << errors();
}

TEST_F(GameProgramTest, ScreenshotIntoAMissingFolderIsAFailureThatStillDumpsTheScene) {
    EXPECT_EQ(run("--size 64x64 --frames 2 --screenshot " + inTemp("missing/shot.png") + " --dump-scene " +
                  inTemp("scene.json")),
              1);
    EXPECT_NE(errors().find("shot.png: No such file or directory"), std::string::npos) << errors();
    EXPECT_TRUE(std::filesystem::exists(tempDir() / "scene.json"));
}

}  // namespace
}  // namespace orbavel::desktop
