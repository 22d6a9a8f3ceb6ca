#pragma once
// LandscapeFraming: a showcase camera composed for landscape (the splash screen's system, the live
// system behind Main) keeps the middle of its horizontal view on a window narrower than 16:9, such
// as a phone held upright: the vertical field of view widens instead, so the system stays in view.
#include "engine/Component.h"

namespace orbavel::screens {

class LandscapeFraming : public Component {
public:
    float landscapeFieldOfView = 60.0f;  // vertical degrees on a 16:9 window or a wider one
    // The share of the 16:9 view's width kept across a narrower window: the systems shown fill
    // the middle of the view, and keeping all of it would shrink them on an upright phone.
    static constexpr float KEPT_WIDTH = 0.6f;
    void update() override;
    // The vertical field of view at `aspect` (width / height): at least `landscapeFieldOfView`,
    // and wide enough to show KEPT_WIDTH of what it shows across at 16:9.
    static float fieldOfViewFor(float landscapeFieldOfView, float aspect);
};

}  // namespace orbavel::screens
