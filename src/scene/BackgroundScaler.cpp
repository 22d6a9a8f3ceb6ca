/*
 * Divides the view's height at the picture's depth, 2 * depth * tan(fov / 2), and its width by the
 * picture's size; depth is the plain difference in z.
 */
#include "scene/BackgroundScaler.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace orbavel {

void BackgroundScaler::start() {
    const Camera* camera = Camera::main();
    if (!camera || pictureSize.x <= 0.0f || pictureSize.y <= 0.0f) return;
    const float depth = transform().position().z - camera->transform().position().z;
    const float h = 2.0f * depth * std::tan(glm::radians(camera->fieldOfView) / 2.0f);
    transform().setLocalScale({h * camera->aspect() / pictureSize.x, h / pictureSize.y, 1.0f});
}

}  // namespace orbavel
