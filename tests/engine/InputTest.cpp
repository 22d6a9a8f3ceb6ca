/*
 * Feeds finger and back-key events to Input between frames and checks what the next frame makes of
 * them. Each test sends its events, runs a frame so that they are sampled, and reads the touches
 * back by index. A finger that ends or is cancelled stays listed for that one frame and is gone in
 * the next.
 */
#include "engine/Input.h"

#include "engine/World.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

class InputTest : public testing::OrbavelTest {};

TEST_F(InputTest, FingerGoesThroughItsPhases) {
    struct Row { const char* event; TouchPhase phase; Vector2 position; Vector2 delta; };
    // Deltas are taken from the position of the frame before: {100, 200} to {110, 195} gives {10,
    // -5}. The "none" row sends no event, so the finger must turn Stationary with a zero delta.
    const Row rows[] = {
        {"down", TouchPhase::Began, {100, 200}, {0, 0}},
        {"move", TouchPhase::Moved, {110, 195}, {10, -5}},
        {"none", TouchPhase::Stationary, {110, 195}, {0, 0}},
        {"move", TouchPhase::Moved, {120, 195}, {10, 0}},
        {"up", TouchPhase::Ended, {121, 195}, {1, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.event);
        const std::string event = row.event;
        if (event == "down") Input::fingerDown(3, row.position);
        if (event == "move") Input::fingerMove(3, row.position);
        if (event == "up") Input::fingerUp(3, row.position);
        runFrames(1);
        // This has to be an ASSERT, because getTouch(0) gives null when no touch is listed and is
        // dereferenced next.
        ASSERT_EQ(Input::touchCount(), 1);
        const Touch& touch = *Input::getTouch(0);
        EXPECT_EQ(touch.fingerId, 3);
        EXPECT_EQ(touch.phase, row.phase);
        EXPECT_EQ(touch.position, row.position);
        EXPECT_EQ(touch.deltaPosition, row.delta);
    }
    runFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::getTouch(0), nullptr);
}

TEST_F(InputTest, TapBetweenTwoFramesIsNotLost) {
    Input::fingerDown(0, {5, 5});
    Input::fingerUp(0, {5, 5});
    // Down and up both wait for this frame, yet it may show just Began; Ended is held back for the
    // following frame.
    runFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0)->phase, TouchPhase::Began);
    runFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0)->phase, TouchPhase::Ended);
}

TEST_F(InputTest, FingersKeepTheOrderTheyWentDownIn) {
    Input::fingerDown(7, {1, 1});
    Input::fingerDown(2, {9, 9});
    runFrames(1);
    // Finger 7 went down first, so it keeps index 0 while Canceled, and finger 2 moves up from
    // index 1 once 7 is dropped.
    Input::fingerCancel(7);
    runFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0)->fingerId, 7);
    EXPECT_EQ(Input::getTouch(0)->phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::getTouch(1)->phase, TouchPhase::Stationary);
    runFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0)->fingerId, 2);
}

TEST_F(InputTest, BackKeyCountsForOneFrame) {
    Input::pressBackKey();
    EXPECT_FALSE(Input::backKeyPressed()) << "seen only once sampled";
    runFrames(1);
    EXPECT_TRUE(Input::backKeyPressed());
    runFrames(1);
    EXPECT_FALSE(Input::backKeyPressed());
}

TEST_F(InputTest, OverUiAsksTheUiModelAtTheFingerPosition) {
    Input::setOverUiQuery([](Vector2 position) { return position.y < 100.0f; });
    Input::fingerDown(0, {50, 50});
    Input::fingerDown(1, {50, 500});
    runFrames(1);
    // The argument is a finger id, not a touch index. Finger 0 is at y 50, below the limit of 100,
    // and finger 1 at y 500 is not.
    EXPECT_TRUE(Input::isFingerOverUI(0));
    EXPECT_FALSE(Input::isFingerOverUI(1));
    EXPECT_FALSE(Input::isFingerOverUI(9)) << "no such finger";
}

}  // namespace
}  // namespace orbavel
