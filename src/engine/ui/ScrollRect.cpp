/*
 * Moves a content rectangle behind a view by drag, wheel, coasting and spring, all through the
 * content's anchored position. Limits are worked out in the view's space: offsetFor() compares the
 * content's bounds with the view's and returns the correction that closes a gap. Drag events place
 * the content directly, while lateUpdate() measures the drag speed, carries the motion on after
 * release and reports movement once per frame. `velocity` links the two phases, so whatever stops
 * the content also has to clear it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace orbavel {

namespace {
// How far an elastic drag past the edge shows: less and less as the finger goes further.
float rubberDelta(float overStretching, float viewSize) {
    // The result keeps the sign of the overshoot and approaches viewSize without reaching it: 1000
    // units past the edge of a 550-unit view show as (1 - 1/2) * 550 = 275.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (no overshoot).
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // If the step reached or crossed the target, it lands exactly there with no speed left, so the
    // spring cannot swing to the other side.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        speed = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}
}  // namespace

RectTransform* ScrollRect::view() {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::of(&gameObject());
}

ScrollRect::Bounds ScrollRect::viewBounds() {
    const Rect r = view()->rect();
    return {r.min(), r.max()};
}

// Goes through world space, so the content's own scale and rotation count.
ScrollRect::Bounds ScrollRect::contentBounds() {
    RectTransform* c = content.get();
    const auto corners = c->worldCorners();
    const Matrix4 toView = view()->transform().worldToLocalMatrix();
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : corners) {
        const Vector2 p(toView * Vector4(corner, 1.0f));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const Bounds v = viewBounds();
    const Vector2 viewSize = v.max - v.min;
    const Vector2 size = high - low;
    const Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Content smaller than the view is treated as filling it, with the spare room shared out
        // by pivot. At pivot 1, content of 300 in a view of 400 gets all 100 added on the low
        // side, so it rests against the high edge.
        const float extra = viewSize[axis] - size[axis];
        if (extra > 0.0f) {
            low[axis] -= extra * pivot[axis];
            high[axis] += extra * (1.0f - pivot[axis]);
        }
    }
    return {low, high};
}

// With a view of 0 to 400 and content of -100 to 500, a delta of 150 would put the low edge at 50,
// so the offset is -50. The bounds are at least as large as the view, so one correction per axis
// is enough.
Vector2 ScrollRect::offsetFor(Vector2 delta) {
    Vector2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds v = viewBounds();
    const Bounds c = contentBounds();
    const bool axisOn[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axisOn[axis]) continue;
        const float low = c.min[axis] + delta[axis];
        const float high = c.max[axis] + delta[axis];
        if (low > v.min[axis]) {
            offset[axis] = v.min[axis] - low;
        } else if (high < v.max[axis]) {
            offset[axis] = v.max[axis] - high;
        }
    }
    return offset;
}

void ScrollRect::moveContentTo(Vector2 anchored) {
    RectTransform* c = content.get();
    Vector2 target = c->anchoredPosition();
    if (horizontal) target.x = anchored.x;
    if (vertical) target.y = anchored.y;
    c->setAnchoredPosition(target);
}

Vector2 ScrollRect::normalizedPosition() {
    if (!content) return Vector2(0.0f);
    const Bounds v = viewBounds();
    const Bounds c = contentBounds();
    Vector2 at(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (c.max[axis] - c.min[axis]) - (v.max[axis] - v.min[axis]);
        // View 0 to 400 over content -150 to 450 hides 200 units and gives 150 / 200 = 0.75. With
        // nothing hidden there is no range to divide by, so the answer is one of the two ends.
        at[axis] = hidden > 0.0f ? (v.min[axis] - c.min[axis]) / hidden : (v.min[axis] > c.min[axis] ? 1.0f : 0.0f);
    }
    return at;
}

void ScrollRect::setNormalizedPosition(Vector2 value) {
    if (!content) return;
    const Bounds v = viewBounds();
    const Bounds c = contentBounds();
    Vector2 shift(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (c.max[axis] - c.min[axis]) - (v.max[axis] - v.min[axis]);
        // The inverse of normalizedPosition(): in that example a value of 0.5 wants the content's
        // low edge at -100, a shift of 50. An axis with nothing hidden stays put.
        if (hidden > 0.0f) shift[axis] = (v.min[axis] - value[axis] * hidden) - c.min[axis];
    }
    moveContentTo(content->anchoredPosition() + shift);
    velocity = Vector2(0.0f);
}

void ScrollRect::onScroll(const PointerEvent&, Vector2 notches) {
    RectTransform* c = content.get();
    // A wheel step during a drag would be lost, as onDrag() places the content from where the drag
    // began.
    if (!c || !canReceiveCallbacks() || dragging) return;
    // Turning the wheel up shows what lies above: the content moves down.
    Vector2 delta(horizontal ? notches.x * scrollSensitivity : 0.0f, vertical ? -notches.y * scrollSensitivity : 0.0f);
    if (movementType != MovementType::Unrestricted) delta += offsetFor(delta);
    velocity = Vector2(0.0f);
    moveContentTo(c->anchoredPosition() + delta);
}

void ScrollRect::onBeginDrag(const PointerEvent& event) {
    if (!content || !canReceiveCallbacks()) return;
    dragging = true;
    velocity = Vector2(0.0f);
    // Measured in the view's space, which stays still while the content moves under the finger.
    pointerStart = view()->screenToLocal(event.position);
    contentStart = content->anchoredPosition();
    dragBegan.invoke(event);
}

void ScrollRect::onDrag(const PointerEvent& event) {
    if (!dragging || !content) return;
    const Vector2 moved = view()->screenToLocal(event.position) - pointerStart;
    // Counted from the start of the drag rather than from the last event, so a finger that returns
    // to its starting point brings the content back too.
    Vector2 position = contentStart + moved;
    const Vector2 offset = offsetFor(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds v = viewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            // The position was just pinned to the edge; this lets part of the excess show again.
            // An offset of -1000 in a 550-unit view leaves the content 275 past the edge.
            if (offset[axis] != 0.0f) position[axis] -= rubberDelta(offset[axis], v.max[axis] - v.min[axis]);
        }
    }
    moveContentTo(position);
    dragged.invoke(event);
}

void ScrollRect::onEndDrag(const PointerEvent& event) {
    if (!dragging) return;
    dragging = false;
    dragEnded.invoke(event);
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = offsetFor(Vector2(0.0f));
    if (!dragging && dt > 0.0f && (offset != Vector2(0.0f) || velocity != Vector2(0.0f))) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                // The spring starts from the coasting speed, so a fling past the edge slows down
                // and turns back without a jolt.
                position[axis] = smoothDamp(position[axis], position[axis] + offset[axis], velocity[axis], elasticity, dt);
                if (std::fabs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a speed of 1000 is about 367 after half a second, however many frames
                // that took.
                velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The correction is relative to where the content is now, as moveContentTo() has not
            // run yet. Speed is dropped on the axis that hit an edge and kept on the other.
            const Vector2 back = offsetFor(position - c->anchoredPosition());
            position += back;
            for (int axis = 0; axis < 2; ++axis) {
                if (back[axis] != 0.0f) velocity[axis] = 0.0f;
            }
        }
        moveContentTo(position);
    }
    const Vector2 now = c->anchoredPosition();
    if (dragging && inertia && dt > 0.0f && hasPrevious) {
        const Vector2 dragSpeed = (now - previous) / dt;
        // Blends in the newest speed by frame time, a fifth of it at 0.02 s, so one jerky frame
        // does not decide the fling. The cap at 1 keeps a long frame from overshooting the
        // measured speed.
        velocity = glm::mix(velocity, dragSpeed, std::min(dt * 10.0f, 1.0f));
    }
    if (hasPrevious && now != previous) onValueChanged.invoke(normalizedPosition());
    // Stores the position read before the event ran, so a move made by a listener is noticed on
    // the next frame.
    previous = now;
    hasPrevious = true;
}

}  // namespace orbavel
