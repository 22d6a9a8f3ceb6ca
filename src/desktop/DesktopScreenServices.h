#pragma once
// The screen's platform services on the desktop: keeping the screen awake is SDL's screen-saver
// switch; the window keeps its shape whatever orientation the game asks for, which is logged.
#include "engine/PlatformServices.h"

namespace orbavel::desktop {

class DesktopScreenSleep : public ScreenSleep {
public:
    void setKeepScreenAwake(bool awake) override;
};

class DesktopScreenOrientation : public ScreenOrientation {
public:
    void setAutoRotation(const AllowedOrientations& allowed) override;
};

}  // namespace orbavel::desktop
