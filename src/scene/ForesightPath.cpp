#include "scene/ForesightPath.h"

#include <algorithm>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Graphic.h"

namespace orbavel {

namespace {
constexpr float LABEL_OFFSET_Y = 28.0f;  // pixels above the path's end
constexpr float SCREEN_MARGIN = 60.0f;   // pixels kept between the words and the window's edge
}

void ForesightPath::awake() {
    forecaster = std::make_unique<PathForecaster>();
    TrailRenderer* trail = getComponent<TrailRenderer>();
    if (trail == nullptr) trail = &gameObject().addComponent<TrailRenderer>();
    trail->time = 1.0f;
    trail->startWidth = PATH_START_WIDTH;
    trail->endWidth = PATH_END_WIDTH;
    trail->emitting = false;
    hide();
}

void ForesightPath::start() { hide(); }

void ForesightPath::update() {
    const bool isWanted = !wanted || wanted();
    std::optional<Forecast> next;
    if (isWanted && forecaster->idle() && source) next = source();
    if (!isWanted || (!next && forecaster->idle())) {
        if (drawn) hide();
        forecaster->clear();
        return;
    }
    if (next) forecaster->request(std::move(next->state), next->index, PREDICTION_STEPS);
    std::optional<PathForecaster::Finished> newest = forecaster->newest();
    if (newest && (!drawn || newest->request != drawn->request)) drawn = std::move(newest);
    draw();
}

void ForesightPath::onDestroy() { forecaster.reset(); }

void ForesightPath::finishNow() {
    forecaster->waitUntilIdle();
    if (auto newest = forecaster->newest()) drawn = std::move(newest);
    draw();
}

void ForesightPath::draw() {
    if (!drawn || drawn->path.points.empty()) return;
    const PredictedPath& path = drawn->path;
    if (TrailRenderer* trail = getComponent<TrailRenderer>()) {
        trail->color = color;
        trail->showPath(path.points);
    }
    if (Text* label = outcomeLabel.get()) {
        label->text = path.words;
        placeOnScreen(label->gameObject(), path.points.back(), {0.0f, LABEL_OFFSET_Y});
    }
    if (Image* marker = impactMarker.get()) {
        if (path.impact)
            placeOnScreen(marker->gameObject(), *path.impact, {0.0f, 0.0f});
        else
            marker->gameObject().setActive(false);
    }
}

void ForesightPath::hide() {
    drawn.reset();
    if (TrailRenderer* trail = getComponent<TrailRenderer>()) trail->clear();
    if (Text* label = outcomeLabel.get()) label->gameObject().setActive(false);
    if (Image* marker = impactMarker.get()) marker->gameObject().setActive(false);
}

void ForesightPath::placeOnScreen(GameObject& element, Vector3 world, Vector2 offset) {
    const Camera* view = Camera::main();
    const Vector3 screen = view != nullptr ? view->worldToScreenPoint(world) : Vector3(-1.0f);
    // Behind the camera there is nowhere to put it.
    const bool seen = screen.z > 0.0f;
    element.setActive(seen);
    if (!seen) return;
    // A path that runs off the screen keeps its words at the edge, where the player can read them.
    const float x = std::clamp(screen.x + offset.x, SCREEN_MARGIN, static_cast<float>(Display::width()) - SCREEN_MARGIN);
    const float y = std::clamp(screen.y + offset.y, SCREEN_MARGIN, static_cast<float>(Display::height()) - SCREEN_MARGIN);
    element.transform().setPosition({x, y, 0.0f});
}

}  // namespace orbavel
