#include "systemfiles/SystemSimulation.h"

#include <chrono>

#include "common/GameConfigConstants.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/UserDataUtils.h"
#include "simulation/PlanetsModel.h"
#include "simulation/PlanetsModelMB.h"
#include "systemfiles/SceneStart.h"
#include "systemfiles/SystemFile.h"
#include "systemfiles/SystemSnapshot.h"

namespace orbavel {

namespace {
// A fresh profile whose settings step the simulation on every frame.
void useSteppingProfile() {
    ModuleGameDataManager::gameData = std::make_unique<GameData>();
    GameConfigConstants::fillUserData(ModuleGameDataManager::gameData->userData);
    ModuleGameDataManager::setUserDataValue(GameConfigConstants::USER_DATA_ANIMATION_SPEED_ID, "1");
    ModuleGameDataManager::setUserDataValue(GameConfigConstants::USER_DATA_PAUSE_ID, "false");
}

constexpr auto PROGRESS_INTERVAL = std::chrono::seconds(1);
}  // namespace

void SystemSimulation::run(const std::filesystem::path& in, std::int64_t steps, const std::filesystem::path& out,
                           const Progress& progress) {
    Random::seed(0);
    useSteppingProfile();
    try {
        ModuleGameDataManager::setGameSpecificData(SystemFile::readSaveGameData(in, in.stem().string()));
    } catch (const std::exception& error) {
        throw SystemFileError("cannot read " + in.string() + ": " + error.what());
    }

    GameObject& rig = GameObject::create("CameraRig");
    rig.addComponent<PlanetsModelMB>();
    SceneStart::install();
    Time::useFixedClock(1.0f / 60.0f);
    // The scene starts on a frame of its own, paused, so each of the `steps` frames that follow has
    // a contact pass, one step and the merges, and 0 steps writes the system as it starts.
    PlanetsModel::IsPaused = true;
    World::runFrame();
    PlanetsModel::IsPaused = false;

    auto nextReport = std::chrono::steady_clock::now() + PROGRESS_INTERVAL;
    for (std::int64_t done = 1; done <= steps; ++done) {
        World::runFrame();
        if (progress && std::chrono::steady_clock::now() >= nextReport) {
            progress(done, steps);
            nextReport = std::chrono::steady_clock::now() + PROGRESS_INTERVAL;
        }
    }
    const SaveGameData running = SystemSnapshot::getSaveGameData();
    World::destroySceneObjects();
    try {
        SystemFile::writeSaveGameData(running, out);
    } catch (const std::exception& error) {
        throw SystemFileError("cannot write " + out.string() + ": " + error.what());
    }
}

}  // namespace orbavel
