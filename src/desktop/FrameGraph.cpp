/*
 * Draws the recent frame times as stacked bars with a legend of averages beside them, all as items
 * appended to a UiDrawList. FrameTimes supplies the milliseconds per part. STACKED sets the order
 * of both the bar segments and the legend rows, and averages() supplies the legend's figures.
 * Positions are worked out from the box's top right corner, with y growing upwards.
 */
#include "desktop/FrameGraph.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace orbavel::desktop {

namespace {

// Bottom to top: the game's work, then the driver's.
constexpr std::array<FramePart, FrameTimes::PARTS> STACKED = {
    FramePart::Input,          FramePart::ModelStep,       FramePart::Contacts,
    FramePart::Merges,         FramePart::SceneCallbacks,  FramePart::DrawPreparation,
    FramePart::RestOfFrame,    FramePart::DrawSubmission,  FramePart::Swap,
};

glm::vec4 colorOf(FramePart part) {
    switch (part) {
        case FramePart::Input: return {0.6f, 0.6f, 0.65f, 1.0f};
        case FramePart::ModelStep: return {1.0f, 0.55f, 0.15f, 1.0f};
        case FramePart::Contacts: return {0.75f, 0.75f, 0.8f, 1.0f};
        case FramePart::Merges: return {1.0f, 0.25f, 0.25f, 1.0f};
        case FramePart::SceneCallbacks: return {1.0f, 0.9f, 0.3f, 1.0f};
        case FramePart::DrawPreparation: return {0.3f, 0.9f, 1.0f, 1.0f};
        case FramePart::RestOfFrame: return {0.45f, 0.85f, 0.45f, 1.0f};
        // The driver's parts are dimmer, so the game's work stands out beneath them.
        case FramePart::DrawSubmission: return {0.35f, 0.5f, 1.0f, 0.55f};
        case FramePart::Swap: return {0.7f, 0.45f, 1.0f, 0.55f};
        case FramePart::COUNT: break;
    }
    // Reached for COUNT, which is no real part: plain white.
    return glm::vec4(1.0f);
}

constexpr float SMALLEST_MS = 0.05f;    // parts below this draw no bar of their own
constexpr float LEGEND_WIDTH = 170.0f;  // pixels
constexpr float LINE_HEIGHT = 12.5f;    // pixels
constexpr float TEXT_COLUMN = 12.0f;    // pixels from the legend's swatches to its words
constexpr float PADDING = 6.0f;         // pixels from the box's sides and bottom to the graph
constexpr float TOP_PADDING = 4.0f;     // pixels from the box's top to the legend's title
constexpr float GRAPH_WIDTH = FrameGraph::BARS * FrameGraph::BAR_WIDTH;
// A title, every part, and the two totals.
constexpr float LEGEND_HEIGHT = static_cast<float>(FrameTimes::PARTS + 3) * LINE_HEIGHT;
// The taller of the graph and the legend, with room below the legend's last line.
constexpr float CONTENT_HEIGHT = std::max(FrameGraph::HEIGHT, LEGEND_HEIGHT) + 4.0f;
constexpr glm::vec4 LEGEND_TEXT{0.9f, 0.95f, 1.0f, 1.0f};
constexpr glm::vec4 WITHIN_BUDGET{0.6f, 1.0f, 0.6f, 1.0f};
constexpr glm::vec4 OVER_BUDGET{1.0f, 0.6f, 0.3f, 1.0f};

void appendBox(UiDrawList& items, glm::vec4 rect, glm::vec4 color, float cornerRadius = 0.0f) {
    items.emplace_back(UiQuad{rect, color, cornerRadius, nullptr, std::nullopt});
}

// `middle` is the vertical centre of the row: the text box is 12 high and starts 6 below it.
void appendLine(UiDrawList& items, float x, float middle, const std::string& words, glm::vec4 color) {
    UiText text;
    text.text = words;
    text.pixelSize = 11;
    text.color = color;
    text.box = {{x, middle - 6.0f}, {LEGEND_WIDTH - TEXT_COLUMN, 12.0f}, TextAlign::Left, TextVerticalAlign::Middle};
    items.push_back(std::move(text));
}

std::string figure(std::string_view name, float ms) {
    char line[64];
    // A string_view need not end in a null, so its length is passed along. "GL driver" with 1.234
    // gives "GL driver 1.23"; anything past 63 characters is cut.
    std::snprintf(line, sizeof line, "%.*s %.2f", static_cast<int>(name.size()), name.data(), ms);
    return line;
}

}  // namespace

FrameGraph::Averages FrameGraph::averages(std::size_t frames) {
    Averages result;
    const std::size_t shown = std::min(frames, FrameTimes::framesRecorded());
    // With nothing recorded all the averages stay as they were initialised, and the division below
    // by `shown` is never reached with 0.
    if (shown == 0) return result;
    for (std::size_t ago = 0; ago < shown; ++ago)
        for (std::size_t part = 0; part < FrameTimes::PARTS; ++part) result.parts[part] += FrameTimes::frame(ago)[part];
    for (std::size_t part = 0; part < FrameTimes::PARTS; ++part) {
        result.parts[part] /= static_cast<float>(shown);
        (isDriverPart(static_cast<FramePart>(part)) ? result.driver : result.gameWork) += result.parts[part];
    }
    return result;
}

float FrameGraph::boxWidth() { return GRAPH_WIDTH + LEGEND_WIDTH + 2.0f * PADDING; }
float FrameGraph::boxHeight() { return TOP_PADDING + CONTENT_HEIGHT + PADDING; }

void FrameGraph::appendTo(UiDrawList& items, float boxRight, float boxTop) {
    const std::size_t shown = std::min<std::size_t>(BARS, FrameTimes::framesRecorded());
    const float right = boxRight - PADDING;
    // The box is wider than graph and legend by two paddings, so this lands one PADDING inside its
    // left edge.
    const float left = right - GRAPH_WIDTH - LEGEND_WIDTH;
    const float top = boxTop - TOP_PADDING;
    const float bottom = top - CONTENT_HEIGHT;
    // Pixels per millisecond, shared by the bars and the budget line so that they can be compared.
    const float scale = HEIGHT / FULL_SCALE_MS;
    appendBox(items, {boxRight - boxWidth(), boxTop - boxHeight(), boxWidth(), boxHeight()}, {0.0f, 0.0f, 0.0f, 0.6f}, 6.0f);
    for (std::size_t ago = 0; ago < shown; ++ago) {
        const FrameTimes::Split& split = FrameTimes::frame(ago);
        // Frame 0 takes the rightmost slot and higher `ago` values go leftwards; with BARS frames
        // the last slot starts exactly at `left`.
        const float x = left + GRAPH_WIDTH - static_cast<float>(ago + 1) * BAR_WIDTH;
        float y = bottom;
        for (FramePart part : STACKED) {
            const float ms = split[static_cast<std::size_t>(part)];
            // A skipped part adds no height, so a stack can stand slightly lower than the frame's
            // full time.
            if (ms < SMALLEST_MS) continue;
            // Clips the stack at HEIGHT. If 10 pixels are left and a part needs 25, it gets 10;
            // the next part large enough to draw finds 0 left and ends the bar.
            const float h = std::min(ms * scale, bottom + HEIGHT - y);
            if (h <= 0.0f) break;
            appendBox(items, {x, y, BAR_WIDTH - 1.0f, h}, colorOf(part));
            y += h;
        }
    }
    appendBox(items, {left, bottom + BUDGET_MS * scale, GRAPH_WIDTH, 1.0f}, {1.0f, 1.0f, 1.0f, 0.7f});

    // Averages over the same frames as the bars, so the figures describe what the graph shows.
    const Averages mean = averages(shown);
    const float legendX = left + GRAPH_WIDTH + 10.0f;
    float middle = top - 6.0f;
    // Moves the shared `middle` down one row. The title, the parts and two totals take PARTS + 3
    // rows, the count LEGEND_HEIGHT is built from, so another row must be added there too.
    const auto nextLine = [&] { return middle -= LINE_HEIGHT; };
    appendLine(items, legendX, middle, "main thread, ms per frame", LEGEND_TEXT);
    bool gameWorkShown = false;
    for (FramePart part : STACKED) {
        nextLine();
        // The game's total goes in just before the first driver part. This relies on STACKED
        // listing all the game's parts ahead of the driver's; a game part placed later would
        // appear below its own total.
        if (!gameWorkShown && isDriverPart(part)) {
            appendLine(items, legendX, middle, figure("game work", mean.gameWork),
                       mean.gameWork < BUDGET_MS ? WITHIN_BUDGET : OVER_BUDGET);
            gameWorkShown = true;
            nextLine();
        }
        appendBox(items, {legendX, middle - 4.0f, 8.0f, 8.0f}, colorOf(part));
        appendLine(items, legendX + TEXT_COLUMN, middle, figure(FrameTimes::name(part), mean.parts[static_cast<std::size_t>(part)]),
                   LEGEND_TEXT);
    }
    nextLine();
    appendLine(items, legendX, middle, figure("GL driver", mean.driver), LEGEND_TEXT);
}

}  // namespace orbavel::desktop
