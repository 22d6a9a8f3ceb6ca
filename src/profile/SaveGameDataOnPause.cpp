/*
 * Turns a notification into a save only once the game data is initialized, and keeps standard
 * exceptions from reaching the caller.
 */
#include "profile/SaveGameDataOnPause.h"

#include <exception>

#include "common/Utils.h"
#include "profile/ModuleGameDataManager.h"

namespace orbavel {

void SaveGameDataOnPause::onApplicationPause(bool) {
    if (!ModuleGameDataManager::isGameDataInitialized()) return;
    try {
        ModuleGameDataManager::saveGameData();
    } catch (const std::exception& error) {
        Utils::logError(error);
    }
}

}  // namespace orbavel
