/*
 * Replaces whatever bodies are left in the model with those of a starting system. systemToStart
 * picks the record, from the profile or a default, and normalises it; initPlanets then applies it
 * in order: bodies, trails, camera, sky, engine. The model reaches initPlanets through the handler
 * that install sets.
 */
#include "systemfiles/SceneStart.h"

#include <cmath>
#include <optional>

#include "common/GameConfigConstants.h"
#include "common/Utils.h"
#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "engine/render/RenderSettings.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/UserDataUtils.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsMaterials.h"
#include "simulation/PlanetsModel.h"
#include "systemfiles/DefaultSystems.h"
#include "systemfiles/SystemNormalization.h"
#include "systemfiles/SystemSnapshot.h"

namespace orbavel {

namespace {
// Initialising this constant hands reset to Holders during static initialisation, so no explicit
// call is needed.
const bool registered = Holders::add(&SceneStart::reset);

void removeBodiesOfAnEarlierVisit() {
    // The loop walks a copy and the model's list is emptied first, so nothing that happens to the
    // list during destruction can disturb the iteration.
    const std::vector<Planet*> left = PlanetsModel::planets;
    PlanetsModel::planets.clear();
    PlanetsModel::usedPlanets = 0;
    for (Planet* planet : left) GameObject::destroy(&planet->gameObject());
}

std::optional<SaveGameData> currentSystem() {
    if (!ModuleGameDataManager::gameData) return std::nullopt;
    return ModuleGameDataManager::getGameSpecificData();
}

// Default systems are centred too: the player's first view of one is the same as of its saved copy.
SaveGameData defaultSystemOfTheSettings() {
    Utils::debugLog("Save game data not found, loading default system");
    SaveGameData data = UserDataUtils::useRealisticEngine() ? DefaultSystems::getDefaultSaveDataRealistic()
                                                            : DefaultSystems::getDefaultSaveDataLegacy();
    return SystemNormalization::getNormalizedSaveGameData(data);
}

SaveGameData systemToStart() {
    std::optional<SaveGameData> record = currentSystem();
    SystemSnapshot::printGameData(record);
    if (!record) return defaultSystemOfTheSettings();
    // Tested before normalising, so a record with a NaN here is given up whole: bodies, sky and
    // engine flag come from the default system too.
    if (std::isnan(record->CameraLocation.x)) {
        // The damaged record stays in the profile until the next snapshot replaces it.
        Utils::debugLog("NaN doscovered, setting game data to null");
        if (SceneStart::toastHandler) SceneStart::toastHandler(CoreConstants::GameCannotBeLoadedText);
        return defaultSystemOfTheSettings();
    }
    Utils::debugLog("Normalizing save game data start");
    // The returned value is not used: what counts is the change made to *record, which is printed
    // and returned below.
    SystemNormalization::getNormalizedSaveGameData(*record);
    SystemSnapshot::printGameData(record);
    Utils::debugLog("Save game data normalized");
    return *std::move(record);
}
}  // namespace

void SceneStart::install() { PlanetsModel::sceneStartHandler = &SceneStart::initPlanets; }

void SceneStart::initPlanets() {
    removeBodiesOfAnEarlierVisit();
    const SaveGameData record = systemToStart();
    for (const PlanetData& planet : record.PlanetsData) PlanetsModel::initPlanet(planet, false);
    PlanetsModel::showHidePlanetsTrails();

    // Without a camera rig the bodies, sky and engine are still set up.
    if (GameObject* rig = PlanetsModel::cameraRig) {
        rig->transform().setPosition(record.CameraLocation.toVector3());
        rig->transform().setRotation(record.CameraRotation.toQuaternion());
    }
    // Has to follow the initPlanet loop, since the largest body is looked up among the model's
    // bodies; with no body found the point keeps its value.
    if (const Planet* largest = PlanetsModel::getLargestPlanet(); largest && SystemNormalization::cameraPoint) {
        *SystemNormalization::cameraPoint = largest->Data.Location.toVector3();
    }
    const std::string skyboxId = record.SkyboxName.empty() ? std::string(GameConfigConstants::SkinsDefaultSkinId)
                                                           : record.SkyboxName;
    const auto sky = PlanetsMaterials::getSkyboxMaterial(skyboxId);
    // An id without a material is used as the sky's name itself.
    RenderSettings::skybox = sky ? sky->name : skyboxId;

    PlanetsModel::IsRealisticEngineUsed = record.useRealisticGravityEngine;
    // Called after the engine flag is set, so the update sees the engine of this record and not of
    // the previous scene.
    PlanetsModel::updateGravityForce();
}

}  // namespace orbavel
