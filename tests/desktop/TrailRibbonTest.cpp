/*
 * Feeds hand-made trails to appendRibbon and checks the triangle strip it adds to the caller's
 * vector. Each trail point becomes two vertices, spread across the view by the trail's width and
 * coloured by its opacity. Because calls append, several trails can share one strip, and trails
 * with nothing to show must leave it untouched.
 */
#include "desktop/TrailRibbon.h"

#include <gtest/gtest.h>

namespace orbavel::desktop {
namespace {

// Points lie 10 apart along x, oldest first, with opacity rising evenly from 0 to 1: five points
// get 0, 0.25, 0.5, 0.75 and 1.
TrailDraw straightTrail(int points, float width, float y = 0.0f) {
    TrailDraw trail;
    for (int i = 0; i < points; ++i) {
        trail.points.push_back({static_cast<float>(i) * 10.0f, y, 0.0f});
        trail.widths.push_back(width);
        trail.opacities.push_back(static_cast<float>(i) / static_cast<float>(points - 1));
    }
    trail.color = {1.0f, 0.5f, 0.0f, 0.5f};
    return trail;
}

TEST(TrailRibbon, FacesTheCameraAtTheTrailWidthAndFadesToItsEnd) {
    // The trail runs along x and the camera looks along z, so the width has to open along y: 6
    // wide gives y = 3 and y = -3.
    const glm::vec3 camera(20.0f, 0.0f, -100.0f);  // looking at the trail from in front
    std::vector<RibbonVertex> strip;
    appendRibbon(straightTrail(5, 6.0f), camera, strip);
    ASSERT_EQ(strip.size(), 10u) << "two vertices per point";
    for (const RibbonVertex& v : strip) {
        EXPECT_NEAR(std::abs(v.position.y), 3.0f, 1e-4f) << "spread across the view, half the width each side";
        EXPECT_NEAR(v.position.z, 0.0f, 1e-4f);
    }
    EXPECT_EQ(strip.front().color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)) << "the oldest point has faded out";
    // The colour's alpha of 0.5 times the head's opacity of 1 scales the channels: 1 becomes 0.5
    // and 0.5 becomes 0.25. The vertex alpha itself stays 1 at both ends.
    EXPECT_EQ(strip.back().color, glm::vec4(0.5f, 0.25f, 0.0f, 1.0f)) << "colour times its alpha at the head";
}

TEST(TrailRibbon, TrailsOfAFrameShareOneStripJoinedByDegenerateTriangles) {
    std::vector<RibbonVertex> strip;
    const glm::vec3 camera(0.0f, 0.0f, -100.0f);
    appendRibbon(straightTrail(3, 2.0f), camera, strip);
    appendRibbon(straightTrail(3, 2.0f, 50.0f), camera, strip);
    // Vertices 0 to 5 are the first trail, 6 and 7 the joint, 8 to 13 the second. The repeats make
    // triangles without area, so no band is drawn across the gap from y = 0 to y = 50.
    ASSERT_EQ(strip.size(), 6u + 2u + 6u);
    EXPECT_EQ(strip[6].position, strip[5].position) << "the first trail's end, repeated";
    EXPECT_EQ(strip[7].position, strip[8].position) << "the second trail's start, repeated";
}

// Ten equal points give the ribbon no direction to spread across, however wide and opaque they
// are, and one point gives no segment.
TEST(TrailRibbon, RestingBodyAndTooFewPointsDrawNothing) {
    TrailDraw resting;
    for (int i = 0; i < 10; ++i) {
        resting.points.push_back({5.0f, 5.0f, 5.0f});
        resting.widths.push_back(25.0f);
        resting.opacities.push_back(1.0f);
    }
    std::vector<RibbonVertex> strip;
    appendRibbon(resting, {0.0f, 0.0f, -50.0f}, strip);
    appendRibbon(straightTrail(1, 2.0f), {0.0f, 0.0f, -50.0f}, strip);
    EXPECT_TRUE(strip.empty());
}

// The camera sits on the trail's own line, so the view direction and the trail direction are
// parallel and have no common perpendicular; normalising their zero cross product would give NaN.
TEST(TrailRibbon, LookingAlongTheTrailDoesNotProduceNaN) {
    std::vector<RibbonVertex> strip;
    appendRibbon(straightTrail(4, 2.0f), {-100.0f, 0.0f, 0.0f}, strip);
    ASSERT_FALSE(strip.empty());
    // A NaN in one coordinate makes the sum NaN, so one test covers the three.
    for (const RibbonVertex& v : strip) EXPECT_FALSE(std::isnan(v.position.x + v.position.y + v.position.z));
}

}  // namespace
}  // namespace orbavel::desktop
