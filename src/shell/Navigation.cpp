#include "shell/Navigation.h"

#include "common/CoreConstants.h"
#include "engine/Application.h"
#include "engine/Holders.h"
#include "engine/Screens.h"
#include "profile/ModuleGameDataManager.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&Navigation::reset);

void navigateWithTab(std::string_view tab, std::string_view sceneId) {
    Navigation::LOADED_SCENE_DATA = tab;
    Navigation::navigateToScene(sceneId);
}
}  // namespace

void Navigation::navigateToScene(std::string_view sceneId) {
    ModuleGameDataManager::saveGameData();
    ModuleGameDataManager::sendAnalyticsEvent("Scene Loaded", sceneId, 1);
    Screens::load(sceneId);
}

void Navigation::navigateToMain() { navigateToScene(CoreConstants::SCENE_MAIN_MENU); }
void Navigation::navigateToGame() { navigateWithTab("", CoreConstants::SCENE_GAME); }
void Navigation::navigateToUpgrades() {
    navigateWithTab(CoreConstants::SCENE_UPGRADES_MY_SYSTEMS_TAB, CoreConstants::SCENE_UPGRADES);
}
void Navigation::navigateToUpgradesOnline() {
    navigateWithTab(CoreConstants::SCENE_UPGRADES_SEARCH_SYSTEM_ONLINE_TAB, CoreConstants::SCENE_UPGRADES);
}
void Navigation::navigateToUpgradesSystemsLeaderboard() {
    navigateWithTab(CoreConstants::SCENE_UPGRADES_SYSTEMS_LEADERBOARD_TAB, CoreConstants::SCENE_UPGRADES);
}
void Navigation::navigateToAchievements() {
    navigateWithTab(CoreConstants::SCENE_UPGRADES_ACHIEVEMENTS_TAB, CoreConstants::SCENE_UPGRADES);
}
void Navigation::navigateToShopSkins() { navigateWithTab(CoreConstants::SCENE_SHOP_SKINS_TAB, CoreConstants::SCENE_SHOP); }
void Navigation::navigateToSplashScreen() { navigateWithTab("", CoreConstants::SCENE_SPLASH_SCREEN); }
void Navigation::navigateToMoreGames() { navigateWithTab("", CoreConstants::SCENE_MORE_GAMES); }
void Navigation::exitGame() { Application::quit(); }

}  // namespace orbavel
