#include "engine/ui/StayClearOfControls.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShownControls.h"

namespace orbavel {

namespace {

constexpr float GAP = 8.0f;  // layout units left between the message and a control

Rect bounding(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// What a control shows: its rectangle and its captions' (a slider's caption sits above its strip).
void growByParts(GameObject& object, Rect& shows) {
    for (GameObject* child : object.children()) {
        if (!child->activeSelf()) continue;
        if (RectTransform* rect = RectTransform::of(child)) shows = bounding(shows, rect->screenRect());
        growByParts(*child, shows);
    }
}

std::vector<ShownControl> shownParts(float gapPixels) {
    std::vector<ShownControl> controls = shownControls();
    for (ShownControl& control : controls) {
        // A control cut by a list's edge shows no more than its part inside the list.
        const bool whole = RectTransform::of(control.object)->screenRect() == control.rect;
        if (whole) growByParts(*control.object, control.rect);
        control.rect = {control.rect.x - gapPixels, control.rect.y - gapPixels, control.rect.width + 2.0f * gapPixels,
                        control.rect.height + 2.0f * gapPixels};
    }
    return controls;
}

// The shown messages that hold their place against ones that give way.
void addFirmMessages(GameObject& object, std::vector<ShownControl>& out, float gapPixels) {
    if (!object.activeSelf()) return;
    const StayClearOfControls* message = object.getComponent<StayClearOfControls>();
    if (message && message->isEnabled() && !message->givesWay && CanvasGroup::effectiveAlpha(object) > 0.0f) {
        const Rect r = RectTransform::of(&object)->screenRect();
        out.push_back({&object, {r.x - gapPixels, r.y - gapPixels, r.width + 2.0f * gapPixels, r.height + 2.0f * gapPixels}});
    }
    for (GameObject* child : object.children()) addFirmMessages(*child, out, gapPixels);
}

bool coversAny(const Rect& r, const std::vector<ShownControl>& controls) {
    return std::any_of(controls.begin(), controls.end(),
                       [&r](const ShownControl& c) { return rectsOverlap(r, c.rect); });
}

bool insideWindow(const Rect& r) {
    return r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= static_cast<float>(Display::width()) &&
           r.y + r.height <= static_cast<float>(Display::height());
}

// Screen pixels to move the rectangle by: none when it is clear already, else the shortest move
// up, down or sideways that puts it just beside one of the controls (with their gap) it would
// cover, clear of all; nothing when no such place is inside the window.
std::optional<Vector2> clearMove(const Rect& r, const std::vector<ShownControl>& controls) {
    if (!coversAny(r, controls)) return Vector2(0.0f);
    std::vector<Vector2> moves;
    for (const ShownControl& c : controls) {
        if (r.x < c.rect.x + c.rect.width && c.rect.x < r.x + r.width) {
            moves.emplace_back(0.0f, c.rect.y + c.rect.height - r.y);  // just above it
            moves.emplace_back(0.0f, c.rect.y - (r.y + r.height));     // just below it
        }
        if (r.y < c.rect.y + c.rect.height && c.rect.y < r.y + r.height) {
            moves.emplace_back(c.rect.x + c.rect.width - r.x, 0.0f);  // right of it
            moves.emplace_back(c.rect.x - (r.x + r.width), 0.0f);     // left of it
        }
    }
    std::sort(moves.begin(), moves.end(),
              [](Vector2 a, Vector2 b) { return std::abs(a.x) + std::abs(a.y) < std::abs(b.x) + std::abs(b.y); });
    for (const Vector2 move : moves) {
        const Rect moved{r.x + move.x, r.y + move.y, r.width, r.height};
        if (insideWindow(moved) && !coversAny(moved, controls)) return move;
    }
    return std::nullopt;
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
    const std::vector<ShownControl> controls = shownParts(GAP * pixelsPerUnit);
    std::optional<Vector2> move;
    if (givesWay) {
        // Covering a message is better than covering a control, when there is no room for both.
        std::vector<ShownControl> obstacles = controls;
        for (Canvas* canvas : Canvas::drawOrder()) addFirmMessages(canvas->gameObject(), obstacles, GAP * pixelsPerUnit);
        move = clearMove(screen, obstacles);
    }
    if (!move) move = clearMove(screen, controls);
    placed = *home + move.value_or(Vector2(0.0f)) / pixelsPerUnit;
    rect->setAnchoredPosition(*placed);
}

}  // namespace orbavel
