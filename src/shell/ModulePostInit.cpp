/*
 * Performs the last start-up steps in a fixed order. `successful` is set at the very end, so an
 * exception thrown by any step before it skips that line.
 */
#include "shell/ModulePostInit.h"

#include "common/Utils.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/OnlineSync.h"
#include "shell/ScreenKeepAlive.h"

namespace orbavel {

void ModulePostInit::postInit() {
    clearFlags();
    Utils::debugLog("MODULE POST INIT: init");
    ModuleGameDataManager::addRemovePlayerStatistic(ModuleGameDataManager::PLAYER_STAT_PLAYER_LOGINS, 1);
    Utils::attemptOnlineSync();
    Utils::applyScreenKeepAliveMode();
    Utils::debugLog("MODULE POST INIT: success");
    successful = true;
}

}  // namespace orbavel
