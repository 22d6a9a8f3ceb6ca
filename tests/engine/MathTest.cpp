/*
 * Checks Euler angles and look rotations by turning known axes and comparing the results component
 * by component with expectNear.
 */
#include "engine/Math.h"

#include "Near.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

using testing::expectNear;


TEST(Math, EulerAnglesRoundTripInZeroTo360) {
    // Each pitch here lies within 90 degrees of level (350 counts as -10), since a steeper one has
    // a second set of angles for the same rotation.
    const Vector3 rows[] = {{0, 0, 0},   {30, 0, 0},   {0, 45, 0},    {0, 0, 180},
                            {10, 20, 30}, {350, 270, 5}, {80, 190, 200}};
    for (const Vector3& degrees : rows) {
        SCOPED_TRACE(::testing::Message() << degrees.x << " " << degrees.y << " " << degrees.z);
        expectNear(Math::eulerAngles(Math::euler(degrees)), degrees);
    }
    // Negative angles come back wrapped: -30 as 330 and -90 as 270.
    expectNear(Math::eulerAngles(Math::euler({-30, -90, 0})), {330, 270, 0});
}

TEST(Math, EulerAppliesRollThenPitchThenYaw) {
    // Yaw 90 turns forward to +x; pitch 90 turns forward down to −y (left-handed, y up).
    expectNear(Math::euler({0, 90, 0}) * Math::FORWARD, {1, 0, 0});
    expectNear(Math::euler({90, 0, 0}) * Math::FORWARD, {0, -1, 0});
    expectNear(Math::euler({0, 0, 90}) * Math::RIGHT, {0, 1, 0});
    // This row fixes the order. Pitch leaves RIGHT alone and yaw then turns it to -z; with yaw
    // first it would end at +y.
    expectNear(Math::euler({90, 90, 0}) * Math::RIGHT, {0, 0, -1});
}

TEST(Math, LookRotationPointsForwardAndKeepsUp) {
    const Quaternion look = Math::lookRotation({1, 0, 1});
    expectNear(look * Math::FORWARD, glm::normalize(Vector3(1, 0, 1)));
    expectNear(look * Math::UP, Math::UP);
    // A zero vector has no direction, so FORWARD must stay where it is.
    expectNear(Math::lookRotation({0, 0, 0}) * Math::FORWARD, Math::FORWARD);
    expectNear(Math::lookRotation({0, 5, 0}) * Math::FORWARD, Math::UP);  // forward parallel to up
}

}  // namespace
}  // namespace orbavel
