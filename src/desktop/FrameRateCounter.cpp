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

void FrameRateCounter::appendTo(UiDrawList& items, int width, int height) const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    items.emplace_back(UiQuad{{w - 100.0f, h - 36.0f, 92.0f, 30.0f}, {0.0f, 0.0f, 0.0f, 0.55f}, 6.0f, nullptr, std::nullopt});
    UiText counter;
    counter.text = text();
    counter.pixelSize = 18;
    counter.color = {0.6f, 1.0f, 0.6f, 1.0f};
    counter.box = {{w - 100.0f, h - 36.0f}, {84.0f, 30.0f}, TextAlign::Right, TextVerticalAlign::Middle};
    items.emplace_back(std::move(counter));
}

}  // namespace orbavel::desktop
