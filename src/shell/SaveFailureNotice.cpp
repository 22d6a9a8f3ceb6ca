/*
 * Turns the first failed save into a dialog one frame later, carried by an object that destroys
 * itself after showing it. The told flag silences further failures until a good save or a reset
 * clears it.
 */
#include "shell/SaveFailureNotice.h"

#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "shell/Dialogs.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&SaveFailureNotice::reset);
}

void SaveFailureNotice::reportFailedSave() {
    if (told) return;
    told = true;
    GameObject& notice = GameObject::create("SaveFailureNotice");
    // Without this the object could go with the closing screen before its routine resumes.
    GameObject::dontDestroyOnLoad(notice);
    notice.addComponent<SaveFailureNotice>();
}

void SaveFailureNotice::reportSaved() { told = false; }

void SaveFailureNotice::start() { startRoutine(showOnTheNextScreen()); }

Routine SaveFailureNotice::showOnTheNextScreen() {
    co_await nextFrame();  // the screen asked for is built at the end of the failing frame
    Utils::showConfirmationDialogWithText(TEXT);
    GameObject::destroy(&gameObject());
}

}  // namespace orbavel
