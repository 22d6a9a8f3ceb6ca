/*
 * Fills a system record from the caller's bodies, camera and name, and takes the sky from the
 * profile.
 */
#include "systemfiles/SaveGameDataCreation.h"

#include "common/GameConfigConstants.h"
#include "profile/UserDataUtils.h"

namespace orbavel {

SaveGameData makeSaveGameData(std::vector<PlanetData> bodies, SerializableVector3 cameraLocation,
                              SerializableQuaternion cameraRotation, std::string saveName) {
    SaveGameData data;
    data.PlanetsData = std::move(bodies);
    data.CameraLocation = cameraLocation;
    data.CameraRotation = cameraRotation;
    data.SaveName = std::move(saveName);
    data.SkyboxName = UserDataUtils::getEquippedSkin().value_or(std::string(GameConfigConstants::SkinsDefaultSkinId));
    // A caller that wants the realistic engine sets the flag on the returned record, as
    // defaultSystem does.
    data.useRealisticGravityEngine = false;
    return data;
}

}  // namespace orbavel
