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
// The sky looking ahead (face +Z), for the skins list's pictures.
RgbImage makeSkyboxView(std::string_view skyboxId, int size);
// Skybox ids: "skybox_default" and the catalogue's "market_item_skybox<k>".
bool isSkyboxId(std::string_view id);

}  // namespace orbavel::desktop
