// The systems screen through the real game program, headless, as two players on one machine use
// it: one orbavel-store on loopback, two data folders, recorded touch scripts (fixtures/replay).
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "common/TextFile.h"
#include "engine/DataFolder.h"
#include "profile/ModuleGameDataManager.h"
#include "integration/online/OnlineStoreFixture.h"
#include "store/Credentials.h"

namespace orbavel::testing {
namespace {

const std::filesystem::path REPLAYS = std::filesystem::path(ORBAVEL_FIXTURES_DIR) / "replay";

class SystemsScreensProgram : public OnlineStoreFixture {
protected:
    std::filesystem::path player(const std::string& name) {
        const auto folder = tempDir() / name;
        std::filesystem::create_directories(folder);
        TextFile::replaceWithContent(folder / "store.conf", store::configText(server->credentials(), server->origin()));
        seedReturningPlayer(folder);
        return folder;
    }
    // A profile past the first runs, so the tutorial does not open over Main.
    static void seedReturningPlayer(const std::filesystem::path& folder) {
        const std::filesystem::path own = DataFolder::path();
        DataFolder::setPathForTests(folder);
        ModuleGameDataManager::gameData.reset();
        ModuleGameDataManager::init();
        ModuleGameDataManager::setPlayerStatistics(ModuleGameDataManager::PLAYER_STAT_PLAYER_LOGINS, 2);
        ModuleGameDataManager::saveGameData();
        ModuleGameDataManager::gameData.reset();
        DataFolder::setPathForTests(own);
    }
    // Runs the game from Main with a script; the scene at the end, as --dump-scene writes it.
    nlohmann::json play(const std::filesystem::path& folder, const char* script, int frames) {
        const auto dump = folder / "scene.json";
        const std::string command =
            "env -u ORBAVEL_API_HOST -u ORBAVEL_CONTENT_HOST -u ORBAVEL_CLIENT_ID -u ORBAVEL_CLIENT_SECRET "
            "-u ORBAVEL_REFRESH_TOKEN -u ORBAVEL_SYSTEM_LIKES_FILE_ID -u ORBAVEL_CA_FILE "
            "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ORBAVEL_DATA_DIR='" + folder.string() + "' '" +
            ORBAVEL_PROGRAM + "' --screen Main --frames " + std::to_string(frames) + " --replay '" +
            (REPLAYS / script).string() + "' --dump-scene '" + dump.string() + "' 2>>'" + (folder / "stderr.txt").string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << script;
        std::ifstream in(dump);
        return nlohmann::json::parse(in);
    }
    static std::string textAt(const nlohmann::json& scene, const std::string& pathEnd) {
        for (const auto& object : scene["objects"]) {
            const std::string path = object["path"];
            if (path.ends_with(pathEnd) && object.contains("text")) return object["text"];
        }
        return "<no " + pathEnd + ">";
    }
    static int bodies(const nlohmann::json& scene) {
        int count = 0;
        for (const auto& object : scene["objects"])
            for (const auto& component : object["components"]) count += component == "Planet";
        return count;
    }
};

TEST_F(SystemsScreensProgram, TwoPlayersShareASystemThroughTheScreens) {
    const auto first = player("first");
    const auto second = player("second");

    // Save a system in the game, then from Main: my systems lists it; upload it; load it.
    const nlohmann::json built = play(first, "build-save-return.replay", 360);
    const int saved = bodies(built);
    ASSERT_GT(saved, 0);
    const nlohmann::json loaded = play(first, "systems-upload-load.replay", 200);
    EXPECT_EQ(loaded["screen"], "GameScene");
    EXPECT_EQ(bodies(loaded), saved);

    // The other player finds it by free text, likes it and loads it (a view), and sees it ranked.
    const nlohmann::json found = play(second, "systems-find-like-load.replay", 420);
    EXPECT_EQ(found["screen"], "GameScene");
    EXPECT_EQ(bodies(found), saved);
    const nlohmann::json ranked = play(second, "systems-leaderboard.replay", 160);
    EXPECT_EQ(textAt(ranked, "--Orbit One/NameText"), "Orbit One");
    EXPECT_EQ(textAt(ranked, "--Orbit One/InfoText"), "ONLINE: 1 Views, 1 Likes");
    EXPECT_EQ(textAt(ranked, "--Orbit One/UploadButton/Text"), "Liked");

    // The first player placed a body: the achievements tab shows it.
    const nlohmann::json achievements = play(first, "systems-achievements.replay", 20);
    EXPECT_EQ(textAt(achievements, "/Scrollable/M13/ProgressText"), "");
    EXPECT_EQ(textAt(achievements, "/Scrollable/N14/ProgressText"), "1/10");
    EXPECT_EQ(textAt(achievements, "/Scrollable/X24/NameText"), "True Leader!");
}

}  // namespace
}  // namespace orbavel::testing
