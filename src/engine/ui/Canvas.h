#pragma once
// Canvas: the root of an interface layer drawn over the scene. Its rectangle is the whole
// Display; one layout unit is one pixel unless a reference resolution is given, then layout
// units scale with the screen (matching its width at 0, its height at 1, a blend between).
// Canvases draw and take touches in sortingOrder (higher on top; on a tie the later made).
// Disable the component to hide the whole layer and make it untouchable.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace orbavel {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{0.0f};  // layout units of the whole screen; 0: pixels
    float matchWidthOrHeight = 0.0f;

    Canvas();
    ~Canvas() override;
    float scaleFactor() const;  // pixels per layout unit
    Rect rootRect() const;      // in layout units, pivot at the centre
    void placeRoot();           // centres a root canvas on the Display at its scale
    bool isRoot() const;        // no canvas above it (scene objects above it do not count)

    // Live, enabled root canvases, bottom first.
    static std::vector<Canvas*> drawOrder();
};

}  // namespace orbavel
