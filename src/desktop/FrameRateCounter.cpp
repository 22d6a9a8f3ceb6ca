#include "desktop/FrameRateCounter.h"

#include <cmath>

namespace orbavel::desktop {

void FrameRateCounter::addFrame(float seconds) {
    if (!(seconds > 0.0f)) return;
    windowSeconds += seconds;
    ++windowFrames;
    if (windowSeconds >= 0.5f) {
        shown = static_cast<float>(windowFrames) / windowSeconds;
        windowSeconds = 0.0f;
        windowFrames = 0;
    }
}

std::string FrameRateCounter::text() const {
    return std::to_string(static_cast<int>(std::lround(shown))) + " FPS";
}

}  // namespace orbavel::desktop
