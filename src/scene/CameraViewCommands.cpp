// Follow and view commands of the touch controller: follow a body, centre on the heaviest one,
// top view and back, stop the common drift, and clear the trails. Most set the pivot and a flight
// target that the per-frame step then flies.
#include <cmath>

#include "common/GameConfigConstants.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/UserDataUtils.h"
#include "scene/CameraTouchManager.h"
#include "scene/MenuElementsInit.h"
#include "scene/ToastMessagesManager.h"
#include "scene/ToastTexts.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"
#include "scene/SystemTimeline.h"

namespace orbavel {

namespace {
// Beyond this from the pivot, centring first jumps to it from the body, then flies the rest.
constexpr float CENTER_JUMP_DISTANCE = 5.0f * CameraTouchManager::maxDistanceToSkipZoomDuringPlanetAdd;
constexpr float CENTER_FLIGHT_AFTER_JUMP = 10000.0f;
constexpr float TRAIL_REENABLE_EXTRA_DELAY = 0.1f;  // seconds beyond one frame
}  // namespace

void CameraTouchManager::followStep() {
    const Planet& planet = *planetToFollow.get();
    const Vector3 location = planet.Data.Location.toVector3();
    const Vector3 velocity = planet.Data.Speed.toVector3();
    Transform& camera = transform();
    if (planetToFollowDistance < 0.0f) {
        const Vector3 offset = camera.position() - location;
        planetToFollowDistance = glm::length(offset);
        const Vector3 normal = glm::cross(cameraPoint - location, location + velocity);
        const float normalLength = glm::length(normal);
        planetToFollowDelta =
            normalLength > 0.0f ? glm::dot(offset, normal / normalLength) * (normal / normalLength) : Vector3(0.0f);
    }
    cameraPoint = location;
    // A body at rest gives no direction to stay behind: the camera keeps its last placement.
    if (const float speed = glm::length(velocity); speed > 0.0f)
        camera.setPosition(location - velocity / speed * planetToFollowDistance + planetToFollowDelta);
    camera.lookAt(cameraPoint);
}

void CameraTouchManager::followPlanet(Planet* selectedPlanet) {
    planetToFollow = selectedPlanet;
    resetFollowPlanetAttributes();
}

void CameraTouchManager::stopToFollowPlanet() {
    planetToFollow.clear();
    resetFollowPlanetAttributes();
}

void CameraTouchManager::resetFollowPlanetAttributes() {
    planetToFollowDistance = -1.0f;
    planetToFollowDelta = Vector3(0.0f);
}

void CameraTouchManager::followLastAddedPlanet(bool selected) {
    Planet* last = lastAddedPlanet.get();
    if (last == nullptr) return;
    if (selected) {
        followPlanet(last);
        ToastMessagesManager::setTextToDisplay(GameConfigConstants::FOLLOWING_LAST_PLANET_TEXT);
    } else {
        centerToLargestMass();
        ToastMessagesManager::setTextToDisplay(GameConfigConstants::CENTERED_TO_LARGEST_MASS_TEXT);
    }
}

void CameraTouchManager::centerToLargestMass() {
    stopToFollowPlanet();
    const Planet* largest = PlanetsModel::getLargestPlanet();
    if (largest == nullptr) return;
    const Vector3 target = largest->Data.Location.toVector3();
    Transform& camera = transform();
    const Vector3 offset = camera.position() - cameraPoint;
    Vector3 flightTarget = target + offset;
    const Vector3 fromTarget = camera.position() - target;
    // A camera sitting on the body itself has no line to jump along; it only flies.
    if (glm::length(offset) > CENTER_JUMP_DISTANCE && glm::length(fromTarget) > 0.0f) {
        const Vector3 away = glm::normalize(fromTarget);
        camera.setPosition(target + away * CENTER_JUMP_DISTANCE);
        flightTarget = target + away * (CENTER_JUMP_DISTANCE - CENTER_FLIGHT_AFTER_JUMP);
    }
    cameraPoint = target;
    autoMoveTargetPoint = flightTarget;
    autoMoveOriginalLocation.reset();
}

void CameraTouchManager::switchBetween2DAnd3D(bool toggle2D) {
    // Restoring the view toggle at scene start must not fly the camera.
    if (MenuElementsInit::MenuInInit) return;
    if (planetToFollow) {
        stopToFollowPlanet();
        centerToLargestMass();
    }
    const Vector3 position = transform().position();
    if (toggle2D && !is2D) {
        is2D = true;
        autoMoveTargetPoint = Vector3(cameraPoint.x, cameraPoint.y + glm::distance(position, cameraPoint), cameraPoint.z);
        autoMoveOriginalLocation = position;
    } else if (!toggle2D && is2D && autoMoveOriginalLocation) {
        is2D = false;
        autoMoveTargetPoint = autoMoveOriginalLocation;
        autoMoveOriginalLocation.reset();
    }
}

void CameraTouchManager::stopPlanetShifts() {
    SystemTimeline::beforePlayerAction("stop drift");
    PlanetsModel::stopPlanetShifts();
    resetPlanetsTrails();
}

void CameraTouchManager::stopPlanetShiftsAndCenterToLargestMass() {
    stopPlanetShifts();
    centerToLargestMass();
}

void CameraTouchManager::resetPlanetsTrails() {
    if (!UserDataUtils::showPlanetsTrails()) return;
    // Switching trails off erases them; they come back empty a little later.
    ModuleGameDataManager::setUserDataValue(GameConfigConstants::USER_DATA_SHOW_PLANETS_TRAILS_ID,
                                            UserDataUtils::formatBool(false));
    PlanetsModel::showHidePlanetsTrails();
    ModuleGameDataManager::setUserDataValue(GameConfigConstants::USER_DATA_SHOW_PLANETS_TRAILS_ID,
                                            UserDataUtils::formatBool(true));
    startRoutine(enableTrailsAfter(Time::deltaTime() + TRAIL_REENABLE_EXTRA_DELAY));
}

Routine CameraTouchManager::enableTrailsAfter(float delaySeconds) {
    co_await seconds(delaySeconds);
    showHidePlanetsTrails();
}

void CameraTouchManager::showHidePlanetsTrails() { PlanetsModel::showHidePlanetsTrails(); }

}  // namespace orbavel
