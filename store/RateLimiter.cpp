/*
 * Refills a caller's token bucket from the time passed since its last request, then takes one
 * token or refuses, with all buckets under one mutex.
 */
#include "store/RateLimiter.h"

#include <algorithm>

namespace orbavel::store {

namespace {
constexpr std::size_t MAX_TRACKED_CALLERS = 100000;
}

bool RateLimiter::allow(const std::string& caller, Clock::time_point now) {
    std::lock_guard lock(mutex);
    if (buckets.size() >= MAX_TRACKED_CALLERS) forgetFullBuckets(now);
    auto [entry, added] = buckets.try_emplace(caller, Bucket{burst, now});
    Bucket& bucket = entry->second;
    const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
    // With burst 5 and perSecond 2, a bucket at 0.5 holds 1.5 after half a second, so one request
    // passes and 0.5 stays.
    bucket.tokens = std::min(burst, bucket.tokens + std::max(0.0, elapsed) * perSecond);
    bucket.updated = std::max(bucket.updated, now);
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

void RateLimiter::forgetFullBuckets(Clock::time_point now) {
    // A bucket that has refilled is the same as no bucket, so dropping it changes no answer.
    std::erase_if(buckets, [&](const auto& entry) {
        const double elapsed = std::chrono::duration<double>(now - entry.second.updated).count();
        return entry.second.tokens + elapsed * perSecond >= burst;
    });
}

}  // namespace orbavel::store
