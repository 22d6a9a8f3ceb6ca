#pragma once
// NavigationMB: the screen component through which a screen's controls reach Navigation, the
// close action of dialogs (destroyObject), and the social actions: rating, the maker's page and
// invitations, each counted in a statistic (NavigationMBSocial.cpp).
#include <cstdint>
#include <string_view>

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

    // Offline, these show the not-online dialog and count nothing. Opening the page is what
    // counts, one second later, and not at all if this screen closes first.
    void navigateToVantrelFacebookPage();
    void navigateToRatingPage();
    void navigateToSendAppInvite();
    // Declines rating for good: the rating request never shows again.
    void rateNever();
    // Sets the statistic after `delayTime` seconds, then refreshes the resource panel; dropped when
    // this component's screen closes first.
    void executeDelayedStatSet(float delayTime, std::string_view playerStatId, std::int32_t newValue);
};

}  // namespace orbavel
