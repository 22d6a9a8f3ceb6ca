#pragma once
// Fixture for the simulation: process-start state, a fresh profile holding every default setting,
// and helpers that put bodies straight into the model.
#include <string_view>

#include "common/GameConfigConstants.h"
#include "engine/GameObject.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/UserDataUtils.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

class SimulationTest : public OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        ModuleGameDataManager::gameData = std::make_unique<GameData>();
        GameConfigConstants::fillUserData(ModuleGameDataManager::gameData->userData);
    }

    static void setSetting(std::string_view key, std::string_view text) {
        ModuleGameDataManager::setUserDataValue(key, text);
    }

    static Planet* addBody(float mass, Vector3 location, Vector3 speed = Vector3(0.0f), bool manual = false,
                           std::optional<std::string> look = "PLANET_2") {
        return PlanetsModel::initPlanet(
            PlanetsModel::makePlanetData(mass, location, speed, Vector3(0.0f), 0.0f, manual, std::move(look)), false);
    }

    // The records of the running system, in list order.
    static std::vector<PlanetData> runningBodies() {
        std::vector<PlanetData> bodies;
        for (const Planet* planet : PlanetsModel::planets) bodies.push_back(planet->Data);
        return bodies;
    }

    static void useEngine(bool realistic) {
        PlanetsModel::IsRealisticEngineUsed = realistic;
        PlanetsModel::updateGravityForce();
    }

    // A camera at (0, 0, -5000) looking along +z, with a parent so its local position is that offset.
    static Transform& camera() {
        GameObject& rig = GameObject::create("CameraRig");
        GameObject& cam = GameObject::create("Camera", &rig);
        cam.transform().setLocalPosition({0.0f, 0.0f, -5000.0f});
        PlanetsModel::cameraTransform = &cam.transform();
        return cam.transform();
    }
};

}  // namespace orbavel::testing
