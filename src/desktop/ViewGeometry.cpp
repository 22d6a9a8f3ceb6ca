/*
 * Derives a frame's matrices, axes and culling factors from the camera and the window size in one
 * pass.
 */
#include "desktop/ViewGeometry.h"

#include <algorithm>
#include <cmath>

#include "desktop/SceneRenderer.h"

namespace orbavel::desktop {

ViewGeometry viewGeometry(const CameraDraw& camera, int width, int height) {
    ViewGeometry g;
    // A minimised window can report height 0; the floor of 1 keeps the aspect division finite.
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
    g.secHalfY = std::sqrt(1.0f + g.tanHalfY * g.tanHalfY);
    g.secHalfX = std::sqrt(1.0f + g.tanHalfX * g.tanHalfX);
    g.nearPlane = camera.nearPlane;
    g.farPlane = camera.farPlane;
    // At depth 1 the view is 2 * tanHalfY units high: 1080 pixels at 90 degrees give 540 per unit,
    // so size 2 at depth 10 covers 108 pixels.
    g.pixelsPerUnitAtDepth1 = g.viewport.y / (2.0f * g.tanHalfY);
    return g;
}

}  // namespace orbavel::desktop
