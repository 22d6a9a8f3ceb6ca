#pragma once
// The F3 overlay: the frame-rate tag in the top-right corner with the frame graph below it. Each
// box starts as high as it may and steps down below every shown control it would cover, so the
// overlay never hides a button, however the screen's buttons wrap at this window size.
#include <optional>
#include <vector>

#include "desktop/FrameRateCounter.h"
#include "desktop/UiDrawList.h"
#include "engine/ui/ShownControls.h"

namespace orbavel::desktop {

void appendFrameOverlay(UiDrawList& items, const FrameRateCounter& frameRate, int width, int height);

// The top edge (pixels from the bottom) of a box spanning `left` to `right`, `height` tall: at
// `highest`, or lower, just below the controls it would cover there. None when the column, inside
// the window, has no room for it.
std::optional<float> topClearOfControls(const std::vector<ShownControl>& controls, float left, float right, float height,
                                        float highest);

}  // namespace orbavel::desktop
