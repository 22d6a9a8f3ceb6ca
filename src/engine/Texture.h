#pragma once
// Texture: a picture known by its resource id. Art we generate is painted by the front end from
// the id alone (`rgba` empty); pictures made at run time (a saved system's screenshot) carry their
// pixels. A UI Image shows a Sprite: a shared, immutable texture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orbavel {

struct Texture {
    std::string id;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4, rows from the top; may be empty
};

using Sprite = std::shared_ptr<const Texture>;

}  // namespace orbavel
