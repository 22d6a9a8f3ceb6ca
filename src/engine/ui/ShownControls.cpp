/*
 * Lists the controls a tap can reach by walking the canvases in draw order and each object before
 * its children. Two things shape the list on the way: a clip rectangle narrowed by masks and
 * handed down the branch, and veils, which empty what was gathered so far. The result therefore
 * depends on the order of the walk, and each call builds it afresh.
 */
#include "engine/ui/ShownControls.h"

#include <algorithm>
#include <optional>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"

namespace orbavel {

namespace {

constexpr float SLACK = 0.5f;  // pixels

std::optional<Rect> clipped(const Rect& r, const std::optional<Rect>& clip) {
    if (!clip) return r;
    const float x0 = std::max(r.x, clip->x), y0 = std::max(r.y, clip->y);
    const float x1 = std::min(r.x + r.width, clip->x + clip->width), y1 = std::min(r.y + r.height, clip->y + clip->height);
    // Rectangles that only touch leave no area, which counts as nothing visible.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool coversWindow(const Rect& r) {
    return r.x <= SLACK && r.y <= SLACK && r.x + r.width >= Display::width() - SLACK &&
           r.y + r.height >= Display::height() - SLACK;
}

bool isVeil(const GameObject& object, const Rect& screen) {
    if (!CanvasGroup::blocksRaycastsAt(object) || !coversWindow(screen)) return false;
    for (const Graphic* g : object.getComponents<Graphic>()) {
        if (g->raycastTarget && g->isDrawn()) return true;
    }
    return false;
}

// `clip` is a copy, so a mask narrows its own branch and not its siblings, while `out` is shared
// by the whole walk.
void collect(GameObject& object, std::optional<Rect> clip, std::vector<ShownControl>& out) {
    if (!object.activeSelf() || object.isDestroyRequested()) return;
    if (RectTransform* rt = RectTransform::of(&object)) {
        const Rect screen = rt->screenRect();
        const Selectable* control = object.getComponent<Selectable>();
        if (control) {
            if (control->canReceiveCallbacks() && CanvasGroup::effectiveAlpha(object) > 0.0f &&
                CanvasGroup::blocksRaycastsAt(object)) {
                if (const std::optional<Rect> seen = clipped(screen, clip)) out.push_back({&object, *seen});
            }
        } else if (isVeil(object, screen)) {
            // Drops only what was drawn earlier; controls below or after the veil are added later
            // and stay, such as a dialog's own buttons.
            out.clear();
        }
        if (const RectMask* mask = object.getComponent<RectMask>(); mask && mask->isEnabled()) {
            // Masks that do not meet must leave an empty rectangle, since no value would mean no
            // clipping at all; a zero-sized one lets nothing through.
            clip = clip ? clipped(screen, clip).value_or(Rect{}) : screen;
        }
    }
    for (GameObject* child : object.children()) collect(*child, clip, out);
}

}  // namespace

std::vector<ShownControl> shownControls() {
    std::vector<ShownControl> controls;
    for (Canvas* canvas : Canvas::drawOrder()) {
        canvas->placeRoot();
        collect(canvas->gameObject(), std::nullopt, controls);
    }
    return controls;
}

bool isShownControl(const GameObject& control) {
    const std::vector<ShownControl> controls = shownControls();
    return std::any_of(controls.begin(), controls.end(), [&control](const ShownControl& c) { return c.object == &control; });
}

bool rectsOverlap(const Rect& a, const Rect& b) {
    // With a ending at 100 and b starting at 99.7, 99.5 > 99.7 fails, so they count as apart.
    return a.x + a.width - SLACK > b.x && b.x + b.width - SLACK > a.x && a.y + a.height - SLACK > b.y &&
           b.y + b.height - SLACK > a.y;
}

}  // namespace orbavel
