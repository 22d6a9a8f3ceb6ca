/*
 * Feeds two made-up frames into the shared frame times and checks the averages the graph takes
 * from them, with draw submission and swap counted as the driver's time and the other parts as
 * game work.
 */
#include "desktop/FrameGraph.h"

#include <gtest/gtest.h>

#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

class FrameGraphTest : public orbavel::testing::OrbavelTest {
protected:
    static void closeFrame(FrameTimes::Split split) {
        // The split must be in place before the frame is ended, as ending it is what records it.
        FrameTimes::current = split;
        FrameTimes::endFrame();
    }
    static float& part(FrameTimes::Split& split, FramePart which) { return split[static_cast<std::size_t>(which)]; }
};

TEST_F(FrameGraphTest, GameWorkIsEveryPartButTheDriversAveragedOverTheShownFrames) {
    FrameTimes::Split a{}, b{};
    part(a, FramePart::ModelStep) = 2.0f;
    part(a, FramePart::DrawPreparation) = 4.0f;
    part(a, FramePart::RestOfFrame) = 1.0f;
    part(a, FramePart::DrawSubmission) = 100.0f;
    part(a, FramePart::Swap) = 2.0f;
    part(b, FramePart::Contacts) = 3.0f;
    part(b, FramePart::DrawSubmission) = 60.0f;
    closeFrame(a);
    closeFrame(b);
    // The sums are divided by the two frames closed here: game work (7 + 3) / 2 = 5, driver (102 +
    // 60) / 2 = 81.
    const FrameGraph::Averages mean = FrameGraph::averages(FrameGraph::BARS);
    EXPECT_FLOAT_EQ(mean.gameWork, (2.0f + 4.0f + 1.0f + 3.0f) / 2.0f);
    EXPECT_FLOAT_EQ(mean.driver, (100.0f + 2.0f + 60.0f) / 2.0f);
    EXPECT_FLOAT_EQ(mean.parts[static_cast<std::size_t>(FramePart::Contacts)], 1.5f);
    EXPECT_FLOAT_EQ(FrameGraph::averages(1).gameWork, 3.0f) << "the newest frame alone";
}

}  // namespace
}  // namespace orbavel::desktop
