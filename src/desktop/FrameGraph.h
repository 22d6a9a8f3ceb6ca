#pragma once
// The F3 frame graph: the last frames as stacked bars of the main thread's time, one colour per
// part of the frame, against a line at 16.7 ms, with each part's average over the shown frames in
// a legend. The game's own work is stacked first and totalled apart from the GL driver's
// (submission and swap): with a software driver the driver's share runs off the top of the graph,
// and the game's work must stay readable below it.
#include <cstddef>

#include "desktop/UiDrawList.h"
#include "engine/FrameTimes.h"

namespace orbavel::desktop {

class FrameGraph {
public:
    static constexpr int BARS = 48;
    static constexpr float BAR_WIDTH = 5.0f;      // pixels
    static constexpr float HEIGHT = 130.0f;       // pixels for FULL_SCALE_MS
    static constexpr float FULL_SCALE_MS = 33.3f;
    static constexpr float BUDGET_MS = 16.7f;     // a frame at 60 frames a second

    // Milliseconds per frame averaged over the last `frames` recorded frames.
    struct Averages {
        FrameTimes::Split parts{};
        float gameWork = 0.0f;  // every part but the driver's
        float driver = 0.0f;    // draw submission and swap
    };
    static Averages averages(std::size_t frames);
    static bool isDriverPart(FramePart part) { return part == FramePart::DrawSubmission || part == FramePart::Swap; }

    // The graph and its legend on a dark box of this size, pixels.
    static float boxWidth();
    static float boxHeight();
    // The box with its top-right corner at (boxRight, boxTop), screen pixels.
    static void appendTo(UiDrawList& items, float boxRight, float boxTop);
};

}  // namespace orbavel::desktop
