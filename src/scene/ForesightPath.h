#pragma once
// ForesightPath: draws where a body is going — the newest finished forecast of a PathForecaster —
// as a ribbon through the engine's trail component (fading along the path), with the outcome in
// words near its end and a mark at the point of impact. What is watched is asked every frame
// (`watched`, cheap): when nothing is, the path goes at once, even with a forecast under way. The
// answer is the maker of the forecast (a copy of the system), run only when the forecaster is free.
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
    // The ribbon keeps its width on screen however far the camera is: pixels at the body and at
    // the path's end (world units without a camera).
    static constexpr float PATH_START_WIDTH = 10.0f;
    static constexpr float PATH_END_WIDTH = 4.0f;
    // The path fades along its length, to a third at its end: where it hits must stay visible.
    static constexpr float PATH_FADE = 0.67f;

    struct Forecast {
        SystemState state;
        std::uint32_t index = 0;  // the body to watch
    };
    // Made from what `watched` found in this frame and run at once in it, so nothing is looked up twice.
    using ForecastMaker = std::function<Forecast()>;
    std::function<ForecastMaker()> watched;  // an empty maker: no path wanted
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
    // Puts a screen element at a world point. `keepOnScreen` pulls it in from the window's edges
    // (words stay readable); otherwise an element whose point lies off the window is hidden (a
    // ring only ever marks the point itself).
    void placeOnScreen(GameObject& element, Vector3 world, Vector2 offset, bool keepOnScreen);

    std::unique_ptr<PathForecaster> forecaster;
    std::optional<PathForecaster::Finished> drawn;
};

}  // namespace orbavel
