/*
 * Draws random numbers from one generator per thread; reset reseeds it unpredictably, undoing an
 * earlier seed on the calling thread.
 */
#include "engine/Random.h"

#include "engine/Holders.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&Random::reset);
}

void Random::seed(std::uint32_t value) { generator.seed(value); }

float Random::value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator); }

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty or reversed range yields its lower bound without drawing; range(0, 3) draws 0, 1 or
    // 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator);
}

void Random::reset() { generator.seed(std::random_device{}()); }

}  // namespace orbavel
