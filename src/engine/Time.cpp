/*
 * Holds the frame clock: nextClockStep supplies a step, and beginFrame turns it into scaled and
 * unscaled deltas and running totals.
 */
#include "engine/Time.h"

#include "engine/Holders.h"

namespace orbavel {

namespace {
constexpr float DEFAULT_FRAME_SECONDS = 1.0f / 60.0f;
const bool registered = Holders::add(&Time::reset);
}  // namespace

void Time::setClock(Clock newClock) { clock = std::move(newClock); }

void Time::useFixedClock(float secondsPerFrame) {
    clock = [secondsPerFrame] { return secondsPerFrame; };
}

float Time::nextClockStep() { return clock ? clock() : DEFAULT_FRAME_SECONDS; }

void Time::beginFrame(float unscaledSeconds) {
    if (!(unscaledSeconds >= 0.0f)) unscaledSeconds = 0.0f;  // also turns NaN away
    unscaledDelta = unscaledSeconds;
    // A 0.02 s step at scale 0.5 gives 0.01 s; a scale changed mid-frame first counts in the next
    // frame.
    delta = unscaledSeconds * scale;
    unscaledElapsed += unscaledSeconds;
    elapsed += delta;
    ++frames;
}

void Time::reset() {
    delta = 0.0f;
    unscaledDelta = 0.0f;
    elapsed = 0.0;
    unscaledElapsed = 0.0;
    frames = 0;
    scale = 1.0f;
    clock = nullptr;
}

}  // namespace orbavel
