/*
 * Averages frame durations over short windows into one figure and draws it as right-aligned text
 * on a dark quad.
 */
#include "desktop/FrameRateCounter.h"

#include <cmath>

namespace orbavel::desktop {

void FrameRateCounter::addFrame(float seconds) {
    // Written negated so that a NaN duration is dropped along with zero and negative ones.
    if (!(seconds > 0.0f)) return;
    windowSeconds += seconds;
    ++windowFrames;
    // Sixteen frames of 1/32 s fill the window and show 16 / 0.5 = 32.
    if (windowSeconds >= 0.5f) {
        shown = static_cast<float>(windowFrames) / windowSeconds;
        windowSeconds = 0.0f;
        windowFrames = 0;
    }
}

std::string FrameRateCounter::text() const {
    return std::to_string(static_cast<int>(std::lround(shown))) + " FPS";
}

void FrameRateCounter::appendTo(UiDrawList& items, float right, float top) const {
    const glm::vec2 corner{right - TAG_WIDTH, top - TAG_HEIGHT};
    items.emplace_back(UiQuad{{corner, TAG_WIDTH, TAG_HEIGHT}, {0.0f, 0.0f, 0.0f, 0.55f}, 6.0f, nullptr, std::nullopt});
    UiText counter;
    counter.text = text();
    counter.pixelSize = 18;
    counter.color = {0.6f, 1.0f, 0.6f, 1.0f};
    counter.box = {corner, {TAG_WIDTH - 8.0f, TAG_HEIGHT}, TextAlign::Right, TextVerticalAlign::Middle};
    items.emplace_back(std::move(counter));
}

}  // namespace orbavel::desktop
