#pragma once
// TutorialDisplayController: during a player's first runs (Utils::shouldForceShowHelp) its screen
// opens with the tutorial shown; afterwards it stays hidden until asked for.
#include "engine/Component.h"

namespace orbavel {

class TutorialDisplayController : public Component {
public:
    Handle<GameObject> tutorialPopups;  // set by the screen layout
    void start() override;
};

}  // namespace orbavel
