/*
 * Finishes inside init, so the Loader moves past it at its next poll.
 */
#include "shell/ModuleInitGooglePlayServices.h"

#include "common/Utils.h"

namespace orbavel {

void ModuleInitGooglePlayServices::init(Loader&) {
    clearFlags();
    Utils::debugLog("MODULE INIT GPGS: init");
    successful = true;
}

}  // namespace orbavel
