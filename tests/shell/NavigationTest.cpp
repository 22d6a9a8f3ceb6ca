/*
 * Checks what a change of screen leaves behind, whether it starts from a static call, a component
 * or the back key: the tab string, the saved profile, the screen built and the analytics event. A
 * navigation call saves at once, but the new screen is built only when the frame ends, so the
 * tests look at the file and at `built` on both sides of runFrames. The base fixture supplies the
 * recording screens and the captured log. The tab string is global state that outlives a screen,
 * and the first test relies on that from row to row.
 */
#include "shell/Navigation.h"

#include <filesystem>
#include <functional>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "shell/BackButtonToMain.h"
#include "shell/GameplayManager.h"
#include "shell/NavigationMB.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "profile/ProfileFile.h"
#include "shell/SaveFailureNotice.h"
#include "shell/ShellResources.h"
#include "shell/ShellTest.h"
#include "support/FileSizeLimit.h"

namespace orbavel {
namespace {

class NavigationTest : public testing::ShellTest {
protected:
    std::filesystem::path profileFile() const { return ModuleGameDataManager::profilePath("DefaultGame"); }
};

// The rows depend on their order, because a call that keeps the tab is checked against the tab the
// row before it left. "main keeps the tab" expects "Achievements" only because the achievements
// row ran just before, so a new row in between must leave the same tab.
TEST_F(NavigationTest, EachOperationSetsItsTabSavesAndSendsOneSceneLoaded) {
    struct Row { const char* what; std::function<void()> go; const char* tab; const char* scene; };
    // The component rows capture this pointer by reference, since the loop points it at a new
    // component for each row. A capture by value would call the first component after its screen
    // was gone.
    NavigationMB* mb = &GameObject::create("Nav").addComponent<NavigationMB>();
    const Row rows[] = {
        {"game", [] { Navigation::navigateToGame(); }, "", "GameScene"},
        {"upgrades", [] { Navigation::navigateToUpgrades(); }, "MyLocalSystems", "Upgrades"},
        {"online", [] { Navigation::navigateToUpgradesOnline(); }, "SearchSystemOnline", "Upgrades"},
        {"leaderboard", [] { Navigation::navigateToUpgradesSystemsLeaderboard(); }, "SystemsLeaderboard", "Upgrades"},
        {"achievements", [] { Navigation::navigateToAchievements(); }, "Achievements", "Upgrades"},
        {"main keeps the tab", [] { Navigation::navigateToMain(); }, "Achievements", "Main"},
        {"shop skins", [] { Navigation::navigateToShopSkins(); }, "Skins", "Shop"},
        {"splash", [] { Navigation::navigateToSplashScreen(); }, "", "SplashScreen"},
        {"more games", [] { Navigation::navigateToMoreGames(); }, "", "MoreGames"},
        {"by name keeps the tab", [] { Navigation::navigateToScene("Upgrades"); }, "", "Upgrades"},
        {"component: skins", [&mb] { mb->navigateToSkins(); }, "Skins", "Shop"},
        {"component: main", [&mb] { mb->navigateToMain(); }, "Skins", "Main"},
        {"component: leaderboard", [&mb] { mb->navigateToUpgradesSystemsLeaderboard(); }, "SystemsLeaderboard", "Upgrades"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Deleting the file first makes its presence after the call proof that this row saved, not
        // an earlier one.
        std::filesystem::remove(profileFile());
        fakes.analytics->events.clear();
        built.clear();
        mb = &GameObject::create("Nav").addComponent<NavigationMB>();  // the old screen's went with it
        row.go();
        EXPECT_TRUE(std::filesystem::exists(profileFile()));  // written before the change
        EXPECT_TRUE(built.empty());                           // the screen changes at the end of the frame
        runFrames(1);
        EXPECT_EQ(built, std::vector<std::string>{row.scene});
        EXPECT_EQ(Screens::current(), row.scene);
        EXPECT_EQ(Navigation::LOADED_SCENE_DATA, row.tab);
        EXPECT_EQ(sceneLoadedEvents(), std::vector<std::string>{row.scene});
        // sceneLoadedEvents() filters by event name, so the raw count is what rules out a second
        // event of another kind.
        EXPECT_EQ(fakes.analytics->events.size(), 1u);
    }
}

// A full disk must not trap the player: the screen changes, the player hears of it once on the
// next screen, and the next change writes the profile again.
TEST_F(NavigationTest, AFailedSaveIsToldOnceAndTheScreenChangesAllTheSame) {
    shell::registerDialogs();
    Screens::override("Upgrades", [this] {
        built.emplace_back("Upgrades");
        GameObject& canvas = GameObject::create("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
    });
    // Counts the dialogs on the current canvas whose text is the notice, so that a doubled notice
    // would show as 2. Without a canvas the answer is 0.
    const auto noticeShown = [] {
        int shown = 0;
        if (const GameObject* canvas = GameObject::find("/Canvas")) {
            for (const GameObject* dialog : canvas->children()) {
                const GameObject* line = dialog->findChild("Frame/Text");
                const Text* text = line ? line->getComponent<Text>() : nullptr;
                if (text && text->text == SaveFailureNotice::TEXT) ++shown;
            }
        }
        return shown;
    };
    // A good save sets the baseline. The coins added after it make the profile in memory differ
    // from the file, so a later write can be told from no write at all.
    ModuleGameDataManager::saveGameData();
    const auto before = ProfileFile::readAll(profileFile());
    ModuleGameDataManager::addRemovePlayerStatistic("PLAYER_STAT_VIRTUAL_COINS", 10);
    {
        // The limit lasts until the end of this block, so the navigation to main further down runs
        // without it.
        const testing::FileSizeLimit fullDisk(64);
        Navigation::navigateToUpgrades();
        // One frame is enough to build the screen; the extra ones leave time for the notice to
        // appear on it.
        runFrames(3);
        EXPECT_EQ(noticeShown(), 1);
        Navigation::navigateToUpgrades();
        runFrames(3);
        EXPECT_EQ(noticeShown(), 0) << "told once, not at every failed save";
    }
    EXPECT_EQ(built, (std::vector<std::string>{"Upgrades", "Upgrades"}));
    EXPECT_EQ(sceneLoadedEvents(), (std::vector<std::string>{"Upgrades", "Upgrades"}));
    // Two failed saves must leave the earlier file as it was, neither cut short nor emptied.
    EXPECT_EQ(ProfileFile::readAll(profileFile()), before);
    EXPECT_TRUE(logged("UTILS: exception: cannot write"));

    Navigation::navigateToMain();
    runFrames(1);
    EXPECT_NE(ProfileFile::readAll(profileFile()), before) << "written again at the next chance";
}

TEST_F(NavigationTest, StartGameLogsAndOpensTheSimulationWithoutATab) {
    // Starts from a tab that is not empty, so the check at the end sees it being cleared.
    Navigation::LOADED_SCENE_DATA = "Skins";
    GameObject::create("Main").addComponent<GameplayManager>().startGame();
    runFrames(1);
    EXPECT_TRUE(logged("GAMEPLAY MANAGER: start game"));
    EXPECT_EQ(built, std::vector<std::string>{"GameScene"});
    EXPECT_EQ(Navigation::LOADED_SCENE_DATA, "");
}

TEST_F(NavigationTest, BackKeySavesAndOpensMainOnlyInTheFrameItGoesDown) {
    GameObject::create("Screen").addComponent<BackButtonToMain>();
    // The component alone must neither save nor navigate; idle frames come first to show that the
    // key press causes both.
    runFrames(3);
    EXPECT_TRUE(built.empty());
    EXPECT_FALSE(std::filesystem::exists(profileFile()));
    Input::pressBackKey();
    // One frame covers the whole path: the component sees the key and navigates, which saves, and
    // the screen is built as the frame ends.
    runFrames(1);
    EXPECT_TRUE(std::filesystem::exists(profileFile()));
    EXPECT_EQ(built, std::vector<std::string>{"Main"});
    EXPECT_EQ(sceneLoadedEvents(), std::vector<std::string>{"Main"});
}

TEST_F(NavigationTest, ExitAndDestroyObject) {
    GameObject& dialog = GameObject::create("Dialog");
    NavigationMB& mb = GameObject::create("Nav").addComponent<NavigationMB>();
    // The handle turns false once the object is gone, whereas the plain reference must not be used
    // after the frame that removes it.
    Handle<GameObject> kept = dialog;
    mb.destroyObject(&dialog);
    // A null target has to be accepted and change nothing.
    mb.destroyObject(nullptr);
    EXPECT_TRUE(kept);  // removal waits for the end of the frame
    runFrames(1);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(Application::isQuitRequested());
    // exitGame only raises a request that can be read back, so the test carries on after it.
    mb.exitGame();
    EXPECT_TRUE(Application::isQuitRequested());
}

}  // namespace
}  // namespace orbavel
