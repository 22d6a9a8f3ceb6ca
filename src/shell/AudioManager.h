#pragma once
// AudioManager: the per-screen face of the audio manager. When its screen starts it applies the
// volume settings and starts the menu music (which plays on if it already does); its operations
// serve the screen's controls and events.
#include "engine/Component.h"

namespace orbavel {

class AudioManager : public Component {
public:
    void start() override;
    void playSoundBackgroundInMenus();
    void playSoundBackgroundInGame();
    void playSoundButtonClick();
};

}  // namespace orbavel
