/*
 * Reaches a step from the nearest stored moment before it, at most maxSteps per call, so a caller
 * repeats approach until the returned step is the clamped target.
 */
#include "simulation/TimelineScrub.h"

#include <algorithm>

namespace orbavel {

std::optional<TimelineScrub::Reached> TimelineScrub::approach(const Timeline& timeline, std::int64_t target,
                                                              int maxSteps) {
    if (timeline.empty()) return std::nullopt;
    target = std::clamp(target, timeline.firstStep(), timeline.lastStep());
    const Timeline::Moment& moment = *timeline.at(target);
    if (moment.step == target) {
        clear();
        return Reached{moment.step, moment.state};
    }
    // The serial, not the step, identifies the start: a moment recorded anew at the same step
    // forces a fresh copy.
    if (!copy || base != moment.serial || copyStep > target) {
        copy.emplace(moment.state, true);
        base = moment.serial;
        copyStep = moment.step;
    }
    for (int i = 0; i < maxSteps && copyStep < target; ++i, ++copyStep) copy->step();
    return Reached{copyStep, copy->state()};
}

void TimelineScrub::clear() { copy.reset(); }

}  // namespace orbavel
