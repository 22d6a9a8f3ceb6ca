#pragma once
// The procedural pictures on bodies, one per look: equirectangular RGBA maps made from noise on the
// unit sphere. Looks that take the mass colour are light and neutral so the tint shows through;
// the second-material looks ("PLANET_k", "BLACK_HOLE") use alpha for where they cover the first.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orbavel::desktop {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, row 0 at v = 0 (the south pole)
};

// The picture of a look by its material id, or none for an id without art of its own.
std::optional<RgbaImage> makeSurfaceArt(std::string_view lookId, int width = 512);
// The small picture of a look for menus: the body as a lit disc on a transparent square.
std::optional<RgbaImage> makeLookIcon(std::string_view lookId, int size = 128);

}  // namespace orbavel::desktop
