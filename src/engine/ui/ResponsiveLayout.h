#pragma once
// ResponsiveLayout: re-places a branch of the interface whenever the element's rectangle changes
// size (a window resized or turned to portrait). `arrange` gets the size in layout units and moves
// the elements below; it runs when called through arrangeNow (a builder, so the first frame is
// right), at start, and after any frame in which the size changed.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace orbavel {

class ResponsiveLayout : public Component {
public:
    std::function<void(Vector2 size)> arrange;

    void arrangeNow();
    void start() override { arrangeNow(); }
    void lateUpdate() override;

private:
    Vector2 arrangedFor{-1.0f};
};

// FitInParent: shrinks the element uniformly (its local scale) so that it lies inside its
// parent's rectangle with `margin` layout units to spare, and gives it its full size where it fits.
class FitInParent : public Component {
public:
    Vector2 margin{16.0f};
    void fitNow();
    void start() override { fitNow(); }
    void lateUpdate() override { fitNow(); }
};

}  // namespace orbavel
