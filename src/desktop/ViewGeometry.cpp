#include "desktop/ViewGeometry.h"

#include <algorithm>
#include <cmath>

#include "desktop/SceneRenderer.h"

namespace orbavel::desktop {

bool ViewGeometry::sees(const glm::vec3& center, float radius) const {
    const glm::vec3 d = center - eye;
    const float depth = glm::dot(d, forward);
    if (depth + radius < nearPlane || depth - radius > farPlane) return false;
    const float x = std::fabs(glm::dot(d, right)), y = std::fabs(glm::dot(d, up));
    return x - depth * tanHalfX <= radius * std::sqrt(1.0f + tanHalfX * tanHalfX) &&
           y - depth * tanHalfY <= radius * std::sqrt(1.0f + tanHalfY * tanHalfY);
}

ViewGeometry viewGeometry(const CameraDraw& camera, int width, int height) {
    ViewGeometry g;
    g.viewport = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
    const float aspect = g.viewport.x / g.viewport.y;
    g.view = viewMatrix(camera);
    g.projection = projectionMatrix(camera, aspect);
    g.viewProjection = g.projection * g.view;
    g.eye = camera.position;
    g.forward = camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    g.right = camera.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    g.up = camera.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    g.tanHalfY = std::tan(glm::radians(camera.verticalFovDegrees) * 0.5f);
    g.tanHalfX = g.tanHalfY * aspect;
    g.nearPlane = camera.nearPlane;
    g.farPlane = camera.farPlane;
    g.pixelsPerUnitAtDepth1 = g.viewport.y / (2.0f * g.tanHalfY);
    return g;
}

}  // namespace orbavel::desktop
