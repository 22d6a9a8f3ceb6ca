#include "desktop/SceneGatherer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

class SceneGathererTest : public orbavel::testing::OrbavelTest {};

TEST_F(SceneGathererTest, DrawsLiveRenderersWithTheirMaterialsInOrder) {
    RenderSettings::skybox = "skybox_default";
    GameObject& camera = GameObject::create("Camera");
    camera.addComponent<Camera>().fieldOfView = 40.0f;
    camera.transform().setPosition({0.0f, 0.0f, -50.0f});

    GameObject& planet = GameObject::create("Planet");
    planet.transform().setLocalScale(Vector3(8.0f));
    auto& look = planet.addComponent<MeshRenderer>();
    look.materials = {Material{"tint", {1.0f, 1.0f, 0.0f, 1.0f}, "", 0.0f},
                      Material{"PLANET_3", {1.0f, 1.0f, 1.0f, 1.0f}, "GameOnly/Scenes/GameScene/Materials/PLANET_3", 0.0f}};
    planet.addComponent<Light>().range = 12.0f;

    GameObject::create("Hidden").addComponent<MeshRenderer>();
    GameObject::find("/Hidden")->setActive(false);
    GameObject::create("Switched off").addComponent<MeshRenderer>().setEnabled(false);
    World::runFrame();

    const RenderFrame frame = gatherScene();
    EXPECT_EQ(frame.skyboxId, "skybox_default");
    EXPECT_EQ(frame.camera.position, Vector3(0.0f, 0.0f, -50.0f));
    EXPECT_FLOAT_EQ(frame.camera.verticalFovDegrees, 40.0f);
    ASSERT_EQ(frame.spheres.size(), 1u) << "inactive objects and disabled renderers draw nothing";
    EXPECT_EQ(frame.spheres[0].base.color, Color(1.0f, 1.0f, 0.0f, 1.0f));
    ASSERT_TRUE(frame.spheres[0].overlay.has_value());
    EXPECT_EQ(frame.spheres[0].overlay->pictureId, "GameOnly/Scenes/GameScene/Materials/PLANET_3");
    EXPECT_FLOAT_EQ(frame.spheres[0].model[0][0], 8.0f);
    ASSERT_EQ(frame.lights.size(), 1u);
    EXPECT_FLOAT_EQ(frame.lights[0].range, 12.0f);
}

TEST_F(SceneGathererTest, TrailsKeepTheirPointsForTheirDurationOnly) {
    GameObject& comet = GameObject::create("Comet");
    auto& trail = comet.addComponent<TrailRenderer>();
    trail.time = 0.5f;  // 30 frames at 1/60 s
    trail.startWidth = 4.0f;
    trail.endWidth = 0.0f;
    for (int i = 0; i < 60; ++i) {  // a zigzag bends every step, so every step is a point
        comet.transform().setPosition({static_cast<float>(i), static_cast<float>(i % 2), 0.0f});
        World::runFrame();
    }
    EXPECT_NEAR(static_cast<double>(trail.points().size()), 30.0, 1.0);
    EXPECT_GE(trail.points().front().position.x, 28.0f) << "older points are gone";

    const RenderFrame frame = gatherScene();
    ASSERT_EQ(frame.trails.size(), 1u);
    const TrailDraw& drawn = frame.trails[0];
    EXPECT_EQ(drawn.points.back(), comet.transform().position()) << "the ribbon reaches the body";
    EXPECT_FLOAT_EQ(drawn.widths.back(), 4.0f);
    EXPECT_LT(drawn.widths.front(), 0.3f);
    EXPECT_LT(drawn.opacities.front(), 0.1f);

    trail.time = 0.0f;  // switched off: erased, and nothing new is recorded
    World::runFrame();
    EXPECT_TRUE(trail.points().empty());
    EXPECT_TRUE(gatherScene().trails.empty());
    trail.time = 5.0f;
    trail.clear();
    World::runFrame();
    EXPECT_EQ(trail.points().size(), 1u) << "switched on again, the trail starts empty";
}

TEST_F(SceneGathererTest, EndlessTrailsAreThinnedNotCut) {
    GameObject& body = GameObject::create("Body");
    auto& trail = body.addComponent<TrailRenderer>();
    trail.time = 5000.0f;
    // A circle of 100 steps a turn: every step bends, so every step is a point.
    auto onCircle = [](int i) { return Vector3(std::cos(i * 0.0628f) * 100.0f, std::sin(i * 0.0628f) * 100.0f, 0.0f); };
    const int frames = static_cast<int>(TrailRenderer::MAX_POINTS) + 200;
    for (int i = 0; i < frames; ++i) {
        body.transform().setPosition(onCircle(i));
        World::runFrame();
    }
    EXPECT_LE(trail.pointCount(), TrailRenderer::MAX_POINTS);
    EXPECT_GT(trail.pointCount(), TrailRenderer::MAX_POINTS / 2);
    EXPECT_LT(glm::distance(trail.point(0).position, onCircle(0)), 1e-3f) << "the streak still starts where the body started";
    EXPECT_LT(glm::distance(trail.point(trail.pointCount() - 1).position, onCircle(frames - 1)), 1e-3f);
}

TEST_F(SceneGathererTest, StraightFlightsKeepFewPointsAndTheRibbonReachesTheBody) {
    GameObject& body = GameObject::create("Body");
    auto& trail = body.addComponent<TrailRenderer>();
    trail.time = 2.4f;  // a straight run holds its point for a 24th of this: 0.1 s, 6 frames
    for (int i = 0; i < 60; ++i) {
        body.transform().setPosition({static_cast<float>(i), 0.0f, 0.0f});
        World::runFrame();
    }
    EXPECT_LT(trail.pointCount(), 15u);
    EXPECT_GT(trail.pointCount(), 5u) << "the fade along the run still has points to pass through";
    const RenderFrame frame = gatherScene();
    ASSERT_EQ(frame.trails.size(), 1u);
    EXPECT_EQ(frame.trails[0].points.front(), Vector3(0.0f));
    EXPECT_EQ(frame.trails[0].points.back(), Vector3(59.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace orbavel::desktop
