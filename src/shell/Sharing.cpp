/*
 * Opens the share sheet, then adds one to a statistic, either at once or through a routine on the
 * given component. Both ways end in countShare, which changes the statistic before it refreshes
 * the panel, so the panel reads the new amount.
 */
#include "shell/Sharing.h"

#include <string>

#include "common/Utils.h"
#include "engine/Component.h"
#include "engine/Platform.h"
#include "engine/Routine.h"
#include "profile/ModuleGameDataManager.h"
#include "shell/ResourceDisplayPanelScript.h"

namespace orbavel {

namespace {
constexpr float SHARE_COUNT_DELAY = 1.0f;  // seconds

void countShare(const std::string& statistic) {
    ModuleGameDataManager::addRemovePlayerStatistic(statistic, 1);
    Utils::updateResourcesPanel();
}

// Takes the string by value because the routine outlives the call that starts it; a view could
// dangle during the wait.
Routine countShareLater(std::string statistic) {
    co_await seconds(SHARE_COUNT_DELAY);
    countShare(statistic);
}
}  // namespace

void Utils::shareContent(std::string_view text, const std::optional<std::filesystem::path>& imagePath, Component* mb,
                         std::string_view statisticToIncrease) {
    try {
        Platform::shareSheet().share(ShareRequest{"Share", "Share", std::string(text), imagePath});
    } catch (const std::exception& e) {
        logError(e);  // the sheet's failures are not reported back; the share still counts
    }
    if (mb) {
        mb->startRoutine(countShareLater(std::string(statisticToIncrease)));
    } else {
        countShare(std::string(statisticToIncrease));
    }
}

}  // namespace orbavel
