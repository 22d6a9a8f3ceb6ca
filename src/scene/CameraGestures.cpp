// The camera gestures: rotate about the pivot without banking, zoom towards it, pan with it, and
// the screen-to-scene questions the touch handling asks.
#include <cmath>

#include "engine/Contacts.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "scene/CameraTouchManager.h"
#include "simulation/Planet.h"

namespace orbavel {

void CameraTouchManager::rotate(float rotationAxisX, float rotationAxisY) {
    is2D = false;
    Transform& camera = transform();
    camera.rotateAround(cameraPoint, camera.up(), rotationAxisX);
    camera.rotateAround(cameraPoint, camera.right(), rotationAxisY);
    // Rebuilt from pitch and yaw: the camera never banks, and upside down stays upside down.
    const Vector3 angles = camera.eulerAngles();
    const float roll = angles.z > 90.0f && angles.z < 270.0f ? 180.0f : 0.0f;
    camera.setEulerAngles({angles.x, angles.y, roll});
}

void CameraTouchManager::zoomInOut(float zoomStep) {
    if (zoomStep == 0.0f) return;
    Transform& camera = transform();
    const Vector3 position = camera.position();
    const float distance = glm::distance(position, cameraPoint);
    if (zoomStep > 0.0f && !(distance - zoomStep > minZoomDistance)) return;
    // Towards the pivot (away for a negative step), never beyond it.
    const Vector3 towards = distance > 0.0f ? (cameraPoint - position) / distance : Vector3(0.0f);
    const Vector3 newPosition = position + towards * std::min(zoomStep, distance);
    if (!planetToFollow) {
        camera.setPosition(newPosition);
        return;
    }
    // Following: the follow step of the next frame places the camera at the new distance.
    const float oldDistance = planetToFollowDistance;
    const float moved = glm::distance(newPosition, position);
    planetToFollowDistance = oldDistance - moved * (zoomStep > 0.0f ? 1.0f : -1.0f);
    if (oldDistance > 0.0f) planetToFollowDelta *= planetToFollowDistance / oldDistance;
}

void CameraTouchManager::moveCamera(Vector2 vector) {
    const Vector3 offset = transform().transformDirection({vector.x, vector.y, 0.0f});
    transform().setPosition(transform().position() + offset);
    cameraPoint += offset;
}

void CameraTouchManager::moveCameraPoint(Vector2 touchPoint) {
    // Long press: the pivot glides towards the touched point, the first body the finger's ray
    // hits or else the ray's point at the pivot's depth. The camera stays put; later rotations
    // and zooms turn about and approach the new pivot.
    const Camera* camera = attachedCamera.get();
    if (camera == nullptr) return;
    Vector3 touched = getGlobalPositionForTouch(touchPoint);
    if (auto hit = Contacts::raycast(camera->screenPointToRay(touchPoint))) touched = hit->point;
    const Vector3 remaining = touched - cameraPoint;
    const float distance = glm::length(remaining);
    const float step = distanceToMoveWhenTravelingTowardsPoint * Time::deltaTime();
    cameraPoint = distance <= step ? touched : cameraPoint + remaining * (step / distance);
}

float CameraTouchManager::distanceToPivot() const { return glm::distance(transform().position(), cameraPoint); }

Vector3 CameraTouchManager::getGlobalPositionForTouch(Vector2 touchPoint) const {
    const Camera* camera = attachedCamera.get();
    if (camera == nullptr) return cameraPoint;
    return camera->screenToWorldPoint({touchPoint.x, touchPoint.y, distanceToPivot()});
}

Planet* CameraTouchManager::getPlanetViaRay(Vector2 touchPosition) const {
    const Camera* camera = attachedCamera.get();
    if (camera == nullptr) return nullptr;
    auto hit = Contacts::raycast(camera->screenPointToRay(touchPosition));
    return hit ? hit->object().getComponent<Planet>() : nullptr;
}

bool CameraTouchManager::isMinimumTouchTresholdExceeded(Vector2 startPosition, Vector2 currentPosition) {
    return glm::distance(startPosition, currentPosition) > touchTreshold;
}

void CameraTouchManager::resetAllSmoothMoves() {
    resetMove();
    resetZoom();
    resetRotation();
}

void CameraTouchManager::resetMove() { moveVector = Vector2(0.0f); }

void CameraTouchManager::resetZoom() {
    lastZoomMagnitude = 0.0f;
    zoomDistance = 0.0f;
}

void CameraTouchManager::resetRotation() {
    rotationX = 0.0f;
    rotationY = 0.0f;
}

}  // namespace orbavel
