#pragma once
// MeshRenderer: draws its object's sphere (radius 0.5 in local units, the size of a contact volume)
// with its materials in order: the first is the body's surface, a second is laid over it.
// Drawn while the component is enabled and its object active.
#include <vector>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

namespace orbavel {

class MeshRenderer : public Component, public RenderRegistry<MeshRenderer> {
public:
    std::vector<Material> materials{Material{}};
};

}  // namespace orbavel
