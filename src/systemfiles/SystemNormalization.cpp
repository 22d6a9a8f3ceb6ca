#include "systemfiles/SystemNormalization.h"

#include <cmath>

#include "engine/Holders.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&SystemNormalization::reset);

bool hasNaN(const glm::vec3& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }
glm::vec3 zeroIfNaN(const glm::vec3& v) { return hasNaN(v) ? glm::vec3(0.0f) : v; }

// The centre when the float sum of the locations overflows (bodies near the float range's ends):
// summed in double, which holds any float sum of a file's bodies. Float sums stay the rule
// wherever they fit, so the centre of every other system keeps its bits.
glm::vec3 wideCentre(const SaveGameData& data) {
    glm::dvec3 sum(0.0);
    for (const PlanetData& planet : data.PlanetsData) sum += glm::dvec3(planet.Location.toVector3());
    return glm::vec3(sum / static_cast<double>(data.PlanetsData.size()));
}
}  // namespace

SaveGameData& SystemNormalization::getNormalizedSaveGameData(SaveGameData& data) {
    if (data.PlanetsData.empty()) return data;
    glm::vec3 sum(0.0f);
    for (PlanetData& planet : data.PlanetsData) {
        planet.Location = SerializableVector3(zeroIfNaN(planet.Location.toVector3()));
        sum += planet.Location.toVector3();
    }
    glm::vec3 centre = sum / static_cast<float>(data.PlanetsData.size());
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z)) centre = wideCentre(data);
    for (PlanetData& planet : data.PlanetsData) planet.Location = SerializableVector3(planet.Location.toVector3() - centre);

    data.CameraLocation = SerializableVector3(zeroIfNaN(data.CameraLocation.toVector3()) - centre);
    if (cameraPoint != nullptr) *cameraPoint = zeroIfNaN(*cameraPoint) - centre;
    return data;
}

}  // namespace orbavel
