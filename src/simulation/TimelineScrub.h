#pragma once
// TimelineScrub: the system at any step the timeline covers, not only at its stored moments. A
// step between two moments is reached by running the model's step forward from the earlier moment
// on a copy (SystemForecast), exactly as the game ran it. The copy is kept: moving the bar on to a
// later step of the same gap continues from it, and going back within the gap starts again from
// the moment, so a drag across the bar never steps a gap twice over.
#include <cstdint>
#include <optional>

#include "simulation/SystemForecast.h"
#include "simulation/Timeline.h"

namespace orbavel {

class TimelineScrub {
public:
    struct Reached {
        std::int64_t step = 0;
        SystemState state;
    };
    // Runs at most `maxSteps` steps towards `target` (clamped to the timeline) and returns where
    // that led. None for an empty timeline. Main thread while the game is not stepping: the copy
    // steps on the game's worker threads.
    std::optional<Reached> approach(const Timeline& timeline, std::int64_t target, int maxSteps);
    // Forgets the copy (the timeline changed under it).
    void clear();

private:
    std::optional<SystemForecast> copy;
    std::uint64_t base = 0;    // serial of the moment the copy started from
    std::int64_t copyStep = 0;  // the step the copy stands at
};

}  // namespace orbavel
