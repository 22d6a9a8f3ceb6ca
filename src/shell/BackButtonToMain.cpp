/*
 * Saves first and navigates second, so an exception from the save leaves the player on this
 * screen.
 */
#include "shell/BackButtonToMain.h"

#include "engine/Input.h"
#include "profile/ModuleGameDataManager.h"
#include "shell/Navigation.h"

namespace orbavel {

void BackButtonToMain::update() {
    if (!Input::backKeyPressed()) return;
    ModuleGameDataManager::saveGameData();
    Navigation::navigateToMain();
}

}  // namespace orbavel
