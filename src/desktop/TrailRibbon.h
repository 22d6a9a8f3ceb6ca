#pragma once
// Turns trails into flat ribbons that always face the camera: two vertices per trail point,
// spread sideways by the point's width, all trails of a frame in one triangle strip (joined by
// degenerate triangles) so they upload and draw at once.
#include <vector>

#include <glm/glm.hpp>

#include "desktop/RenderFrame.h"

namespace orbavel::desktop {

struct RibbonVertex {
    glm::vec3 position;
    glm::vec4 color;  // the trail's colour, faded by the point's opacity, premultiplied
};

// Appends the trail to `strip`. Points closer together than a thousandth of their width are
// merged, so a body at rest leaves nothing; a trail of fewer than two points adds nothing.
void appendRibbon(const TrailDraw& trail, const glm::vec3& cameraPosition, std::vector<RibbonVertex>& strip);

}  // namespace orbavel::desktop
