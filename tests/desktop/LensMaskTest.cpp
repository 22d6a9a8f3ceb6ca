// Which passes around a black hole a piece of a ribbon may draw in, judged by the box of its
// points: no GL needed.
#include "desktop/LensMask.h"

#include <gtest/gtest.h>

#include "LensTestView.h"
#include "desktop/GravityLens.h"

namespace orbavel::desktop {
namespace {

// A hole of radius 5 at the origin is 17.3 pixels across its radius and reaches 138.6 pixels.
TEST(LensMask, APieceDrawsOnlyInThePassesItsBoxCanReach) {
    const ViewGeometry view = lensTestView();
    LensMask mask;
    mask.prepare(screenLenses({{glm::vec3(0.0f), 5.0f}}, view));
    ASSERT_TRUE(mask.bends());
    struct Row { const char* name; glm::vec3 low, high; bool inFront, behind; };
    const Row rows[] = {
        {"beside the hole, out of its reach", {60.0f, -1.0f, -1.0f}, {70.0f, 1.0f, 1.0f}, false, true},
        {"behind the hole, across it", {-5.0f, -5.0f, 50.0f}, {5.0f, 5.0f, 60.0f}, false, true},
        {"in front of the hole, inside its reach", {-1.0f, -1.0f, -50.0f}, {1.0f, 1.0f, -49.0f}, true, false},
        {"in front of the hole, reaching out of it", {-30.0f, -1.0f, -50.0f}, {30.0f, 1.0f, -49.0f}, true, true},
        {"in front and behind the hole", {-1.0f, -1.0f, -10.0f}, {1.0f, 1.0f, 10.0f}, true, true},
        {"partly behind the eye", {-1.0f, -1.0f, -200.0f}, {1.0f, 1.0f, 0.0f}, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RibbonSides sides = mask.sidesOf(row.low, row.high, 0.1f, view);
        EXPECT_EQ(sides.inFront, row.inFront);
        EXPECT_EQ(sides.behind, row.behind);
    }
}

TEST(LensMask, WithoutAHoleInViewEveryPieceDrawsBeforeTheBend) {
    LensMask mask;
    mask.prepare({});
    const RibbonSides sides = mask.sidesOf(glm::vec3(-1.0f), glm::vec3(1.0f), 0.1f, lensTestView());
    EXPECT_FALSE(sides.inFront);
    EXPECT_TRUE(sides.behind);
}

// A wide ribbon reaches farther on screen than its centre line: its width counts.
TEST(LensMask, AWideRibbonReachesTheHoleSooner) {
    const ViewGeometry view = lensTestView();
    LensMask mask;
    mask.prepare(screenLenses({{glm::vec3(0.0f), 5.0f}}, view));
    // 50 in front of the camera, 21.5 to the side: 149 pixels from the centre, 10 past the reach.
    const glm::vec3 low{21.5f, -0.1f, -50.0f}, high{22.0f, 0.1f, -50.0f};
    EXPECT_FALSE(mask.sidesOf(low, high, 0.01f, view).inFront) << "a thin one passes beside it";
    EXPECT_TRUE(mask.sidesOf(low, high, 3.0f, view).inFront) << "one 21 pixels wide touches its reach";
}

}  // namespace
}  // namespace orbavel::desktop
