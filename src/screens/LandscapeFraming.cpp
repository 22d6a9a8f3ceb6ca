/*
 * Recomputes the camera's vertical field of view on each update from its current aspect.
 */
#include "screens/LandscapeFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"

namespace orbavel::screens {

namespace {
constexpr float LANDSCAPE = 16.0f / 9.0f;
}  // namespace

float LandscapeFraming::fieldOfViewFor(float landscapeFieldOfView, float aspect) {
    if (!(aspect > 0.0f)) return landscapeFieldOfView;
    // Half the kept width at distance 1: 60 degrees gives about 0.616, hence about 95 degrees at
    // aspect 9/16. Widening starts below aspect 1.07.
    const float across = std::tan(glm::radians(landscapeFieldOfView) / 2.0f) * LANDSCAPE * KEPT_WIDTH;
    return std::max(landscapeFieldOfView, glm::degrees(2.0f * std::atan(across / aspect)));
}

void LandscapeFraming::update() {
    if (Camera* camera = getComponent<Camera>()) camera->fieldOfView = fieldOfViewFor(landscapeFieldOfView, camera->aspect());
}

}  // namespace orbavel::screens
