#include "desktop/FrameGraph.h"

#include <algorithm>
#include <cstdio>

#include "engine/FrameTimes.h"

namespace orbavel::desktop {

namespace {

constexpr glm::vec4 PART_COLORS[FrameTimes::PARTS] = {
    {0.6f, 0.6f, 0.65f, 1.0f},  // input
    {1.0f, 0.55f, 0.15f, 1.0f}, // model step
    {0.75f, 0.75f, 0.8f, 1.0f}, // contacts
    {1.0f, 0.25f, 0.25f, 1.0f}, // merges
    {1.0f, 0.9f, 0.3f, 1.0f},   // scene callbacks
    {0.3f, 0.9f, 1.0f, 1.0f},   // draw preparation
    {0.35f, 0.5f, 1.0f, 1.0f},  // draw submission
    {0.7f, 0.45f, 1.0f, 1.0f},  // swap
};
constexpr float SMALLEST_MS = 0.05f;  // parts below this draw no bar of their own

UiQuad box(float x, float y, float w, float h, glm::vec4 color) {
    return UiQuad{{x, y, w, h}, color, 0.0f, nullptr, std::nullopt};
}

}  // namespace

void FrameGraph::appendTo(UiDrawList& items, int width, int height) {
    const std::size_t shown = std::min<std::size_t>(BARS, FrameTimes::framesRecorded());
    const float graphWidth = BARS * BAR_WIDTH;
    const float right = static_cast<float>(width) - 8.0f;
    const float left = right - graphWidth - 150.0f;
    const float top = static_cast<float>(height) - 84.0f;  // below the top bar of buttons
    const float bottom = top - HEIGHT - 10.0f;
    const float scale = HEIGHT / FULL_SCALE_MS;
    items.push_back(UiQuad{{left - 6.0f, bottom - 6.0f, right - left + 12.0f, top - bottom + 6.0f}, {0.0f, 0.0f, 0.0f, 0.6f}, 6.0f,
                           nullptr, std::nullopt});
    FrameTimes::Split sum{};
    for (std::size_t ago = 0; ago < shown; ++ago) {
        const FrameTimes::Split& split = FrameTimes::frame(ago);
        const float x = left + graphWidth - static_cast<float>(ago + 1) * BAR_WIDTH;
        float y = bottom;
        for (std::size_t part = 0; part < FrameTimes::PARTS; ++part) {
            sum[part] += split[part];
            if (split[part] < SMALLEST_MS) continue;
            const float h = std::min(split[part] * scale, bottom + HEIGHT - y);
            if (h <= 0.0f) break;
            items.push_back(box(x, y, BAR_WIDTH - 1.0f, h, PART_COLORS[part]));
            y += h;
        }
    }
    // The budget of a 60 Hz frame.
    items.push_back(box(left, bottom + 16.7f * scale, graphWidth, 1.0f, {1.0f, 1.0f, 1.0f, 0.7f}));
    const float legendX = left + graphWidth + 10.0f;
    for (std::size_t part = 0; part < FrameTimes::PARTS; ++part) {
        const float y = top - 12.0f - static_cast<float>(part) * 12.5f;
        items.push_back(box(legendX, y - 4.0f, 8.0f, 8.0f, PART_COLORS[part]));
        char line[64];
        std::snprintf(line, sizeof line, "%s %.2f", std::string(FrameTimes::name(static_cast<FramePart>(part))).c_str(),
                      shown > 0 ? sum[part] / static_cast<float>(shown) : 0.0f);
        UiText text;
        text.text = line;
        text.pixelSize = 11;
        text.color = {0.9f, 0.95f, 1.0f, 1.0f};
        text.box = {{legendX + 12.0f, y - 6.0f}, {130.0f, 12.0f}, TextAlign::Left, TextVerticalAlign::Middle};
        items.push_back(std::move(text));
    }
}

}  // namespace orbavel::desktop
