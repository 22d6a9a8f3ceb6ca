/*
 * Checks how a body's look, light, trail and spin follow from its mass, its look id and the user
 * settings. Tests create a body through addBody or PlanetsModel::initPlanet and read the result
 * back through the fixture's accessors: mesh and light sit on the body's first child, the trail on
 * the body itself. Settings are written before the call that reads them. Many checks run with no
 * frame in between, so creation and look changes must take effect at once; the flash, trail and
 * spin tests advance frames to watch a change over time.
 */
#include "SimulationTest.h"
#include "engine/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "simulation/PlanetsMaterials.h"
#include "simulation/PlanetsMaterialsMB.h"
#include "simulation/PlanetsModelMB.h"

namespace orbavel {
namespace {

class PlanetLook : public testing::SimulationTest {
protected:
    // Relies on the visual being child 0, so another child placed before it would break the
    // accessors that go through it. meshOf and trailOf dereference what they find and need the
    // component to exist; lightOf returns the pointer, which lets a test assert it first.
    static GameObject* visualOf(const Planet& planet) { return planet.gameObject().child(0); }
    static MeshRenderer& meshOf(const Planet& planet) { return *visualOf(planet)->getComponent<MeshRenderer>(); }
    static Light* lightOf(const Planet& planet) { return visualOf(planet)->getComponent<Light>(); }
    static TrailRenderer& trailOf(const Planet& planet) { return *planet.getComponent<TrailRenderer>(); }
};

TEST_F(PlanetLook, PlainLookTakesTheMassColourAndItsMaterial) {
    Planet* planet = addBody(10.0f, {0, 0, 0}, {}, false, "PLANET_3");
    const MeshRenderer& mesh = meshOf(*planet);
    ASSERT_EQ(mesh.materials.size(), 2u);
    EXPECT_EQ(mesh.materials[1].name, "PLANET_3");
    EXPECT_EQ(mesh.materials[0].color, Color(1, 1, 0, 1));  // hue 60: yellow
    ASSERT_NE(lightOf(*planet), nullptr);
    EXPECT_EQ(lightOf(*planet)->color, Color(1, 1, 0, 1));
    // Half the sum of the three axes: at mass 10 the scale is about 230 per axis, which gives a
    // range of about 345.
    const SerializableVector3 s = planet->Data.Scale;
    EXPECT_FLOAT_EQ(lightOf(*planet)->range, 0.5f * (s.x + s.y + s.z));
    EXPECT_EQ(trailOf(*planet).color, Color(1, 1, 0, 1));
    EXPECT_EQ(planet->transform().localScale(), s.toVector3());
}

// The light component is still there with range 0, so code that looks it up finds one. The trail
// doesn't share the mesh's white: it keeps the colour of mass 1000.
TEST_F(PlanetLook, EarthIsNotTintedAndGivesNoLight) {
    Planet* earth = addBody(1000.0f, {0, 0, 0}, {}, false, "texture_premium_earth");
    EXPECT_EQ(meshOf(*earth).materials[0].color, Color(1.0f));
    ASSERT_NE(lightOf(*earth), nullptr);
    EXPECT_EQ(lightOf(*earth)->range, 0.0f);
    EXPECT_EQ(trailOf(*earth).color, PlanetsModel::getDefaultColorForMass(1000.0f));
}

TEST_F(PlanetLook, VisualComesFromTheLook) {
    struct Row {
        const char* look;
        const char* visual;
        const char* firstMaterialTexture;
    };
    const Row rows[] = {{"ASTEROID", "AsteroidUi", "GameOnly/Scenes/GameScene/Images/ASTEROID"},
                        {"SUN", "SunUi", "GameOnly/Scenes/GameScene/Images/SUN"},
                        {"texture_premium_4", "TexturedPlanetUi", "GameOnly/Scenes/GameScene/Images/texture_premium_4"},
                        {"texture_premium_77", "TexturedPlanetUi", ""},  // no such picture: no texture
                        {"BLACK_HOLE", "PlanetUi", "GameOnly/Scenes/GameScene/Images/rock"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.look);
        Planet* planet = addBody(1000.0f, {0, 0, 0}, {}, false, row.look);
        EXPECT_EQ(visualOf(*planet)->name(), row.visual);
        EXPECT_EQ(meshOf(*planet).materials[0].mainTexture, row.firstMaterialTexture);
    }
    Planet* unknown = addBody(1000.0f, {0, 0, 0}, {}, false, "PLANET_99");
    EXPECT_EQ(meshOf(*unknown).materials[1].name, "PLANET_1");  // a missing material falls back
}

// No frame runs between the change and the checks, so the old visual must be detached at once: a
// deferred removal would leave two children. The spin is drawn anew as well, from x at 0 and y
// between -36 and -16 to three axes between -63 and -28.
TEST_F(PlanetLook, ChangingTheLookReplacesTheVisualAndTheSpin) {
    Planet* planet = addBody(1000.0f, {0, 0, 0}, {}, false, "PLANET_2");
    EXPECT_EQ(planet->rotationVector.x, 0.0f);
    EXPECT_TRUE(planet->rotationVector.y <= -16.0f && planet->rotationVector.y >= -36.0f);
    planet->updatePlanetUi("ASTEROID");
    EXPECT_EQ(planet->gameObject().childCount(), 1u);
    EXPECT_EQ(visualOf(*planet)->name(), "AsteroidUi");
    EXPECT_EQ(planet->Data.MaterialId, "ASTEROID");
    for (const float axis : {planet->rotationVector.x, planet->rotationVector.y, planet->rotationVector.z})
        EXPECT_TRUE(axis <= -28.0f && axis >= -63.0f) << axis;
}

TEST_F(PlanetLook, TrailSettings) {
    struct Row {
        const char* show;
        const char* comet;
        float trailTime;
        float duration;
        bool cometWidth;
    };
    // Trail times 15 and 16 both turn into 5000, while 3 is kept. The wide start needs the comet
    // setting and a short resulting duration: the last row asks for 15, but hidden trails bring it
    // to 0, so it gets the comet width that the first row doesn't.
    const Row rows[] = {{"true", "true", 15, 5000, false}, {"true", "true", 16, 5000, false},
                        {"true", "true", 3, 3, true},      {"true", "False", 3, 3, false},
                        {"False", "true", 15, 0, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.show << " " << row.comet << " " << row.trailTime);
        setSetting(GameConfigConstants::USER_DATA_SHOW_PLANETS_TRAILS_ID, row.show);
        setSetting(GameConfigConstants::USER_DATA_COMET_LIKE_SHORT_TRAILS_ID, row.comet);
        Planet* planet = PlanetsModel::initPlanet(
            PlanetsModel::makePlanetData(100.0f, {}, {}, {100, 200, 300}, row.trailTime, false, "PLANET_1"), false);
        const TrailRenderer& trail = trailOf(*planet);
        EXPECT_EQ(trail.time, row.duration);
        EXPECT_EQ(trail.startWidth, row.cometWidth ? 150.0f : 25.0f);
        EXPECT_EQ(trail.endWidth, 25.0f);
    }
}

TEST_F(PlanetLook, SwitchingTrailsOffErasesThemAndOnStartsEmpty) {
    Planet* planet = addBody(100.0f, {0, 0, 0}, {1, 0, 0});
    planet->Data.TrailTime = 15.0f;
    PlanetsModel::showHidePlanetsTrails();
    PlanetsModel::AnimationSpeedDelay = 0.0f;
    runFrames(5);
    EXPECT_FALSE(trailOf(*planet).points().empty());
    setSetting(GameConfigConstants::USER_DATA_SHOW_PLANETS_TRAILS_ID, "False");
    PlanetsModel::showHidePlanetsTrails();
    // Checked before another frame runs: hiding has to clear the points itself, or the trail would
    // come back with a line through the old positions.
    EXPECT_TRUE(trailOf(*planet).points().empty());
    setSetting(GameConfigConstants::USER_DATA_SHOW_PLANETS_TRAILS_ID, "True");
    PlanetsModel::showHidePlanetsTrails();
    EXPECT_TRUE(trailOf(*planet).points().empty());
    EXPECT_EQ(trailOf(*planet).time, 5000.0f);
}

// With 1000 per axis the normal range is 1500 and the flash starts at 4500. initPlanet already
// applies the first shrink, leaving 3900; the four frames then give 3420, 3036, 2728.8 and
// 2483.04, as each removes a fifth of the gap to 1500.
TEST_F(PlanetLook, MergeFlashStartsAtThreeTimesTheRangeAndShrinksByAFifth) {
    const PlanetData merged = PlanetsModel::makePlanetData(1000.0f, {}, {}, {1000, 1000, 1000}, 0, false, "PLANET_1");
    Planet* planet = PlanetsModel::initPlanet(merged, true);
    Light* light = lightOf(*planet);
    ASSERT_NE(light, nullptr);
    EXPECT_FLOAT_EQ(light->range, 4500.0f + (1500.0f - 4500.0f) * 0.2f);  // first frame: set, then shrunk
    float expected = light->range;
    for (int frame = 0; frame < 4; ++frame) {
        runFrames(1);
        expected += (1500.0f - expected) * 0.2f;
        EXPECT_FLOAT_EQ(light->range, expected);
    }
    setSetting(GameConfigConstants::USER_DATA_SHOW_COLLISION_FLASHES_ID, "False");
    Planet* quiet = PlanetsModel::initPlanet(merged, true);
    EXPECT_FLOAT_EQ(lightOf(*quiet)->range, 1500.0f);
}

TEST_F(PlanetLook, AMergedBodyGlowsWithItsFlashAndOnlyWithIt) {
    const PlanetData merged = PlanetsModel::makePlanetData(1000.0f, {}, {}, {1000, 1000, 1000}, 0, false, "PLANET_1");
    const auto emission = [](const Planet& planet) {
        return lightOf(planet)->getComponent<MeshRenderer>()->materials.front().emission;
    };
    Planet* flashing = PlanetsModel::initPlanet(merged, true);
    EXPECT_GT(emission(*flashing), 0.9f);  // at its brightest as it appears
    runFrames(5);
    const float fading = emission(*flashing);
    EXPECT_LT(fading, 0.9f);
    EXPECT_GT(fading, 0.0f);
    // The check after this is for exactly 0, so the glow has to end and not just come close to
    // zero.
    runFrames(120);
    EXPECT_EQ(emission(*flashing), 0.0f);  // back to its own look

    setSetting(GameConfigConstants::USER_DATA_SHOW_COLLISION_FLASHES_ID, "False");
    Planet* quiet = PlanetsModel::initPlanet(merged, true);
    EXPECT_EQ(emission(*quiet), 0.0f);
}

TEST_F(PlanetLook, BodiesSpinInRealTimeWhilePaused) {
    GameObject::create("CameraRig").addComponent<PlanetsModelMB>();  // whose driver spins them
    Planet* planet = addBody(100.0f, {0, 0, 0});
    PlanetsModel::IsPaused = true;
    const Quaternion before = planet->transform().localRotation();
    runFrames(3);
    EXPECT_NE(planet->transform().localRotation(), before);
}

TEST_F(PlanetLook, CatalogueListsNineteenSkins) {
    PlanetsMaterials::createPlanetUi("PLANET_1");
    const auto& skins = PlanetsMaterials::allSkins;
    // Positions matter as well as the count: textured looks come first, with earth at index 9, the
    // plain ones start at 10 and ASTEROID closes the list at 18.
    ASSERT_EQ(skins.size(), 19u);
    EXPECT_EQ(skins.front(), "texture_premium_1");
    EXPECT_EQ(skins[9], "texture_premium_earth");
    EXPECT_EQ(skins[10], "PLANET_1");
    EXPECT_EQ(skins.back(), "ASTEROID");
    EXPECT_FALSE(PlanetsMaterials::isPlanetColorSupported(std::nullopt));
    EXPECT_FALSE(PlanetsMaterials::isPlanetColorSupported("texture_premium_3"));
    EXPECT_TRUE(PlanetsMaterials::isPlanetColorSupported("BLACK_HOLE"));
    EXPECT_EQ(PlanetsMaterials::getSkyboxMaterial("market_item_skybox2")->name, "market_item_skybox2");
    EXPECT_EQ(PlanetsMaterials::getSkyboxMaterial("no_such_sky")->name, "skybox_default");
    EXPECT_FALSE(PlanetsMaterials::loadGameSpecificTexture("PLANET_1"));
    EXPECT_TRUE(PlanetsMaterials::getSkinSpriteForId("texture_premium_9"));
}

TEST_F(PlanetLook, TheSceneCatalogueDecidesTheVisuals) {
    GameObject& holder = GameObject::create("PlanetsMaterials");
    // Inactive while the component is added, so it doesn't wake with the default templates. The
    // sun template has to be set before setActive(true), or the rebuild would miss it.
    holder.setActive(false);
    auto& catalogue = holder.addComponent<PlanetsMaterialsMB>();
    catalogue.templates.sun = [] { return &GameObject::create("BrightSun"); };
    holder.setActive(true);  // wakes: the catalogue is rebuilt from these templates
    Planet* sun = addBody(2500000.0f, {0, 0, 0}, {}, false, "SUN");
    EXPECT_EQ(visualOf(*sun)->name(), "BrightSun");
    // A rebuild has to replace the list: appending to an earlier one would give more than 19.
    EXPECT_EQ(PlanetsMaterials::allSkins.size(), 19u);
}

}  // namespace
}  // namespace orbavel
