#pragma once
// The game's own art for bodies and skies, addressed by resource path as the catalogue expects:
// the five visual templates, the materials ("PLANET_1" ... "PLANET_8", "BLACK_HOLE", skyboxes) and
// the pictures of the premium looks and of the skins. A picture is named, the front end paints it.
#include <optional>
#include <string_view>

#include "engine/render/Material.h"
#include "simulation/PlanetsMaterials.h"

namespace orbavel::GameSceneArt {

PlanetsMaterials::Templates templates();
std::optional<Material> material(std::string_view path);  // a copy, or none for an unknown path
bool hasPicture(std::string_view path);

}  // namespace orbavel::GameSceneArt
