/*
 * Decides whether start-up may go on, with all the work in check. init runs it once and
 * isSuccessful repeats it until it succeeds, so the Loader's polling drives the retries.
 */
#include "shell/ModuleCheckIfOnline.h"

#include "common/CoreConstants.h"
#include "common/DeviceOffline.h"
#include "common/Utils.h"
#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "shell/Dialogs.h"
#include "shell/StartupConfig.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&ModuleCheckIfOnline::reset);
}

ModuleCheckIfOnline::ModuleCheckIfOnline() : onlineOnlyGame(GameConfigConstants::OnlineOnlyGame) {}

void ModuleCheckIfOnline::init(Loader&) {
    clearFlags();
    check();
}

bool ModuleCheckIfOnline::isSuccessful() {
    if (!successful) check();
    return successful;
}

void ModuleCheckIfOnline::check() {
    Utils::debugLog("MODULE CHECK IF ONLINE: init / re-display");
    // While the dialog is visible the connection is not tested; one that returns meanwhile is
    // noticed after the dialog is dismissed.
    if (const GameObject* shown = dialog.get(); shown && shown->activeInHierarchy()) return;
    // A game that can run offline succeeds here without asking for the device's state.
    if (!onlineOnlyGame || !Utils::isDeviceOffline()) {
        successful = true;
        Utils::debugLog("MODULE CHECK IF ONLINE: success");
        return;
    }
    Utils::debugLog("MODULE CHECK IF ONLINE: device offline, displaying online required dialog");
    dialog = Utils::showConfirmationDialogWithText(CoreConstants::ConfirmationDialogNotOnlineText);
}

}  // namespace orbavel
