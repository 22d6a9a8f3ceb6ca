#include "desktop/TrailRibbon.h"

#include <gtest/gtest.h>

namespace orbavel::desktop {
namespace {

TrailDraw straightTrail(int points, float width) {
    TrailDraw trail;
    for (int i = 0; i < points; ++i) {
        trail.points.push_back({static_cast<float>(i) * 10.0f, 0.0f, 0.0f});
        trail.widths.push_back(width);
        trail.opacities.push_back(static_cast<float>(i) / static_cast<float>(points - 1));
    }
    return trail;
}

TEST(TrailRibbon, FacesTheCameraAtTheTrailWidth) {
    const glm::vec3 camera(20.0f, 0.0f, -100.0f);  // looking at the trail from in front
    const auto ribbon = buildRibbon(straightTrail(5, 6.0f), camera);
    ASSERT_EQ(ribbon.size(), 4u * 6u);
    for (const RibbonVertex& v : ribbon) {
        EXPECT_NEAR(std::abs(v.position.y), 3.0f, 1e-4f) << "spread across the view, half the width each side";
        EXPECT_NEAR(v.position.z, 0.0f, 1e-4f);
    }
    EXPECT_FLOAT_EQ(ribbon.front().opacity, 0.0f);
    EXPECT_FLOAT_EQ(ribbon.back().opacity, 1.0f);
}

TEST(TrailRibbon, RestingBodyAndTooFewPointsDrawNothing) {
    TrailDraw resting;
    for (int i = 0; i < 10; ++i) {
        resting.points.push_back({5.0f, 5.0f, 5.0f});
        resting.widths.push_back(25.0f);
        resting.opacities.push_back(1.0f);
    }
    EXPECT_TRUE(buildRibbon(resting, {0.0f, 0.0f, -50.0f}).empty());
    EXPECT_TRUE(buildRibbon(straightTrail(1, 2.0f), {0.0f, 0.0f, -50.0f}).empty());
}

TEST(TrailRibbon, LookingAlongTheTrailDoesNotProduceNaN) {
    const auto ribbon = buildRibbon(straightTrail(4, 2.0f), {-100.0f, 0.0f, 0.0f});
    for (const RibbonVertex& v : ribbon) EXPECT_FALSE(std::isnan(v.position.x + v.position.y + v.position.z));
}

}  // namespace
}  // namespace orbavel::desktop
