// Operations on every body at once.
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {

void PlanetsModel::removeAllPlanets() {
    dropPendingMerges();
    const std::vector<Planet*> removed = std::move(planets);
    planets.clear();
    for (Planet* planet : removed) GameObject::destroy(&planet->gameObject());
    usedPlanets = 0;
    updateUsedPlanetsText();
    updateGravityEngineUsageFromSettings();
}

void PlanetsModel::endScene() {
    dropPendingMerges();
    // A teardown marks the whole scene before any onDestroy runs, and the rig is made before the
    // bodies it starts, so its onDestroy comes first: the bodies going with the scene leave the
    // list here in one pass, not one closing of its gaps per Planet::onDestroy.
    std::vector<Planet*> going;
    for (Planet* planet : planets)
        if (planet->gameObject().isDestroyRequested()) going.push_back(planet);
    detachPlanets(going);
}

void PlanetsModel::removeAllPlanetsOutsideViewport() {
    std::vector<Planet*> unseen;
    for (Planet* planet : planets) {
        const auto* visual = planet->gameObject().getComponentInChildren<MeshRenderer>(true);
        if (visual != nullptr && !Camera::isSeenByAnyCamera(visual->gameObject())) unseen.push_back(planet);
    }
    if (detachPlanets(unseen) > 0 && planets.empty()) updateGravityEngineUsageFromSettings();
}

void PlanetsModel::stopPlanetShifts() {
    glm::vec3 momentum(0.0f);
    float mass = 0.0f;
    for (const Planet* planet : planets) {
        const PlanetData& d = planet->Data;
        momentum += glm::vec3(d.Speed.x * d.Mass, d.Speed.y * d.Mass, d.Speed.z * d.Mass);
        mass += d.Mass;
    }
    if (mass == 0.0f) return;
    const glm::vec3 drift(momentum.x / mass, momentum.y / mass, momentum.z / mass);
    for (Planet* planet : planets) {
        const SerializableVector3 s = planet->Data.Speed;
        planet->Data.Speed = SerializableVector3(s.x - drift.x, s.y - drift.y, s.z - drift.z);
    }
}

void PlanetsModel::showHidePlanetsTrails() {
    for (Planet* planet : planets) planet->showHidePlanetTrails();
}

}  // namespace orbavel
