#include "scene/CameraFacingBillboard.h"

#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace orbavel {

void CameraFacingBillboard::lateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    // Its own up as the hint, so the picture turns about itself instead of rolling with the camera.
    transform().lookAt(camera->transform().position(), transform().up());
}

}  // namespace orbavel
