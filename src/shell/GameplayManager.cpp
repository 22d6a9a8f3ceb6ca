/*
 * Passes the start request straight on to Navigation and keeps no state itself.
 */
#include "shell/GameplayManager.h"

#include "common/Utils.h"
#include "shell/Navigation.h"

namespace orbavel {

void GameplayManager::startGame() {
    Utils::debugLog("GAMEPLAY MANAGER: start game");
    Navigation::navigateToGame();
}

}  // namespace orbavel
