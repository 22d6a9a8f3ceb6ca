#pragma once
// The camera of one frame as every pass needs it: matrices, viewport, axes, and the pixel size of
// things at a depth, so batches cull and choose detail without each redoing the arithmetic.
#include <cmath>

#include <glm/glm.hpp>

#include "desktop/RenderFrame.h"

namespace orbavel::desktop {

struct ViewGeometry {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec2 viewport{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f}, right{1.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};  // world axes
    float tanHalfY = 1.0f, tanHalfX = 1.0f;
    float secHalfY = 1.41421356f, secHalfX = 1.41421356f;  // 1 / cos of the half angles: sqrt(1 + tan²)
    float nearPlane = 0.3f, farPlane = 1000.0f;
    float pixelsPerUnitAtDepth1 = 1.0f;  // an object of size s at depth d covers s * this / d pixels

    float depthOf(const glm::vec3& p) const { return glm::dot(p - eye, forward); }
    // Whether a sphere lies at least partly inside the view. Asked of every body every frame.
    bool sees(const glm::vec3& center, float radius) const {
        const glm::vec3 d = center - eye;
        const float depth = glm::dot(d, forward);
        if (depth + radius < nearPlane || depth - radius > farPlane) return false;
        const float x = std::fabs(glm::dot(d, right)), y = std::fabs(glm::dot(d, up));
        return x - depth * tanHalfX <= radius * secHalfX && y - depth * tanHalfY <= radius * secHalfY;
    }
};

ViewGeometry viewGeometry(const CameraDraw& camera, int width, int height);

}  // namespace orbavel::desktop
