/*
 * Keeps elements matched to a rectangle's size: one class calls `arrange` when it changes, the
 * other rescales its element every frame.
 */
#include "engine/ui/ResponsiveLayout.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace orbavel {

namespace {
Vector2 sizeOf(RectTransform* rect) {
    if (!rect) return Vector2(0.0f);
    const Rect r = rect->rect();
    return {r.width, r.height};
}
}  // namespace

void ResponsiveLayout::arrangeNow() {
    arrangedFor = sizeOf(RectTransform::of(&gameObject()));
    if (arrange) arrange(arrangedFor);
}

void ResponsiveLayout::lateUpdate() {
    if (sizeOf(RectTransform::of(&gameObject())) != arrangedFor) arrangeNow();
}

void FitInParent::fitNow() {
    RectTransform* rect = RectTransform::of(&gameObject());
    // rect() leaves out the local scale, so repeated fits do not compound: a 460-wide element in a
    // 400-wide parent with margin 16 gets 368 / 460 = 0.8 each time.
    const Vector2 own = sizeOf(rect);
    const Vector2 room = sizeOf(RectTransform::of(gameObject().parent())) - margin * 2.0f;
    if (own.x <= 0.0f || own.y <= 0.0f || room.x <= 0.0f || room.y <= 0.0f) return;
    const float scale = std::min({1.0f, room.x / own.x, room.y / own.y});
    transform().setLocalScale({scale, scale, 1.0f});
}

}  // namespace orbavel
