#pragma once
// SystemAutosave: on the model's scene object (the camera rig), keeps the profile's current system
// up to date when the application is paused or resumed. The screen layout attaches it to the rig
// before the profile's own pause handling, so the snapshot is in the profile when its file is written.
#include "engine/Component.h"

namespace orbavel {

class SystemAutosave : public Component {
public:
    void saveGameData();
    void onApplicationPause(bool paused) override;
};

}  // namespace orbavel
