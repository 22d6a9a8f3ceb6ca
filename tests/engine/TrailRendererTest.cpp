/*
 * Drives a trail attached to a moving body and checks which points it keeps. A test sets the
 * duration, moves the body once a frame and then reads the points, oldest at index 0. Points leave
 * by age or by thinning when the store is full, and a straight run adds fewer of them than a
 * bending one. Tests that count a point per step therefore zigzag or circle.
 */
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

class TrailRendererTest : public testing::OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        body = &GameObject::create("Body");
        trailComponent = &body->addComponent<TrailRenderer>();
    }
    // The trail samples the body during the frame, so the position has to be set first; one call
    // gives the trail one chance to record.
    void moveTo(const Vector3& at) {
        body->transform().setPosition(at);
        World::runFrame();
    }
    GameObject* body = nullptr;
    TrailRenderer* trailComponent = nullptr;
};

TEST_F(TrailRendererTest, PointsLiveForTheTrailsDurationOnly) {
    trailComponent->time = 0.5f;  // 30 frames at 1/60 s
    for (int i = 0; i < 60; ++i) moveTo({static_cast<float>(i), static_cast<float>(i % 2), 0.0f});  // bends every step
    EXPECT_NEAR(static_cast<double>(trailComponent->pointCount()), 30.0, 1.0);
    // The last step is x = 59, so 30 points reach back to x = 30; the bound leaves room for a
    // frame or so of rounding.
    EXPECT_GE(trailComponent->point(0).position.x, 28.0f) << "older points are gone";
    // The argument is an age in seconds: 0.49 of a 0.5 s life is nearly over, and age 0 is fully
    // opaque.
    EXPECT_LT(trailComponent->opacityAt(0.49), 0.05f);
    EXPECT_FLOAT_EQ(trailComponent->opacityAt(0.0), 1.0f);

    trailComponent->time = 0.0f;  // switched off: erased, and nothing new is recorded
    World::runFrame();
    EXPECT_TRUE(trailComponent->empty());
    trailComponent->time = 5.0f;
    trailComponent->clear();
    // The body stands still here, yet the frame records a point: an empty trail needs no movement
    // to begin.
    World::runFrame();
    EXPECT_EQ(trailComponent->pointCount(), 1u) << "switched on again, the trail starts empty";
}

TEST_F(TrailRendererTest, EndlessTrailsAreThinnedNotCut) {
    // At 1/60 s a frame this is 300000 frames, so it is room and not age that makes points go.
    trailComponent->time = 5000.0f;
    // A circle of 100 steps a turn: every step bends, so every step is a point.
    auto onCircle = [](int i) { return Vector3(std::cos(i * 0.0628f) * 100.0f, std::sin(i * 0.0628f) * 100.0f, 0.0f); };
    const int frames = static_cast<int>(TrailRenderer::MAX_POINTS) + 200;
    const std::uint32_t layout = trailComponent->layoutRevision();
    for (int i = 0; i < frames; ++i) moveTo(onCircle(i));
    EXPECT_LE(trailComponent->pointCount(), TrailRenderer::MAX_POINTS);
    // With the line above, this keeps the count between half full and full: thinning makes room
    // without throwing away most of the streak.
    EXPECT_GT(trailComponent->pointCount(), TrailRenderer::MAX_POINTS / 2);
    EXPECT_NE(trailComponent->layoutRevision(), layout) << "copies of the points know to start again";
    EXPECT_LT(glm::distance(trailComponent->point(0).position, onCircle(0)), 1e-3f) << "the streak still starts where the body started";
    EXPECT_LT(glm::distance(trailComponent->point(trailComponent->pointCount() - 1).position, onCircle(frames - 1)), 1e-3f);
}

TEST_F(TrailRendererTest, NewestPointsKeptBesideTheRingMatchItThroughThinningExpiryAndPaths) {
    const auto expectEndsMatch = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::size_t n = trailComponent->pointCount();
        // Guards the n - 1 below, which would wrap round for an unsigned zero. A failed ASSERT
        // leaves just this lambda, so the loops that call it carry on.
        ASSERT_GT(n, 0u);
        EXPECT_EQ(trailComponent->newestPosition(), trailComponent->point(n - 1).position);
        // With a single point there is none before it, and the trail answers with that same point.
        EXPECT_EQ(trailComponent->beforeNewestPosition(), trailComponent->point(n >= 2 ? n - 2 : 0).position);
    };
    // Straight runs with held points, bends, and a ring that fills and is thinned.
    trailComponent->time = 5000.0f;
    for (int i = 0; i < static_cast<int>(TrailRenderer::MAX_POINTS) + 300; ++i) {
        // Seven steps lie flat at y = 0, then seven climb from 0 to 6. At i = 14 the height drops
        // from 6 back to 0, a sharp bend after a straight climb.
        moveTo({static_cast<float>(i), (i / 7) % 2 == 0 ? 0.0f : static_cast<float>(i % 7), 0.0f});
        expectEndsMatch("recording");
    }
    // A body that stops: its points expire from the old end, down to one where it stands.
    trailComponent->time = 0.05f;
    for (int i = 0; i < 10; ++i) moveTo({1000.0f, static_cast<float>(i % 2), 0.0f});
    // A life of 0.05 s is 3 frames, so ten frames of standing still outlast all the points
    // recorded on the move.
    for (int i = 0; i < 10; ++i) {
        World::runFrame();
        expectEndsMatch("expiring");
    }
    EXPECT_EQ(trailComponent->pointCount(), 1u);
    const Vector3 path[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}};
    trailComponent->showPath(path);
    expectEndsMatch("a shown path");
    EXPECT_EQ(trailComponent->newestPosition(), path[0]) << "a path's head is its newest point";
}

TEST_F(TrailRendererTest, StraightRunsHoldTheirPointUntilThePathBends) {
    trailComponent->time = 2.4f;  // a straight run holds its point for a 24th of this: 0.1 s, 6 frames
    for (int i = 0; i < 60; ++i) moveTo({static_cast<float>(i), 0.0f, 0.0f});
    // Sixty frames at one point per 6 frames make about 10, and none expires because 2.4 s is 144
    // frames.
    EXPECT_LT(trailComponent->pointCount(), 15u);
    EXPECT_GT(trailComponent->pointCount(), 5u) << "the fade along the run still has points to pass through";
    const std::size_t straight = trailComponent->pointCount();
    // The run ended at x = 59, so this step goes straight up: from +x to +y is a turn of 90
    // degrees, above the 80 checked below.
    moveTo({59.0f, 10.0f, 0.0f});  // a sharp turn
    ASSERT_GE(trailComponent->pointCount(), straight + 1);
    EXPECT_EQ(trailComponent->point(trailComponent->pointCount() - 1).position, Vector3(59.0f, 10.0f, 0.0f));
    EXPECT_GT(trailComponent->lastTurnDegrees(), 80.0f);
}

TEST_F(TrailRendererTest, NewPointsFollowTheSequenceSoCopiesOnlyTakeWhatIsNew) {
    trailComponent->time = 5.0f;
    for (int i = 0; i < 10; ++i) moveTo({static_cast<float>(i), static_cast<float>(i % 2), 0.0f});
    // The end is one past the newest point, so it is also the number the next point will get. A
    // reader that remembers it can later copy from there on, as long as the layout revision is
    // unchanged.
    const std::uint64_t end = trailComponent->endSequence();
    const std::uint32_t layout = trailComponent->layoutRevision();
    moveTo({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(trailComponent->endSequence(), end + 1);
    EXPECT_EQ(trailComponent->layoutRevision(), layout);
    EXPECT_EQ(trailComponent->atSequence(end).position, Vector3(10.0f, 0.0f, 0.0f));
}

TEST_F(TrailRendererTest, AShownPathFadesFromItsHeadAndStopsEmitting) {
    trailComponent->time = 2.0f;
    const Vector3 path[] = {{3.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    // The path is given head first but stored oldest first, so path[0] lands at index 3 with the
    // latest time stamp and the far end fades before it.
    trailComponent->showPath(path);
    EXPECT_FALSE(trailComponent->emitting);
    ASSERT_EQ(trailComponent->pointCount(), 4u);
    EXPECT_EQ(trailComponent->point(0).position, Vector3(0.0f)) << "oldest first: the far end";
    EXPECT_EQ(trailComponent->point(3).position, Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_GT(trailComponent->point(3).timeStamp, trailComponent->point(0).timeStamp);
}

}  // namespace
}  // namespace orbavel
