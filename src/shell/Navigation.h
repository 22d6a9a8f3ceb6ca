#pragma once
// Navigation: the one gateway that changes screens. Every change first writes the profile file and
// reports the screen to analytics; a screen with tabs reads LOADED_SCENE_DATA when it starts.
#include <string>
#include <string_view>

namespace orbavel {

class Navigation {
public:
    Navigation() = delete;
    // The tab the next screen opens; kept until an operation below sets it (main leaves it).
    static inline std::string LOADED_SCENE_DATA;
    static void reset() { LOADED_SCENE_DATA.clear(); }

    // Saves the profile (a failure is logged and told to the player once, and the screen changes
    // all the same), sends "Scene Loaded" with sceneId → 1, and replaces the screen at the end of
    // this frame.
    static void navigateToScene(std::string_view sceneId);
    static void navigateToMain();
    static void navigateToGame();
    static void navigateToUpgrades();
    static void navigateToUpgradesOnline();
    static void navigateToUpgradesSystemsLeaderboard();
    static void navigateToAchievements();
    static void navigateToShopSkins();
    static void navigateToSplashScreen();
    static void navigateToMoreGames();
    static void exitGame();
};

}  // namespace orbavel
