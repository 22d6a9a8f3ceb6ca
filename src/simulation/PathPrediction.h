#pragma once
// Where one body goes: its path over the next steps of a forecast (SystemForecast), and what
// becomes of it, in the words the game shows at the path's end.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "simulation/SystemState.h"

namespace orbavel {

struct PredictedPath {
    enum class Outcome { Orbit, Escape, Hits, MergesWith };
    std::vector<Vector3> points;   // the body's location now and after each step
    Outcome outcome = Outcome::Escape;
    std::string words;             // "orbit", "escape", "hits the sun", "merges with an asteroid", ...
    std::optional<Vector3> impact; // where it meets what it merges with, on that body's surface
};

class PathPrediction {
public:
    PathPrediction() = delete;
    // Runs `steps` steps of the forecast from `state`, watching body `index`; none when
    // `cancelled` turns true on the way (it is asked once per step).
    static std::optional<PredictedPath> predict(const SystemState& state, std::uint32_t index, int steps,
                                                const std::function<bool()>& cancelled = nullptr);
    // "the sun", "a planet", ...: what a body is, by its look (a sun is "the sun" when it is the
    // only one, which the caller decides).
    static std::string describe(const PlanetData& body, bool onlyOfItsKind);
};

}  // namespace orbavel
