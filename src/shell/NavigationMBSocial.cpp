/*
 * Opens outside pages and records the visit as a player statistic. The two page actions follow one
 * chain: check the connection, hand the link to the device, then start a routine that sets the
 * statistic a second later. rateNever sets its statistic at once and saves, while the invitation
 * passes its statistic id to Utils::shareContent along with the text.
 */
#include <exception>
#include <string>

#include "common/CoreConstants.h"
#include "common/DeviceOffline.h"
#include "common/Utils.h"
#include "engine/Platform.h"
#include "engine/Routine.h"
#include "profile/ModuleGameDataManager.h"
#include "shell/Dialogs.h"
#include "shell/NavigationMB.h"
#include "shell/ResourceDisplayPanelScript.h"
#include "shell/ShareConfig.h"
#include "shell/Sharing.h"
#include "shell/SocialConfig.h"

namespace orbavel {

namespace {
using M = ModuleGameDataManager;
constexpr float PAGE_VISIT_DELAY = 1.0f;  // seconds

// The id is a std::string by value because the coroutine outlives the call that started it; a
// string_view could point at characters that are gone after the wait.
Routine setStatisticLater(float delayTime, std::string playerStatId, std::int32_t newValue) {
    co_await seconds(delayTime);
    M::setPlayerStatistics(playerStatId, newValue);
    Utils::updateResourcesPanel();
}

// True when the page may open; offline, the not-online dialog instead.
bool onlineOrTellThePlayer() {
    if (!Utils::isDeviceOffline()) return true;
    Utils::showConfirmationDialogWithText(CoreConstants::ConfirmationDialogNotOnlineText);
    return false;
}
// Hands the link to the device; a device that cannot open it counts no visit.
bool openPage(std::string_view url) {
    try {
        Platform::linkOpener().openLink(std::string(url));
        return true;
    } catch (const std::exception& e) {
        Utils::logError(e);
        return false;
    }
}
}  // namespace

void NavigationMB::executeDelayedStatSet(float delayTime, std::string_view playerStatId, std::int32_t newValue) {
    startRoutine(setStatisticLater(delayTime, std::string(playerStatId), newValue));
}

void NavigationMB::navigateToVantrelFacebookPage() {
    if (!onlineOrTellThePlayer()) return;
    if (!openPage(CoreConstants::VANTREL_FACEBOOK_PAGE)) return;
    executeDelayedStatSet(PAGE_VISIT_DELAY, M::PLAYER_STAT_FACEBOOK_PAGE_LIKED, 1);
}

void NavigationMB::navigateToRatingPage() {
    if (!onlineOrTellThePlayer()) return;
    // A build with no store link stops here without a message. The connection check comes first,
    // so an offline player still gets the dialog.
    if (GameConfigConstants::GameUrlAndroid.empty()) return;
    if (!openPage(GameConfigConstants::GameUrlAndroid)) return;
    executeDelayedStatSet(PAGE_VISIT_DELAY, M::PLAYER_STAT_GAME_RATED, 1);
}

void NavigationMB::rateNever() {
    // The same statistic is 1 after a visit to the rating page and -1 after a refusal, which keeps
    // the two answers apart.
    M::setPlayerStatistics(M::PLAYER_STAT_GAME_RATED, -1);
    try {
        M::saveGameData();
    } catch (const std::exception& e) {
        Utils::logError(e);  // kept in memory; the next save point writes it
    }
}

void NavigationMB::navigateToSendAppInvite() {
    Utils::shareContent(std::string(GameConfigConstants::ShareMessageText) + "\n" + std::string(GameConfigConstants::ShareDeepLinkUrl),
                        std::nullopt, this, M::PLAYER_STAT_FRIENDS_INVITED);
}

}  // namespace orbavel
