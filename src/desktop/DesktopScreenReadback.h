#pragma once
// The screen read-back the game's screenshots use: the frame drawn so far, read from GL. Valid from
// the render stage until the frame is swapped, which is where endOfFrame routines run.
#include "engine/PlatformServices.h"

namespace orbavel::desktop {

class DesktopScreenReadback : public ScreenReadback {
public:
    RgbImage readScreen() override;
};

}  // namespace orbavel::desktop
