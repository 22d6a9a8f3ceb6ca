#pragma once
// Material: how one surface of a renderer looks. Plain data, copied into each renderer, so tinting
// one body never tints another. Art is named, not stored: `mainTexture` is a picture resource id
// (a path whose last segment names the picture, "GameOnly/Scenes/GameScene/Images/texture_premium_3")
// that the front end paints.
#include <string>

#include "engine/Math.h"

namespace orbavel {

struct Material {
    std::string name;
    Color color{1.0f};         // multiplies the picture; its alpha lays a second material over the first
    std::string mainTexture;   // empty: the colour alone
    float emission = 0.0f;     // 0 lit by lights, 1 shines by itself (suns)
};

}  // namespace orbavel
