#pragma once
// Fixture for scene control: process-start state, a fresh profile with every default setting, a
// simulation camera at (0, 0, -5000) looking along +z at the pivot (0, 0, 0) with the touch
// controller on it, and fingers that move between frames as a phone reports them.
#include <memory>
#include <string_view>

#include "common/GameConfigConstants.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/UserDataUtils.h"
#include "scene/CameraTouchManager.h"
#include "scene/MenuManager.h"
#include "scene/ToastMessagesManager.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

inline const Vector2 SCREEN_CENTRE{640.0f, 360.0f};  // of the default 1280 x 720 display
inline constexpr float CAMERA_DISTANCE = 5000.0f;

class SceneTest : public OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        ModuleGameDataManager::gameData = std::make_unique<GameData>();
        GameConfigConstants::fillUserData(ModuleGameDataManager::gameData->userData);
        // Toasts are checked by what is posted; their display has tests of its own.
        ModuleGameDataManager::setUserDataValue(GameConfigConstants::USER_DATA_ZOOM_IN_ON_PLANET_CREATION_ID, "false");
    }

    // Nothing of the scene may outlive the test: bodies left in the World at process exit would be
    // freed after the contact tables they unregister from.
    void TearDown() override {
        resetAllHolders();
        OrbavelTest::TearDown();
    }

    static void setSetting(std::string_view key, std::string_view text) {
        ModuleGameDataManager::setUserDataValue(key, text);
    }

    // Builds the camera with its controller and runs the first frame (the controller's start).
    CameraTouchManager& makeController() {
        GameObject& camera = GameObject::create("Main Camera");
        Camera& view = camera.addComponent<Camera>();
        view.farClipPlane = 1.0e6f;
        camera.transform().setPosition({0.0f, 0.0f, -CAMERA_DISTANCE});
        CameraTouchManager::cameraPoint = Vector3(0.0f);
        CameraTouchManager& controller = camera.addComponent<CameraTouchManager>();
        canvas = &GameObject::create("Canvas");
        canvas->addComponent<RectTransform>();
        canvas->addComponent<Canvas>();
        arrow = &GameObject::create("AddArrow", canvas);
        arrow->addComponent<RectTransform>().setSizeDelta({100.0f, 20.0f});
        controller.addArrowImage = &arrow->addComponent<Image>();
        arrow->setActive(false);
        PlanetsModel::cameraTransform = &camera.transform();
        runFrames(1);
        return controller;
    }

    static Transform& cameraTransform() { return Camera::main()->transform(); }

    static Planet* addBody(float mass, Vector3 location, Vector3 speed = Vector3(0.0f)) {
        return PlanetsModel::initPlanet(
            PlanetsModel::makePlanetData(mass, location, speed, Vector3(0.0f), 0.0f, false, "PLANET_2"), false);
    }

    // Each call is one frame with the finger events reported before it.
    static void down(int finger, Vector2 at) { Input::fingerDown(finger, at); runFrames(1); }
    static void move(int finger, Vector2 to) { Input::fingerMove(finger, to); runFrames(1); }
    static void up(int finger, Vector2 at) { Input::fingerUp(finger, at); runFrames(1); }
    static void tap(Vector2 at) {
        down(0, at);
        up(0, at);
        runFrames(1);
    }
    // Down, moved in `steps` equal frames to `to`, released there; one idle frame after.
    static void dragAndRelease(Vector2 from, Vector2 to, int steps = 4) {
        down(0, from);
        for (int i = 1; i <= steps; ++i) move(0, from + (to - from) * (static_cast<float>(i) / steps));
        up(0, to);
        runFrames(1);
    }

    GameObject* canvas = nullptr;  // the interface: screen pixels
    GameObject* arrow = nullptr;
};

}  // namespace orbavel::testing
