// build-save-return.replay plays a whole visit on a 1280 x 720 screen, from the main screen: start,
// Add menu, a tap in space places a body and a drag launches it, the save dialog takes the name
// "Orbit One", the menu button leads back to the main screen and start opens the simulation again.
// It runs here on the fake clock and through the real program, headless, drawing real frames,
// after the splash screen's start-up (SPLASH_FRAMES), for a player past the first runs (so the
// tutorial does not open over Main).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/CoreConstants.h"
#include "desktop/ReplayScript.h"
#include "engine/DataFolder.h"
#include "engine/World.h"
#include "screens/GameSceneTest.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {
namespace {

const std::filesystem::path SCRIPT = std::filesystem::path(ORBAVEL_FIXTURES_DIR) / "replay" / "build-save-return.replay";

constexpr int SPLASH_FRAMES = 188;  // the minimum 3 s on the 1/60 s clock, then the start-up modules

class ReplayGame : public testing::GameSceneTest {
protected:
    // The visit's script, after a wait for the splash screen.
    std::filesystem::path scriptAfterSplash() {
        const std::filesystem::path script = tempDir() / "first-start.replay";
        std::ifstream visit(SCRIPT);
        std::ofstream(script) << "wait " << SPLASH_FRAMES << "\n" << visit.rdbuf();
        return script;
    }
};

TEST_F(ReplayGame, ABodyLaunchedAndSavedIsThereAfterComingBack) {
    openScreen(CoreConstants::SCENE_SPLASH_SCREEN);
    const auto script = desktop::ReplayScript::load(scriptAfterSplash());
    for (std::int64_t frame = 0; frame < script.frameCount(); ++frame) {
        script.feed(frame);
        World::runFrame();
    }
    EXPECT_EQ(Screens::current(), CoreConstants::SCENE_GAME);
    EXPECT_EQ(PlanetsModel::getUsedPlanets(), 1);
    EXPECT_TRUE(std::filesystem::exists(DataFolder::path() / "Orbit One.ssi"));
    EXPECT_TRUE(std::filesystem::exists(DataFolder::path() / "Orbit One.png"));
}

TEST_F(ReplayGame, TheProgramPlaysTheSameVisitHeadless) {
    ModuleGameDataManager::saveGameData();  // the player the fixture made, for the program to load
    const std::filesystem::path dump = tempDir() / "scene.json";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ORBAVEL_DATA_DIR='" +
                                DataFolder::path().string() + "' '" + std::string(ORBAVEL_GAME_PROGRAM) +
                                "' --frames " + std::to_string(360 + SPLASH_FRAMES) + " --replay '" + scriptAfterSplash().string() + "' --dump-scene '" + dump.string() +
                                "' 2> '" + (tempDir() / "stderr.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dump);
    const nlohmann::json scene = nlohmann::json::parse(in);
    EXPECT_EQ(scene["screen"], CoreConstants::SCENE_GAME);
    std::string count;
    for (const auto& object : scene["objects"])
        if (object["path"] == "/Canvas/PlanetsCountText") count = object["text"];
    EXPECT_EQ(count, "placed: 1");
    EXPECT_TRUE(std::filesystem::exists(DataFolder::path() / "Orbit One.ssi"));
    EXPECT_TRUE(std::filesystem::exists(DataFolder::path() / "Orbit One.png"));

    // The desktop's analytics sink keeps one JSON line per event in the data folder.
    std::ifstream analytics(DataFolder::path() / "analytics.jsonl");
    std::vector<std::string> events;
    for (std::string line; std::getline(analytics, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        events.push_back(event["event"].get<std::string>() + " " + event["data"].begin().key());
    }
    const std::vector<std::string> expected = {"Statistic changed PLAYER_STAT_PLAYER_LOGINS", "Scene Loaded Main",
                                               "Scene Loaded GameScene",
                                               "Statistic changed PLAYER_STAT_PLANETS_ADDED",
                                               "Achievement Completed First Planet!", "Scene Loaded Main",
                                               "Scene Loaded GameScene"};
    EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace orbavel
