/*
 * Creates asteroid belts in the planets model and checks how many bodies appear, where they lie
 * and how they move. The size and diffusion of a belt come from user settings, which the tests
 * change before the call, while centre, radius and camera are arguments. Without an orbit mode the
 * belt is a resting disc around the given point; with one it becomes a ring of moving bodies
 * around the orbited body.
 */
#include <cmath>

#include "SimulationTest.h"
#include "engine/Transform.h"

namespace orbavel {
namespace {

class AsteroidCloud : public testing::SimulationTest {};

TEST_F(AsteroidCloud, BeltSizeSettingAndRadiusDecideHowManyAsteroids) {
    struct Row {
        const char* beltSize;
        float radius;
        std::size_t asteroids;
    };
    // Below a radius of 350 there is no belt, and from 350 on the setting alone decides the
    // number. Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where cutting off
    // would give 3 for the latter.
    const Row rows[] = {{"100", 349.9f, 0}, {"100", 350.0f, 100}, {"0", 1000.0f, 0},
                        {"2.5", 1000.0f, 2}, {"3.5", 1000.0f, 4}};
    Transform& cam = camera();
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.beltSize << " at radius " << row.radius);
        // The planet list is shared by all rows, so it is emptied before each count.
        PlanetsModel::removeAllPlanets();
        setSetting(GameConfigConstants::USER_DATA_ASTEROIDS_BELT_SIZE_ID, row.beltSize);
        PlanetsModel::addNewAsteroidsCloud({0, 0, 0}, row.radius, cam);
        EXPECT_EQ(PlanetsModel::planets.size(), row.asteroids);
    }
}

TEST_F(AsteroidCloud, AsteroidsAreSmallRestingBodiesNotCountedAsPlaced) {
    Transform& cam = camera();
    PlanetsModel::addNewAsteroidsCloud({0, 0, 0}, 1000.0f, cam);
    // No size is set in this test, so 100 is the default.
    ASSERT_EQ(PlanetsModel::planets.size(), 100u);
    EXPECT_EQ(PlanetsModel::getUsedPlanets(), 0);
    for (const Planet* asteroid : PlanetsModel::planets) {
        const PlanetData& d = asteroid->Data;
        EXPECT_TRUE(d.Mass >= 10.0f && d.Mass <= 20.0f);
        EXPECT_EQ(d.MaterialId, "ASTEROID");
        EXPECT_FALSE(d.IsManuallyAdded);
        EXPECT_EQ(d.Speed, SerializableVector3());
        const float s = PlanetsModel::getDefaultScaleForMass(d.Mass);
        // The axes are checked one by one, as an asteroid need not be equally wide in all
        // directions.
        for (const float axis : {d.Scale.x, d.Scale.y, d.Scale.z}) EXPECT_TRUE(axis >= 0.2f * s && axis <= 1.2f * s);
        const float r = std::hypot(d.Location.x, d.Location.y);  // the camera looks along z
        EXPECT_LE(r, 1000.0f + 0.01f);
        EXPECT_LE(std::fabs(d.Location.z), 20.0f * 10.0f + 0.01f);  // diffusion 10 × 20
    }
}

TEST_F(AsteroidCloud, ZeroDiffusionPutsTheBeltInThePlaneFacingTheCamera) {
    Transform& cam = camera();
    setSetting(GameConfigConstants::USER_DATA_ASTEROIDS_BELT_DIFFUSION_ID, "0");
    // The centre lies off the origin, so the check on z shows that the belt follows it.
    PlanetsModel::addNewAsteroidsCloud({0, 0, 700}, 500.0f, cam);
    for (const Planet* asteroid : PlanetsModel::planets) EXPECT_NEAR(asteroid->Data.Location.z, 700.0f, 1e-3f);
}

TEST_F(AsteroidCloud, WithAnOrbitModeTheBeltSurroundsTheOrbitedBody) {
    Transform& cam = camera();
    useEngine(true);
    setSetting(GameConfigConstants::USER_DATA_PLANETS_ORBIT_MODE_ID, "USER_DATA_PLANETS_ORBIT_CLOSEST");
    setSetting(GameConfigConstants::USER_DATA_ASTEROIDS_BELT_DIFFUSION_ID, "0");
    // The star is 1000 from the belt's point at (100, 1200). With a radius of 400 the ring
    // therefore spans 1000 to 1400 around the star, not around that point.
    Planet* star = addBody(2500000.0f, {100, 200, 0});
    PlanetsModel::addNewAsteroidsCloud({100, 1200, 0}, 400.0f, cam);  // inner edge 1000 from the star
    ASSERT_EQ(PlanetsModel::planets.size(), 101u);
    // The star was added first and holds index 0, so the asteroids start at 1.
    for (std::size_t i = 1; i < PlanetsModel::planets.size(); ++i) {
        const PlanetData& d = PlanetsModel::planets[i]->Data;
        const float r = std::hypot(d.Location.x - 100.0f, d.Location.y - 200.0f);
        EXPECT_TRUE(r >= 1000.0f - 0.05f && r <= 1400.0f + 0.05f) << r;
        EXPECT_GT(glm::length(d.Speed.toVector3()), 0.0f);
    }
    EXPECT_GT(glm::length(star->Data.Speed.toVector3()), 0.0f);  // each orbit's recoil
}

}  // namespace
}  // namespace orbavel
