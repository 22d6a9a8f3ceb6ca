#pragma once
// What the interface shows this frame, in painter's order (later items on top), in screen pixels
// with a bottom-left origin as the engine's rects. Gathered from the UI model without GL.
#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/FontAtlas.h"
#include "engine/Texture.h"

namespace orbavel::desktop {

struct UiQuad {
    glm::vec4 rect{0.0f};      // x, y, width, height
    glm::vec4 color{1.0f};
    float cornerRadius = 0.0f;
    Sprite sprite;              // none: flat colour; pictures are stored top row first
    std::optional<glm::vec4> clip;  // x, y, width, height: nothing is drawn outside
    // A turned element (the launch arrow): its corners from the start of its bottom edge, up, along
    // the top and down to the end of the bottom edge; `rect` is then their bounding box.
    std::optional<std::array<glm::vec2, 4>> corners = std::nullopt;
};

struct UiText {
    std::string text;
    int pixelSize = 24;
    TextBox box;
    glm::vec4 color{1.0f};
    std::optional<glm::vec4> clip;
};

using UiItem = std::variant<UiQuad, UiText>;
using UiDrawList = std::vector<UiItem>;

}  // namespace orbavel::desktop
