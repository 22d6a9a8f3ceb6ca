#pragma once
// The view the lens tests look through: 400 x 400 pixels, 60 degrees high, from (0, 0, -100)
// along +z, so 346.4 pixels per unit at depth 1.
#include "desktop/ViewGeometry.h"

namespace orbavel::desktop {

inline ViewGeometry lensTestView() {
    CameraDraw camera;
    camera.position = {0.0f, 0.0f, -100.0f};
    camera.farPlane = 10000.0f;
    return viewGeometry(camera, 400, 400);
}

}  // namespace orbavel::desktop
