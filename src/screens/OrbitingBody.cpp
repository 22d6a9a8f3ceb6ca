/*
 * Works out the position afresh from the angle each frame, so a changed centre, radius or plane
 * shows at the next place(); the angle is kept within one turn.
 */
#include "screens/OrbitingBody.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace orbavel::screens {

void OrbitingBody::place() {
    const float a = glm::radians(angle);
    transform().setPosition(centre + plane * Vector3(std::cos(a) * radius, 0.0f, std::sin(a) * radius));
}

void OrbitingBody::update() {
    angle = std::fmod(angle + degreesPerSecond * Time::deltaTime(), 360.0f);
    place();
    transform().rotate({0.0f, spinDegreesPerSecond * Time::deltaTime(), 0.0f});
}

}  // namespace orbavel::screens
