// Operations on every body at once.
#include <algorithm>
#include <cmath>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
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

namespace {
// Whether the renderer's sphere lies at least partly inside the camera's view frustum.
bool isSeenBy(const Camera& camera, const MeshRenderer& renderer) {
    const Transform& t = renderer.transform();
    const Vector3 s = t.lossyScale();
    const float radius = 0.5f * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    const Vector4 view = camera.worldToCameraMatrix() * Vector4(t.position(), 1.0f);
    const float depth = -view.z;  // GL view space looks along -z
    if (depth < camera.nearClipPlane - radius || depth > camera.farClipPlane + radius) return false;
    const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float tanX = tanY * static_cast<float>(Display::width()) / static_cast<float>(Display::height());
    const bool insideX = std::fabs(view.x) - depth * tanX <= radius * std::sqrt(1.0f + tanX * tanX);
    const bool insideY = std::fabs(view.y) - depth * tanY <= radius * std::sqrt(1.0f + tanY * tanY);
    return insideX && insideY;
}
}  // namespace

void PlanetsModel::removeAllPlanetsOutsideViewport() {
    const Camera* camera = Camera::main();
    std::vector<Planet*> unseen;
    for (Planet* planet : planets) {
        const auto* visual = planet->gameObject().getComponentInChildren<MeshRenderer>(true);
        if (visual != nullptr && (camera == nullptr || !isSeenBy(*camera, *visual))) unseen.push_back(planet);
    }
    for (Planet* planet : unseen) removePlanet(planet);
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
