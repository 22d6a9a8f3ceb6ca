// The recorded scripts drive the scene exactly as fingers would: the front end's replay reader
// reports their events to Input, frame by frame.
#include <filesystem>

#include "desktop/ReplayScript.h"
#include "engine/World.h"
#include "scene/SceneTest.h"

namespace orbavel {
namespace {

class ReplayScriptsTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        controller = &makeController();
    }
    static void replay(const char* name) {
        const auto script = desktop::ReplayScript::load(std::filesystem::path(ORBAVEL_FIXTURES_DIR) / "replay" / name);
        for (std::int64_t frame = 0; frame < script.frameCount(); ++frame) {
            script.feed(frame);
            World::runFrame();
        }
    }
    CameraTouchManager* controller = nullptr;
};

TEST_F(ReplayScriptsTest, PlaceSizeAndLaunch) {
    MenuManager::setActiveMenu(Menu::Add);
    replay("place-size-launch.replay");
    ASSERT_EQ(PlanetsModel::planets.size(), 1u);
    const Planet& body = *PlanetsModel::planets.front();
    EXPECT_NEAR(body.Data.Mass, 5500.0f, 0.01f);
    EXPECT_NEAR(glm::distance(body.Data.Speed.toVector3(), Vector3(100.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(body.Data.Location.toVector3()), 0.0f, 0.01f);
    EXPECT_TRUE(MenuManager::isRotateMenuActive());
}

TEST_F(ReplayScriptsTest, SpreadABelt) {
    MenuManager::setActiveMenu(Menu::Add);
    MenuManager::planetSelectionChanged(PlanetsModel::ASTEROID_CLOUD_ID);
    replay("spread-belt.replay");
    EXPECT_EQ(PlanetsModel::planets.size(), 100u);
    EXPECT_EQ(PlanetsModel::getUsedPlanets(), 0);
}

TEST_F(ReplayScriptsTest, RotateThenZoomWhileFollowing) {
    MenuManager::setActiveMenu(Menu::Rotate);
    Planet* body = addBody(1000.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f});
    CameraTouchManager::followPlanet(body);
    replay("rotate-and-pinch.replay");
    // The follow step puts the camera back behind the body after the turn, and in the frame after
    // the pinch 150 closer (its coasting reaches the camera a frame later still).
    const Vector3 offset = cameraTransform().position() - body->Data.Location.toVector3();
    EXPECT_NEAR(offset.x, 0.0f, 0.01f);
    EXPECT_NEAR(offset.y, 0.0f, 0.01f);
    EXPECT_NEAR(-offset.z, testing::CAMERA_DISTANCE - 150.0f, 0.05f);
}

}  // namespace
}  // namespace orbavel
