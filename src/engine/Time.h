#pragma once
// Time: the clock of the frame loop. World::runFrame(dt) advances it once per frame; game code
// reads it. Time is scaled by timeScale (0 pauses), unscaled time runs on regardless.
// The clock that supplies dt when World::runFrame() is called without one is replaceable:
// a fixed step (1/60 s by default, what tests and --frames runs use) or the desktop's real clock.
#include <cstdint>
#include <functional>

namespace orbavel {

class Time {
public:
    Time() = delete;
    static float deltaTime() { return delta; }                  // seconds, scaled
    static float unscaledDeltaTime() { return unscaledDelta; }  // seconds
    static float time() { return static_cast<float>(elapsed); }
    static float unscaledTime() { return static_cast<float>(unscaledElapsed); }
    static double timeExact() { return elapsed; }                // what waits compare against
    static std::int64_t frameCount() { return frames; }          // frames begun so far
    static float timeScale() { return scale; }
    static void setTimeScale(float value) { scale = value < 0.0f ? 0.0f : value; }

    using Clock = std::function<float()>;  // seconds since the previous frame
    static void setClock(Clock clock);
    static void useFixedClock(float secondsPerFrame);
    static float nextClockStep();

    static void beginFrame(float unscaledSeconds);  // World::runFrame only
    static void reset();

private:
    static inline float delta = 0.0f;
    static inline float unscaledDelta = 0.0f;
    static inline double elapsed = 0.0;          // double: a long session keeps millisecond steps
    static inline double unscaledElapsed = 0.0;
    static inline std::int64_t frames = 0;
    static inline float scale = 1.0f;
    static inline Clock clock;                   // empty: fixed 1/60 s
};

}  // namespace orbavel
