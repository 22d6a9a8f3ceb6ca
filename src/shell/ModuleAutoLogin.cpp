/*
 * Starts a sign-in and records its outcome in a shared flags object, which the Loader reads by
 * polling.
 */
#include "shell/ModuleAutoLogin.h"

#include <exception>

#include "common/Utils.h"
#include "profile/GameServices.h"

namespace orbavel {

void ModuleAutoLogin::init(Loader&) {
    flags = std::make_shared<Flags>();  // a callback of an earlier run no longer counts
    Utils::debugLog("MODULE AUTO LOGIN: init");
    try {
        // Captures the flags pointer by value and not the module, so a late answer still has valid
        // memory to write to.
        GameServices::current().authenticate([answer = flags](bool success) {
            Utils::debugLog(success ? "MODULE AUTO LOGIN: success" : "MODULE AUTO LOGIN: failed");
            (success ? answer->successful : answer->inError) = true;
        });
    } catch (const std::exception& e) {
        const std::string text = e.what();
        Utils::debugLog(text.empty() ? "MODULE AUTO LOGIN: error occured, no additional info"
                                     : "MODULE AUTO LOGIN: error occured: " + text);
        // An exception counts as a failed sign-in, so the Loader moves on instead of waiting for
        // an answer.
        flags->inError = true;
    }
}

}  // namespace orbavel
