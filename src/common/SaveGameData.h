#pragma once
// The saved state of one whole system: bodies in the model's order, camera rig, names, engine.
#include <string>
#include <vector>

#include "common/PlanetData.h"
#include "common/SerializableVector3.h"

namespace orbavel {

struct SaveGameData {
    std::vector<PlanetData> PlanetsData;
    SerializableVector3 CameraLocation;
    SerializableQuaternion CameraRotation{0.0f, 0.0f, 0.0f, 1.0f};
    std::string SaveName;
    std::string SkyboxName = "skybox_default";
    bool useRealisticGravityEngine = false;

    // Values a member keeps when an older profile does not carry it.
    void initDefaultValues() { *this = SaveGameData{}; }
    bool operator==(const SaveGameData&) const = default;
};

}  // namespace orbavel
