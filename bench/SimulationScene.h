#pragma once
// The running simulation without a screen, as the benchmarks build it: every holder at its start,
// a fixed 1/60 s clock, a new profile whose animation speed steps every frame, and the camera rig
// carrying the model's per-frame driver.
#include <memory>

#include "common/GameConfigConstants.h"
#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "engine/Time.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/UserDataUtils.h"
#include "simulation/PlanetsModel.h"
#include "simulation/PlanetsModelMB.h"

namespace orbavel::bench {

inline void startSimulationScene(bool realistic) {
    Holders::resetAll();
    Time::useFixedClock(1.0f / 60.0f);
    ModuleGameDataManager::gameData = std::make_unique<GameData>();
    GameConfigConstants::fillUserData(ModuleGameDataManager::gameData->userData);
    ModuleGameDataManager::setUserDataValue(GameConfigConstants::USER_DATA_ANIMATION_SPEED_ID, "1");
    GameObject::create("CameraRig").addComponent<PlanetsModelMB>();
    PlanetsModel::IsRealisticEngineUsed = realistic;
    PlanetsModel::updateGravityForce();
}

}  // namespace orbavel::bench
