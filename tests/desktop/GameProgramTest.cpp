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
using orbavel::testing::meanColour;

class GameProgramTest : public orbavel::testing::OrbavelTest {
protected:
    // Exit status of the program with these arguments; its error output lands in errors(). The
    // player's data folder is the test's own, so no run touches a real profile; the test's folder
    // is the working folder, where a replay's outputs go.
    int run(const std::string& arguments) {
        const std::string command = "cd '" + tempDir().string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ORBAVEL_DATA_DIR='" +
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

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

std::string textAt(const nlohmann::json& scene, const std::string& path) {
    const nlohmann::json& entry = entryFor(scene, path);
    return entry["active"] == true ? entry.value("text", "<no text>") : "<hidden>";
}

// A first start as a new player makes it, from an empty data folder: the splash screen, Main with
// the tutorial open, paging to its end, a first body in the game, Main again, the skins screen and
// back into the game under the applied sky. tests/fixtures/replay/first-start.replay, at 640 x 360.
TEST_F(GameProgramTest, AFirstStartRunsFromTheTutorialToAGameUnderTheAppliedSky) {
    const auto script = std::filesystem::path(ORBAVEL_FIXTURES_DIR) / "replay" / "first-start.replay";
    constexpr int SCRIPT_FRAMES = 342;
    ASSERT_EQ(run("--size 640x360 --frames " + std::to_string(SCRIPT_FRAMES) + " --replay '" + script.string() +
                  "' --screenshot " + inTemp("new-sky.png") + " --dump-scene " + inTemp("end.json")),
              0)
        << errors();

    // The last tutorial page completes the tutorial: its achievement shows over the tutorial.
    const nlohmann::json tutorial = readJson(tempDir() / "tutorial-done.json");
    EXPECT_EQ(tutorial["screen"], "Main");
    EXPECT_EQ(textAt(tutorial, "/Canvas/TutorialPopup/Frame/PageNumberText"), "How to play 8/8");
    EXPECT_EQ(entryFor(tutorial, "/Canvas/TutorialPopup/Frame/NextButton")["interactable"], false);
    EXPECT_EQ(textAt(tutorial, "/Canvas/AchievementPopup/Panel/Heading"), "Achievement unlocked");
    EXPECT_EQ(textAt(tutorial, "/Canvas/AchievementPopup/Panel/Message"), "Great Start!");

    // The first body placed completes "First Planet!".
    const nlohmann::json firstBody = readJson(tempDir() / "first-body.json");
    EXPECT_EQ(firstBody["screen"], "GameScene");
    EXPECT_EQ(textAt(firstBody, "/Canvas/PlanetsCountText"), "placed: 1");
    EXPECT_EQ(textAt(firstBody, "/Canvas/AchievementPopup/Panel/Message"), "First Planet!");

    // Back on Main in the same start the tutorial stays closed, off the buttons.
    const nlohmann::json backOnMain = readJson(tempDir() / "back-on-main.json");
    EXPECT_EQ(backOnMain["screen"], "Main");
    EXPECT_EQ(entryFor(backOnMain, "/Canvas/TutorialPopup")["active"], false);

    const nlohmann::json skins = readJson(tempDir() / "skins.json");
    EXPECT_EQ(skins["screen"], "Shop");
    const std::string items = "/Canvas/Frame/VisibleRect/Scrollable/";
    EXPECT_EQ(textAt(skins, items + "market_item_skybox2/ItemButton/Label/Text"), "Applied");
    EXPECT_EQ(textAt(skins, items + "skybox_default/ItemButton/Label/Text"), "Apply");

    const nlohmann::json end = readJson(tempDir() / "end.json");
    EXPECT_EQ(end["screen"], "GameScene");
    EXPECT_EQ(end["skybox"], "market_item_skybox2");

    // The profile left in the data folder, as the profile tool reads it.
    ASSERT_EQ(run("profile dump data/DefaultGame > profile.json"), 0) << errors();
    const nlohmann::json profile = readJson(tempDir() / "profile.json");
    EXPECT_EQ(profile["playerStatistics"]["PLAYER_STAT_PLAYER_LOGINS"], 1);
    EXPECT_EQ(profile["playerStatistics"]["PLAYER_STAT_TUTORIAL_COMPLETED"], 1);
    EXPECT_EQ(profile["playerStatistics"]["PLAYER_STAT_PLANETS_ADDED"], 1);
    EXPECT_EQ(profile["userData"]["playerSkin"], "market_item_skybox2");
    EXPECT_EQ(profile["gameSpecificData"]["SkyboxName"], "market_item_skybox2");
    std::vector<std::string> completed;
    for (const auto& achievement : profile["achievements"])
        if (achievement["IsCompleted"] == true) completed.push_back(achievement["Id"]);
    EXPECT_EQ(completed, (std::vector<std::string>{"F06", "M13"}));

    // The same stretch of sky before and after, clear of bodies and controls in both pictures: the
    // basic sky is violet (more red than green), the green nebula more green than red.
    const auto before = readPngFile(tempDir() / "default-sky.png");
    const auto after = readPngFile(tempDir() / "new-sky.png");
    ASSERT_TRUE(before && after);
    const orbavel::testing::Region sky{120, 230, 300, 100};
    const auto basic = meanColour(*before, sky);
    const auto nebula = meanColour(*after, sky);
    EXPECT_GT(basic.r, basic.g + 2.0) << basic.r << " " << basic.g << " " << basic.b;
    EXPECT_GT(nebula.g, nebula.r + 2.0) << nebula.r << " " << nebula.g << " " << nebula.b;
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
