#pragma once
// RectTransform: the rectangle of a UI element, laid out in its parent's rectangle.
// The anchors (0 to 1 of the parent's size) give a reference point or stretch the element with
// the parent; the offsets are layout units from the anchors to the element's corners:
//   offsetMin = anchoredPosition − sizeDelta × pivot, offsetMax = anchoredPosition + sizeDelta × (1 − pivot)
//   rect size = parent size × (anchorMax − anchorMin) + sizeDelta
// The object's Transform carries the result: localPosition.xy = the anchors' reference point in
// the parent's rect + anchoredPosition. Code may set either; a localPosition set directly on the
// Transform is taken as the new anchored position at the next read.
// Under a Canvas, world space is screen pixels (origin bottom-left, y up).
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace orbavel {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;  // x, y: lower-left corner
    bool contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return aMin; }
    Vector2 anchorMax() const { return aMax; }
    Vector2 pivot() const { return piv; }
    Vector2 sizeDelta() const { return size; }
    Vector2 anchoredPosition();
    Vector2 offsetMin();
    Vector2 offsetMax();
    void setAnchors(Vector2 min, Vector2 max);  // keeps anchoredPosition and sizeDelta
    void setPivot(Vector2 value);
    void setSizeDelta(Vector2 value);
    void setAnchoredPosition(Vector2 value);
    void setOffsetMin(Vector2 value);
    void setOffsetMax(Vector2 value);
    // Anchors both corners at one point of the parent (0..1 each way) and puts the element
    // `offset` layout units from it with the given size.
    void placeAt(Vector2 anchor, Vector2 offset, Vector2 elementSize);
    // Sets the size along x (0) or y (1), keeping the anchors.
    void setSizeWithCurrentAnchors(int axis, float value);

    // In the element's own space, the pivot at the origin.
    Rect rect();
    // Lower-left, upper-left, upper-right, lower-right, in world space (screen pixels).
    std::array<Vector3, 4> worldCorners();
    // The axis-aligned screen rectangle covering the element.
    Rect screenRect();
    // A screen point in the element's own space (the space of rect()).
    Vector2 screenToLocal(Vector2 screen);

    // Brings this element's and its ancestors' Transforms up to date with the layout.
    void syncLayout();
    static RectTransform* of(const GameObject* object);  // null for objects without one

private:
    Vector2 anchorReference();  // in the parent's rect space
    RectTransform* parentRect() const;
    void pull();                // adopt a localPosition someone set on the Transform
    void push();                // write the layout into the Transform
    Vector2 aMin{0.5f}, aMax{0.5f}, piv{0.5f}, size{100.0f};
    Vector2 anchored{0.0f};
    Vector2 written{0.0f};      // localPosition.xy as last written by push()
    bool adopted = false;       // the Transform's first position was taken over
};

}  // namespace orbavel
