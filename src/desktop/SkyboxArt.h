#pragma once
// The procedural starry sky: six cube-map faces (GL order +X, -X, +Y, -Y, +Z, -Z) painted from
// directions, so stars and nebulae cross the face edges without seams. Each skybox id gets its own
// nebula colours and star field; the same id always paints the same sky.
#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/PlatformServices.h"

namespace orbavel::desktop {

// The direction that texel (x, y) of cube face `face` looks along (y counted from the top row).
glm::vec3 cubeFaceDirection(int face, int x, int y, int size);

std::array<RgbImage, 6> makeSkyboxFaces(std::string_view skyboxId, int size);

}  // namespace orbavel::desktop
