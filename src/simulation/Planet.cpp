/*
 * Turns a body's record into a visible object and keeps the two in step. init() copies the record
 * first, since the visual's colour, the trail and the light range are all worked out from `Data`,
 * and it may then start the collision flash as a routine that runs across frames. Afterwards
 * spinAll() turns the bodies each frame, while contacts and destruction are passed on to
 * PlanetsModel. Changing the look replaces the child visual, so pointers to its light or renderer
 * don't outlive that change.
 */
#include "simulation/Planet.h"

#include <algorithm>
#include <vector>

#include "common/GameConfigConstants.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "profile/UserDataUtils.h"
#include "simulation/PlanetsMaterials.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {

namespace {
float scaleSum(const SerializableVector3& s) { return s.x + s.y + s.z; }

// Looks that give no light of their own: their light range is 0.
bool isUnlitLook(const std::optional<std::string>& materialId) {
    return !materialId || *materialId == "ASTEROID" ||
           std::string_view(*materialId).starts_with(PlanetsMaterials::PREMIUM_TEXTURE_PREFIX);
}
}  // namespace

// The record must be in place before updatePlanetUi(), which reads Data.Mass for the colour. A
// visual without a light ends the work early, so it gets no flash either.
void Planet::init(const PlanetData& data, bool flash) {
    Data = data;
    GameObject* visual = updatePlanetUi(data.MaterialId);
    showHidePlanetTrails();
    transform().setLocalScale(Data.Scale.toVector3());
    transform().setPosition(Data.Location.toVector3());
    Light* light = visual != nullptr ? visual->getComponentInChildren<Light>(true) : nullptr;
    if (light == nullptr) return;
    // A lit body scaled 10 on each axis has a sum of 30 and so a range of 15; its flash starts at
    // three times that, 45. An unlit look flashes from 45 down to 0.
    light->range = isUnlitLook(Data.MaterialId) ? 0.0f : 0.5f * scaleSum(Data.Scale);
    if (flash && UserDataUtils::showCollisionFlashes())
        startRoutine(showCollisionFlash(COLLISION_FLASH_EXPAND_FACTOR * 0.5f * scaleSum(Data.Scale), light->range, light));
}

void Planet::init(float mass, Vector3 locationVector, Vector3 speedVector, Vector3 scaleVector, float trailTime,
                  bool isManuallyAdded, bool flash, std::optional<std::string> materialId) {
    init(PlanetsModel::makePlanetData(mass, locationVector, speedVector, scaleVector, trailTime, isManuallyAdded,
                                      std::move(materialId)),
         flash);
}

GameObject* Planet::updatePlanetUi(const std::optional<std::string>& materialId) {
    Data.MaterialId = materialId;
    // The old visual leaves at once (destruction waits for the end of the frame), so nothing this
    // frame finds its renderer or light instead of the new one.
    const std::vector<GameObject*> oldVisuals = gameObject().children();
    // Walks a copy of the child list, because unparenting a child changes the list itself.
    for (GameObject* child : oldVisuals) {
        child->setActive(false);
        child->setParent(nullptr, false);
        GameObject::destroy(child);
    }
    GameObject* visual = PlanetsMaterials::createPlanetUi(materialId);
    if (visual != nullptr) {
        visual->setParent(&gameObject(), false);
        visual->transform().setLocalScale(Vector3(1.0f));
        visual->transform().setLocalPosition(Vector3(0.0f));
        visual->transform().setLocalRotation(Math::IDENTITY);
        updateColorAccordingToMass(*visual, materialId);
    }
    // Spin is negative on the axes used: with u at 0.5 a planet turns about y at -1.3 * 20 = -26
    // degrees per second. Asteroids draw a separate value for each axis and so tumble.
    const float u = Random::value();
    if (materialId && *materialId == "ASTEROID") {
        rotationVector = {(-0.8f - u) * ASTEROID_ROTATION_SPEED_FACTOR,
                          (-0.8f - Random::value()) * ASTEROID_ROTATION_SPEED_FACTOR,
                          (-0.8f - Random::value()) * ASTEROID_ROTATION_SPEED_FACTOR};
    } else {
        rotationVector = {0.0f, (-0.8f - u) * PLANET_ROTATION_SPEED_FACTOR, 0.0f};
    }
    return visual;
}

void Planet::updateColorAccordingToMass(GameObject& planetUi, const std::optional<std::string>& materialId) {
    const Color c = PlanetsModel::getDefaultColorForMass(Data.Mass);
    if (auto* trail = getComponent<TrailRenderer>()) trail->color = c;
    auto* mesh = planetUi.getComponentInChildren<MeshRenderer>(true);
    if (mesh != nullptr && !mesh->materials.empty() && PlanetsMaterials::isPlanetColorSupported(materialId))
        mesh->materials[0].color = c;
    if (auto* light = planetUi.getComponentInChildren<Light>(true)) light->color = c;
}

void Planet::showHidePlanetTrails() {
    auto* trail = getComponent<TrailRenderer>();
    if (trail == nullptr) return;
    float duration = 0.0f;
    if (UserDataUtils::showPlanetsTrails())
        duration = Data.TrailTime >= GameConfigConstants::USER_DATA_PLANET_TRAILS_MAX_LENGTH ? PLANET_TRAIL_MAX
                                                                                           : Data.TrailTime;
    trail->time = duration;
    if (duration == 0.0f) trail->clear();
    // A trail switched off has duration 0 and also passes this test. For a body scaled 100 on each
    // axis the comet-like trail starts 75 wide and narrows to 25.
    const bool cometLike = duration < PLANET_TRAIL_DYNAMIC_LIMIT && UserDataUtils::cometLikeShortTrails();
    trail->startWidth = cometLike ? 0.25f * scaleSum(Data.Scale) : PLANET_TRAIL_REGULAR_WIDTH;
    trail->endWidth = PLANET_TRAIL_REGULAR_WIDTH;
}

Routine Planet::showCollisionFlash(float initialRange, float targetRange, Light* light) {
    // The light belongs to the visual, which a change of look replaces: hold it by handle.
    Handle<Light> flashed(light);
    if (!flashed) co_return;
    // A wider light alone shows only on neighbours; the body itself glows with it, from full
    // brightness back to its own look as the range shrinks.
    Handle<MeshRenderer> surface(flashed->getComponent<MeshRenderer>());
    std::vector<float> ownEmission;
    if (MeshRenderer* mesh = surface.get()) {
        for (const Material& m : mesh->materials) ownEmission.push_back(m.emission);
    }
    // Maps the range to a share of the flash still left and blends each material's emission
    // towards 1 by it. Going from 45 to 15, a range of 30 gives a share of 0.5, so an own emission
    // of 0.2 shows as 0.6. The span test avoids dividing by zero when there is nothing to shrink.
    const auto glow = [&](float range) {
        MeshRenderer* mesh = surface.get();
        if (!mesh || mesh->materials.size() != ownEmission.size()) return;
        const float span = initialRange - targetRange;
        const float share = span > 0.0f ? std::clamp((range - targetRange) / span, 0.0f, 1.0f) : 0.0f;
        for (std::size_t i = 0; i < ownEmission.size(); ++i)
            mesh->materials[i].emission = ownEmission[i] + (1.0f - ownEmission[i]) * share;
    };
    flashed->range = initialRange;
    // The handle is asked again after each frame, since the visual may have been replaced
    // meanwhile. From 45 towards 15 the range goes 39, 34.2 and so on.
    while (Light* l = flashed.get()) {
        const float shrunk = l->range + (targetRange - l->range) * COLLISION_FLASH_REDUCE_FACTOR;
        // Close to the target a fifth of the difference rounds away; the range would never move again.
        if (!(l->range > targetRange) || shrunk == l->range) break;
        glow(l->range);
        l->range = shrunk;
        co_await nextFrame();
    }
    // A share of 0 puts the saved emission back exactly, even where the range stopped slightly
    // above its target.
    glow(targetRange);
}

void Planet::start() {
    if (auto* trail = getComponent<TrailRenderer>()) trail->clear();
}

void Planet::spinAll(std::span<Planet* const> bodies) {
    const float dt = Time::deltaTime();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        prefetchAhead(bodies, i);
        if (bodies[i]->canReceiveCallbacks()) bodies[i]->spin(dt);
    }
}

void Planet::spin(float dt) {
    const Vector3 step = rotationVector * dt;
    // The initial NaN compares unequal to anything, so the first call always works out the turn.
    if (step != spinStep) {
        spinStep = step;
        spinTurn = Math::euler(step);
    }
    Transform& place = transform();
    // Multiplying on the right applies the turn about the body's own axes, so a tilted body keeps
    // spinning round its tilted axis.
    place.setLocalRotation(place.localRotation() * spinTurn);
}

void Planet::onTriggerEnter(GameObject& other) {
    // Both bodies of a contact report it; the model absorbs the second report.
    if (Planet* planet = other.getComponent<Planet>()) PlanetsModel::registerCollision(*this, *planet);
}

// The model lists bodies by pointer, so it has to drop this one before the object is gone.
void Planet::onDestroy() { PlanetsModel::forgetPlanet(*this); }

}  // namespace orbavel
