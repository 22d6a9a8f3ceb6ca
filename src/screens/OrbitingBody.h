#pragma once
// Moves a body on a display screen on a circle about a centre and spins it. Display only: the real
// simulation moves bodies by gravity.
#include "engine/Component.h"
#include "engine/Math.h"

namespace orbavel::screens {

class OrbitingBody : public Component {
public:
    Vector3 centre{0.0f};
    float radius = 0.0f;              // world units
    float degreesPerSecond = 0.0f;    // along the orbit
    float angle = 0.0f;               // degrees, where the body is now
    Quaternion plane = Math::IDENTITY;  // tilt of the orbit's plane
    float spinDegreesPerSecond = -25.0f;

    void place();
    void update() override;
};

}  // namespace orbavel::screens
