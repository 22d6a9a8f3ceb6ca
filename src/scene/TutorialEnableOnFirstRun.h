#pragma once
// TutorialEnableOnFirstRun: during a player's first runs it switches on the toggle of its own
// object when its screen starts (the help switch), so its handlers show the help; later it leaves
// the toggle alone.
#include "engine/Component.h"

namespace orbavel {

class TutorialEnableOnFirstRun : public Component {
public:
    void start() override;
};

}  // namespace orbavel
