#include "shell/Navigation.h"

#include <filesystem>
#include <functional>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "shell/BackButtonToMain.h"
#include "shell/GameplayManager.h"
#include "shell/NavigationMB.h"
#include "shell/ShellTest.h"

namespace orbavel {
namespace {

class NavigationTest : public testing::ShellTest {
protected:
    std::filesystem::path profileFile() const { return ModuleGameDataManager::profilePath("DefaultGame"); }
};

TEST_F(NavigationTest, EachOperationSetsItsTabSavesAndSendsOneSceneLoaded) {
    struct Row { const char* what; std::function<void()> go; const char* tab; const char* scene; };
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
        {"component: skins", [mb] { mb->navigateToSkins(); }, "Skins", "Shop"},
        {"component: main", [mb] { mb->navigateToMain(); }, "Skins", "Main"},
        {"component: leaderboard", [mb] { mb->navigateToUpgradesSystemsLeaderboard(); }, "SystemsLeaderboard", "Upgrades"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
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
        EXPECT_EQ(fakes.analytics->events.size(), 1u);
    }
}

TEST_F(NavigationTest, AFailedSaveReachesTheCallerAndTheScreenStays) {
    ModuleGameDataManager::gameData.reset();
    EXPECT_THROW(Navigation::navigateToUpgrades(), std::exception);
    runFrames(1);
    EXPECT_TRUE(built.empty());
    EXPECT_TRUE(fakes.analytics->events.empty());
}

TEST_F(NavigationTest, StartGameLogsAndOpensTheSimulationWithoutATab) {
    Navigation::LOADED_SCENE_DATA = "Skins";
    GameObject::create("Main").addComponent<GameplayManager>().startGame();
    runFrames(1);
    EXPECT_TRUE(logged("GAMEPLAY MANAGER: start game"));
    EXPECT_EQ(built, std::vector<std::string>{"GameScene"});
    EXPECT_EQ(Navigation::LOADED_SCENE_DATA, "");
}

TEST_F(NavigationTest, BackKeySavesAndOpensMainOnlyInTheFrameItGoesDown) {
    GameObject::create("Screen").addComponent<BackButtonToMain>();
    runFrames(3);
    EXPECT_TRUE(built.empty());
    EXPECT_FALSE(std::filesystem::exists(profileFile()));
    Input::pressBackKey();
    runFrames(1);
    EXPECT_TRUE(std::filesystem::exists(profileFile()));
    EXPECT_EQ(built, std::vector<std::string>{"Main"});
    EXPECT_EQ(sceneLoadedEvents(), std::vector<std::string>{"Main"});
}

TEST_F(NavigationTest, ExitAndDestroyObject) {
    GameObject& dialog = GameObject::create("Dialog");
    NavigationMB& mb = GameObject::create("Nav").addComponent<NavigationMB>();
    Handle<GameObject> kept = dialog;
    mb.destroyObject(&dialog);
    mb.destroyObject(nullptr);
    EXPECT_TRUE(kept);  // removal waits for the end of the frame
    runFrames(1);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(Application::isQuitRequested());
    mb.exitGame();
    EXPECT_TRUE(Application::isQuitRequested());
}

}  // namespace
}  // namespace orbavel
