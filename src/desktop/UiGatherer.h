#pragma once
// Reads the interface model into a UiDrawList: every drawn Image and Text of every Canvas, in
// the Canvas order and then tree order (children over their parents), at their screen rectangles,
// clipped by the RectMasks above them. No GL here.
#include "desktop/UiDrawList.h"

namespace orbavel::desktop {

UiDrawList gatherUi();

}  // namespace orbavel::desktop
