#pragma once
// The one source of random draws for game rules. Tests seed it so every draw is reproducible.
#include <cstdint>
#include <random>

namespace orbavel {

class Random {
public:
    Random() = delete;
    static void seed(std::uint32_t value);
    static float value();                             // uniform in [0, 1]
    static float range(float minInclusive, float maxInclusive);
    static int range(int minInclusive, int maxExclusive);  // integer form: max excluded
    static void reset();

private:
    // One per thread: forecasts on worker threads draw (looks they then discard) without touching
    // the game's sequence.
    static inline thread_local std::mt19937 generator{std::random_device{}()};
};

}  // namespace orbavel
