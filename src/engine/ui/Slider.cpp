/*
 * Holds a number within a range and shows it by moving the anchors of a fill and a handle. A press
 * or drag becomes a fraction of the track's width and then a value in the range, while set()
 * clamps a new value, redraws and notifies only if it differs from the current one.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace orbavel {

void Slider::setRange(float minValue, float maxValue) {
    low = minValue;
    high = maxValue;
    set(current, true);
    // The value may be unchanged while its place in the new range is not, so set() alone could
    // skip the redraw.
    updateVisuals();
}

void Slider::setWholeNumbers(bool value) {
    whole = value;
    set(current, true);
}

float Slider::clampValue(float value) const {
    // The range may run backwards, and std::clamp needs its bounds in order.
    float clamped = std::clamp(value, std::min(low, high), std::max(low, high));
    if (whole) clamped = std::round(clamped);
    return clamped;
}

void Slider::set(float value, bool notify) {
    const float clamped = clampValue(value);
    if (clamped == current) return;
    current = clamped;
    updateVisuals();
    if (notify) onValueChanged.invoke(current);
}

float Slider::normalizedValue() const {
    if (high == low) return 0.0f;
    // Works for a reversed range too: from 10 to 0, a value of 7 gives -3 / -10 = 0.3.
    return std::clamp((current - low) / (high - low), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float value) { setValue(low + (high - low) * std::clamp(value, 0.0f, 1.0f)); }

void Slider::updateVisuals() {
    const float at = normalizedValue();
    // Only the right anchor follows the value, so the fill grows from its left one.
    if (RectTransform* fill = fillRect.get()) fill->setAnchors(fill->anchorMin(), {at, fill->anchorMax().y});
    if (RectTransform* handle = handleRect.get()) {
        handle->setAnchors({at, handle->anchorMin().y}, {at, handle->anchorMax().y});
    }
}

void Slider::setFromPointer(Vector2 screen) {
    // The handle slides within its parent's rectangle; without one, within the slider's own.
    RectTransform* area = RectTransform::of(&gameObject());
    if (RectTransform* handle = handleRect.get(); handle && RectTransform::of(handle->gameObject().parent())) {
        area = RectTransform::of(handle->gameObject().parent());
    } else if (RectTransform* fill = fillRect.get(); fill && RectTransform::of(fill->gameObject().parent())) {
        area = RectTransform::of(fill->gameObject().parent());
    }
    if (!area) return;
    const Rect r = area->rect();
    if (r.width <= 0.0f) return;
    // r.x is the left edge measured from the pivot. On a 200-wide track with pivot 0.5, a local x
    // of 50 gives (50 + 100) / 200 = 0.75.
    setNormalizedValue((area->screenToLocal(screen).x - r.x) / r.width);
}

void Slider::onPointerDown(const PointerEvent& event) {
    if (isInteractable()) setFromPointer(event.position);
}

void Slider::onDrag(const PointerEvent& event) {
    // Checked on each event, so a slider disabled in mid-drag stops following the finger.
    if (isInteractable()) setFromPointer(event.position);
}

}  // namespace orbavel
