/*
 * Checks the defaults PlanetsModel derives from a mass, the speeds it gives to bodies put into
 * orbit, the removal of bodies and the statistics it counts. A test picks engine and settings,
 * adds bodies, makes one call and reads Data or the shared planets list directly. No frame is run
 * here, so the effects must be complete when the call returns. The engine choice is shared state
 * that removeAllPlanets resets from the settings, so it has to be made again after that call.
 */
#include <cmath>

#include "SimulationTest.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "profile/ProfileConfig.h"
#include "simulation/PlanetsMaterials.h"

namespace orbavel {
namespace {

class PlanetsModelCreation : public testing::SimulationTest {};

// Hue in degrees from the largest channel and the spread. Equal channels have no hue and give 0,
// which also avoids a division by zero. (0, 1, 0.5) gives (2 + 0.5) * 60 = 150; (1, 0, 1) gives
// -60, which wraps to 300.
float hueOf(glm::vec4 c) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    if (mx == mn) return 0.0f;
    float h = mx == c.r ? (c.g - c.b) / (mx - mn) : mx == c.g ? 2.0f + (c.b - c.r) / (mx - mn) : 4.0f + (c.r - c.g) / (mx - mn);
    h *= 60.0f;
    return h < 0.0f ? h + 360.0f : h;
}

TEST_F(PlanetsModelCreation, MassLadderIndexOutsideOneToSixGivesTheLightestMass) {
    // Out of range doesn't clamp to the nearest end: 7 gives 10, not the 2500000 of index 6.
    const std::pair<int, float> rows[] = {{0, 10}, {1, 10}, {2, 100}, {6, 2500000}, {7, 10}, {-1, 10}};
    for (auto [index, mass] : rows) EXPECT_EQ(PlanetsModel::getDefaultMassForPlanetIndex(index), mass) << index;
}

TEST_F(PlanetsModelCreation, DefaultScaleGrowsWithTheLogarithmOfTheMass) {
    // The scale is 100 * ln(|mass|), so 10 and -10 both give 230.26. It has a floor of 1.2, which
    // covers mass 0 and 1.01, where the logarithm would give about 0.995.
    const std::pair<float, float> rows[] = {{10, 230.26f},     {100, 460.52f},     {1000, 690.78f},  {10000, 921.03f},
                                            {100000, 1151.29f}, {2500000, 1473.18f}, {187500000, 1904.93f},
                                            {0, 1.2f},          {1.01f, 1.2f},       {-10, 230.26f}};
    for (auto [mass, scale] : rows) EXPECT_NEAR(PlanetsModel::getDefaultScaleForMass(mass), scale, 0.01f) << mass;
    EXPECT_EQ(PlanetsModel::getDefaultRadiusForMass(100.0f) * 2.0f, PlanetsModel::getDefaultScaleForMass(100.0f));
}

TEST_F(PlanetsModelCreation, DefaultLookFollowsTheMassBoundaries) {
    // Lower bounds are inclusive. 187499984 is the largest float below 187500000, as floats are 16
    // apart there, so the two rows pin the black hole limit exactly.
    const std::pair<float, const char*> rows[] = {{99.9f, "ASTEROID"},      {-5.0f, "ASTEROID"},
                                                  {2500000.0f, "SUN"},      {187499984.0f, "SUN"},
                                                  {187500000.0f, "BLACK_HOLE"}};
    for (auto [mass, look] : rows) EXPECT_EQ(PlanetsModel::getDefaultMaterialIdForMass(mass), look) << mass;
    // The look is drawn at random for this mass, so repeated draws check its range and not one
    // value.
    for (int draw = 0; draw < 200; ++draw) {
        const std::string look = PlanetsModel::getDefaultMaterialIdForMass(100.0f);
        ASSERT_TRUE(look.starts_with("PLANET_")) << look;
        const int k = std::stoi(look.substr(7));
        ASSERT_TRUE(k >= 1 && k <= 8) << look;
    }
}

TEST_F(PlanetsModelCreation, ColourHueFollowsTheLadder) {
    // Hue runs linearly in the mass between ladder steps: 550 lies halfway from 100 to 1000, so
    // 120 + 30 = 150. The sign is ignored: 50 is 40/90 of the way from 10 to 100, so 60 + 26.667 =
    // 86.667.
    const std::pair<float, float> rows[] = {{10, 60},       {100, 120},     {1000, 180},   {10000, 240},
                                            {100000, 300},  {550, 150},     {-50, 86.667f}, {5000000, 0}};
    for (auto [mass, hue] : rows) {
        const glm::vec4 c = PlanetsModel::getDefaultColorForMass(mass);
        EXPECT_NEAR(hueOf(c), hue, 0.01f) << mass;
        EXPECT_EQ(std::max({c.r, c.g, c.b}), 1.0f) << mass;
        EXPECT_EQ(c.a, 1.0f);
    }
    // White and black both have hue 0 in hueOf, so these two are compared as whole colours.
    EXPECT_EQ(PlanetsModel::getDefaultColorForMass(9.9f), glm::vec4(1.0f));
    EXPECT_EQ(PlanetsModel::getDefaultColorForMass(187500000.0f), glm::vec4(0, 0, 0, 1));
}

TEST_F(PlanetsModelCreation, AZeroScaleAndAMissingLookTakeTheMassDefaults) {
    // 1e-6 on one axis still counts as a zero scale. The second call keeps SUN although mass 10
    // would give ASTEROID by default.
    const PlanetData d = PlanetsModel::makePlanetData(10.0f, {1, 2, 3}, {4, 5, 6}, {0, 0, 1e-6f}, 3.0f, true, std::nullopt);
    const float s = PlanetsModel::getDefaultScaleForMass(10.0f);
    EXPECT_EQ(d.Scale, SerializableVector3(s, s, s));
    EXPECT_EQ(d.MaterialId, "ASTEROID");
    EXPECT_EQ(d.Force, SerializableVector3());
    const PlanetData kept = PlanetsModel::makePlanetData(10.0f, {}, {}, {2, 3, 4}, 3.0f, false, "SUN");
    EXPECT_EQ(kept.Scale, SerializableVector3(2, 3, 4));
    EXPECT_EQ(kept.MaterialId, "SUN");
}

TEST_F(PlanetsModelCreation, RealisticOrbitGivesTheCircularSpeedAndTheRecoil) {
    useEngine(true);
    Transform& cam = camera();
    Planet* sun = addBody(100000.0f, {0, 0, 0});
    Planet* planet = PlanetsModel::addPlanet(10.0f, {1000, 0, 0}, {0, 0, 50}, {}, 0.0f, false, std::nullopt);
    // The relative speed is sqrt(150 * 100000 / 1000) = 122.4745, shared by mass: the planet takes
    // 100000/100010 of it and the sun 10/100010 the other way, about 0.0122, so total momentum
    // stays zero. The launch speed of 50 along z is replaced.
    PlanetsModel::orbitPlanet(planet, sun, cam);
    // u = unit(d × (d − p)) with d = (1000, 0, 0) and p = (0, 0, −5000) is (0, −1, 0).
    EXPECT_NEAR(planet->Data.Speed.y, -122.4745f * 100000.0f / 100010.0f, 1e-3f);
    EXPECT_NEAR(planet->Data.Speed.y, -122.46f, 0.01f);
    EXPECT_EQ(planet->Data.Speed.x, 0.0f);
    EXPECT_EQ(planet->Data.Speed.z, 0.0f);
    EXPECT_NEAR(sun->Data.Speed.y, 0.0122f, 1e-4f);
}

// At distance zero there is neither an orbit direction nor a finite circular speed, so both bodies
// must stay untouched.
TEST_F(PlanetsModelCreation, RealisticOrbitOnTopOfTheOrbitedBodyKeepsTheLaunchVelocity) {
    useEngine(true);
    Transform& cam = camera();
    Planet* sun = addBody(100000.0f, {7, 7, 7});
    Planet* planet = PlanetsModel::addPlanet(10.0f, {7, 7, 7}, {3, 0, 0}, {}, 0.0f, false, std::nullopt);
    PlanetsModel::orbitPlanet(planet, sun, cam);
    EXPECT_EQ(planet->Data.Speed, SerializableVector3(3, 0, 0));
    EXPECT_EQ(sun->Data.Speed, SerializableVector3());
}

TEST_F(PlanetsModelCreation, LegacyOrbitRelativeSpeedDoesNotDependOnDistance) {
    Transform& cam = camera();
    for (const float distance : {10.0f, 5000.0f}) {
        SCOPED_TRACE(distance);
        // Needed in each pass, because removeAllPlanets at the end of the last one switched back
        // to the engine from the settings.
        useEngine(false);
        Planet* a = addBody(100.0f, {0, 0, 0}, {0, 0, 9});
        Planet* b = PlanetsModel::addPlanet(100.0f, {distance, 0, 0}, {}, {}, 0.0f, false, std::nullopt);
        PlanetsModel::orbitPlanet(b, a, cam);
        const glm::vec3 relative = b->Data.Speed.toVector3() - a->Data.Speed.toVector3();
        EXPECT_NEAR(glm::length(relative), std::sqrt(0.051f * 200.0f), 1e-4f);
        EXPECT_NEAR(glm::length(relative), 3.194f, 1e-3f);
        EXPECT_EQ(a->Data.Speed.z, 0.0f);  // the depth axis speed is lost
        // Clockwise on screen: to the right of the orbited body, the new body heads down.
        EXPECT_LT(b->Data.Speed.y, 0.0f);
        PlanetsModel::removeAllPlanets();
    }
}

TEST_F(PlanetsModelCreation, AddNewPlanetOrbitsByTheOrbitMode) {
    Transform& cam = camera();
    useEngine(true);
    setSetting(GameConfigConstants::USER_DATA_PLANETS_ORBIT_MODE_ID, "USER_DATA_PLANETS_ORBIT_LARGEST_MASS");
    Planet* lone = PlanetsModel::addNewPlanet(10.0f, {0, 0, 0}, {5, 0, 0}, std::nullopt, cam);
    EXPECT_EQ(lone->Data.Speed, SerializableVector3(5, 0, 0));  // nothing to orbit yet
    EXPECT_TRUE(lone->Data.IsManuallyAdded);
    EXPECT_FLOAT_EQ(lone->Data.TrailTime, 15.0f);
    Planet* heavy = addBody(100000.0f, {3000, 0, 0});
    addBody(50.0f, {5000, 0, 0});
    setSetting(GameConfigConstants::USER_DATA_PLANETS_ORBIT_MODE_ID, "USER_DATA_PLANETS_ORBIT_CLOSEST");
    Planet* near = PlanetsModel::addNewPlanet(10.0f, {5100, 0, 0}, {}, std::nullopt, cam);
    // The closest body has mass 50 at distance 100, so the relative speed is sqrt(75) = 8.66 and
    // the new body's share is 50/60 of it, about 7.22. The heavy body is 2100 away and must get no
    // recoil.
    EXPECT_NEAR(glm::length(near->Data.Speed.toVector3()), std::sqrt(150.0f * 50.0f / 100.0f) * 50.0f / 60.0f, 1e-3f);
    EXPECT_EQ(heavy->Data.Speed, SerializableVector3());
    // Mode names are matched with case, so this one selects no orbit and the launch speed is kept.
    setSetting(GameConfigConstants::USER_DATA_PLANETS_ORBIT_MODE_ID, "user_data_planets_orbit_closest");
    Planet* free = PlanetsModel::addNewPlanet(10.0f, {5200, 0, 0}, {1, 1, 1}, std::nullopt, cam);
    EXPECT_EQ(free->Data.Speed, SerializableVector3(1, 1, 1));
}

TEST_F(PlanetsModelCreation, ClosestBodyPrefersTheEarlierOnEqualDistances) {
    EXPECT_EQ(PlanetsModel::getClosestPlanetToLocation({0, 0, 0}), nullptr);
    Planet* left = addBody(10.0f, {-5, 0, 0});
    addBody(10.0f, {5, 0, 0});
    addBody(10.0f, {0, 9, 0});
    EXPECT_EQ(PlanetsModel::getClosestPlanetToLocation({0, 0, 0}), left);
}

// The common drift is total momentum over total mass: (1 * 4 + 3 * 0) / 4 = 1 along x, taken from
// both speeds.
TEST_F(PlanetsModelCreation, StopPlanetShiftsCancelsTheCommonDrift) {
    Planet* a = addBody(1.0f, {0, 0, 0}, {4, 0, 0});
    Planet* b = addBody(3.0f, {100, 0, 0});
    PlanetsModel::stopPlanetShifts();
    EXPECT_EQ(a->Data.Speed, SerializableVector3(3, 0, 0));
    EXPECT_EQ(b->Data.Speed, SerializableVector3(-1, 0, 0));
}

TEST_F(PlanetsModelCreation, RemoveAllEmptiesTheSystemAndTakesTheEngineFromTheSettings) {
    useEngine(false);
    std::string shown;
    PlanetsModel::usedPlanetsText = [&](std::string_view text) { shown = text; };
    Planet* a = addBody(10.0f, {0, 0, 0}, {}, true);
    Planet* b = addBody(10.0f, {1, 0, 0}, {}, true);
    // Leaves a pending merge behind, which removal must drop too, or it would refer to bodies that
    // are gone.
    PlanetsModel::registerCollision(*a, *b);
    PlanetsModel::removeAllPlanets();
    EXPECT_TRUE(PlanetsModel::planets.empty());
    EXPECT_TRUE(PlanetsModel::resultToColliding.empty());
    EXPECT_EQ(shown, "0");
    EXPECT_TRUE(PlanetsModel::IsRealisticEngineUsed);  // the default setting
    EXPECT_EQ(PlanetsModel::gravityForce, 150.0f);
}

TEST_F(PlanetsModelCreation, RemoveOutsideViewportKeepsWhatTheCameraSees) {
    GameObject& eye = GameObject::create("MainCamera");
    Camera& camera = eye.addComponent<Camera>();
    camera.farClipPlane = 100000.0f;
    eye.transform().setPosition({0, 0, -5000});  // looking along +z at the origin
    Planet* seen = addBody(10.0f, {0, 0, 0});
    // Its radius is about 460, so it reaches in to about 5040; testing the centre alone would
    // remove it.
    Planet* edge = addBody(10000.0f, {5500, 0, 0});  // centre outside (half width 5132), sphere reaching in
    addBody(10.0f, {0, 0, -9000});                  // behind the camera
    addBody(10.0f, {60000, 0, 0});                  // far to the side
    PlanetsModel::removeAllPlanetsOutsideViewport();
    EXPECT_EQ(PlanetsModel::planets, (std::vector<Planet*>{seen, edge}));
}

TEST_F(PlanetsModelCreation, OnlyBodiesPlacedByThePlayerCountInTheStatistic) {
    Transform& cam = camera();
    const auto added = [] { return ModuleGameDataManager::getPlayerStatisticIfAvailable(GameConfigConstants::PLAYER_STAT_PLANETS_ADDED); };
    const std::int32_t before = added();
    PlanetsModel::addNewPlanet(100.0f, {0, 0, 0}, {}, std::nullopt, cam);
    EXPECT_EQ(added(), before + 1);
    PlanetsModel::addNewAsteroidsCloud({0, 0, 0}, 500.0f, cam);
    PlanetsModel::addPlanet(10.0f, {9, 9, 9}, {}, {}, 0.0f, false, std::nullopt);
    EXPECT_EQ(added(), before + 1);
}

// The colour lookup has a side effect: it counts a black hole although no body is created here.
// The limit applies to the magnitude, so the negative mass counts and the float just below the
// limit doesn't.
TEST_F(PlanetsModelCreation, TheColourOfABlackHoleMassRecordsTheBlackHoleStatistic) {
    const auto created = [] {
        return ModuleGameDataManager::getPlayerStatisticIfAvailable(GameConfigConstants::PLAYER_STAT_BLACK_HOLE_CREATED);
    };
    PlanetsModel::getDefaultColorForMass(187499984.0f);
    EXPECT_EQ(created(), 0);
    PlanetsModel::getDefaultColorForMass(-187500000.0f);
    EXPECT_EQ(created(), 1);
}

TEST_F(PlanetsModelCreation, WithoutAProfileNothingIsCounted) {
    // Dropped before the body is placed, so the counting has to cope with a null profile and still
    // let the body be created.
    ModuleGameDataManager::gameData.reset();
    Transform& cam = camera();
    EXPECT_NE(PlanetsModel::addNewPlanet(187500000.0f, {0, 0, 0}, {}, std::nullopt, cam), nullptr);
}

}  // namespace
}  // namespace orbavel
