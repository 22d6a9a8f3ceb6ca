#pragma once
// Slider: a value between minValue and maxValue, set by touching or dragging along the slider
// (left is the minimum). Values are clamped to the range, and rounded with wholeNumbers.
// onValueChanged runs when the value really changes, unless set without notify. The optional
// fill and handle rectangles follow the value through their anchors, for drawing.
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace orbavel {

class Slider : public Selectable, public PointerPressHandler, public DragHandler {
public:
    UiEvent<float> onValueChanged;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;

    float minValue() const { return low; }
    float maxValue() const { return high; }
    bool wholeNumbers() const { return whole; }
    // The value is clamped into the new range, and notifies when that changes it.
    void setRange(float minValue, float maxValue);
    void setWholeNumbers(bool value);
    float value() const { return current; }
    void setValue(float value) { set(value, true); }
    void setValueWithoutNotify(float value) { set(value, false); }
    float normalizedValue() const;
    void setNormalizedValue(float value);

    void onPointerDown(const PointerEvent& event) override;
    void onBeginDrag(const PointerEvent& event) override { onDrag(event); }
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent&) override {}
    // Moves the fill and handle to the value; values set later move them by themselves.
    void updateVisuals();

private:
    float clampValue(float value) const;
    void set(float value, bool notify);
    void setFromPointer(Vector2 screen);
    float low = 0.0f;
    float high = 1.0f;
    float current = 0.0f;
    bool whole = false;
};

}  // namespace orbavel
