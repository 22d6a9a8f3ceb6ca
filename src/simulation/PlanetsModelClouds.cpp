// Asteroid belts: a flat ring facing the camera, filled at random, around the touched point or
// around the body to orbit, each asteroid put into that orbit.
#include <cmath>
#include <numbers>

#include "engine/Random.h"
#include "engine/Transform.h"
#include "profile/UserDataUtils.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {

namespace {
// Uniform over all rotations (Shoemake's method from three uniform draws).
Quaternion randomRotation() {
    const float u1 = Random::value(), u2 = Random::value(), u3 = Random::value();
    // The squares of a and b add up to 1, so the quaternion has unit length without normalising:
    // u1 = 0.25 gives about 0.866 and 0.5.
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    const float t2 = 2.0f * std::numbers::pi_v<float> * u2, t3 = 2.0f * std::numbers::pi_v<float> * u3;
    return Quaternion(b * std::cos(t3), a * std::sin(t2), a * std::cos(t2), b * std::sin(t3));
}

float distanceOf(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

void PlanetsModel::addNewAsteroidsCloud(glm::vec3 position, float cloudRadius, const Transform& trans) {
    if (cloudRadius < MIN_CLOUD_RADIUS) return;
    Planet* planetToOrbit = orbitTargetFor(position);
    // The ring is laid out in the local space of trans, where it spreads over x and y, and each
    // point is turned back to world space when its asteroid is added.
    glm::vec3 centre = trans.inverseTransformPoint(position);
    float inner = 0.0f;
    if (planetToOrbit != nullptr) {
        const glm::vec3 orbited = trans.inverseTransformPoint(planetToOrbit->Data.Location.toVector3());
        // The touched point sets the inner edge: with an orbited body 1000 local units away and a
        // cloud radius of 400, asteroids lie 1000 to 1400 from that body, before the depth offset.
        inner = distanceOf(orbited, centre);
        centre = orbited;
    }
    const int count = UserDataUtils::getAsteroidsBeltSize();
    const float diffusion = UserDataUtils::getAsteroidsBeltDiffusion();
    if (count < 1) return;
    const float trailTime = UserDataUtils::getPlanetTrailLength();
    for (int n = 0; n < count; ++n) {
        const double angle = static_cast<double>(Random::value()) * 2.0 * std::numbers::pi;
        // The radius is drawn evenly, not by area, so the ring is denser towards its inner edge.
        const float radius = inner + Random::value() * cloudRadius;
        // Spreads to both sides of the ring's plane: a diffusion of 0.5 gives offsets from -10 to
        // 10.
        const float depth = (2.0f * Random::value() - 1.0f) * diffusion * CLOUD_Z_AXIS_DIFFUSION_FACTOR;
        const float mass = getDefaultMassForPlanetIndex(1) * (1.0f + Random::value());
        const float s = getDefaultScaleForMass(mass);
        // Separate draws per axis, each 0.2 to 1.2 times the default scale, make the shapes
        // uneven.
        const glm::vec3 scale(s * (Random::value() + 0.2f), s * (Random::value() + 0.2f), s * (Random::value() + 0.2f));
        const glm::vec3 local(centre.x + static_cast<float>(std::cos(angle)) * radius,
                              centre.y + static_cast<float>(std::sin(angle)) * radius, centre.z + depth);
        Planet* asteroid = addPlanet(mass, trans.transformPoint(local), glm::vec3(0.0f), scale, trailTime, false,
                                     std::nullopt);
        if (asteroid == nullptr) continue;
        asteroid->transform().setLocalRotation(randomRotation());
        // Asteroids are added at rest and get their motion here; with no body to orbit they start
        // with zero speed.
        if (planetToOrbit != nullptr) orbitPlanet(asteroid, planetToOrbit, trans);
    }
}

}  // namespace orbavel
