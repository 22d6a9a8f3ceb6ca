#pragma once
// Texture: a picture known by its resource id. Art we generate is painted by the front end from
// the id alone (`rgba` empty); pictures made at run time (a saved system's screenshot) carry their
// pixels. A UI Image shows a Sprite: a shared, immutable texture.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orbavel {

struct Texture {
    std::string id;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4, rows from the top; may be empty
};

using Sprite = std::shared_ptr<const Texture>;

// The sprite of generated art, which the front end paints from its id.
inline Sprite artSprite(std::string id) { return std::make_shared<const Texture>(Texture{std::move(id), 0, 0, {}}); }

}  // namespace orbavel
