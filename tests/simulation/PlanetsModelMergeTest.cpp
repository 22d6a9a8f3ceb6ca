/*
 * Checks how touching bodies become one. A reported contact joins both bodies to a pending group,
 * and the next step swaps each group for a single result appended to the body list. Two maps, from
 * body to result and from result to bodies, hold the groups until then and have to empty together.
 * The rules for mass, place, speed and look are tested directly on pairs of records, the grouping
 * through whole bodies and a frame.
 */
#include <cmath>

#include "SimulationTest.h"
#include "engine/Transform.h"

namespace orbavel {
namespace {

class PlanetsModelMerge : public testing::SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        // This has to come before the next line, because it writes the delay from the setting and
        // would overwrite the zero.
        PlanetsModel::updateAnimationSpeed();
        PlanetsModel::AnimationSpeedDelay = 0.0f;  // a step every frame
    }
    // With the delay at zero the very next frame is a step, so the groups registered before this
    // call are applied by it.
    static void applyNextStep() { PlanetsModel::runFrame(); }
};

TEST_F(PlanetsModelMerge, KeepsMassAndMomentumAtTheCentreOfMass) {
    Planet* light = addBody(100.0f, {0, 0, 0}, {1, 0, 0}, false, "PLANET_1");
    Planet* heavy = addBody(300.0f, {4, 0, 0}, {0, 0, 0}, false, "PLANET_5");
    // By hand: the place is (100 * 0 + 300 * 4) / 400 = 3 and the speed is 100 * 1 / 400 = 0.25.
    // All of these values are exact in float, so the checks need no tolerance. The look comes from
    // the heavier part, and the scale is worked out afresh from the total mass.
    const auto merged = PlanetsModel::getResultingCollisionPlanet(light->Data, heavy->Data);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->Mass, 400.0f);
    EXPECT_EQ(merged->Location, SerializableVector3(3, 0, 0));
    EXPECT_EQ(merged->Speed, SerializableVector3(0.25f, 0, 0));
    EXPECT_EQ(merged->MaterialId, "PLANET_5");
    const float scale = PlanetsModel::getDefaultScaleForMass(400.0f);
    EXPECT_EQ(merged->Scale, SerializableVector3(scale, scale, scale));
    EXPECT_EQ(merged->Force, SerializableVector3());
    EXPECT_FLOAT_EQ(merged->TrailTime, 15.0f);  // the trail setting, not the parts' trails
}

TEST_F(PlanetsModelMerge, LookOfTheResult) {
    struct Row {
        float m1;
        const char* look1;
        float m2;
        const char* look2;
        const char* expected;
    };
    const Row rows[] = {
        {500, "PLANET_1", 500, "PLANET_7", "PLANET_7"},            // equal masses: the second record's look
        {20, "ASTEROID", 15, "PLANET_3", "ASTEROID"},              // "ASTEROID" below 100 does not override
        {2500000, "SUN", 2500000, "SUN", "SUN"},                   // two suns make a sun of 5000000
        {187000000, "SUN", 500000, "PLANET_2", "BLACK_HOLE"},      // 187500000 and on: a black hole
        {2000000, "PLANET_1", 500000, "PLANET_2", "SUN"},
    };
    // The total mass can override both looks: 2000000 + 500000 makes a sun although neither part
    // was one. Only the second record is marked as manually added, and one such part is enough to
    // mark the result.
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.m1 << " + " << row.m2);
        PlanetData a = PlanetsModel::makePlanetData(row.m1, {}, {}, {}, 0, false, row.look1);
        PlanetData b = PlanetsModel::makePlanetData(row.m2, {}, {}, {}, 0, true, row.look2);
        const auto merged = PlanetsModel::getResultingCollisionPlanet(a, b);
        ASSERT_TRUE(merged);
        EXPECT_EQ(merged->MaterialId, row.expected);
        EXPECT_TRUE(merged->IsManuallyAdded);
    }
}

TEST_F(PlanetsModelMerge, SeventyFiveSunsMakeABlackHole) {
    std::vector<Planet*> suns;
    for (int i = 0; i < 75; ++i) suns.push_back(addBody(2500000.0f, {float(i), 0, 0}, {}, false, "SUN"));
    // Each sun touches only its neighbour, so 74 contacts have to grow into one group. 75 *
    // 2500000 is 187500000, just at the black hole limit. No partial sum is rounded: 2500000 is a
    // multiple of 32, and floats of this size lie at most 16 apart.
    for (int i = 0; i + 1 < 75; ++i) PlanetsModel::registerCollision(*suns[i], *suns[i + 1]);
    applyNextStep();
    ASSERT_EQ(PlanetsModel::planets.size(), 1u);
    EXPECT_EQ(PlanetsModel::planets[0]->Data.Mass, 187500000.0f);
    EXPECT_EQ(PlanetsModel::planets[0]->Data.MaterialId, "BLACK_HOLE");
}

TEST_F(PlanetsModelMerge, ChainsAndJoinedGroupsGiveOneResult) {
    struct Row {
        const char* name;
        std::vector<std::pair<int, int>> contacts;
    };
    // The third row is the hard case: the last contact joins two groups that each have a pending
    // result already, so one result must go and its bodies must move to the other. In the fourth
    // row the last contact falls inside a single group and must change nothing.
    const Row rows[] = {
        {"chain A-B, B-C", {{0, 1}, {1, 2}}},
        {"chain reported from both sides", {{0, 1}, {1, 0}, {2, 1}, {1, 2}}},
        {"groups A-B and C-D joined by B-C", {{0, 1}, {2, 3}, {1, 2}}},
        {"a group touching itself again", {{0, 1}, {2, 3}, {1, 2}, {3, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlanetsModel::removeAllPlanets();
        std::vector<Planet*> bodies;
        for (int i = 0; i < 4; ++i) bodies.push_back(addBody(100.0f * float(i + 1), {float(i), 0, 0}));
        int touched = 0;
        for (auto [a, b] : row.contacts) {
            PlanetsModel::registerCollision(*bodies[a], *bodies[b]);
            // Takes the highest index used as the number of bodies touched, which holds only while
            // a row uses the indices from 0 up without gaps.
            touched = std::max({touched, a + 1, b + 1});
        }
        EXPECT_EQ(PlanetsModel::resultToColliding.size(), 1u);
        applyNextStep();
        const std::size_t untouched = 4 - std::size_t(touched);
        ASSERT_EQ(PlanetsModel::planets.size(), untouched + 1);
        // Results go to the end of the list, behind the bodies left alone. For A-B, B-C that is D
        // and then a result of 100 + 200 + 300 = 600.
        const Planet* result = PlanetsModel::planets.back();
        float expected = 0.0f;
        for (int i = 0; i < touched; ++i) expected += 100.0f * float(i + 1);
        EXPECT_EQ(result->Data.Mass, expected);
    }
}

TEST_F(PlanetsModelMerge, ADoublyReportedContactGivesOneResult) {
    Planet* a = addBody(100.0f, {0, 0, 0});
    Planet* b = addBody(300.0f, {4, 0, 0});
    PlanetsModel::registerCollision(*a, *b);
    // The same pair in reverse order finds both bodies in one group already. Adding it again would
    // count a mass twice and give more than 400.
    PlanetsModel::registerCollision(*b, *a);
    applyNextStep();
    ASSERT_EQ(PlanetsModel::planets.size(), 1u);
    EXPECT_EQ(PlanetsModel::planets[0]->Data.Mass, 400.0f);
}

TEST_F(PlanetsModelMerge, ContactsTellTheTouchController) {
    Planet* a = addBody(100.0f, {0, 0, 0});
    Planet* b = addBody(300.0f, {4, 0, 0});
    std::vector<std::pair<Planet*, Planet*>> told;
    PlanetsModel::collisionListener = [&](Planet& p, Planet& q) { told.emplace_back(&p, &q); };
    PlanetsModel::registerCollision(*a, *b);
    PlanetsModel::registerCollision(*b, *a);
    // The listener hears each report, even one that adds nothing to a group, and gets the two
    // bodies in the order reported.
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], std::make_pair(a, b));
}

TEST_F(PlanetsModelMerge, MergedBodiesCountAsPlacedWhenAnyPartWas) {
    Planet* placed = addBody(100.0f, {0, 0, 0}, {}, true);
    Planet* other = addBody(100.0f, {1, 0, 0}, {}, false);
    PlanetsModel::registerCollision(*placed, *other);
    applyNextStep();
    // The placed body goes and the result counts in its place, so the number stays at 1.
    EXPECT_EQ(PlanetsModel::getUsedPlanets(), 1);
    EXPECT_TRUE(PlanetsModel::planets[0]->Data.IsManuallyAdded);
}

TEST_F(PlanetsModelMerge, ZeroTotalMassDoesNotMergeAndLeavesTheGroupAlone) {
    Planet* a = addBody(10.0f, {0, 0, 0});
    Planet* b = addBody(10.0f, {1, 0, 0});
    Planet* antimatter = addBody(-20.0f, {2, 0, 0});
    PlanetData opposite = a->Data;
    opposite.Mass = -10.0f;
    // A total of 10 - 10 = 0 has no centre of mass, since finding one means dividing by the total.
    // An empty result stands for "no merge".
    EXPECT_FALSE(PlanetsModel::getResultingCollisionPlanet(a->Data, opposite));
    PlanetData infinite = a->Data, negativeInfinite = a->Data;
    infinite.Mass = INFINITY;
    negativeInfinite.Mass = -INFINITY;
    // Infinity plus minus infinity is NaN, which does not compare equal to zero, so a check for a
    // zero total alone would let this pair through.
    EXPECT_FALSE(PlanetsModel::getResultingCollisionPlanet(infinite, negativeInfinite));
    PlanetsModel::registerCollision(*a, *b);
    PlanetsModel::registerCollision(*b, *antimatter);  // 20 + (-20) = 0: no merge
    applyNextStep();
    ASSERT_EQ(PlanetsModel::planets.size(), 2u);  // a and b merged into one, the other stays
    // Bodies a and b left the list and their result was appended, which moves the untouched body
    // up to index 0.
    EXPECT_EQ(PlanetsModel::planets[0], antimatter);
    EXPECT_EQ(PlanetsModel::planets[1]->Data.Mass, 20.0f);
}

TEST_F(PlanetsModelMerge, RemovingABodyOfAPendingMergeDropsItsGroup) {
    Planet* a = addBody(100.0f, {0, 0, 0});
    Planet* b = addBody(100.0f, {5000, 0, 0});  // far apart: touches neither once c is gone
    Planet* c = addBody(100.0f, {2500, 0, 0});
    PlanetsModel::registerCollision(*a, *c);
    PlanetsModel::registerCollision(*c, *b);
    PlanetsModel::removePlanet(c);
    // The pending result was worked out with the mass of c, so it cannot be used without it. The
    // whole group goes, from both maps, and a and b are free bodies again.
    EXPECT_TRUE(PlanetsModel::collidingToResult.empty() && PlanetsModel::resultToColliding.empty());
    applyNextStep();
    EXPECT_EQ(PlanetsModel::planets.size(), 2u);
    EXPECT_EQ(PlanetsModel::planets[0]->Data.Mass, 100.0f);
}

TEST_F(PlanetsModelMerge, BodiesOfADroppedGroupThatStillTouchMergeAgain) {
    Planet* a = addBody(100.0f, {0, 0, 0});
    Planet* b = addBody(100.0f, {10, 0, 0});  // spheres of about 460 overlap
    Planet* c = addBody(100.0f, {20, 0, 0});
    PlanetsModel::registerCollision(*a, *b);
    PlanetsModel::registerCollision(*b, *c);
    PlanetsModel::removePlanet(b);
    // No contact between a and c was ever reported; they were linked only through b. They overlap
    // at 20 apart, so the step has to find that contact itself and merge them to 200, without the
    // mass of b.
    applyNextStep();
    ASSERT_EQ(PlanetsModel::planets.size(), 1u);
    EXPECT_EQ(PlanetsModel::planets[0]->Data.Mass, 200.0f);
}

TEST_F(PlanetsModelMerge, VelocityAfterImpactConservesMomentum) {
    // Mass-weighted mean for each axis: 100 * 1 / 400 = 0.25, (200 - 600) / 400 = -1 and 300 * 4 /
    // 400 = 3.
    EXPECT_EQ(PlanetsModel::getVelocityAfterImpact({1, 2, 0}, 100.0f, {0, -2, 4}, 300.0f), Vector3(0.25f, -1.0f, 3.0f));
}

}  // namespace
}  // namespace orbavel
