/*
 * Each frame asks `watched` for a forecast maker, hands an idle forecaster a new request, takes
 * over the newest finished result and draws it. That result lives in `drawn`, so a path stays up
 * while its successor is computed, and its ribbon width, words and mark are worked out again each
 * frame as the camera moves. The forecaster is created in awake and released in onDestroy; the
 * steps between use it without a check.
 */
#include "scene/ForesightPath.h"

#include <algorithm>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace orbavel {

namespace {
constexpr float LABEL_OFFSET_Y = 28.0f;  // pixels above the path's end
constexpr float SCREEN_MARGIN = 60.0f;   // pixels kept between the words and the window's edge

// World units a pixel spans at a point's depth; 1 where the point is not in front of the camera.
float worldUnitsPerPixel(Vector3 world) {
    const Camera* view = Camera::main();
    if (view == nullptr) return 1.0f;
    const Vector3 screen = view->worldToScreenPoint(world);
    // Written as a negation so that a NaN depth takes the fallback too.
    if (!(screen.z > 0.0f)) return 1.0f;
    // Maps the point's pixel and its right-hand neighbour back to the world at the same depth;
    // their distance is the size of one pixel there.
    return glm::distance(view->screenToWorldPoint(screen), view->screenToWorldPoint(screen + Vector3(1.0f, 0.0f, 0.0f)));
}
}  // namespace

void ForesightPath::awake() {
    forecaster = std::make_unique<PathForecaster>();
    TrailRenderer* trail = getComponent<TrailRenderer>();
    if (trail == nullptr) trail = &gameObject().addComponent<TrailRenderer>();
    trail->time = 1.0f;
    trail->emitting = false;
    hide();
}

// Repeats the hide from awake, which misses the label and the marker if they were not yet assigned
// then.
void ForesightPath::start() { hide(); }

void ForesightPath::update() {
    const ForecastMaker makeForecast = watched ? watched() : ForecastMaker{};
    if (!makeForecast) {
        if (drawn) hide();
        // Runs even when nothing is drawn, since a first forecast may still be under way when
        // watching ends.
        forecaster->clear();
        return;
    }
    if (forecaster->idle()) {
        Forecast next = makeForecast();
        forecaster->request(std::move(next.state), next.index, PREDICTION_STEPS);
    }
    std::optional<PathForecaster::Finished> newest = forecaster->newest();
    // The request number tells a new result from the one already on screen, so the same forecast
    // is not taken over twice.
    if (newest && (!drawn || newest->request != drawn->request)) drawn = std::move(newest);
    draw();
}

void ForesightPath::onDestroy() { forecaster.reset(); }

// Blocks the caller until the forecaster is idle. Without a result the earlier path stays.
void ForesightPath::finishNow() {
    forecaster->waitUntilIdle();
    if (auto newest = forecaster->newest()) drawn = std::move(newest);
    draw();
}

void ForesightPath::draw() {
    // front() and back() below need at least one point.
    if (!drawn || drawn->path.points.empty()) return;
    const PredictedPath& path = drawn->path;
    if (TrailRenderer* trail = getComponent<TrailRenderer>()) {
        // One scale, taken at the path's first point, serves both ends: at 2 world units per pixel
        // the ribbon narrows from 20 units to 8.
        const float perPixel = worldUnitsPerPixel(path.points.front());
        trail->startWidth = PATH_START_WIDTH * perPixel;
        trail->endWidth = PATH_END_WIDTH * perPixel;
        trail->color = color;
        trail->showPath(path.points, PATH_FADE);
    }
    if (Text* label = outcomeLabel.get()) {
        label->text = path.words;
        // Over the impact when there is one: the last step may have taken the body deep inside.
        placeOnScreen(label->gameObject(), path.impact.value_or(path.points.back()), {0.0f, LABEL_OFFSET_Y}, true);
    }
    if (Image* marker = impactMarker.get()) {
        if (path.impact)
            placeOnScreen(marker->gameObject(), *path.impact, {0.0f, 0.0f}, false);
        else
            marker->gameObject().setActive(false);
    }
}

void ForesightPath::hide() {
    // With `drawn` empty, update accepts the next result whatever its request number.
    drawn.reset();
    if (TrailRenderer* trail = getComponent<TrailRenderer>()) trail->clear();
    if (Text* label = outcomeLabel.get()) label->gameObject().setActive(false);
    if (Image* marker = impactMarker.get()) marker->gameObject().setActive(false);
}

void ForesightPath::placeOnScreen(GameObject& element, Vector3 world, Vector2 offset, bool keepOnScreen) {
    const Camera* view = Camera::main();
    // Without a camera the depth of -1 makes the element count as behind the view, so it is
    // hidden.
    const Vector3 screen = view != nullptr ? view->worldToScreenPoint(world) : Vector3(-1.0f);
    const auto width = static_cast<float>(Display::width()), height = static_cast<float>(Display::height());
    // Behind the camera there is nowhere to put it.
    const bool inWindow = screen.x >= 0.0f && screen.x <= width && screen.y >= 0.0f && screen.y <= height;
    const bool seen = screen.z > 0.0f && (keepOnScreen || inWindow);
    element.setActive(seen);
    if (!seen) return;
    Vector2 at{screen.x + offset.x, screen.y + offset.y};
    if (keepOnScreen) {
        // Words as wide as the label stay whole inside the margin.
        RectTransform* rect = RectTransform::of(&element);
        const float halfWidth = rect != nullptr ? 0.5f * rect->rect().width * element.transform().lossyScale().x : 0.0f;
        const float side = std::max(SCREEN_MARGIN, halfWidth);
        // In a window 1000 pixels wide, a label 300 wide keeps its x between 150 and 850. A window
        // too narrow for both sides gets the middle, as std::clamp needs its low bound not above
        // its high one.
        at.x = width > 2.0f * side ? std::clamp(at.x, side, width - side) : 0.5f * width;
        // The inner max keeps the bounds in order in a low window: at a height of 100 both become
        // 60.
        at.y = std::clamp(at.y, SCREEN_MARGIN, std::max(SCREEN_MARGIN, height - SCREEN_MARGIN));
    }
    element.transform().setPosition({at.x, at.y, 0.0f});
}

}  // namespace orbavel
