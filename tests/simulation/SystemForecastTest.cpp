/*
 * Holds predictions against the running game. A forecast starts from a captured copy of the system
 * and is stepped beside the live scene, and the records of both have to stay equal. A predicted
 * path is checked in the same way against a body that is then really launched, and its outcome
 * words against launches with a known end. The last test covers requests made in the background,
 * where only the newest one may show.
 */
#include <chrono>
#include <thread>

#include "SimulationTest.h"
#include "engine/Transform.h"
#include "simulation/PathForecaster.h"
#include "simulation/PathPrediction.h"
#include "simulation/PlanetsModelMB.h"
#include "simulation/SystemForecast.h"
#include "simulation/SystemState.h"

namespace orbavel {
namespace {

// A running scene stepping every frame; forecasts start from it and are checked against it.
class SystemForecastTest : public testing::SimulationTest {
protected:
    // The tests pair one forecast step with one frame of the scene, so the speed has to be 1; any
    // frame without a step would put the two out of phase.
    void SetUp() override {
        SimulationTest::SetUp();
        setSetting(GameConfigConstants::USER_DATA_ANIMATION_SPEED_ID, "1");
        GameObject::create("CameraRig").addComponent<PlanetsModelMB>();
    }

    // A sun, a planet falling into it, a pair crossing fast enough to meet only in the sweep, an
    // asteroid that meets the pair's result later, a stack of asteroids that all touch at once
    // (one contact group), and a far planet left alone.
    static void buildBusySystem() {
        addBody(2500000.0f, {0, 0, 0}, {0, 0, 0}, false, "SUN");
        addBody(1000.0f, {6000, 0, 0}, {-60, 5, 0});
        // Equal masses at opposite speeds close a gap of 6000 and leave a result almost at rest
        // near (-6000, 4000, 0). That is about 360 from the 100 body below, which is how the later
        // contact comes about.
        addBody(10.0f, {-9000, 4000, 0}, {3000, 0, 0});
        addBody(10.0f, {-3000, 4000, 0}, {-3000, 0, 0});
        addBody(100.0f, {-6000, 4300, 200}, {0, -1, 0});
        for (int i = 0; i < 5; ++i) addBody(10.0f + i, {30000.0f + 150.0f * i, 0, 0}, {0, 0, 0}, false, "ASTEROID");
        addBody(100.0f, {0, 90000, 0}, {20, 0, 0});
    }
};

TEST_F(SystemForecastTest, ForecastGoesWhereTheGameGoesStepForStepMergesIncluded) {
    for (const bool realistic : {true, false}) {
        SCOPED_TRACE(realistic ? "realistic engine" : "legacy engine");
        // Loops over a copy, because removePlanet takes entries out of the list itself.
        for (Planet* planet : std::vector<Planet*>(PlanetsModel::planets)) PlanetsModel::removePlanet(planet);
        runFrames(1);
        // Has to follow the removal: when the last body goes, the engine is taken from the
        // settings, which would undo a choice made earlier.
        useEngine(realistic);
        buildBusySystem();
        runFrames(1);  // the contact passes have seen every body once
        SystemForecast forecast(SystemState::capture());
        int merges = 0;
        for (int step = 1; step <= 60; ++step) {
            forecast.step();
            runFrames(1);
            merges += static_cast<int>(forecast.lastMerges().size());
            // Compares whole records without a tolerance, so list order, merges and rounding must
            // all agree. Checking after each step names the first one that differs.
            ASSERT_EQ(forecast.bodies(), runningBodies()) << "after step " << step;
        }
        // Without this the test could pass on a system in which hardly anything merged.
        EXPECT_GE(merges, 3);
    }
}

TEST_F(SystemForecastTest, LaunchedBodyTakesItsPredictedPathToTheImpact) {
    Transform& trans = camera();
    for (const bool realistic : {true, false}) {
        SCOPED_TRACE(realistic ? "realistic engine" : "legacy engine");
        PlanetsModel::removeAllPlanets();
        useEngine(realistic);
        addBody(2500000.0f, {0, 0, 0}, {0, 0, 0}, false, "SUN");
        addBody(1000.0f, {0, 30000, 0}, {50, 0, 0});
        runFrames(1);
        const Vector3 start{8000.0f, 0.0f, 0.0f}, launch{-150.0f, 0.0f, 0.0f};
        SystemState state = SystemState::capture();
        // Adds the body to the captured copy only, so the scene is unchanged until the launch
        // below. Both launches get the same mass, start, speed and camera, since any difference
        // would part the paths.
        const std::uint32_t index = addLaunchedBody(state, 100.0f, start, launch, trans);
        const auto path = PathPrediction::predict(state, index, 400);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->words, "hits the sun");
        ASSERT_TRUE(path->impact);

        Planet* body = PlanetsModel::addNewPlanet(100.0f, start, launch, "PLANET_1", trans);
        // The handle turns false once the body is gone, which ends the loop at the impact.
        Handle<Planet> launched(body);
        std::size_t step = 0;
        while (launched) {
            // Guards the index below and also stops the loop if the body outlives its predicted
            // path.
            ASSERT_LT(step, path->points.size());
            EXPECT_EQ(launched->Data.Location.toVector3(), path->points[step]) << "step " << step;
            runFrames(1);
            ++step;
        }
        // Point 0 is the start, before any frame. A body that vanishes on the third frame is
        // compared with points 0, 1 and 2 and leaves step at 3, so the path holds no point from
        // after the impact.
        EXPECT_EQ(step, path->points.size());
        // The mark sits on the sun's surface, on the side the body came from, where the path
        // first came within touching distance (not deep inside, where the last step took it).
        const PlanetData& sun = state.bodies[0];
        // Scale is a diameter, so half of it is the radius. Two bodies touch when their centres
        // are as far apart as the two radii together.
        const float sunRadius = 0.5f * sun.Scale.x, ownRadius = 0.5f * state.bodies[index].Scale.x;
        EXPECT_NEAR(glm::distance(*path->impact, sun.Location.toVector3()), sunRadius, 5.0f);
        EXPECT_GT(path->impact->x, 0.0f);
        const auto outside = std::find_if(path->points.begin(), path->points.end(), [&](const Vector3& p) {
            return glm::distance(p, sun.Location.toVector3()) <= sunRadius + ownRadius;
        });
        // Finds the first point within touching distance; the one before it is the last point
        // clear of the sun. The mark may not lie nearer the start than that, give or take 1. The
        // launch has to begin outside touching distance, or there would be no point before it.
        EXPECT_GE(glm::distance(*path->impact, start), glm::distance(*(outside - 1), start) - 1.0f);
    }
}

TEST_F(SystemForecastTest, OutcomeWordsForAnOrbitAnEscapeAndACrash) {
    Transform& trans = camera();
    useEngine(true);
    struct Row {
        const char* name;
        Vector3 start;
        Vector3 speed;
        float mass;
        const char* orbitMode;
        const char* words;
    };
    // The first row launches at rest and relies on the orbit mode for its speed. In the last row
    // the launched body outweighs the planet about 730 away from it, so the words must name what
    // it meets even though that is the lighter one.
    const Row rows[] = {
        {"circular orbit", {10000, 0, 0}, {0, 0, 0}, 100.0f, "USER_DATA_PLANETS_ORBIT_LARGEST_MASS", "orbit"},
        {"far too fast", {10000, 0, 0}, {0, 400, 0}, 100.0f, "USER_DATA_PLANETS_ORBIT_NONE", "escape"},
        {"straight at the sun", {10000, 0, 0}, {-200, 0, 0}, 100.0f, "USER_DATA_PLANETS_ORBIT_NONE", "hits the sun"},
        {"onto a lighter planet", {-10000, 0, 0}, {0, 0, 0}, 100000.0f, "USER_DATA_PLANETS_ORBIT_NONE",
         "merges with a planet"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlanetsModel::removeAllPlanets();
        useEngine(true);
        addBody(2500000.0f, {0, 0, 0}, {0, 0, 0}, false, "SUN");
        addBody(1000.0f, {-9800, 700, 0});
        // Written before the body is added, so that the launch is worked out with the orbit mode
        // of this row.
        setSetting(GameConfigConstants::USER_DATA_PLANETS_ORBIT_MODE_ID, row.orbitMode);
        SystemState state = SystemState::capture();
        const std::uint32_t index = addLaunchedBody(state, row.mass, row.start, row.speed, trans);
        const auto path = PathPrediction::predict(state, index, 900);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->words, row.words);
        if (path->outcome != PredictedPath::Outcome::Orbit) continue;
        // An orbit is drawn as one loop, ending back beside its start, not as laps over it.
        float reach = 0.0f;
        for (const Vector3& p : path->points) reach = std::max(reach, glm::distance(p, path->points.front()));
        // 900 steps and the start would make 901 points, so fewer means the path was cut after one
        // loop. The reach is roughly the width of the orbit: at about 20000 the ends may lie up to
        // 2400 apart.
        EXPECT_LT(path->points.size(), 901u);
        EXPECT_LT(glm::distance(path->points.back(), path->points.front()), 0.12f * reach);
    }
}

TEST_F(SystemForecastTest, ClearedAndSupersededRequestsNeverShow) {
    useEngine(true);
    for (int i = 0; i < 40; ++i) addBody(10.0f, {i * 1000.0f, 0, 0});
    const SystemState state = SystemState::capture();
    PathForecaster forecaster;
    forecaster.request(state, 0, 100000);  // long enough to be under way when cleared
    // Gives the work time to start. The check holds either way, because a cleared request may not
    // show whether it was running or still waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    forecaster.clear();
    forecaster.waitUntilIdle();
    EXPECT_FALSE(forecaster.newest());

    forecaster.request(state, 1, 100000);
    const std::uint64_t skipped = forecaster.request(state, 2, 5);
    const std::uint64_t last = forecaster.request(state, 3, 5);
    forecaster.waitUntilIdle();
    const auto shown = forecaster.newest();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->request, last);
    EXPECT_NE(shown->request, skipped);
    // Five steps and the start make six points.
    EXPECT_EQ(shown->path.points.size(), 6u);
}

}  // namespace
}  // namespace orbavel
