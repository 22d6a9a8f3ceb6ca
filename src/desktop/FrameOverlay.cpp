#include "desktop/FrameOverlay.h"

#include <algorithm>

#include "desktop/FrameGraph.h"

namespace orbavel::desktop {

namespace {
constexpr float MARGIN = 6.0f;  // pixels from the window's top and right edges
constexpr float GAP = 8.0f;     // pixels kept free between a box and a control, and between the two boxes
}  // namespace

std::optional<float> topClearOfControls(const std::vector<ShownControl>& controls, float left, float right, float height,
                                        float highest) {
    if (left < 0.0f) return std::nullopt;
    float top = highest;
    for (bool moved = true; moved;) {
        if (top - height < 0.0f) return std::nullopt;
        moved = false;
        const Rect box{left - GAP, top - height - GAP, right - left + 2.0f * GAP, height + 2.0f * GAP};
        for (const ShownControl& control : controls) {
            if (!rectsOverlap(box, control.rect)) continue;
            // Just below its bottom edge, which never covers it again: the loop ends.
            top = std::min(top, control.rect.y - GAP);
            moved = true;
        }
    }
    return top;
}

void appendFrameOverlay(UiDrawList& items, const FrameRateCounter& frameRate, int width, int height) {
    const std::vector<ShownControl> controls = shownControls();
    const float right = static_cast<float>(width) - MARGIN, corner = static_cast<float>(height) - MARGIN;
    // A column of controls down the whole right edge leaves the tag nowhere better than its corner.
    const float tagTop = topClearOfControls(controls, right - FrameRateCounter::TAG_WIDTH, right,
                                            FrameRateCounter::TAG_HEIGHT, corner)
                             .value_or(corner);
    frameRate.appendTo(items, right, tagTop);

    // Below the tag reads best; where the controls leave no room there, the graph goes beside it.
    const float graphWidth = FrameGraph::boxWidth(), graphHeight = FrameGraph::boxHeight();
    const float belowTag = tagTop - FrameRateCounter::TAG_HEIGHT - GAP;
    const float besideTag = right - FrameRateCounter::TAG_WIDTH - GAP;
    if (const auto top = topClearOfControls(controls, right - graphWidth, right, graphHeight, belowTag))
        FrameGraph::appendTo(items, right, *top);
    else if (const auto besideTop = topClearOfControls(controls, besideTag - graphWidth, besideTag, graphHeight, tagTop))
        FrameGraph::appendTo(items, besideTag, *besideTop);
    else
        FrameGraph::appendTo(items, right, belowTag);
}

}  // namespace orbavel::desktop
