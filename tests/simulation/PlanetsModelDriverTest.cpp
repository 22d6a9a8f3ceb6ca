/*
 * Runs the model's frame function by hand and checks when a frame becomes a step and what a step
 * does. The animation speed setting turns into a delay that is counted down between steps, and
 * pending merges wait for the same steps. Further tests follow the body list as bodies come and
 * go, with the count text and the choice of engine that depend on it. The model's state is static,
 * so what one case leaves behind is there for the next unless it is reset.
 */
#include <string>

#include "SimulationTest.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace orbavel {
namespace {

class PlanetsModelDriver : public testing::SimulationTest {
protected:
    // Frames at which a lone moving body moved, over `frames` frames of the driver.
    static std::vector<int> stepFrames(int frames) {
        // The probe has to be the only body, so that nothing pulls on it or merges with it. At
        // speed 1 along x each step changes its x, so an exact comparison is enough to tell a step
        // from a waiting frame.
        Planet* probe = addBody(10.0f, Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f));
        std::vector<int> moved;
        for (int frame = 1; frame <= frames; ++frame) {
            const float before = probe->Data.Location.x;
            PlanetsModel::runFrame();
            if (probe->Data.Location.x != before) moved.push_back(frame);
        }
        return moved;
    }
};

TEST_F(PlanetsModelDriver, AnimationSpeedSetsFramesBetweenSteps) {
    struct Row {
        const char* animationSpeed;
        std::vector<int> stepsInTwelveFrames;
    };
    // float32 matters: 0.95 gives a delay of 1.0000002, so a step every second frame, not every frame.
    const Row rows[] = {{"1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                        {"0.96", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                        {"0.95", {1, 3, 5, 7, 9, 11}},
                        {"0.9", {1, 4, 7, 10}},
                        {"0.75", {1, 6, 11}},
                        {"0.5", {1, 11}},
                        {"0", {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "animation speed " << row.animationSpeed);
        // Every row but the last expects a step on frame 1, so neither a part-run counter nor the
        // probe of the row before may carry over. The delay is worked out last, from the setting
        // just written. At "0" not even the first frame steps.
        PlanetsModel::reset();
        World::reset();
        setSetting(GameConfigConstants::USER_DATA_ANIMATION_SPEED_ID, row.animationSpeed);
        PlanetsModel::updateAnimationSpeed();
        EXPECT_EQ(stepFrames(12), row.stepsInTwelveFrames);
    }
}

TEST_F(PlanetsModelDriver, ChangingTheSpeedKeepsTheCounter) {
    setSetting(GameConfigConstants::USER_DATA_ANIMATION_SPEED_ID, "0.5");
    PlanetsModel::updateAnimationSpeed();
    PlanetsModel::runFrame();  // steps; the counter now holds 10
    setSetting(GameConfigConstants::USER_DATA_ANIMATION_SPEED_ID, "1");
    PlanetsModel::updateAnimationSpeed();
    // The first frame stepped and loaded the counter with the delay for 0.5, which is 10. The new
    // speed replaces the delay with 0 but leaves that 10 in place.
    EXPECT_FLOAT_EQ(PlanetsModel::AnimationSpeedCounter, 10.0f);
    EXPECT_FLOAT_EQ(PlanetsModel::AnimationSpeedDelay, 0.0f);
}

TEST_F(PlanetsModelDriver, PauseKeepsBodiesAndPendingMergesUntilItEnds) {
    PlanetsModel::updateAnimationSpeed();
    Planet* a = addBody(100.0f, {0, 0, 0}, {1, 0, 0});
    Planet* b = addBody(300.0f, {4, 0, 0});
    PlanetsModel::IsPaused = true;
    // A contact reported during a pause is still recorded as a pending group. At the default speed
    // three of the five frames below would step, so an x of exactly 0 shows that the pause held
    // them all back.
    PlanetsModel::registerCollision(*a, *b);
    for (int frame = 0; frame < 5; ++frame) PlanetsModel::runFrame();
    EXPECT_EQ(PlanetsModel::planets.size(), 2u);
    EXPECT_EQ(a->Data.Location.x, 0.0f);
    EXPECT_EQ(PlanetsModel::resultToColliding.size(), 1u);
    PlanetsModel::IsPaused = false;
    PlanetsModel::runFrame();  // the counter still stands at 1: this frame steps and merges
    ASSERT_EQ(PlanetsModel::planets.size(), 1u);
    EXPECT_FLOAT_EQ(PlanetsModel::planets[0]->Data.Mass, 400.0f);
    EXPECT_TRUE(PlanetsModel::collidingToResult.empty() && PlanetsModel::resultToColliding.empty());
}

TEST_F(PlanetsModelDriver, MergesApplyOnlyOnFramesWithAStep) {
    PlanetsModel::updateAnimationSpeed();  // default 0.95: steps on frames 1, 3, 5
    Planet* a = addBody(100.0f, {0, 0, 0});
    Planet* b = addBody(300.0f, {4, 0, 0});
    PlanetsModel::runFrame();
    // Frame 1 has already stepped, so this contact has to wait through frame 2 and is applied on
    // frame 3.
    PlanetsModel::registerCollision(*a, *b);
    PlanetsModel::runFrame();  // no step: still pending
    EXPECT_EQ(PlanetsModel::planets.size(), 2u);
    PlanetsModel::runFrame();
    EXPECT_EQ(PlanetsModel::planets.size(), 1u);
}

TEST_F(PlanetsModelDriver, AStepPlacesEveryBodyAtItsNewLocation) {
    useEngine(true);
    Planet* a = addBody(1000.0f, {0, 0, 0});
    Planet* b = addBody(1000.0f, {100, 0, 0});
    // Called directly, this makes one step without the counter. Body a starts at rest and still
    // moves within that step, so the force reaches speed and location in the same call. The two
    // forces must be exact opposites, not merely close.
    PlanetsModel::calculateGravityInteractionRealistic();
    EXPECT_GT(a->Data.Location.x, 0.0f);
    EXPECT_EQ(a->transform().position(), a->Data.Location.toVector3());
    EXPECT_EQ(b->transform().position(), b->Data.Location.toVector3());
    EXPECT_EQ(a->Data.Force.x, -b->Data.Force.x);
}

TEST_F(PlanetsModelDriver, RemovingTheLastBodyTakesTheEngineFromTheSettings) {
    setSetting(GameConfigConstants::USER_DATA_USE_REALISTIC_ENGINE_ID, "False");
    useEngine(true);  // a loaded realistic system
    Planet* a = addBody(10.0f, {0, 0, 0});
    Planet* b = addBody(10.0f, {50, 0, 0});
    PlanetsModel::removePlanet(a);
    // One body is left, so the loaded system keeps its engine. Only when the list becomes empty
    // does the "False" setting take over again, and the gravity constant has to change along with
    // the flag.
    EXPECT_TRUE(PlanetsModel::IsRealisticEngineUsed);
    PlanetsModel::removePlanet(b);
    EXPECT_FALSE(PlanetsModel::IsRealisticEngineUsed);
    EXPECT_FLOAT_EQ(PlanetsModel::gravityForce, 0.051f);
}

TEST_F(PlanetsModelDriver, ASystemWhoseBodiesAllMergeKeepsItsEngine) {
    setSetting(GameConfigConstants::USER_DATA_USE_REALISTIC_ENGINE_ID, "False");
    useEngine(true);
    PlanetsModel::updateAnimationSpeed();
    Planet* a = addBody(10.0f, {0, 0, 0});
    Planet* b = addBody(10.0f, {1, 0, 0});
    // The merge takes away the only two bodies of the system. If that counted as emptying the
    // list, the engine would fall back to the "False" setting although a result takes their place.
    PlanetsModel::registerCollision(*a, *b);
    PlanetsModel::runFrame();
    EXPECT_EQ(PlanetsModel::planets.size(), 1u);
    EXPECT_TRUE(PlanetsModel::IsRealisticEngineUsed);
}

TEST_F(PlanetsModelDriver, CountTextFollowsThePlayersBodiesOnly) {
    std::string shown = "unset";
    PlanetsModel::usedPlanetsText = [&](std::string_view text) { shown = text; };
    Planet* placed = addBody(10.0f, {0, 0, 0}, {}, true);
    addBody(10.0f, {100, 0, 0}, {}, false);
    Planet* second = addBody(10.0f, {200, 0, 0}, {}, true);
    EXPECT_EQ(shown, "2");
    PlanetsModel::removePlanet(placed);
    PlanetsModel::removePlanet(second);
    // The count goes 2, 1, 0 and has to stay there: a second removal of the same body must not
    // take it to -1.
    PlanetsModel::removePlanet(second);  // no longer in the list: ignored
    PlanetsModel::removePlanet(nullptr);
    EXPECT_EQ(shown, "0");
    EXPECT_EQ(PlanetsModel::getUsedPlanets(), 0);
    EXPECT_EQ(PlanetsModel::planets.size(), 1u);
}

TEST_F(PlanetsModelDriver, LargestBodyPrefersTheEarlierOnEqualMasses) {
    EXPECT_EQ(PlanetsModel::getLargestPlanet(), nullptr);
    addBody(10.0f, {0, 0, 0});
    Planet* first = addBody(500.0f, {1, 0, 0});
    addBody(500.0f, {2, 0, 0});
    EXPECT_EQ(PlanetsModel::getLargestPlanet(), first);
    // The list holds 10, 500, 500, so a later body must be strictly heavier to win. The record
    // version returns a pointer into the vector it is given, so that vector has to outlive the
    // result.
    const std::vector<PlanetData> records = {first->Data, PlanetsModel::planets[2]->Data};
    EXPECT_EQ(PlanetsModel::getLargestPlanetData(records), &records[0]);
    EXPECT_EQ(PlanetsModel::getLargestPlanetData({}), nullptr);
}

TEST_F(PlanetsModelDriver, ABodyDestroyedWithTheSceneLeavesTheList) {
    Planet* a = addBody(10.0f, {0, 0, 0});
    addBody(10.0f, {5, 0, 0});
    // The body is destroyed through its game object, without removePlanet, and the frame that
    // follows lets the destruction go through. A pointer left in the list would dangle.
    GameObject::destroy(&a->gameObject());
    runFrames(1);
    EXPECT_EQ(PlanetsModel::planets.size(), 1u);
}

}  // namespace
}  // namespace orbavel
