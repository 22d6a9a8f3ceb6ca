#pragma once
// SaveGameDataOnPause: writes the profile file at every pause notification of the application,
// pausing or resuming alike. A failed save is logged; the game goes on with the profile in memory.
#include "engine/Component.h"

namespace orbavel {

class SaveGameDataOnPause : public Component {
public:
    void onApplicationPause(bool paused) override;
};

}  // namespace orbavel
