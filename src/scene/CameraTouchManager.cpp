// The controller's class-wide state, its start-up and the per-frame step: follow, automatic
// flight, coasting, then the touches by menu.
#include "scene/CameraTouchManager.h"

#include <algorithm>
#include <cmath>

#include "engine/ContactSphere.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "profile/UserDataUtils.h"
#include "scene/MenuManager.h"
#include "simulation/Planet.h"
#include "simulation/PlanetTemplate.h"
#include "simulation/PlanetsModel.h"
#include "systemfiles/SystemNormalization.h"
#include "scene/SystemTimeline.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&CameraTouchManager::reset);
}

void CameraTouchManager::reset() {
    cameraPoint = Vector3(1.0f, 1.0f, 1.0f);
    planetToFollow.clear();
    planetToFollowDistance = 0.0f;
    planetToFollowDelta = Vector3(0.0f);
    lastAddedPlanet.clear();
    lastAddPlanetPersistentMessage.reset();
    cameraPointBeforeAddPlanetZoom = Vector3(0.0f);
    cameraLocationBeforeAddPlanetZoom = Vector3(0.0f);
}

void CameraTouchManager::awake() {
    // The lower layers reach the controller through these: the model reports collisions, and the
    // normalisation of a loaded system shifts the pivot with the bodies.
    PlanetsModel::collisionListener = &CameraTouchManager::notifyPlanetCollision;
    SystemNormalization::cameraPoint = &cameraPoint;
}

void CameraTouchManager::start() {
    GameObject* mock = planetMockTemplate ? planetMockTemplate() : &PlanetTemplate::create();
    if (mock != nullptr) {
        mock->setName("PlanetMock");
        if (auto* volume = mock->getComponent<ContactSphere>()) volume->setEnabled(false);
        mock->setActive(false);
        addPlanetMock = mock->getComponent<Planet>();
    }
    const float sensitivity = UserDataUtils::getTouchSensitivity();
    rotationDuringTouchSpeed *= sensitivity;
    zoomDuringTouchSpeed *= sensitivity;
    moveDuringTouchSpeed *= sensitivity;
    maxMassDistanceWhenPinchingOut = std::min(Display::width(), Display::height()) * 3 / 4;
    if (Image* arrow = addArrowImage.get()) {
        // Drawn under the finger: taking touches, it would turn every drag into an interface touch.
        arrow->raycastTarget = false;
        RectTransform* shape = arrow->rectTransform();
        const float width = shape != nullptr ? shape->rect().width : 0.0f;
        if (width > 0.0f) addArrowImageRatio = arrow->transform().localScale().x / width;
    }
    attachedCamera = getComponent<Camera>();
}

void CameraTouchManager::onDestroy() {
    if (SystemNormalization::cameraPoint == &cameraPoint) SystemNormalization::cameraPoint = nullptr;
    PlanetsModel::collisionListener = nullptr;
    if (Planet* mock = addPlanetMock.get()) GameObject::destroy(&mock->gameObject());
}

void CameraTouchManager::update() {
    if (planetToFollow) {
        followStep();
        autoMoveOriginalLocation.reset();
    }
    if (autoMoveTargetPoint) {
        flightStep();
        return;
    }
    coast();
    handleTouches();
}

void CameraTouchManager::flightStep() {
    resetAllSmoothMoves();
    Transform& camera = transform();
    const Quaternion look = Math::lookRotation(cameraPoint - camera.position());
    const Vector3 toTarget = *autoMoveTargetPoint - camera.position();
    if (glm::dot(toTarget, toTarget) <= 50.0f) {
        camera.setPosition(*autoMoveTargetPoint);
        camera.setRotation(look);
        autoMoveTargetPoint.reset();
        return;
    }
    const float dt = Time::deltaTime();
    camera.setPosition(camera.position() + toTarget * Math::clamp01(dt * autoMoveSpeed));
    camera.setRotation(Math::slerp(camera.rotation(), look, dt * 3.0f * autoMoveSpeed));
}

void CameraTouchManager::coast() {
    const float dt = Time::deltaTime();
    if (std::abs(rotationX) > minLerpTreshold || std::abs(rotationY) > minLerpTreshold) {
        const float keep = 1.0f - Math::clamp01(dt * rotationAfterTouchSpeed);
        rotationX *= keep;
        rotationY *= keep;
        rotate(rotationX, rotationY);
    }
    if (std::abs(zoomDistance) > minLerpTreshold) {
        zoomDistance *= 1.0f - Math::clamp01(dt * zoomAfterTouchSpeed);
        zoomInOut(zoomDistance);
    }
    if (glm::length(moveVector) > minLerpTreshold) {
        moveVector *= 1.0f - Math::clamp01(dt * moveAfterTouchSpeed);
        moveCamera(moveVector);
    }
}

void CameraTouchManager::handleTouches() {
    const int count = Input::touchCount();
    if (count == 0) {
        launchAim.reset();
        touchStartPositionOne.reset();
        touchStartPositionTwo.reset();
        movingCameraPointTowardsTouch = false;
        if (mockPlanetSizeChanging) {
            mockPlanetSizeChanging = false;
            setPlanetCreateMessageToFinalOne();
        }
        return;
    }
    if (fadeScript) fadeScript();
    const Touch& first = *Input::getTouch(0);
    if (first.phase == TouchPhase::Began) {
        touchStartTime = Time::time();
        touchStartedOverUi = Input::isFingerOverUI(first.fingerId);
    }
    // A touch that began on the interface works as a gesture while it moves; only its end is
    // swallowed, so a tap on a button never places or launches a body.
    if (touchStartedOverUi && (first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled)) {
        hideArrow();
        return;
    }
    if (count == 1) handleOneTouch(first);
    if (count == 2) handleTwoTouches(first, *Input::getTouch(1));
}

void CameraTouchManager::handleOneTouch(const Touch& touch) {
    if (!touchStartPositionOne) {
        touchStartPositionOne = touch.position;
        touchStartPositionTwo.reset();
        lastZoomMagnitude = 0.0f;
        zoomDistance = 0.0f;
        moveVector = Vector2(0.0f);
    }
    if (MenuManager::isRemoveMenuActive()) {
        // Every frame the finger rests or slides on a body: sliding erases all it crosses. A press
        // on the interface erases nothing behind the control it meant.
        Planet* touched = touchStartedOverUi ? nullptr : getPlanetViaRay(touch.position);
        if (touched != nullptr) {
            SystemTimeline::beforePlayerAction("remove");
            PlanetsModel::removePlanet(touched);
        }
        return;
    }
    if (MenuManager::isAddMenuActive()) {
        handleAddMenuTouch(touch);
        return;
    }
    if (MenuManager::isSinglePlanetOptionsActive()) {
        // A press on the options dialog itself must not rebind it to the body behind it.
        if (touchStartedOverUi) return;
        if (Planet* planet = getPlanetViaRay(touch.position)) MenuManager::showOptionsForPlanet(*planet);
        return;
    }
    if (MenuManager::isRotateMenuActive()) {
        if (movingCameraPointTowardsTouch) {
            moveCameraPoint(touch.position);
            return;
        }
        // A finger held still past the long-press time stops rotating until it is lifted.
        if (Time::time() - touchStartTime > timeTresholdForMovingCameraPoint &&
            !isMinimumTouchTresholdExceeded(*touchStartPositionOne, touch.position)) {
            movingCameraPointTowardsTouch = true;
            return;
        }
    }
    if (movingCameraPointTowardsTouch) {
        moveCameraPoint(touch.position);
    } else if (isMinimumTouchTresholdExceeded(*touchStartPositionOne, touch.position)) {
        // fmod keeps the dividend's sign: at most 80 degrees a frame either way.
        rotationX = std::fmod(touch.deltaPosition.x * rotationDuringTouchSpeed, MAX_ROTATION_PER_FRAME);
        rotationY = std::fmod(-touch.deltaPosition.y * rotationDuringTouchSpeed, MAX_ROTATION_PER_FRAME);
        rotate(rotationX, rotationY);
    }
}

void CameraTouchManager::handleTwoTouches(const Touch& first, const Touch& second) {
    if (!touchStartPositionTwo) {
        touchStartPositionOne = first.position;
        touchStartPositionTwo = second.position;
    }
    const Vector2 startOne = *touchStartPositionOne, startTwo = *touchStartPositionTwo;
    if (!isMinimumTouchTresholdExceeded(startOne, first.position) &&
        !isMinimumTouchTresholdExceeded(startTwo, second.position))
        return;
    const float travelled = glm::distance(startOne, first.position) + glm::distance(startTwo, second.position);
    const float startDistance = glm::distance(startOne, startTwo);
    const float fingerDistance = glm::distance(first.position, second.position);
    const float change = std::abs(fingerDistance - startDistance);
    if (MenuManager::isAddMenuActive()) {
        resizePlanetMockByPinch(fingerDistance, startDistance);
        return;
    }
    if (change / travelled > 0.25f) {
        moveVector = Vector2(0.0f);
        rotationX = rotationY = 0.0f;
        if (fingerDistance == lastZoomMagnitude) return;
        // lastZoomMagnitude outlives the gesture: a new pinch's first frame is judged against the
        // previous pinch's last distance (or 0 after a clear, which zooms in).
        float step = zoomDuringTouchSpeed * (glm::length(first.deltaPosition) + glm::length(second.deltaPosition));
        if (fingerDistance < lastZoomMagnitude) step = -step;
        zoomInOut(step);
        lastZoomMagnitude = fingerDistance;
        zoomDistance = step;
        return;
    }
    lastZoomMagnitude = 0.0f;
    zoomDistance = 0.0f;
    rotationX = rotationY = 0.0f;
    const Vector2 vector = moveDuringTouchSpeed * (first.deltaPosition + second.deltaPosition) * -0.5f;
    moveCamera(vector);
    moveVector = vector;
}

}  // namespace orbavel
