#pragma once
// Light: a point light at its object's position. It lights what lies within `range` world units,
// fading to nothing at the edge. A range of 0 lights nothing.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/RenderRegistry.h"

namespace orbavel {

class Light : public Component, public RenderRegistry<Light> {
public:
    Color color{1.0f};
    float range = 10.0f;     // world units
    float intensity = 1.0f;
};

}  // namespace orbavel
