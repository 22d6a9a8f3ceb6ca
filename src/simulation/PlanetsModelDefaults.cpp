// What a body gets from its mass alone: ladder mass, size, look and colour.
#include <cmath>

#include "simulation/PlanetStatistics.h"
#include "simulation/PlanetsMaterials.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {

namespace {
// Mathf.Max: a NaN first argument gives the second.
float maxOf(float a, float b) { return a > b ? a : b; }

// HSV with saturation and value 1 to RGB; hue on a 0 to 1 scale, 1 wrapping round to red.
glm::vec4 fullColorOfHue(float hue) {
    // Hue 0.25 gives h = 1.5, so sector 1 with f = 0.5, which is {0.5, 1, 0}. The remainder by 6
    // sends hue 1 back to sector 0 with f = 0.
    const float h = hue * 6.0f;
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const float f = h - std::floor(h);
    switch (sector) {
        case 0: return {1.0f, f, 0.0f, 1.0f};
        case 1: return {1.0f - f, 1.0f, 0.0f, 1.0f};
        case 2: return {0.0f, 1.0f, f, 1.0f};
        case 3: return {0.0f, 1.0f - f, 1.0f, 1.0f};
        case 4: return {f, 0.0f, 1.0f, 1.0f};
        default: return {1.0f, 0.0f, 1.0f - f, 1.0f};
    }
}
}  // namespace

// The index counts from 1, and anything outside the ladder, 0 and negatives included, falls back
// to the first mass.
float PlanetsModel::getDefaultMassForPlanetIndex(int oneBasedPlanetIndex) {
    if (oneBasedPlanetIndex < 1 || oneBasedPlanetIndex > static_cast<int>(AVAILABLE_MASSES.size()))
        return AVAILABLE_MASSES[0];
    return AVAILABLE_MASSES[static_cast<std::size_t>(oneBasedPlanetIndex - 1)];
}

// Uses the magnitude, so a negative mass is as big as its positive twin. Mass 2 gives 50 * 0.693,
// about 34.7, while mass 1 gives 0 and is raised to 0.6.
float PlanetsModel::getDefaultRadiusForMass(float mass) {
    // ln |0| is -infinity, so masses near 0 take the 0.6 floor.
    return maxOf(50.0f * static_cast<float>(std::log(static_cast<double>(std::fabs(mass)))), 0.6f);
}

// The scale is a diameter: the contact radius is read back as half the largest scale component.
float PlanetsModel::getDefaultScaleForMass(float mass) { return 2.0f * getDefaultRadiusForMass(mass); }

// Goes by the signed mass, unlike size and colour, which use the magnitude. The black hole test
// must stay ahead of the SUN test, as both are lower bounds. The last case is random, so two calls
// with the same mass can differ.
std::string PlanetsModel::getDefaultMaterialIdForMass(float mass) {
    if (mass < AVAILABLE_MASSES[1]) return "ASTEROID";
    if (mass >= BLACK_HOLE_MASS) return "BLACK_HOLE";
    if (mass >= MAX_MASS) return "SUN";
    return PlanetsMaterials::getRandomPlanetMaterialId();
}

glm::vec4 PlanetsModel::getDefaultColorForMass(float mass) {
    const float m = std::fabs(mass);
    if (m < MIN_MASS) return {1.0f, 1.0f, 1.0f, 1.0f};
    if (m >= BLACK_HOLE_MASS) {
        // A side effect inside a getter: asking twice for the colour of one black hole counts two.
        PlanetStatistics::recordBlackHoleCreated();
        return {0.0f, 0.0f, 0.0f, 1.0f};
    }
    // The hue starts one step up and gains a step for each rung passed, plus a fraction for the
    // place between two rungs. A mass halfway between the first two rungs gets 1.5 steps. A mass
    // equal to a rung gets the same hue from either side, so colours change without jumps.
    float hue = DEFAULT_HSV_COLOR_STEP;
    for (std::size_t i = 0; i + 1 < AVAILABLE_MASSES.size(); ++i) {
        if (m > AVAILABLE_MASSES[i + 1]) {
            hue += DEFAULT_HSV_COLOR_STEP;
            continue;
        }
        hue += (m - AVAILABLE_MASSES[i]) * DEFAULT_HSV_COLOR_STEP / (AVAILABLE_MASSES[i + 1] - AVAILABLE_MASSES[i]);
        break;
    }
    // Keeps the ratio below at 1 or less for masses above the last rung, where the loop ends
    // without a break.
    hue = std::min(hue, MAX_HSV_COLOR_VALUE);
    return fullColorOfHue(hue / MAX_HSV_COLOR_VALUE);
}

PlanetData PlanetsModel::makePlanetData(float mass, glm::vec3 location, glm::vec3 speed, glm::vec3 scale,
                                        float trailTime, bool isManuallyAdded,
                                        std::optional<std::string> materialId) {
    PlanetData data;
    data.Mass = mass;
    data.TrailTime = trailTime;
    data.IsManuallyAdded = isManuallyAdded;
    data.Location = SerializableVector3(location);
    data.Speed = SerializableVector3(speed);
    // The engine's vector equality: closer than 1e-5 to zero counts as zero.
    if (scale.x * scale.x + scale.y * scale.y + scale.z * scale.z < 9.99999944e-11f) {
        const float s = getDefaultScaleForMass(mass);
        scale = {s, s, s};
    }
    data.Scale = SerializableVector3(scale);
    // The mass-based choice runs only when no id was given, so a given material is never replaced
    // by a random one.
    data.MaterialId = materialId ? std::move(materialId) : getDefaultMaterialIdForMass(mass);
    return data;
}

}  // namespace orbavel
