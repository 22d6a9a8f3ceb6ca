#pragma once
// ShownControls: what a player can reach on the screen right now: every shown control (a
// Selectable in an active branch, on an enabled canvas, not faded out, taking touches) with its
// screen rectangle, clipped by the masks above it. A full-window veil (a raycast target that is
// not a control, such as a dialog's dimmed backdrop) hides every control drawn before it, as it
// takes their touches. Messages that float over a screen use it to keep clear of the controls.
#include <vector>

#include "engine/ui/RectTransform.h"

namespace orbavel {

class GameObject;

struct ShownControl {
    GameObject* object;  // valid until the end of the frame
    Rect rect;           // screen pixels, as much of it as the masks above let through
};

// In draw order, bottom first. Lays the root canvases out on the Display first.
std::vector<ShownControl> shownControls();

// Whether a tap could reach the control now: it is among the shown controls.
bool isShownControl(const GameObject& control);

// Touching edges do not overlap; a fraction of a pixel is rounding.
bool rectsOverlap(const Rect& a, const Rect& b);

}  // namespace orbavel
