/*
 * Works out a UI element's rectangle from its parent's size and keeps that layout and the object's
 * Transform in step. Sizes are computed on demand by walking up to the root canvas, while the
 * position is held twice, as `anchored` and as localPosition. pull() takes over an outside change
 * to the Transform and push() writes the layout back, so a setter must pull before it changes the
 * anchors, pivot or position.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace orbavel {

RectTransform* RectTransform::of(const GameObject* object) {
    return object ? object->getComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::parentRect() const { return of(gameObject().parent()); }

// Recurses upwards until a root canvas supplies its rect; with no parent rect the size is
// sizeDelta alone. In an 800-wide parent, anchors 0 to 1 and a sizeDelta of -20 give a width of
// 780, and pivot 0.5 puts x at -390.
Rect RectTransform::rect() {
    Vector2 parentSize{0.0f};
    if (RectTransform* parent = parentRect()) {
        const Rect p = parent->rect();
        parentSize = {p.width, p.height};
    } else if (Canvas* canvas = gameObject().getComponent<Canvas>(); canvas && canvas->isRoot()) {
        return canvas->rootRect();
    }
    const float width = parentSize.x * (aMax.x - aMin.x) + size.x;
    const float height = parentSize.y * (aMax.y - aMin.y) + size.y;
    return {-piv.x * width, -piv.y * height, width, height};
}

Vector2 RectTransform::anchorReference() {
    RectTransform* parent = parentRect();
    if (!parent) return Vector2(0.0f);
    const Rect p = parent->rect();
    const Vector2 anchor = aMin + (aMax - aMin) * piv;
    return p.min() + anchor * Vector2(p.width, p.height);
}

void RectTransform::pull() {
    const Vector3 local = transform().localPosition();
    // A position other than the one push() last wrote was set from outside. It is converted with
    // the present anchors and pivot, so this has to run before they change.
    if (!adopted || Vector2(local) != written) {
        adopted = true;
        anchored = Vector2(local) - anchorReference();
        written = Vector2(local);
    }
}

void RectTransform::push() {
    Vector3 local = transform().localPosition();
    const Vector2 at = anchorReference() + anchored;
    local.x = at.x;
    local.y = at.y;
    transform().setLocalPosition(local);
    written = at;
}

// When the parent has changed size, pull() finds localPosition as last written and push() moves it
// to the new reference point, with `anchored` kept.
void RectTransform::syncLayout() {
    if (RectTransform* parent = parentRect()) {
        parent->syncLayout();
    } else if (Canvas* canvas = gameObject().getComponent<Canvas>(); canvas && canvas->isRoot()) {
        canvas->placeRoot();
        return;
    }
    pull();
    push();
}

Vector2 RectTransform::anchoredPosition() {
    pull();
    return anchored;
}

Vector2 RectTransform::offsetMin() { return anchoredPosition() - size * piv; }

Vector2 RectTransform::offsetMax() { return anchoredPosition() + size * (Vector2(1.0f) - piv); }

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    pull();
    aMin = min;
    aMax = max;
    push();
}

void RectTransform::setPivot(Vector2 value) {
    pull();
    piv = value;
    push();
}

// Needs no push: the reference point depends on the parent's size, not on this element's own.
void RectTransform::setSizeDelta(Vector2 value) { size = value; }

void RectTransform::setAnchoredPosition(Vector2 value) {
    pull();
    anchored = value;
    push();
}

void RectTransform::placeAt(Vector2 anchor, Vector2 offset, Vector2 elementSize) {
    setAnchors(anchor, anchor);
    setSizeDelta(elementSize);
    setAnchoredPosition(offset);
}

// offsetMax() also pulls, so `anchored` is current here. With pivot 0.5, size 100 and anchored 0,
// a new minimum of -30 gives size 80 and anchored 10, which leaves the upper corner at 50.
void RectTransform::setOffsetMin(Vector2 value) {
    const Vector2 max = offsetMax();
    size = max - value;
    anchored = value + size * piv;
    push();
}

void RectTransform::setOffsetMax(Vector2 value) {
    const Vector2 min = offsetMin();
    size = value - min;
    anchored = min + size * piv;
    push();
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float value) {
    Vector2 parentSize{0.0f};
    if (RectTransform* parent = parentRect()) {
        const Rect p = parent->rect();
        parentSize = {p.width, p.height};
    }
    size[axis] = value - parentSize[axis] * (aMax[axis] - aMin[axis]);
}

std::array<Vector3, 4> RectTransform::worldCorners() {
    syncLayout();
    const Rect r = rect();
    const Matrix4 m = transform().localToWorldMatrix();
    const auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

Rect RectTransform::screenRect() {
    const auto corners = worldCorners();
    Vector2 low(corners[0]), high(corners[0]);
    // All four corners count, as rotation can put the extremes at any of them.
    for (const Vector3& c : corners) {
        low = glm::min(low, Vector2(c));
        high = glm::max(high, Vector2(c));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Vector2 RectTransform::screenToLocal(Vector2 screen) {
    syncLayout();
    const float depth = transform().position().z;
    return Vector2(transform().worldToLocalMatrix() * Vector4(screen, depth, 1.0f));
}

}  // namespace orbavel
