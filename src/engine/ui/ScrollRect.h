#pragma once
// ScrollRect: a scroll view. Dragging moves `content` inside `viewport` (the scroll view's own
// rectangle when unset); after the finger lifts the content coasts on with its drag speed,
// slowing by `decelerationRate` per second (inertia). Movement keeps the content covering the
// viewport: Clamped stops at the edges, Elastic lets it stretch past them and springs back.
// normalizedPosition is (0, 0) at the content's lower-left, (1, 1) at its upper-right.
// Others can follow the drag through dragBegan / dragged / dragEnded (a pager snapping pages).
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace orbavel {

class ScrollRect : public Component, public DragHandler, public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    Vector2 velocity{0.0f};           // layout units per second
    float scrollSensitivity = 60.0f;  // layout units per wheel notch

    UiEvent<Vector2> onValueChanged;  // normalizedPosition, when the content moved
    UiEvent<PointerEvent> dragBegan;
    UiEvent<PointerEvent> dragged;
    UiEvent<PointerEvent> dragEnded;

    bool isDragging() const { return dragging; }
    void stopMovement() { velocity = Vector2(0.0f); }
    Vector2 normalizedPosition();
    void setNormalizedPosition(Vector2 value);

    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;
    // Moves the content at once, never past its edges: a wheel has no finger to spring back from.
    void onScroll(const PointerEvent& event, Vector2 notches) override;
    void lateUpdate() override;

private:
    struct Bounds { Vector2 min, max; };
    RectTransform* view();
    Bounds viewBounds();
    Bounds contentBounds();  // in the view's space, widened to the view where smaller (by pivot)
    Vector2 offsetFor(Vector2 delta);  // what brings the content moved by delta back inside
    void moveContentTo(Vector2 anchored);
    Vector2 pointerStart{0.0f};
    Vector2 contentStart{0.0f};
    Vector2 previous{0.0f};
    bool hasPrevious = false;
    bool dragging = false;
};

}  // namespace orbavel
