/*
 * Builds small scenes of renderers, lights, trails and lines, and checks the RenderFrame that
 * SceneGatherer makes from them. World::runFrame brings the scene up to date where a test needs
 * it, then gather turns live components into spheres, lights, flashes and ribbons. A gatherer also
 * remembers light ranges from one gather to the next, so the flash test keeps a single gatherer
 * and depends on the order of its calls.
 */
#include "desktop/SceneGatherer.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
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
    GameObject& visual = GameObject::create("Visual", &planet);
    auto& look = visual.addComponent<MeshRenderer>();
    // The first material has a colour and no picture, so it supplies baseColor and leaves
    // basePicture at -1. The second names a picture, which becomes the overlay; the frame lists it
    // as "PLANET_3", without the folders.
    look.materials = {Material{"tint", {1.0f, 1.0f, 0.0f, 1.0f}, "", 0.0f},
                      Material{"PLANET_3", {1.0f, 1.0f, 1.0f, 1.0f}, "GameOnly/Scenes/GameScene/Materials/PLANET_3", 0.0f}};
    // The visual's world scale is 8 on each axis, taken from its parent, so the resting range is
    // (8 + 8 + 8) / 2 = 12. Another value here could show up as a flash.
    visual.addComponent<Light>().range = 12.0f;  // at rest: half the scale sum

    GameObject::create("Hidden").addComponent<MeshRenderer>();
    // The path is looked up while the object is still active, because find passes over inactive
    // ones.
    GameObject::find("/Hidden")->setActive(false);
    GameObject::create("Switched off").addComponent<MeshRenderer>().setEnabled(false);
    World::runFrame();

    SceneGatherer gatherer;
    const RenderFrame& frame = gatherer.gather();
    EXPECT_EQ(frame.skyboxId, "skybox_default");
    EXPECT_EQ(frame.camera.position, Vector3(0.0f, 0.0f, -50.0f));
    EXPECT_FLOAT_EQ(frame.camera.verticalFovDegrees, 40.0f);
    ASSERT_EQ(frame.spheres.size(), 1u) << "inactive objects and disabled renderers draw nothing";
    const SphereDraw& sphere = frame.spheres[0];
    EXPECT_EQ(sphere.baseColor, Color(1.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(sphere.basePicture, -1);
    // Must stop the test on failure: a negative index cast to size_t would read far outside the
    // pictures.
    ASSERT_GE(sphere.overlayPicture, 0);
    EXPECT_EQ(frame.pictures[static_cast<std::size_t>(sphere.overlayPicture)], "PLANET_3");
    EXPECT_EQ(sphere.scale, Vector3(8.0f)) << "the parent's scale carries down to the visual";
    EXPECT_EQ(sphere.kind, SphereKind::Lit);
    EXPECT_TRUE(frame.lights.empty()) << "only shining bodies light others";
    EXPECT_TRUE(frame.flashes.empty()) << "a light at rest is no flash";
}

TEST_F(SceneGathererTest, ShiningBodiesAreLightsAndBlackHolesAreMarked) {
    GameObject& sun = GameObject::create("Sun");
    sun.transform().setPosition({5.0f, 0.0f, 0.0f});
    sun.transform().setLocalScale(Vector3(30.0f));
    sun.addComponent<MeshRenderer>().materials = {Material{"SUN", {1.0f, 0.5f, 0.0f, 1.0f}, "x/SUN", 1.0f}};
    GameObject& hole = GameObject::create("Hole");
    hole.addComponent<MeshRenderer>().materials = {Material{"tint", Color(0.0f), "", 0.0f},
                                                   Material{"BLACK_HOLE", Color(1.0f), "x/BLACK_HOLE", 0.0f}};
    World::runFrame();
    SceneGatherer gatherer;
    const RenderFrame& frame = gatherer.gather();
    ASSERT_EQ(frame.spheres.size(), 2u);
    ASSERT_EQ(frame.lights.size(), 1u);
    EXPECT_EQ(frame.lights[0].position, Vector3(5.0f, 0.0f, 0.0f));
    // Half the world scale of 30.
    EXPECT_FLOAT_EQ(frame.lights[0].radius, 15.0f);
    EXPECT_EQ(frame.lights[0].color, glm::vec3(1.0f, 0.5f, 0.0f)) << "the sun's mass colour";
    // The order of the two spheres is left open, so either one may carry the mark.
    const bool holeMarked = frame.spheres[0].kind == SphereKind::BlackHole || frame.spheres[1].kind == SphereKind::BlackHole;
    EXPECT_TRUE(holeMarked);
}

TEST_F(SceneGathererTest, ALightAboveItsRestingRangeIsAFlashWhileItFades) {
    GameObject& neighbour = GameObject::create("Neighbour");
    // Created first, so this light stands ahead of the wide one in the list until it is destroyed
    // below. Its scale is 1 on each axis, which makes 1.5 its resting range and keeps it from
    // flashing.
    neighbour.addComponent<Light>().range = 1.5f;
    GameObject& body = GameObject::create("Merged");
    // The resting range is 3 × 1000 / 2 = 1500. The rows then follow (range - 1500) / 3000: 4500
    // gives 1, 3000 gives 0.5 and 1500 gives 0.
    body.transform().setLocalScale(Vector3(1000.0f));
    auto& light = body.addComponent<Light>();
    // One gatherer serves the whole test, since telling a fading light from a steady one takes the
    // range seen at an earlier gather. The rows run downwards for the same reason.
    SceneGatherer gatherer;
    struct Row { float range; float strength; };
    const Row rows[] = {{4500.0f, 1.0f}, {3000.0f, 0.5f}, {1500.0f, 0.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "range " << row.range);
        light.range = row.range;
        const RenderFrame& frame = gatherer.gather();
        if (row.strength == 0.0f) {
            EXPECT_TRUE(frame.flashes.empty());
            continue;
        }
        ASSERT_EQ(frame.flashes.size(), 1u);
        EXPECT_NEAR(frame.flashes[0].strength, row.strength, 1e-4f);
        EXPECT_FLOAT_EQ(frame.flashes[0].radius, row.range);
    }
    light.range = 9000.0f;
    // This gather sees the range jump to 9000 and its result is dropped. The next one sees the
    // same range again, which is the steady case being tested.
    gatherer.gather();
    EXPECT_TRUE(gatherer.gather().flashes.empty()) << "a wide light that stays wide is no flash";
    GameObject::destroy(&neighbour);  // the lights' list closes the gap: the wide light moves up
    // The frame completes the destruction. What the gatherer remembers must follow the light and
    // not its place in the list, or 9000 would be compared with the neighbour's 1.5.
    World::runFrame();
    EXPECT_TRUE(gatherer.gather().flashes.empty()) << "a wide light that moves in the list is still no flash";
}

TEST_F(SceneGathererTest, TrailsAndLinesAreRibbonsOfLiveComponents) {
    GameObject& comet = GameObject::create("Comet");
    auto& trail = comet.addComponent<TrailRenderer>();
    trail.time = 1.0f;
    auto& path = GameObject::create("Path").addComponent<LineRenderer>();
    path.setPositions({Vector3(0.0f), Vector3(1.0f)});
    GameObject::create("Lone point").addComponent<LineRenderer>().setPositions({Vector3(0.0f)});
    // The comet stands at x = 0, 1 and 2 in turn, one frame each, which gives the trail a path to
    // record and leaves the head at x = 2.
    for (int i = 0; i < 3; ++i) {
        comet.transform().setPosition({static_cast<float>(i), 0.0f, 0.0f});
        World::runFrame();
    }
    SceneGatherer gatherer;
    const RenderFrame& frame = gatherer.gather();
    ASSERT_EQ(frame.ribbons.size(), 2u) << "a line of one point draws nothing";
    // The ribbons may come in either order; a trail pointer that is not null tells the trail's
    // ribbon from the line's.
    const RibbonDraw& streak = frame.ribbons[0].trail != nullptr ? frame.ribbons[0] : frame.ribbons[1];
    EXPECT_EQ(streak.trail, &trail);
    EXPECT_TRUE(streak.hasHead);
    EXPECT_EQ(streak.head, Vector3(2.0f, 0.0f, 0.0f)) << "the ribbon reaches the body";
    EXPECT_NE(frame.ribbons[0].id, frame.ribbons[1].id);

    trail.time = 0.0f;  // switched off: erased
    World::runFrame();
    // The ribbon left is that of the two-point line.
    EXPECT_EQ(gatherer.gather().ribbons.size(), 1u);
}

}  // namespace
}  // namespace orbavel::desktop
