/*
 * Both a pause and a resume store the running system in the profile, since the flag that tells
 * them apart is ignored.
 */
#include "systemfiles/SystemAutosave.h"

#include "common/Utils.h"
#include "systemfiles/SystemSnapshot.h"

namespace orbavel {

void SystemAutosave::saveGameData() { SystemSnapshot::saveGameDataStatic(); }

void SystemAutosave::onApplicationPause(bool) {
    Utils::debugLog("PLANETS MODEL: saving on application pause");
    saveGameData();
}

}  // namespace orbavel
