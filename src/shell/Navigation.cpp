/*
 * Turns each named destination into a scene id and, for most of them, a tab, then sends it through
 * navigateToScene, which saves, reports and loads in that order. The tab travels in the shared
 * LOADED_SCENE_DATA, so it is written before the load is requested. exitGame does not take this
 * path: it neither saves nor reports here.
 */
#include "shell/Navigation.h"

#include "common/CoreConstants.h"
#include "engine/Application.h"
#include "engine/Holders.h"
#include "engine/Screens.h"
#include "common/Utils.h"
#include "profile/ModuleGameDataManager.h"
#include "shell/SaveFailureNotice.h"

namespace orbavel {

namespace {
// The initializer registers reset while static objects are being set up; the bool only gives that
// call a place at namespace scope.
const bool registered = Holders::add(&Navigation::reset);

// Screens without tabs pass "" so that an earlier tab does not linger: going from upgrades to the
// game leaves LOADED_SCENE_DATA empty.
void navigateWithTab(std::string_view tab, std::string_view sceneId) {
    Navigation::LOADED_SCENE_DATA = tab;
    Navigation::navigateToScene(sceneId);
}
}  // namespace

void Navigation::navigateToScene(std::string_view sceneId) {
    // A failed save (a full disk) must not keep the player in this screen: the player is told once
    // and the next change or pause writes the profile again.
    try {
        ModuleGameDataManager::saveGameData();
        // Reached only when saveGameData returned without throwing.
        SaveFailureNotice::reportSaved();
    } catch (const std::exception& error) {
        Utils::logError(error);
        SaveFailureNotice::reportFailedSave();
    }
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
