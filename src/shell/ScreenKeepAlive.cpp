/*
 * Reads the setting from the profile at each call and keeps no copy.
 */
#include "shell/ScreenKeepAlive.h"

#include "engine/Platform.h"
#include "profile/ModuleGameDataManager.h"

namespace orbavel {

void Utils::applyScreenKeepAliveMode() {
    Platform::screenSleep().setKeepScreenAwake(ModuleGameDataManager::keepScreenOn());
}

}  // namespace orbavel
