#pragma once
// The F3 frame graph: the last frames as stacked bars, one colour per part of the frame (input,
// model step, contacts, merges, scene callbacks, draw preparation, submission, swap), against a
// line at 16.7 ms, with each part's average over the shown frames in a legend.
#include "desktop/UiDrawList.h"

namespace orbavel::desktop {

class FrameGraph {
public:
    static constexpr int BARS = 48;
    static constexpr float BAR_WIDTH = 5.0f;     // pixels
    static constexpr float HEIGHT = 90.0f;       // pixels for FULL_SCALE_MS
    static constexpr float FULL_SCALE_MS = 33.3f;
    // Below the frame-rate tag in the top-right corner of a screen of this size.
    static void appendTo(UiDrawList& items, int width, int height);
};

}  // namespace orbavel::desktop
