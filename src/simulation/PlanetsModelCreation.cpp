// Creating bodies, choosing what they orbit, and the two orbit rules (one per engine).
#include <cmath>

#include "engine/Transform.h"
#include "profile/UserDataUtils.h"
#include "simulation/Planet.h"
#include "simulation/PlanetStatistics.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {

namespace {
float lengthOf(glm::vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The engine's normalisation: vectors shorter than 1e-5 become zero.
glm::vec3 normalizedOrZero(glm::vec3 v) {
    const float length = lengthOf(v);
    return length > 1e-5f ? glm::vec3(v.x / length, v.y / length, v.z / length) : glm::vec3(0.0f);
}
}  // namespace

Planet* PlanetsModel::addPlanet(float mass, glm::vec3 position, glm::vec3 speed, glm::vec3 scale, float trailTime,
                                bool isManuallyAdded, std::optional<std::string> planetType) {
    if (isManuallyAdded) PlanetStatistics::recordPlanetAdded();
    return initPlanet(makePlanetData(mass, position, speed, scale, trailTime, isManuallyAdded, std::move(planetType)),
                      false);
}

Planet* PlanetsModel::orbitTargetFor(glm::vec3 position) {
    if (UserDataUtils::isOrbitLargestMassEnabled()) return getLargestPlanet();
    if (UserDataUtils::isOrbitClosestPlanetEnabled()) return getClosestPlanetToLocation(position);
    return nullptr;
}

Planet* PlanetsModel::addNewPlanet(float mass, glm::vec3 position, glm::vec3 speed,
                                   std::optional<std::string> planetType, const Transform& trans) {
    Planet* planetToOrbit = orbitTargetFor(position);
    Planet* planet = addPlanet(mass, position, speed, glm::vec3(0.0f), UserDataUtils::getPlanetTrailLength(), true,
                               std::move(planetType));
    if (planet != nullptr && planetToOrbit != nullptr) orbitPlanet(planet, planetToOrbit, trans);
    return planet;
}

Planet* PlanetsModel::getClosestPlanetToLocation(glm::vec3 location) {
    Planet* closest = nullptr;
    float closestDistance = 0.0f;
    for (Planet* planet : planets) {
        const float distance = lengthOf(planet->Data.Location.toVector3() - location);
        if (closest == nullptr || distance < closestDistance) {
            closest = planet;
            closestDistance = distance;
        }
    }
    return closest;
}

void PlanetsModel::orbitPlanet(Planet* planet, Planet* planetToOrbit, const Transform& trans) {
    if (IsRealisticEngineUsed)
        orbitPlanetRealistic(planet, planetToOrbit, trans);
    else
        orbitPlanetLegacy(planet, planetToOrbit, trans);
}

void PlanetsModel::orbitPlanetRealistic(Planet* planet, Planet* planetToOrbit, const Transform&) {
    if (planet == nullptr || planetToOrbit == nullptr || planet == planetToOrbit) return;
    const float m = planet->Data.Mass, M = planetToOrbit->Data.Mass;
    const glm::vec3 d = planet->Data.Location.toVector3() - planetToOrbit->Data.Location.toVector3();
    const float r = lengthOf(d);
    const float v = std::sqrt(gravityForce * M / r);
    // On top of the orbited body (r = 0) there is no circular speed: the launch velocity stays.
    // So it does for an orbited mass of the wrong sign, whose speed would be NaN.
    if (!(r > 0.0f) || !std::isfinite(v)) return;
    const glm::vec3 p = cameraTransform != nullptr ? cameraTransform->localPosition() : glm::vec3(0.0f);
    const glm::vec3 u = normalizedOrZero(glm::cross(d, d - p));
    const float total = m + M;
    planet->Data.Speed = SerializableVector3(v * u.x * M / total, v * u.y * M / total, v * u.z * M / total);
    const SerializableVector3 w = planetToOrbit->Data.Speed;
    planetToOrbit->Data.Speed =
        SerializableVector3(w.x - v * u.x * m / total, w.y - v * u.y * m / total, w.z - v * u.z * m / total);
}

void PlanetsModel::orbitPlanetLegacy(Planet* planet, Planet* planetToOrbit, const Transform& trans) {
    if (planet == nullptr || planetToOrbit == nullptr || planet == planetToOrbit) return;
    const float m = planet->Data.Mass, M = planetToOrbit->Data.Mass;
    const glm::vec3 a = trans.inverseTransformPoint(planet->Data.Location.toVector3());
    const glm::vec3 b = trans.inverseTransformPoint(planetToOrbit->Data.Location.toVector3());
    const glm::vec3 w = trans.inverseTransformDirection(planetToOrbit->Data.Speed.toVector3());
    const float dx = a.x - b.x, dy = a.y - b.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    if (static_cast<double>(dist) < 1e-20 || static_cast<double>(m + M) < 1e-100) return;
    const float k = std::sqrt(gravityForce / (m + M));
    const float s = k / dist;
    const float ux = -dy * s, uy = dx * s;
    planet->Data.Speed = SerializableVector3(trans.transformDirection({w.x - ux * M, w.y - uy * M, 0.0f}));
    planetToOrbit->Data.Speed = SerializableVector3(trans.transformDirection({w.x + ux * m, w.y + uy * m, 0.0f}));
}

}  // namespace orbavel
