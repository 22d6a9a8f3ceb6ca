/*
 * Turns a press of the back key into a saved profile and an exit dialog, or into the removal of
 * this component's own dialog.
 */
#include "shell/BackButtonExit.h"

#include "common/CoreConstants.h"
#include "engine/Input.h"
#include "profile/ModuleGameDataManager.h"
#include "shell/Dialogs.h"

namespace orbavel {

void BackButtonExit::update() {
    if (!Input::backKeyPressed()) return;
    if (askFirst) {
        // Saved before the question is asked, so the profile is written whatever the player
        // answers.
        ModuleGameDataManager::saveGameData();
        dialog = Utils::showConfirmationDialog(CoreConstants::ConfirmExitGameDialogPrefab);
    } else if (GameObject* shown = dialog.get()) {
        GameObject::destroy(shown);
        dialog.clear();
    }
}

}  // namespace orbavel
