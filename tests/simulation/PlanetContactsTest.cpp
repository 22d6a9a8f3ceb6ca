#include "SimulationTest.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "simulation/PlanetsModelMB.h"

namespace orbavel {
namespace {

// Bodies in a running scene: the engine's contact pass reports touching spheres, the model merges.
class PlanetContacts : public testing::SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        setSetting(GameConfigConstants::USER_DATA_ANIMATION_SPEED_ID, "1");  // a step every frame
        GameObject::create("CameraRig").addComponent<PlanetsModelMB>();
        useEngine(false);
    }
};

TEST_F(PlanetContacts, TouchingSpheresMergeOnTheNextStep) {
    addBody(100.0f, {0, 0, 0});
    addBody(300.0f, {300, 0, 0});  // spheres of 460 and 570 across overlap
    runFrames(2);
    ASSERT_EQ(PlanetsModel::planets.size(), 1u);
    EXPECT_EQ(PlanetsModel::planets[0]->Data.Mass, 400.0f);
}

TEST_F(PlanetContacts, SweptContactsCatchAFastPairThatCrossesInOneStep) {
    // Each moves 20000 per step, far more than their sizes (about 230): at the positions after the
    // step they are apart again, only the swept motion shows that they met.
    Planet* a = addBody(10.0f, {-10000, 0, 0}, {20000, 0, 0});
    Planet* b = addBody(10.0f, {10000, 0, 0}, {-20000, 0, 0});
    runFrames(1);  // first pass sees them apart; the step carries them through each other
    EXPECT_GT(a->Data.Location.x, b->Data.Location.x + 1000.0f);
    runFrames(1);
    ASSERT_EQ(PlanetsModel::planets.size(), 1u);
    EXPECT_EQ(PlanetsModel::planets[0]->Data.Mass, 20.0f);
}

// A stored system with thousands of bodies at one point must start quickly: each body's contact
// is registered about once, not once for every other body of the stack.
TEST_F(PlanetContacts, AStackOfBodiesMergesIntoOneWithAboutOneContactPerBody) {
    constexpr int STACK = 400;
    int contacts = 0;
    PlanetsModel::collisionListener = [&contacts](Planet&, Planet&) { ++contacts; };
    float mass = 0.0f;
    for (int i = 0; i < STACK; ++i) {
        addBody(10.0f + float(i % 7), {0.01f * float(i % 13), 0, 0});
        mass += 10.0f + float(i % 7);
    }
    runFrames(2);
    ASSERT_EQ(PlanetsModel::planets.size(), 1u);
    EXPECT_EQ(PlanetsModel::planets[0]->Data.Mass, mass);
    EXPECT_LT(contacts, 2 * STACK);
}

TEST_F(PlanetContacts, BodiesFarApartNeverMerge) {
    addBody(10.0f, {0, 0, 0});
    addBody(10.0f, {100000, 0, 0});
    runFrames(5);
    EXPECT_EQ(PlanetsModel::planets.size(), 2u);
}

TEST_F(PlanetContacts, LeavingTheSceneDropsPendingMerges) {
    PlanetsModel::IsPaused = true;
    addBody(100.0f, {0, 0, 0});
    addBody(300.0f, {300, 0, 0});
    runFrames(1);
    EXPECT_EQ(PlanetsModel::resultToColliding.size(), 1u);
    World::destroySceneObjects();
    EXPECT_TRUE(PlanetsModel::resultToColliding.empty() && PlanetsModel::collidingToResult.empty());
    EXPECT_TRUE(PlanetsModel::planets.empty());
}

}  // namespace
}  // namespace orbavel
