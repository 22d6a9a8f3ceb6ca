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
    static constexpr float TAG_WIDTH = 92.0f;   // pixels
    static constexpr float TAG_HEIGHT = 30.0f;  // pixels
    // The figure on a dark tag whose top-right corner is at (right, top), screen pixels.
    void appendTo(UiDrawList& items, float right, float top) const;

private:
    float windowSeconds = 0.0f;
    int windowFrames = 0;
    float shown = 0.0f;
};

}  // namespace orbavel::desktop
