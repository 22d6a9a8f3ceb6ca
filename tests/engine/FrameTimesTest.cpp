/*
 * Checks how FrameTimes splits a frame into parts and how long it keeps the results. One test runs
 * real frames with a component that sleeps for known times and times its inner part with a
 * FrameTimer; the other feeds made-up times through add and endFrame. A frame can be read from the
 * history only after it is closed, and index 0 is the newest.
 */
#include "engine/FrameTimes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

class FrameTimesTest : public testing::OrbavelTest {};

// A callback whose inner part is timed as the model's step, as PlanetsModel::runFrame times it.
class SlowBehaviour : public Component {
public:
    float whole = 0.0f;  // milliseconds the whole callback took, step included
    void update() override {
        // Starts before the first sleep, so whole covers both: at least 2 ms outside the step and
        // 3 ms within it.
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        FrameTimer step(FramePart::ModelStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        // Stopped before whole is taken, so the measured step lies entirely within it.
        step.stop();
        whole = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

TEST_F(FrameTimesTest, AFrameSplitsItsCallbacksFromTheModelsStepAndJoinsTheHistory) {
    auto& slow = GameObject::create("Slow").addComponent<SlowBehaviour>();
    World::runFrame();
    // Keeps the second frame from calling update again, which would overwrite whole; the
    // comparison below needs the value from the frame being read.
    slow.setEnabled(false);
    World::runFrame();  // closes the first frame
    ASSERT_GE(FrameTimes::framesRecorded(), 1u);
    const FrameTimes::Split& last = FrameTimes::frame(0);
    const float step = last[static_cast<std::size_t>(FramePart::ModelStep)];
    const float callbacks = last[static_cast<std::size_t>(FramePart::SceneCallbacks)];
    // sleep_for waits at least the time asked for, so lower bounds hold on a slow machine too. The
    // upper bound is therefore relative to the measured callback and not a fixed time.
    EXPECT_GE(step, 3.0f);
    EXPECT_GE(callbacks, 2.0f) << "the rest of the callback";
    EXPECT_LT(callbacks, slow.whole) << "the step is taken out, not counted twice";
}

TEST_F(FrameTimesTest, HistoryKeepsTheLastFramesNewestFirst) {
    // Five frames more than fit. Their values count up from 1, so 1 to 5 drop out and the oldest
    // one kept is 6.
    for (std::size_t i = 1; i <= FrameTimes::HISTORY + 5; ++i) {
        FrameTimes::add(FramePart::Swap, static_cast<float>(i));
        FrameTimes::endFrame();
    }
    EXPECT_EQ(FrameTimes::framesRecorded(), FrameTimes::HISTORY);
    EXPECT_FLOAT_EQ(FrameTimes::frame(0)[static_cast<std::size_t>(FramePart::Swap)], FrameTimes::HISTORY + 5.0f);
    EXPECT_FLOAT_EQ(FrameTimes::frame(1)[static_cast<std::size_t>(FramePart::Swap)], FrameTimes::HISTORY + 4.0f);
    EXPECT_FLOAT_EQ(FrameTimes::frame(FrameTimes::HISTORY - 1)[static_cast<std::size_t>(FramePart::Swap)], 6.0f);
}

}  // namespace
}  // namespace orbavel
