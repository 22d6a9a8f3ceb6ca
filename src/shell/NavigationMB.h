#pragma once
// NavigationMB: the screen component through which a screen's controls reach Navigation, and the
// close action of dialogs (destroyObject). The social actions of the main screen are not here.
#include "engine/Component.h"

namespace orbavel {

class NavigationMB : public Component {
public:
    void navigateToMain();
    void navigateToUpgrades();
    void navigateToUpgradesOnline();
    void navigateToUpgradesSystemsLeaderboard();
    void navigateToAchievements();
    void navigateToShopSkins();
    void navigateToSkins();  // the same tab as navigateToShopSkins
    void navigateToSplashScreen();
    void navigateToMoreGames();
    void exitGame();
    // Removes that object at the end of the frame; none is ignored.
    void destroyObject(GameObject* object);
};

}  // namespace orbavel
