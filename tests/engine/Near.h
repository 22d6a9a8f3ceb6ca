#pragma once
// Component-wise closeness of vectors, for transform and camera results.
#include <gtest/gtest.h>

#include "engine/Math.h"

namespace orbavel::testing {

inline void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace orbavel::testing
