#pragma once
// RateGameController: on the main screen, asks for a rating once the game has been started often
// enough and the player has neither rated nor declined; so the request comes back at every visit
// of the main screen until one of the two.
#include "engine/Component.h"

namespace orbavel {

class RateGameController : public Component {
public:
    void start() override;
};

}  // namespace orbavel
