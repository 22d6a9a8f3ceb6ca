#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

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
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * transform().worldToLocalMatrix();
}

Matrix4 Camera::projectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

}  // namespace orbavel
