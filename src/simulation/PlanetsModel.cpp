// The body list, the per-frame driver and the two engines' glue to the gravity kernels.
#include "simulation/PlanetsModel.h"

#include <algorithm>
#include <string>

#include "engine/FrameTimes.h"
#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "profile/UserDataUtils.h"
#include "simulation/GravityKernels.h"
#include "simulation/Planet.h"
#include "simulation/PlanetBodies.h"
#include "simulation/PlanetTemplate.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&PlanetsModel::reset);
}

// Only the pointers are dropped here: the bodies' scene objects are not destroyed, and their
// listIndex values stay as they were.
void PlanetsModel::reset() {
    planets.clear();
    collidingToResult.clear();
    resultToColliding.clear();
    usedPlanets = 0;
    gravityForce = 1.0f;
    IsRealisticEngineUsed = false;
    IsPaused = false;
    AnimationSpeedCounter = 1.0f;
    AnimationSpeedDelay = 1.0f;
    AnimationSpeedFactor = 20.0f;
    bodies.clear();
    stepsRun = 0;
    planetTemplate = nullptr;
    cameraRig = nullptr;
    cameraTransform = nullptr;
    usedPlanetsText = nullptr;
    sceneStartHandler = nullptr;
    collisionListener = nullptr;
    INITIAL_CAMERA_DIFF_LOCATION = {-1460.9246f, 956.8965f, -5823.389f};
    INITIAL_CAMERA_ROTATION = {1.0f, 0.1f, 0.1f, 0.0f};
}

Planet* PlanetsModel::initPlanet(const PlanetData& planetData, bool flash) {
    GameObject* object = planetTemplate ? planetTemplate() : &PlanetTemplate::create();
    if (object == nullptr) return nullptr;
    Planet* planet = object->getComponent<Planet>();
    if (planet == nullptr) {
        // An object without a Planet cannot be listed, so it is destroyed rather than left behind
        // in the scene.
        GameObject::destroy(object);
        return nullptr;
    }
    planet->init(planetData, flash);
    // Taken before the push, the size is the very position the new body is about to get.
    planet->listIndex = planets.size();
    planets.push_back(planet);
    if (planetData.IsManuallyAdded) {
        ++usedPlanets;
        updateUsedPlanetsText();
    }
    return planet;
}

void PlanetsModel::removePlanet(Planet* planetToRemove) {
    // The engine setting is read again only once the last body has gone, so a removal does not
    // change the law for bodies still moving.
    if (detachPlanet(planetToRemove) && planets.empty()) updateGravityEngineUsageFromSettings();
}

bool PlanetsModel::detachPlanet(Planet* planet) {
    return detachPlanets({planet}) == 1;
}

// Works in three passes: mark the leaving bodies, close the list once, then forget and destroy
// them. Null, unlisted and repeated entries are skipped, and the counter's text is refreshed at
// most once.
std::size_t PlanetsModel::detachPlanets(const std::vector<Planet*>& leaving) {
    std::vector<Planet*> listed;
    for (Planet* planet : leaving) {
        if (planet == nullptr || !isListed(*planet)) continue;
        // Marking at once makes isListed fail for this body, so a second mention of it in the same
        // call is not counted or destroyed twice.
        planet->listIndex = NOT_LISTED;
        listed.push_back(planet);
    }
    if (listed.empty()) return 0;
    // Must run before the destruction below, so that the list no longer holds a body when it is
    // forgotten and destroyed.
    closeListGaps();
    const int usedBefore = usedPlanets;
    for (Planet* planet : listed) {
        if (planet->Data.IsManuallyAdded && usedPlanets > 0) --usedPlanets;
        forgetPlanet(*planet);
        GameObject::destroy(&planet->gameObject());
    }
    if (usedPlanets != usedBefore) updateUsedPlanetsText();
    return listed.size();
}

// Entries must not be null. A body left out keeps its old listIndex, which isListed rejects
// because that slot no longer holds it.
void PlanetsModel::relist(std::vector<Planet*> list) {
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->listIndex = i;
    planets = std::move(list);
}

std::optional<std::size_t> PlanetsModel::listIndexOf(const Planet& planet) {
    if (!isListed(planet)) return std::nullopt;
    return planet.listIndex;
}

// The range check turns away NOT_LISTED and indexes past the end; the pointer check turns away a
// stale index whose slot now belongs to another body.
bool PlanetsModel::isListed(const Planet& planet) {
    return planet.listIndex < planets.size() && planets[planet.listIndex] == &planet;
}

void PlanetsModel::closeListGaps() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < planets.size(); ++i) {
        Planet* planet = planets[i];
        // With indexes 0, NOT_LISTED, 2 the middle body is skipped and the third moves to slot 1,
        // leaving two. kept never exceeds i, so no entry is overwritten before it is read.
        if (planet->listIndex != i) continue;
        planet->listIndex = kept;
        planets[kept++] = planet;
    }
    planets.resize(kept);
}

Planet* PlanetsModel::getLargestPlanet() {
    Planet* largest = nullptr;
    // The strict comparison keeps the earliest body among equal masses; an empty list gives null.
    for (Planet* planet : planets)
        if (largest == nullptr || planet->Data.Mass > largest->Data.Mass) largest = planet;
    return largest;
}

const PlanetData* PlanetsModel::getLargestPlanetData(const std::vector<PlanetData>& list) {
    const PlanetData* largest = nullptr;
    for (const PlanetData& data : list)
        if (largest == nullptr || data.Mass > largest->Mass) largest = &data;
    return largest;
}

void PlanetsModel::updateUsedPlanetsText() {
    if (usedPlanetsText) usedPlanetsText(std::to_string(usedPlanets));
}

void PlanetsModel::updateAnimationSpeed() {
    // With a factor of 20, a speed of 1 gives a delay of 0 and a step every frame, 0.75 gives 5,
    // and 0 gives 20, at which runFrame stops stepping.
    AnimationSpeedDelay = (1.0f - UserDataUtils::getAnimationSpeed()) * AnimationSpeedFactor;
}

void PlanetsModel::runFrame() {
    // Spinning comes before the pause test, so it is called even when the simulation stands still.
    Planet::spinAll(planets);
    if (IsPaused || AnimationSpeedDelay >= AnimationSpeedFactor) return;
    AnimationSpeedCounter -= 1.0f;
    if (AnimationSpeedCounter > 0.0f) return;
    // The counter restarts from the full delay and any remainder is dropped: a delay of 2.5 runs
    // 1.5, 0.5, -0.5 and so steps every third frame.
    AnimationSpeedCounter = AnimationSpeedDelay;
    ++stepsRun;
    FrameTimer step(FramePart::ModelStep);
    if (IsRealisticEngineUsed)
        calculateGravityInteractionRealistic();
    else
        calculateGravityInteractionLegacy();
    // Stopped here so that the merge work is not counted as part of the step.
    step.stop();
    const FrameTimer merges(FramePart::Merges);
    // Merges wait until the step has written its results back, since they can change the list that
    // the arrays' indexes refer to.
    applyPendingMerges();
}

// Has to follow each change of IsRealisticEngineUsed, because the two constants, 150 and 0.051,
// differ widely and each fits only its own law.
void PlanetsModel::updateGravityForce() {
    gravityForce = IsRealisticEngineUsed ? GRAVITY_FORCE_REALISTIC_ENGINE : GRAVITY_FORCE_LEGACY_ENGINE;
}

void PlanetsModel::updateGravityEngineUsageFromSettings() {
    IsRealisticEngineUsed = UserDataUtils::useRealisticEngine();
    updateGravityForce();
}

void PlanetsModel::gatherBodies() {
    BodyArrays& b = bodies;
    const auto& list = planets;
    b.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) putPlanetBody(b, i, list[i]->Data);
}

void PlanetsModel::scatterBodies(bool withForce) {
    const BodyArrays& b = bodies;
    const auto& list = planets;
    // Slot i belongs to body i only while the list is unchanged since gatherBodies, so nothing may
    // add or remove bodies in between.
    for (std::size_t i = 0; i < list.size(); ++i) {
        PlanetData& d = list[i]->Data;
        takePlanetBody(b, i, d, withForce);
        list[i]->transform().setPosition(d.Location.toVector3());
    }
}

void PlanetsModel::calculateGravityInteractionRealistic() {
    gatherBodies();
    GravityKernels::stepRealistic(bodies, gravityForce);
    scatterBodies(true);
}

void PlanetsModel::calculateGravityInteractionLegacy() {
    gatherBodies();
    GravityKernels::stepLegacy(bodies, gravityForce);
    // The records keep their earlier Force, as this law does not compute one.
    scatterBodies(false);
}

}  // namespace orbavel
