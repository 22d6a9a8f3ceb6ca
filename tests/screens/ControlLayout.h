#pragma once
// What a player can reach on the screen right now: every shown control (a Selectable in an
// active branch, on an enabled canvas, not faded out, taking touches) with its screen rectangle, clipped by the
// masks above it. A full-window veil (a raycast target that is not a control, such as a dialog's
// dimmed backdrop) hides every control drawn before it, as it takes their touches.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace orbavel::testing {

struct ShownControl {
    std::string path;
    Rect rect;
};

inline std::string pathOf(const GameObject& object) {
    std::string path;
    for (const GameObject* at = &object; at; at = at->parent()) path = "/" + at->name() + path;
    return path;
}

inline std::optional<Rect> clipped(const Rect& r, const std::optional<Rect>& clip) {
    if (!clip) return r;
    const float x0 = std::max(r.x, clip->x), y0 = std::max(r.y, clip->y);
    const float x1 = std::min(r.x + r.width, clip->x + clip->width), y1 = std::min(r.y + r.height, clip->y + clip->height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

inline bool coversWindow(const Rect& r) {
    return r.x <= 0.5f && r.y <= 0.5f && r.x + r.width >= Display::width() - 0.5f &&
           r.y + r.height >= Display::height() - 0.5f;
}

inline void collectControls(GameObject& object, std::optional<Rect> clip, std::vector<ShownControl>& out) {
    if (!object.activeSelf() || object.isDestroyRequested()) return;
    RectTransform* rt = RectTransform::of(&object);
    if (rt) {
        const Rect screen = rt->screenRect();
        const bool faded = CanvasGroup::effectiveAlpha(object) <= 0.0f;
        const Selectable* control = object.getComponent<Selectable>();
        if (control && control->canReceiveCallbacks() && !faded && CanvasGroup::blocksRaycastsAt(object)) {
            if (const std::optional<Rect> seen = clipped(screen, clip)) out.push_back({pathOf(object), *seen});
        } else if (!control && CanvasGroup::blocksRaycastsAt(object) && coversWindow(screen)) {
            for (const Graphic* g : object.getComponents<Graphic>()) {
                if (g->raycastTarget && g->isDrawn()) {
                    out.clear();
                    break;
                }
            }
        }
        if (const RectMask* mask = object.getComponent<RectMask>(); mask && mask->isEnabled()) {
            clip = clip ? clipped(screen, clip).value_or(Rect{}) : screen;
        }
    }
    for (GameObject* child : object.children()) collectControls(*child, clip, out);
}

inline std::vector<ShownControl> shownControls() {
    std::vector<ShownControl> controls;
    for (Canvas* canvas : Canvas::drawOrder()) {
        canvas->placeRoot();
        collectControls(canvas->gameObject(), std::nullopt, controls);
    }
    return controls;
}

// Touching edges do not overlap; a fraction of a pixel is rounding.
inline bool overlaps(const Rect& a, const Rect& b) {
    constexpr float slack = 0.5f;
    return a.x + a.width - slack > b.x && b.x + b.width - slack > a.x && a.y + a.height - slack > b.y &&
           b.y + b.height - slack > a.y;
}

inline bool insideWindow(const Rect& r) {
    constexpr float slack = 0.5f;
    return r.x >= -slack && r.y >= -slack && r.x + r.width <= Display::width() + slack &&
           r.y + r.height <= Display::height() + slack;
}

}  // namespace orbavel::testing
