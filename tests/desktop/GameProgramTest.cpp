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
    // Exit status of the program with these arguments; its error output lands in errors().
    int run(const std::string& arguments) {
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(ORBAVEL_GAME_PROGRAM) +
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

TEST_F(GameProgramTest, PlaceholderRunLeavesAScreenshotOfLitTrailingBodiesAndTheScene) {
    ASSERT_EQ(run("--screen Placeholder --size 640x360 --frames 60 --screenshot " + inTemp("shot.png") + " --dump-scene " +
                  inTemp("scene.json")),
              0)
        << errors();
    const auto shot = readPngFile(tempDir() / "shot.png");
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width, 640);
    EXPECT_EQ(shot->height, 360);
    // The sun sits near the middle: a shaded disc and its halo, not one flat colour.
    EXPECT_GT(distinctColours(*shot, {270, 120, 100, 80}), 300);
    const Rgb middle = pixelAt(*shot, 320, 160);
    EXPECT_GT(middle.r, 200);
    EXPECT_GT(middle.g, 150);
    EXPECT_GT(distinctColours(*shot, {0, 0, 640, 360}), 2000);
    // The title is drawn in the font: white glyph pixels in its band, hardly any in a band of sky.
    EXPECT_GT(brightPixels(*shot, {220, 15, 200, 40}), brightPixels(*shot, {220, 200, 200, 40}) + 150);

    std::ifstream in(tempDir() / "scene.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    EXPECT_EQ(scene["screen"], "Placeholder");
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

// A replayed tap on the placeholder's button pauses the orbits: the label changes, and a body
// stands where it stood twenty frames before.
TEST_F(GameProgramTest, ReplayedTapOnTheButtonPausesTheOrbits) {
    std::ofstream(tempDir() / "tap.txt") << "wait 3\ntouch 0 began 640 80\ntouch 0 ended 640 80\n";
    for (const char* frames : {"20", "40"}) {
        SCOPED_TRACE(frames);
        ASSERT_EQ(run(std::string("--screen Placeholder --frames ") + frames + " --replay " + inTemp("tap.txt") + " --dump-scene " +
                      inTemp(frames) + " --screenshot " + inTemp("paused.png")),
                  0)
            << errors();
    }
    std::ifstream early(tempDir() / "20"), late(tempDir() / "40");
    const nlohmann::json at20 = nlohmann::json::parse(early), at40 = nlohmann::json::parse(late);
    EXPECT_EQ(entryFor(at40, "/Canvas/PauseButton/Label")["text"], "Resume orbits");
    EXPECT_EQ(entryFor(at40, "/Canvas/PauseButton")["interactable"], true);
    EXPECT_EQ(entryFor(at20, "/Tide")["position"], entryFor(at40, "/Tide")["position"]);
    const auto shot = readPngFile(tempDir() / "paused.png");
    ASSERT_TRUE(shot.has_value());
    const Rgb button = pixelAt(*shot, 560, 650);  // inside the button, beside its label
    EXPECT_GT(button.r, button.b + 60) << "the button turned orange";
}

TEST_F(GameProgramTest, UnknownScreenOrBadOptionsFailWithAMessage) {
    EXPECT_NE(run("--frames 1 --screen NoSuchScreen"), 0);
    EXPECT_NE(errors().find("unknown screen 'NoSuchScreen' (known: SplashScreen, Main, GameScene, Placeholder"), std::string::npos) << errors();
    EXPECT_EQ(run("--frames many"), 2);
    EXPECT_NE(errors().find("usage: orbavel"), std::string::npos) << errors();
    EXPECT_NE(run("--frames 1 --replay " + inTemp("absent.txt")), 0);
    EXPECT_NE(errors().find("replay: cannot open"), std::string::npos) << errors();
}

TEST_F(GameProgramTest, ScreenshotIntoAMissingFolderIsAFailureThatStillDumpsTheScene) {
    EXPECT_EQ(run("--size 64x64 --frames 2 --screenshot " + inTemp("missing/shot.png") + " --dump-scene " +
                  inTemp("scene.json")),
              1);
    EXPECT_NE(errors().find("cannot write"), std::string::npos) << errors();
    EXPECT_TRUE(std::filesystem::exists(tempDir() / "scene.json"));
}

}  // namespace
}  // namespace orbavel::desktop
