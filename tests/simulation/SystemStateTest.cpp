/*
 * Tests going back in time. A captured moment is restored into the live scene and run on, which
 * has to repeat the first run exactly. Restoring reuses the bodies already on screen where it can,
 * so object identity is checked as well as the records. The last test feeds a timeline a large
 * system built by hand and watches its memory use and how its kept moments are spread.
 */
#include "SimulationTest.h"
#include "engine/render/TrailRenderer.h"
#include "simulation/PlanetsModelMB.h"
#include "simulation/SystemState.h"
#include "simulation/Timeline.h"

namespace orbavel {
namespace {

class SystemStateTest : public testing::SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        setSetting(GameConfigConstants::USER_DATA_ANIMATION_SPEED_ID, "0.9");  // a step every third frame
        GameObject::create("CameraRig").addComponent<PlanetsModelMB>();
        PlanetsModel::updateAnimationSpeed();
    }
};

TEST_F(SystemStateTest, RestoringAMomentAndRunningOnRepeatsTheFirstRunMergesIncluded) {
    for (const bool realistic : {true, false}) {
        SCOPED_TRACE(realistic ? "realistic engine" : "legacy engine");
        PlanetsModel::removeAllPlanets();
        runFrames(1);
        // Comes after the bodies are removed, because emptying the list can bring back the engine
        // named in the settings.
        useEngine(realistic);
        addBody(2500000.0f, {0, 0, 0}, {0, 0, 0}, false, "SUN");
        addBody(1000.0f, {6000, 0, 0}, {-60, 5, 0});
        addBody(10.0f, {-9000, 4000, 0}, {3000, 0, 0});
        addBody(10.0f, {-3000, 4000, 0}, {-3000, 0, 0});
        addBody(100.0f, {-6000, 4300, 200}, {0, -1, 0});
        runFrames(4);
        const SystemState moment = SystemState::capture();
        // The step count is saved beside the moment and put back by hand after the restore, so
        // both runs count from the same step. With a step every third frame, 120 frames make 40
        // steps wherever in the three the moment falls.
        const std::int64_t at = PlanetsModel::stepsRun;
        runFrames(120);
        const std::vector<PlanetData> firstRun = runningBodies();
        // Fewer than five bodies means the restore has to bring back some that no longer exist,
        // not just move the ones that do.
        ASSERT_LT(firstRun.size(), 5u);  // bodies merged on the way

        moment.restore();
        PlanetsModel::stepsRun = at;
        runFrames(120);
        EXPECT_EQ(runningBodies(), firstRun);
    }
}

// A scrub brings back moments a step apart: bodies on screen take the records of bodies that look
// like them, wherever a merge has shifted them in the list; only the others are made again.
TEST_F(SystemStateTest, RestoringKeepsTheBodiesOnScreenThatLookTheSame) {
    useEngine(true);
    addBody(2500000.0f, {0, 0, 0}, {0, 0, 0}, false, "SUN");
    addBody(1000.0f, {6000, 0, 0}, {0, 40, 0}, true);
    addBody(100.0f, {-9000, 4000, 0}, {3000, 0, 0});
    addBody(10.0f, {0, -7000, 0}, {2000, 0, 0});
    for (Planet* body : PlanetsModel::planets) {
        body->Data.TrailTime = 5.0f;
        body->showHidePlanetTrails();
    }
    runFrames(3);
    const SystemState moment = SystemState::capture();
    // A copy, because the list changes below while these positions must keep naming the same
    // bodies.
    const std::vector<Planet*> before = PlanetsModel::planets;
    GameObject* const sunLook = before[0]->gameObject().children().front();
    runFrames(30);
    // The trail must hold something now, or finding it empty after the restore would prove
    // nothing.
    ASSERT_FALSE(before[3]->getComponent<TrailRenderer>()->empty());
    PlanetsModel::removePlanet(before[1]);  // the bodies after it move up the list
    // With this look the body matches no record. The list is now the sun, this body, before[3] and
    // the two added next, against four records.
    before[2]->updatePlanetUi("PLANET_5");
    Planet* const extra = addBody(50.0f, {0, 9000, 0});
    Planet* const another = addBody(20.0f, {0, 12000, 0});
    runFrames(1);

    const std::vector<Planet*> made = moment.restore();
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(PlanetsModel::planets, made);
    EXPECT_EQ(runningBodies(), moment.bodies) << "the records exactly";
    EXPECT_EQ(made[0], before[0]);
    EXPECT_EQ(made[0]->gameObject().children().front(), sunLook) << "an unchanged look is kept";
    EXPECT_EQ(made[3], before[3]) << "found again after the list shifted";
    // The sun and before[3] match records 0 and 3. Records 1 and 2 are left, and before[2] and
    // extra take them in that order, which leaves none for the fifth body.
    EXPECT_EQ(made[1], before[2]) << "bodies no record looks like take the records left, in list order";
    EXPECT_EQ(made[2], extra);
    EXPECT_EQ(made[1]->Data.MaterialId, "PLANET_2") << "with the look of the record";
    EXPECT_TRUE(another->gameObject().isDestroyRequested()) << "no record was left for it";
    // Record 1 was manually added, and the body now holding it was not. The count has to follow
    // the record, not the object.
    EXPECT_EQ(PlanetsModel::getUsedPlanets(), 1);
    for (Planet* body : made) {
        EXPECT_EQ(body->transform().position(), body->Data.Location.toVector3());
        EXPECT_TRUE(body->getComponent<TrailRenderer>()->empty()) << "a trail starts again where the body is put";
    }
}

TEST_F(SystemStateTest, TimelineStaysInItsBudgetAt5000BodiesOverTenMinutes) {
    // Built by hand and recorded again and again, so no scene with 5000 bodies has to run.
    SystemState big;
    for (int i = 0; i < 5000; ++i) {
        PlanetData body = PlanetsModel::makePlanetData(10.0f, {i * 300.0f, 0, 0}, {0, 0, 0}, {0, 0, 0}, 15.0f, false,
                                                       "ASTEROID");
        big.addBody(body);
    }
    Timeline timeline;
    const std::int64_t tenMinutes = 10 * 60 * 60;  // steps at one step a frame
    std::size_t kept = 0;
    for (std::int64_t step = 1; step <= tenMinutes; ++step) {
        // The timeline itself decides how far apart moments are, from the step and the number of
        // bodies; steps it declines are not recorded.
        if (!timeline.wantsSnapshot(step, big.bodies.size())) continue;
        timeline.record(step, big);
        ++kept;
        // Checked after each recording, since the limit has to hold all the way through and not
        // only once old moments have been thinned.
        ASSERT_LE(timeline.bytes(), timeline.budgetBytes()) << "at step " << step;
    }
    EXPECT_GT(kept, timeline.size());     // old moments were thinned ...
    EXPECT_LT(timeline.firstStep(), 600); // ... yet the first minutes stay reachable
    EXPECT_GT(timeline.lastStep(), tenMinutes - 20);
    // Asks for step 35980 and accepts a moment no older than 35960, so the gap near the end is at
    // most 20 steps.
    const Timeline::Moment* recent = timeline.at(tenMinutes - 20);
    EXPECT_GE(recent->step, tenMinutes - 40);  // the recent past stays dense
}

}  // namespace
}  // namespace orbavel
