#pragma once
// Turns a trail's points into a flat ribbon that always faces the camera: two vertices per point,
// spread sideways by the point's width, as triangles ready to draw.
#include <vector>

#include <glm/glm.hpp>

#include "desktop/RenderFrame.h"

namespace orbavel::desktop {

struct RibbonVertex {
    glm::vec3 position;
    float opacity;
};

// Six vertices per segment; points closer together than a thousandth of their width are merged
// so a body at rest leaves no degenerate slivers.
std::vector<RibbonVertex> buildRibbon(const TrailDraw& trail, const glm::vec3& cameraPosition);

}  // namespace orbavel::desktop
