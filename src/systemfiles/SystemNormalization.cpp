#include "systemfiles/SystemNormalization.h"

#include <cmath>

#include "engine/Holders.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&SystemNormalization::reset);

bool hasNaN(const glm::vec3& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }
glm::vec3 zeroIfNaN(const glm::vec3& v) { return hasNaN(v) ? glm::vec3(0.0f) : v; }
}  // namespace

SaveGameData& SystemNormalization::getNormalizedSaveGameData(SaveGameData& data) {
    if (data.PlanetsData.empty()) return data;
    glm::vec3 sum(0.0f);
    for (PlanetData& planet : data.PlanetsData) {
        planet.Location = SerializableVector3(zeroIfNaN(planet.Location.toVector3()));
        sum += planet.Location.toVector3();
    }
    const glm::vec3 centre = sum / static_cast<float>(data.PlanetsData.size());
    for (PlanetData& planet : data.PlanetsData) planet.Location = SerializableVector3(planet.Location.toVector3() - centre);

    data.CameraLocation = SerializableVector3(zeroIfNaN(data.CameraLocation.toVector3()) - centre);
    if (cameraPoint != nullptr) *cameraPoint = zeroIfNaN(*cameraPoint) - centre;
    return data;
}

}  // namespace orbavel
