#pragma once
// ForesightPath: draws where a body is going — the newest finished forecast of a PathForecaster —
// as a ribbon through the engine's trail component (fading along the path), with the outcome in
// words near its end and a mark at the point of impact. Whether a path is wanted is asked every
// frame (`wanted`, cheap): when it is not, the path goes at once, even with a forecast under way.
// What to forecast comes from `source` (a copy of the system), asked whenever the forecaster is free.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "simulation/PathForecaster.h"
#include "simulation/SystemState.h"

namespace orbavel {

class Camera;
class Image;
class Text;
class TrailRenderer;

class ForesightPath : public Component {
public:
    static constexpr int PREDICTION_STEPS = 240;         // about four seconds at a step a frame
    static constexpr float PATH_START_WIDTH = 36.0f;     // world units, at the body
    static constexpr float PATH_END_WIDTH = 8.0f;

    struct Forecast {
        SystemState state;
        std::uint32_t index = 0;  // the body to watch
    };
    std::function<bool()> wanted;
    std::function<std::optional<Forecast>()> source;
    Color color{1.0f};  // of the path, its words and its impact mark

    // Scene references, set by the screen layout.
    Handle<Text> outcomeLabel;   // on a canvas in screen pixels
    Handle<Image> impactMarker;  // the same canvas

    void awake() override;
    void start() override;  // the scene references are set by now
    void update() override;
    void onDestroy() override;

    // The forecast on screen, if any (tests and the scene dump read it).
    const std::optional<PathForecaster::Finished>& shown() const { return drawn; }
    // Waits for the forecast under way and shows it (tests).
    void finishNow();

private:
    void draw();
    void hide();
    void placeOnScreen(GameObject& element, Vector3 world, Vector2 offset);

    std::unique_ptr<PathForecaster> forecaster;
    std::optional<PathForecaster::Finished> drawn;
};

}  // namespace orbavel
