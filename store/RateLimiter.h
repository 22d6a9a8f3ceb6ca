#pragma once
// Per-caller token buckets: each caller (an access token, or an address at the token endpoint) may make
// `burst` requests at once and `perSecond` on average. Process memory only; a restart forgets them.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace orbavel::store {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    RateLimiter(double perSecond, double burst) : perSecond(perSecond), burst(burst) {}
    // Takes one request from the caller's bucket; false when it is empty.
    bool allow(const std::string& caller, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point updated;
    };
    void forgetFullBuckets(Clock::time_point now);

    double perSecond;
    double burst;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
};

}  // namespace orbavel::store
