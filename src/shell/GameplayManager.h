#pragma once
// GameplayManager: the main screen's control that opens the simulation.
#include "engine/Component.h"

namespace orbavel {

class GameplayManager : public Component {
public:
    void startGame();  // logs "GAMEPLAY MANAGER: start game", then Navigation::navigateToGame
};

}  // namespace orbavel
