#include "desktop/RibbonBounds.h"

#include <gtest/gtest.h>

namespace orbavel::desktop {
namespace {

// A trail's bounds follow its live points: old points that died leave them once their chunk is
// written again, and a chunk no longer held makes the box unknown rather than wrong.
TEST(RibbonBounds, BoxesFollowTheLivePointsOfTheRing) {
    RibbonBounds bounds;
    bounds.clear();
    // The first 100 points far away, then points along x up to 1000.
    for (std::uint64_t s = 0; s < 1000; ++s) bounds.add(s, s < 100 ? glm::vec3(-500.0f) : glm::vec3(static_cast<float>(s), 0.0f, 0.0f));

    const std::optional<PointBox> live = bounds.of(1000 - RibbonBounds::RING, 1000);
    ASSERT_TRUE(live.has_value());
    EXPECT_EQ(live->low.y, 0.0f) << "the far points are gone";
    EXPECT_LE(live->low.x, 488.0f) << "every live point is inside";
    EXPECT_GE(live->low.x, 488.0f - static_cast<float>(RibbonBounds::CHUNK)) << "and at most a chunk more";
    EXPECT_EQ(live->high.x, 999.0f);

    const std::optional<PointBox> piece = bounds.of(700, 710);
    ASSERT_TRUE(piece.has_value());
    EXPECT_GE(piece->low.x, 700.0f - static_cast<float>(RibbonBounds::CHUNK));
    EXPECT_LE(piece->high.x, 710.0f + static_cast<float>(RibbonBounds::CHUNK));

    EXPECT_FALSE(bounds.of(50, 60).has_value()) << "overwritten chunks are unknown";
    EXPECT_FALSE(bounds.of(0, 1000).has_value()) << "more than a ring";
    bounds.clear();
    EXPECT_FALSE(bounds.of(990, 1000).has_value()) << "cleared";
}

}  // namespace
}  // namespace orbavel::desktop
