#pragma once
// What interface components implement to take touches; UiPointer finds, from the element under
// the finger upwards, the first component implementing each one.
#include "engine/Math.h"

namespace orbavel {

struct PointerEvent {
    int fingerId = 0;
    Vector2 position{0.0f};       // screen pixels
    Vector2 pressPosition{0.0f};  // where the finger went down
    Vector2 delta{0.0f};          // since the previous event of this finger
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    // Down and up over the same handler, without a drag in between.
    virtual void onPointerClick(const PointerEvent& event) = 0;
};

class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    virtual void onPointerDown(const PointerEvent& event) = 0;
    virtual void onPointerUp(const PointerEvent& /*event*/) {}
};

// The mouse wheel over an element: `notches` up (positive y) or down, as the wheel turned.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(const PointerEvent& event, Vector2 notches) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(const PointerEvent& event) = 0;
    virtual void onDrag(const PointerEvent& event) = 0;
    virtual void onEndDrag(const PointerEvent& event) = 0;
};

}  // namespace orbavel
