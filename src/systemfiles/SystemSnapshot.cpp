/*
 * Copies the live bodies, the camera rig's place and the engine flag into a separate record, then
 * hands that record to the profile or to the system file writer. Both routes go through the same
 * snapshot, so the profile and a saved file describe the system alike. The running simulation is
 * only read.
 */
#include "systemfiles/SystemSnapshot.h"

#include "common/GameConfigConstants.h"
#include "common/NumberText.h"
#include "common/StorageFileName.h"
#include "common/Utils.h"
#include "engine/GameObject.h"
#include "profile/ModuleGameDataManager.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"
#include "systemfiles/SaveGameDataCreation.h"
#include "systemfiles/SystemFile.h"

namespace orbavel {

namespace {
std::string triple(const SerializableVector3& v) {
    return NumberText::formatFloat(v.x) + " / " + NumberText::formatFloat(v.y) + " / " + NumberText::formatFloat(v.z);
}
}  // namespace

SaveGameData SystemSnapshot::getSaveGameData() {
    std::vector<PlanetData> bodies;
    bodies.reserve(PlanetsModel::planets.size());
    // Copies each body's data, so the record does not change when the simulation moves on. List
    // order becomes the index in a saved file.
    for (const Planet* planet : PlanetsModel::planets) bodies.push_back(planet->Data);

    std::string name;
    if (ModuleGameDataManager::gameData && ModuleGameDataManager::getGameSpecificData()) {
        name = ModuleGameDataManager::getGameSpecificData()->SaveName;
    }
    SerializableVector3 cameraLocation;
    // The identity rotation matters without a rig: with four zeros and the origin, the reader
    // would take the camera for absent and place its own.
    SerializableQuaternion cameraRotation{0.0f, 0.0f, 0.0f, 1.0f};
    if (const GameObject* rig = PlanetsModel::cameraRig) {
        cameraLocation = SerializableVector3(rig->transform().position());
        cameraRotation = SerializableQuaternion(rig->transform().rotation());
    }
    SaveGameData data = makeSaveGameData(std::move(bodies), cameraLocation, cameraRotation, std::move(name));
    data.useRealisticGravityEngine = PlanetsModel::IsRealisticEngineUsed;
    return data;
}

void SystemSnapshot::saveGameDataStatic() {
    if (!ModuleGameDataManager::gameData) return;
    // The snapshot is taken before the old record is replaced, because it reads the save name from
    // that record.
    ModuleGameDataManager::setGameSpecificData(getSaveGameData());
}

bool SystemSnapshot::saveGameDataInFile(std::string_view fileName) {
    try {
        // The snapshot and path are made inside the try block, so an infinite value in a body also
        // ends in false and a log entry.
        SystemFile::writeSaveGameData(getSaveGameData(), Utils::getFullStorageFileName(fileName, Utils::SAVE_FILE_EXTENSION));
        return true;
    } catch (const std::exception& error) {
        Utils::logError(error);
        return false;
    }
}

void SystemSnapshot::printGameData(const std::optional<SaveGameData>& d) {
    if (!GameConfigConstants::DEBUG_LOG_ENABLED || !d) return;
    Utils::debugLog("Camera location: " + triple(d->CameraLocation));
    Utils::debugLog("Planets: " + std::to_string(d->PlanetsData.size()));
    for (const PlanetData& planet : d->PlanetsData) Utils::debugLog("  planet location: " + triple(planet.Location));
}

}  // namespace orbavel
