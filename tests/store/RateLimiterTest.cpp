/*
 * Checks a per-caller rate limiter by handing it the time of each call, so refills are tested
 * without sleeping.
 */
#include "store/RateLimiter.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

TEST(RateLimiter, AllowsABurstThenTheAverageRatePerCaller) {
    store::RateLimiter limiter(10, 3);
    const auto start = store::RateLimiter::Clock::now();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("a", start));
    EXPECT_FALSE(limiter.allow("a", start));
    EXPECT_TRUE(limiter.allow("b", start));  // buckets are per caller
    // At 10 a second one call is earned every 100 ms: 50 ms is too early, 110 ms pays for one call
    // but not two.
    EXPECT_FALSE(limiter.allow("a", start + std::chrono::milliseconds(50)));
    EXPECT_TRUE(limiter.allow("a", start + std::chrono::milliseconds(110)));
    EXPECT_FALSE(limiter.allow("a", start + std::chrono::milliseconds(110)));
    // A long pause refills only up to the burst.
    const auto later = start + std::chrono::seconds(60);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("a", later));
    EXPECT_FALSE(limiter.allow("a", later));
}

}  // namespace orbavel::testing
