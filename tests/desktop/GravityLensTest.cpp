// Which black holes the lens pass bends around, and where on screen: no GL needed.
#include "desktop/GravityLens.h"

#include <gtest/gtest.h>

#include "LensTestView.h"

namespace orbavel::desktop {
namespace {

TEST(GravityLens, AHoleInViewBendsAroundItsCentreInPixels) {
    const std::vector<ScreenLens> lenses = screenLenses({{glm::vec3(0.0f), 5.0f}}, lensTestView());
    ASSERT_EQ(lenses.size(), 1u);
    EXPECT_NEAR(lenses[0].center.x, 200.0f, 0.01f);
    EXPECT_NEAR(lenses[0].center.y, 200.0f, 0.01f);
    EXPECT_NEAR(lenses[0].holeRadius, 17.32f, 0.01f);
    EXPECT_NEAR(lenses[0].ringRadius, 17.32f * LensShape::RING_PER_RADIUS, 0.05f);
    EXPECT_GT(lenses[0].depth, 0.0f);
    EXPECT_LT(lenses[0].depth, 1.0f) << "in front of the sky";
}

TEST(GravityLens, HolesThatCannotBeSeenBendNothing) {
    struct Row { const char* name; glm::vec3 at; float radius; };
    // Each row fails for one reason: the first lies 100 units behind the eye, the second shows as
    // about 1.73 pixels, and the third projects about 6900 pixels right of the centre.
    const Row rows[] = {
        {"behind the camera", {0.0f, 0.0f, -200.0f}, 5.0f},
        {"smaller than two pixels", {0.0f, 0.0f, 0.0f}, 0.5f},
        {"its reach off the screen", {2000.0f, 0.0f, 0.0f}, 5.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(screenLenses({{row.at, row.radius}}, lensTestView()).empty());
    }
}

TEST(GravityLens, BeyondFourHolesTheLargestOnScreenAreKept) {
    std::vector<LensDraw> holes;
    // Radii grow from 1 to 6 with the index, so the smallest come first and keeping the first four
    // given would fail.
    for (int i = 0; i < 6; ++i) holes.push_back({{-50.0f + 20.0f * i, 0.0f, 0.0f}, 1.0f + static_cast<float>(i)});
    const std::vector<ScreenLens> lenses = screenLenses(holes, lensTestView());
    ASSERT_EQ(lenses.size(), 4u);
    // The two smallest are 3.1 and 6.6 pixels across their radius, the others 10 or more.
    for (const ScreenLens& lens : lenses) EXPECT_GT(lens.holeRadius, 8.0f);
}

}  // namespace
}  // namespace orbavel::desktop
