// Creating bodies, choosing what they orbit, and the two orbit rules (one per engine).
#include <cmath>

#include "engine/Transform.h"
#include "profile/UserDataUtils.h"
#include "simulation/Planet.h"
#include "simulation/PlanetStatistics.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {

namespace {
// Also measures distances between bodies when called on the difference of two positions.
float lengthOf(glm::vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The engine's normalisation: vectors shorter than 1e-5 become zero.
glm::vec3 normalizedOrZero(glm::vec3 v) {
    // The length is taken once and tested before dividing, so a zero vector gives zero and not
    // NaN.
    const float length = lengthOf(v);
    return length > 1e-5f ? glm::vec3(v.x / length, v.y / length, v.z / length) : glm::vec3(0.0f);
}
}  // namespace

// A zero scale asks for the default size, which makePlanetData derives from the mass, and an
// absent planetType asks for the default material. The statistic counts bodies placed by hand, so
// the flag must be right before the record is built.
Planet* PlanetsModel::addPlanet(float mass, glm::vec3 position, glm::vec3 speed, glm::vec3 scale, float trailTime,
                                bool isManuallyAdded, std::optional<std::string> planetType) {
    if (isManuallyAdded) PlanetStatistics::recordPlanetAdded();
    return initPlanet(makePlanetData(mass, position, speed, scale, trailTime, isManuallyAdded, std::move(planetType)),
                      false);
}

// The largest-mass setting wins when both settings are on. With neither on the result is null, and
// addNewPlanet then leaves the launch speed as given.
Planet* PlanetsModel::orbitTargetFor(glm::vec3 position) {
    if (UserDataUtils::isOrbitLargestMassEnabled()) return getLargestPlanet();
    if (UserDataUtils::isOrbitClosestPlanetEnabled()) return getClosestPlanetToLocation(position);
    return nullptr;
}

Planet* PlanetsModel::addNewPlanet(float mass, glm::vec3 position, glm::vec3 speed,
                                   std::optional<std::string> planetType, const Transform& trans) {
    // The target is picked before the new body exists. Picked afterwards, the closest body to this
    // position would be the new one itself at distance 0, and a heavy newcomer could be its own
    // largest mass.
    Planet* planetToOrbit = orbitTargetFor(position);
    Planet* planet = addPlanet(mass, position, speed, glm::vec3(0.0f), UserDataUtils::getPlanetTrailLength(), true,
                               std::move(planetType));
    // Replaces the speed passed in above with an orbital one, and usually changes the target's
    // speed too, so both bodies must exist by now.
    if (planet != nullptr && planetToOrbit != nullptr) orbitPlanet(planet, planetToOrbit, trans);
    return planet;
}

// Copies the records so that live bodies and stored lists share one search. The copy keeps the
// order of planets, so the offset of the found record inside it is also the body's index; that
// offset has to be taken while the copy is alive.
Planet* PlanetsModel::getClosestPlanetToLocation(glm::vec3 location) {
    std::vector<PlanetData> records;
    records.reserve(planets.size());
    for (const Planet* planet : planets) records.push_back(planet->Data);
    const PlanetData* closest = getClosestPlanetData(records, location);
    return closest != nullptr ? planets[static_cast<std::size_t>(closest - records.data())] : nullptr;
}

// The strict comparison keeps the earlier body on a tie: distances 5, 3, 3 give the second entry.
// An empty list gives null.
const PlanetData* PlanetsModel::getClosestPlanetData(const std::vector<PlanetData>& list, glm::vec3 location) {
    const PlanetData* closest = nullptr;
    float closestDistance = 0.0f;
    for (const PlanetData& data : list) {
        const float distance = lengthOf(data.Location.toVector3() - location);
        if (closest == nullptr || distance < closestDistance) {
            closest = &data;
            closestDistance = distance;
        }
    }
    return closest;
}

// Same choice as orbitTargetFor, but for a list of records. It returns an index because a pointer
// into the list could dangle once a body is appended, as addLaunchedBody does.
std::optional<std::uint32_t> PlanetsModel::orbitTargetIndex(const std::vector<PlanetData>& list, glm::vec3 position) {
    const PlanetData* target = nullptr;
    if (UserDataUtils::isOrbitLargestMassEnabled())
        target = getLargestPlanetData(list);
    else if (UserDataUtils::isOrbitClosestPlanetEnabled())
        target = getClosestPlanetData(list, position);
    if (target == nullptr) return std::nullopt;
    return static_cast<std::uint32_t>(target - list.data());
}

// The engine flag picks the rule, since a speed that suits one gravity step does not suit the
// other. The Data versions below change records alone and need no scene bodies.
void PlanetsModel::orbitPlanet(Planet* planet, Planet* planetToOrbit, const Transform& trans) {
    if (IsRealisticEngineUsed)
        orbitPlanetRealistic(planet, planetToOrbit, trans);
    else
        orbitPlanetLegacy(planet, planetToOrbit, trans);
}

void PlanetsModel::orbitData(PlanetData& planet, PlanetData& planetToOrbit, const Transform& trans) {
    if (IsRealisticEngineUsed)
        orbitDataRealistic(planet, planetToOrbit);
    else
        orbitDataLegacy(planet, planetToOrbit, trans);
}

void PlanetsModel::orbitPlanetRealistic(Planet* planet, Planet* planetToOrbit, const Transform&) {
    // A body cannot orbit itself: the offset would be zero and both speeds would be written to the
    // same record.
    if (planet == nullptr || planetToOrbit == nullptr || planet == planetToOrbit) return;
    orbitDataRealistic(planet->Data, planetToOrbit->Data);
}

void PlanetsModel::orbitPlanetLegacy(Planet* planet, Planet* planetToOrbit, const Transform& trans) {
    if (planet == nullptr || planetToOrbit == nullptr || planet == planetToOrbit) return;
    orbitDataLegacy(planet->Data, planetToOrbit->Data, trans);
}

// Splits the circular speed v between the two bodies in inverse proportion to their masses. With m
// = 1 and M = 3, the planet gets 3/4 v one way and the target is changed by 1/4 v the other way,
// so the two pushes carry equal and opposite momentum.
void PlanetsModel::orbitDataRealistic(PlanetData& planet, PlanetData& planetToOrbit) {
    const float m = planet.Mass, M = planetToOrbit.Mass;
    const glm::vec3 d = planet.Location.toVector3() - planetToOrbit.Location.toVector3();
    const float r = lengthOf(d);
    const float v = std::sqrt(gravityForce * M / r);
    // On top of the orbited body (r = 0) there is no circular speed: the launch velocity stays.
    // So it does for an orbited mass of the wrong sign, whose speed would be NaN.
    if (!(r > 0.0f) || !std::isfinite(v)) return;
    const glm::vec3 p = cameraTransform != nullptr ? cameraTransform->localPosition() : glm::vec3(0.0f);
    // The cross product is perpendicular to the offset d, which makes the motion tangential, and
    // the camera position sets the plane and sense of the orbit. When d and p are parallel, or p
    // is zero, u is zero: the planet's speed becomes zero and the target keeps its own.
    const glm::vec3 u = normalizedOrZero(glm::cross(d, d - p));
    const float total = m + M;
    planet.Speed = SerializableVector3(v * u.x * M / total, v * u.y * M / total, v * u.z * M / total);
    const SerializableVector3 w = planetToOrbit.Speed;
    planetToOrbit.Speed =
        SerializableVector3(w.x - v * u.x * m / total, w.y - v * u.y * m / total, w.z - v * u.z * m / total);
}

// Works in the local frame of trans and keeps the orbit in that frame's xy plane: depth is ignored
// in the distance and the local z speed of both bodies becomes zero. Both results start from w,
// the target's speed, so the pair goes on drifting with it.
void PlanetsModel::orbitDataLegacy(PlanetData& planet, PlanetData& planetToOrbit, const Transform& trans) {
    const float m = planet.Mass, M = planetToOrbit.Mass;
    const glm::vec3 a = trans.inverseTransformPoint(planet.Location.toVector3());
    const glm::vec3 b = trans.inverseTransformPoint(planetToOrbit.Location.toVector3());
    const glm::vec3 w = trans.inverseTransformDirection(planetToOrbit.Speed.toVector3());
    const float dx = a.x - b.x, dy = a.y - b.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    // Bodies that coincide in the plane have no tangent, and a total mass of zero or less has no
    // real root, so both speeds stay as they were. The casts matter because 1e-100 is too small
    // for a float and would become 0.
    if (static_cast<double>(dist) < 1e-20 || static_cast<double>(m + M) < 1e-100) return;
    // The vector u built from this has length k whatever the distance, so the relative speed is k
    // * (m + M). With gravityForce = 4, m = 1 and M = 3, k is 1: the planet moves at 3 and the
    // target at 1 the opposite way, both relative to w.
    const float k = std::sqrt(gravityForce / (m + M));
    const float s = k / dist;
    const float ux = -dy * s, uy = dx * s;
    planet.Speed = SerializableVector3(trans.transformDirection({w.x - ux * M, w.y - uy * M, 0.0f}));
    planetToOrbit.Speed = SerializableVector3(trans.transformDirection({w.x + ux * m, w.y + uy * m, 0.0f}));
}

}  // namespace orbavel
