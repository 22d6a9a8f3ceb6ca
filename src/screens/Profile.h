#pragma once
// Screens opened straight from the command line (--screen) still need the player's profile:
// every screen opens it (a new one when there is none) unless start-up already did.
#include "profile/ModuleGameDataManager.h"

namespace orbavel::screens {

inline void ensureProfile() {
    if (!ModuleGameDataManager::isGameDataInitialized()) ModuleGameDataManager::init();
}

}  // namespace orbavel::screens
