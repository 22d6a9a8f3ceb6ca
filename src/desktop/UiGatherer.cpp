/*
 * Walks the object tree of each canvas depth first and appends a quad or a text for each drawn
 * graphic. Scale, fade and clip are handed down by value, so what an object changes reaches its
 * descendants but not its siblings. A parent's graphics are appended before its children's, which
 * gives the painter's order the draw list promises.
 */
#include "desktop/UiGatherer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace orbavel::desktop {

namespace {

glm::vec4 toVec4(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// Narrows a clip by one more rectangle; no clip yet means the rectangle itself. Clip (0, 0, 100,
// 50) with (80, 20, 40, 40) gives (80, 20, 20, 30).
std::optional<glm::vec4> intersect(const std::optional<glm::vec4>& clip, const Rect& r) {
    const glm::vec4 next = toVec4(r);
    if (!clip) return next;
    const float x0 = std::max(clip->x, next.x), y0 = std::max(clip->y, next.y);
    const float x1 = std::min(clip->x + clip->z, next.x + next.z), y1 = std::min(clip->y + clip->w, next.y + next.w);
    // Rectangles that do not meet give a size of zero, not an absent clip, which would mean that
    // everything shows.
    return glm::vec4(x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f));
}

TextAlign horizontalOf(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return TextAlign::Left;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return TextAlign::Right;
        default: return TextAlign::Center;
    }
}

TextVerticalAlign verticalOf(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return TextVerticalAlign::Top;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return TextVerticalAlign::Bottom;
        default: return TextVerticalAlign::Middle;
    }
}

// A picture keeping its proportions is fitted inside the rectangle and centred. Menu pictures
// painted from an id alone (no pixels) are square.
Rect fitted(const Image& image, Rect r) {
    if (!image.preserveAspect || !image.sprite) return r;
    const float aspect = image.sprite->width > 0 && image.sprite->height > 0
                             ? static_cast<float>(image.sprite->width) / static_cast<float>(image.sprite->height)
                             : 1.0f;
    // Keeps the divisions below away from zero.
    if (r.height <= 0.0f || aspect <= 0.0f) return r;
    // The rectangle is too wide for the picture: a square one in 200 by 100 becomes 100 wide and
    // moves right by 50. Otherwise the height shrinks in the same way.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
    }
    return r;
}

// The corners of an element turned in the screen's plane; none for one that is not.
std::optional<std::array<glm::vec2, 4>> turnedCorners(RectTransform& rect) {
    // Only x, y and z are tested: when they vanish there is no rotation, whichever sign w has.
    const Quaternion turn = rect.transform().rotation();
    if (std::abs(turn.x) < 1e-6f && std::abs(turn.y) < 1e-6f && std::abs(turn.z) < 1e-6f) return std::nullopt;
    const auto world = rect.worldCorners();
    return std::array<glm::vec2, 4>{glm::vec2(world[0]), glm::vec2(world[1]), glm::vec2(world[2]), glm::vec2(world[3])};
}

void addGraphic(const Graphic& graphic, RectTransform& place, const Rect& rect, float scale, float fade,
                const std::optional<glm::vec4>& clip, UiDrawList& out) {
    // The fade works on a copy, leaving the model's colour alone. A graphic that ends up fully
    // transparent adds no item, nor does one that is neither Image nor Text.
    Color color = graphic.drawnColor();
    color.a *= fade;
    if (color.a <= 0.0f) return;
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        UiQuad quad;
        const Rect r = fitted(*image, rect);
        quad.rect = toVec4(r);
        quad.color = color;
        quad.sprite = image->sprite;
        quad.clip = clip;
        quad.corners = turnedCorners(place);
        // Flat controls get softened corners; pictures and backgrounds keep their edges.
        if (!image->sprite && !quad.corners && graphic.gameObject().getComponent<Selectable>() != nullptr)
            quad.cornerRadius = std::min(10.0f * scale, 0.3f * std::min(r.width, r.height));
        out.emplace_back(std::move(quad));
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        // A branch scaled to nothing (a hidden help overlay) has no box to write in.
        if (text->text.empty() || rect.width <= 0.0f || rect.height <= 0.0f) return;
        UiText item;
        item.text = text->text;
        // Size 24 at scale 1.5 is laid out at 36 pixels; a tiny scale still asks for at least 1.
        item.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text->fontSize) * scale)));
        item.box = {{rect.x, rect.y}, {rect.width, rect.height}, horizontalOf(text->alignment), verticalOf(text->alignment)};
        item.color = color;
        item.clip = clip;
        out.emplace_back(std::move(item));
    }
}

// A control that cannot be used is drawn faded, with everything on it.
constexpr float UNUSABLE_ALPHA = 0.45f;

void walk(const GameObject& object, float scale, float fade, std::optional<glm::vec4> clip, UiDrawList& out) {
    // Leaving here drops the whole branch, children included.
    if (!object.activeSelf() || object.isDestroyRequested()) return;
    // Fades multiply, so an unusable control inside another is drawn at 0.45 * 0.45, about 0.2.
    if (const auto* control = object.getComponent<Selectable>(); control && !control->interactable) fade *= UNUSABLE_ALPHA;
    // An object without a rectangle draws nothing itself, but its children are still visited with
    // the same scale, fade and clip.
    RectTransform* rect = RectTransform::of(&object);
    if (rect != nullptr) {
        const Rect screen = rect->screenRect();
        // Text follows an element scaled on its own (a dialog shrunk to fit, a toast popping in).
        const float ownHeight = rect->rect().height;
        // A height of 40 shown as 60 pixels gives 1.5. The result serves this object's graphics
        // only; children work out their own, and the canvas scale steps in when the height is
        // zero.
        const float drawnScale = ownHeight > 0.0f ? screen.height / ownHeight : scale;
        for (const auto& component : object.components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (graphic != nullptr && graphic->isDrawn()) addGraphic(*graphic, *rect, screen, drawnScale, fade, clip, out);
        }
        // Applied after the object's own graphics, so a mask clips its descendants but not the
        // picture it sits on.
        if (const auto* mask = object.getComponent<RectMask>(); mask != nullptr && mask->isEnabled())
            clip = intersect(clip, screen);
    }
    for (const GameObject* child : object.children()) walk(*child, scale, fade, clip, out);
}

}  // namespace

UiDrawList gatherUi() {
    UiDrawList items;
    // Each canvas is placed before its tree is read, and starts unfaded and unclipped.
    for (Canvas* canvas : Canvas::drawOrder()) {
        canvas->placeRoot();
        walk(canvas->gameObject(), canvas->scaleFactor(), 1.0f, std::nullopt, items);
    }
    return items;
}

}  // namespace orbavel::desktop
