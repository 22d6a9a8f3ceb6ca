#include "engine/ui/StayClearOfControls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShownControls.h"

namespace orbavel {

namespace {

bool coversAny(const Rect& r, const std::vector<ShownControl>& controls) {
    return std::any_of(controls.begin(), controls.end(),
                       [&r](const ShownControl& c) { return rectsOverlap(r, c.rect); });
}

bool insideWindow(const Rect& r) {
    return r.y >= 0.0f && r.y + r.height <= static_cast<float>(Display::height());
}

// Screen pixels to move the rectangle by: 0 when it is clear already, else the smallest move
// that puts it just above or just below one of the controls it would cover, clear of all.
float clearMove(const Rect& r, const std::vector<ShownControl>& controls) {
    if (!coversAny(r, controls)) return 0.0f;
    std::vector<float> moves;
    for (const ShownControl& c : controls) {
        const bool sameColumn = r.x < c.rect.x + c.rect.width && c.rect.x < r.x + r.width;
        if (!sameColumn) continue;
        moves.push_back(c.rect.y + c.rect.height - r.y);  // just above it
        moves.push_back(c.rect.y - (r.y + r.height));     // just below it
    }
    std::sort(moves.begin(), moves.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
    for (const float dy : moves) {
        const Rect moved{r.x, r.y + dy, r.width, r.height};
        if (insideWindow(moved) && !coversAny(moved, controls)) return dy;
    }
    return 0.0f;
}

}  // namespace

void StayClearOfControls::keepClear() {
    RectTransform* rect = RectTransform::of(&gameObject());
    if (!rect) return;
    const Vector2 now = rect->anchoredPosition();
    if (!home || !placed || now != *placed) home = now;
    rect->setAnchoredPosition(*home);
    const Rect screen = rect->screenRect();
    // The position is in the parent's units, which its own scale (a pop-in) does not change.
    RectTransform* parent = RectTransform::of(gameObject().parent());
    const float parentHeight = parent ? parent->rect().height : 0.0f;
    const float pixelsPerUnit = parentHeight > 0.0f ? parent->screenRect().height / parentHeight : 1.0f;
    const float dy = clearMove(screen, shownControls());
    placed = *home + Vector2(0.0f, dy / pixelsPerUnit);
    rect->setAnchoredPosition(*placed);
}

}  // namespace orbavel
