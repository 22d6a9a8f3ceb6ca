/*
 * Keeps a list of cameras and converts points between the world, the camera's view and the screen.
 * Cameras join the list in awake and leave it in onDestroy; lookups skip those that cannot receive
 * callbacks. The conversions share worldToCameraMatrix, the tangent of half the field of view and
 * the Display size, so screenToWorldPoint undoes worldToScreenPoint for points at a nonzero depth.
 * The sphere test checks against the same view volume.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Display.h"
#include "engine/GameObject.h"

namespace orbavel {

namespace {
std::vector<Handle<Camera>>& cameras() {
    static std::vector<Handle<Camera>> all;  // awake order; handles of destroyed cameras come back empty
    return all;
}
}  // namespace

Camera* Camera::main() {
    auto& all = cameras();
    // Handles of freed cameras are dropped first, so the loop below can dereference each entry.
    all.erase(std::remove_if(all.begin(), all.end(), [](const Handle<Camera>& c) { return !c; }), all.end());
    for (const auto& camera : all)
        if (camera->canReceiveCallbacks()) return camera.get();
    return nullptr;
}

void Camera::awake() { cameras().emplace_back(this); }

void Camera::onDestroy() {
    auto& all = cameras();
    all.erase(std::remove(all.begin(), all.end(), Handle<Camera>(this)), all.end());
}

Matrix4 Camera::worldToCameraMatrix() const {
    // The mirror is applied after the move into local space: for an unscaled camera, a point 5
    // units ahead has local z 5 and view z -5, which callers negate to get depth 5.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * transform().worldToLocalMatrix();
}

Matrix4 Camera::projectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

// The casts keep the division in floating point: 1920 by 1080 gives about 1.78, not 1.
float Camera::aspect() const { return static_cast<float>(Display::width()) / static_cast<float>(Display::height()); }

Vector3 Camera::worldToScreenPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const float depth = -view.z;
    const float tanY = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Perspective divide by the depth itself, so points behind the camera mirror as they do
    // in the clip-space formula; their z (negative) tells them apart.
    const float ndcX = view.x / (depth * tanY * aspect());
    // With a 60 degree field of view tanY is about 0.577, so at depth 10 a view y of 5.77 gives 1,
    // the top edge of the screen.
    const float ndcY = view.y / (depth * tanY);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Display::width()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(Display::height()), depth};
}

Vector3 Camera::screenToWorldPoint(const Vector3& screen) const {
    const float ndcX = 2.0f * screen.x / static_cast<float>(Display::width()) - 1.0f;
    const float ndcY = 2.0f * screen.y / static_cast<float>(Display::height()) - 1.0f;
    const float tanY = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float depth = screen.z;
    const Vector4 view(ndcX * depth * tanY * aspect(), ndcY * depth * tanY, -depth, 1.0f);
    return Vector3(glm::inverse(worldToCameraMatrix()) * view);
}

Ray Camera::screenPointToRay(const Vector2& screen) const {
    const Vector3 origin = transform().position();
    // Any positive depth gives the same direction. Depth 0 would give the camera's own position
    // and leave no direction to normalise.
    const Vector3 through = screenToWorldPoint({screen.x, screen.y, 1.0f});
    return {origin, glm::normalize(through - origin)};
}

bool Camera::seesSphere(const Vector3& center, float radius) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(center, 1.0f);
    const float depth = -view.z;
    if (depth + radius < nearClipPlane || depth - radius > farClipPlane) return false;
    const float tanY = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float tanX = tanY * aspect();
    // Distance outside each side plane, measured along the plane's normal.
    const bool insideX = std::fabs(view.x) - depth * tanX <= radius * std::sqrt(1.0f + tanX * tanX);
    // The absolute value covers both opposite planes in one test. At 90 degrees tanY is 1, so a
    // sphere of radius 1 at depth 10 passes while its view y is within about 11.41.
    const bool insideY = std::fabs(view.y) - depth * tanY <= radius * std::sqrt(1.0f + tanY * tanY);
    return insideX && insideY;
}

bool Camera::isSeenByAnyCamera(const GameObject& object) {
    // Mirrored objects have negative scales, which would otherwise lose to smaller positive ones
    // in the maximum.
    const Vector3 scale = glm::abs(object.transform().lossyScale());
    const float radius = 0.5f * std::max({scale.x, scale.y, scale.z});
    const Vector3 center = object.transform().position();
    for (const Camera* camera : allCameras()) {
        if (camera->seesSphere(center, radius)) return true;
    }
    return false;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> live;
    for (const auto& camera : cameras()) {
        // The handle is tested first, because a freed camera's entry may still be in the list.
        if (camera && camera->canReceiveCallbacks()) live.push_back(camera.get());
    }
    return live;
}

}  // namespace orbavel
