/*
 * Forwards the calls of a screen's controls to the static Navigation operations, so saving and
 * analytics stay in one place. The methods here keep no state.
 */
#include "shell/NavigationMB.h"

#include "shell/Navigation.h"

namespace orbavel {

void NavigationMB::navigateToMain() { Navigation::navigateToMain(); }
void NavigationMB::navigateToUpgrades() { Navigation::navigateToUpgrades(); }
void NavigationMB::navigateToUpgradesOnline() { Navigation::navigateToUpgradesOnline(); }
void NavigationMB::navigateToUpgradesSystemsLeaderboard() { Navigation::navigateToUpgradesSystemsLeaderboard(); }
void NavigationMB::navigateToAchievements() { Navigation::navigateToAchievements(); }
void NavigationMB::navigateToShopSkins() { Navigation::navigateToShopSkins(); }
void NavigationMB::navigateToSkins() { Navigation::navigateToShopSkins(); }
void NavigationMB::navigateToSplashScreen() { Navigation::navigateToSplashScreen(); }
void NavigationMB::navigateToMoreGames() { Navigation::navigateToMoreGames(); }
void NavigationMB::exitGame() { Navigation::exitGame(); }
// Acts on the object passed in, which need not be the one that carries this component.
void NavigationMB::destroyObject(GameObject* object) { GameObject::destroy(object); }

}  // namespace orbavel
