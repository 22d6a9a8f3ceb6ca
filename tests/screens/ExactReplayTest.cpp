// One replay script played twice through the real program, headless, saves the same bytes: the
// system file is a function of the script (no wall-clock time, unseeded draw or thread timing
// reaches the simulation). The script places and launches a body, spreads a belt whose asteroids
// merge over the next seconds, and saves the system as "Exact Replay".
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>

#include "engine/DataFolder.h"
#include "profile/UserDataUtils.h"
#include "screens/GameSceneTest.h"

namespace orbavel {
namespace {

// 1280 x 720, y up: the Add menu's switch, a tap that places the preview and a drag that launches
// it, the Add menu again with its Belt entry and a drag that spreads the belt, four seconds of
// merging, then Save, the name field, the name and the dialog's Save.
constexpr std::string_view SCRIPT = R"(wait 5
touch 0 began 76 675
touch 0 ended 76 675
wait 20
touch 0 began 950 300
touch 0 ended 950 300
wait 30
touch 0 began 950 300
touch 0 moved 962 300
touch 0 moved 974 300
touch 0 moved 986 300
touch 0 moved 998 300
touch 0 moved 1010 300
touch 0 ended 1010 300
wait 30
touch 0 began 76 675
touch 0 ended 76 675
wait 20
touch 0 began 622 586
touch 0 ended 622 586
wait 5
touch 0 began 800 330
touch 0 moved 850 330
touch 0 moved 900 330
touch 0 moved 950 330
touch 0 ended 950 330
wait 240
touch 0 began 992 680
touch 0 ended 992 680
wait 10
touch 0 began 640 418
touch 0 ended 640 418
type Exact Replay
touch 0 began 550 330
touch 0 ended 550 330
wait 5
)";
constexpr int FRAMES = 400;

class ExactReplay : public testing::GameSceneTest {
protected:
    // Plays the script in a data folder of its own (holding the fixture's player) and returns the
    // saved system file's bytes.
    std::string savedBytes(const std::filesystem::path& script, const std::string& run) {
        const std::filesystem::path folder = tempDir() / run;
        std::filesystem::create_directories(folder);
        std::filesystem::copy(DataFolder::path() / "DefaultGame", folder / "DefaultGame");
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ORBAVEL_DATA_DIR='" +
                                    folder.string() + "' '" + std::string(ORBAVEL_GAME_PROGRAM) +
                                    "' --screen GameScene --frames " + std::to_string(FRAMES) + " --replay '" +
                                    script.string() + "' 2> '" + (folder / "stderr.txt").string() + "'";
        if (std::system(command.c_str()) != 0) return "the run of " + run + " failed";
        std::ifstream saved(folder / "Exact Replay.ssi", std::ios::binary);
        return {std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
    }
};

TEST_F(ExactReplay, TwoRunsOfOneScriptSaveTheSameSystemBytes) {
    ModuleGameDataManager::saveGameData();  // the player the fixture made, for the program to load
    const std::filesystem::path script = tempDir() / "place-belt-merge-save.replay";
    std::ofstream(script) << SCRIPT;
    // Side by side: the two runs share nothing but the script.
    auto first = std::async(std::launch::async, [&] { return savedBytes(script, "first"); });
    const std::string second = savedBytes(script, "second");
    const std::string firstBytes = first.get();
    const std::size_t count = firstBytes.find("PARAMETER_PARTICLES_COUNT=");
    ASSERT_NE(count, std::string::npos) << firstBytes;
    // The belt's asteroids merged on the way: the file holds fewer bodies than the belt made.
    EXPECT_LT(std::stoi(firstBytes.substr(count + std::string_view("PARAMETER_PARTICLES_COUNT=").size())),
              UserDataUtils::getAsteroidsBeltSize());
    EXPECT_EQ(firstBytes, second);
}

}  // namespace
}  // namespace orbavel
