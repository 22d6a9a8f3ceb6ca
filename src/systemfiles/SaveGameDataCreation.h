#pragma once
// Building the records of a system the way every reader of them expects: a body record with the
// defaults of its mass, a system record with the equipped skin as its sky.
#include <string>
#include <vector>

#include "common/SaveGameData.h"

namespace orbavel {

// SkyboxName := the equipped skin, or "skybox_default" without one; the engine flag starts false.
SaveGameData makeSaveGameData(std::vector<PlanetData> bodies, SerializableVector3 cameraLocation,
                              SerializableQuaternion cameraRotation, std::string saveName);

}  // namespace orbavel
