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
    void update() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const FrameTimer step(FramePart::ModelStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
};

TEST_F(FrameTimesTest, AFrameSplitsItsCallbacksFromTheModelsStepAndJoinsTheHistory) {
    GameObject::create("Slow").addComponent<SlowBehaviour>();
    World::runFrame();
    World::runFrame();  // closes the first frame
    ASSERT_GE(FrameTimes::framesRecorded(), 1u);
    const FrameTimes::Split& last = FrameTimes::frame(0);
    const float step = last[static_cast<std::size_t>(FramePart::ModelStep)];
    const float callbacks = last[static_cast<std::size_t>(FramePart::SceneCallbacks)];
    EXPECT_GE(step, 3.0f);
    EXPECT_GE(callbacks, 2.0f) << "the rest of the callback";
    EXPECT_LT(callbacks, 2.0f + step) << "the step is not counted twice";
}

TEST_F(FrameTimesTest, HistoryKeepsTheLastFramesNewestFirst) {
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
