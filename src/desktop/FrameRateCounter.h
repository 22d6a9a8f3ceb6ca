#pragma once
// The frame-rate figure shown in a corner (F3 toggles it): frames counted over the last half
// second of real time, so the figure is steady enough to read.
#include <string>

#include "desktop/UiDrawList.h"

namespace orbavel::desktop {

class FrameRateCounter {
public:
    void addFrame(float seconds);  // real duration of the frame just shown
    float framesPerSecond() const { return shown; }
    std::string text() const;      // "60 FPS"
    // The figure on a dark tag in the top-right corner of a screen of this size.
    void appendTo(UiDrawList& items, int width, int height) const;

private:
    float windowSeconds = 0.0f;
    int windowFrames = 0;
    float shown = 0.0f;
};

}  // namespace orbavel::desktop
