#pragma once
// Pixel access for the engine's RgbImage (8-bit RGB, rows from the top), which the screen
// read-back, the sky faces and PNG files share.
#include <cstddef>
#include <cstdint>

#include "engine/PlatformServices.h"

namespace orbavel::desktop {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline RgbImage makeRgbImage(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3, 0)};
}
// x from the left, y from the top.
inline Rgb pixelAt(const RgbImage& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}
inline void setPixel(RgbImage& image, int x, int y, Rgb c) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
    image.pixels[i] = c.r;
    image.pixels[i + 1] = c.g;
    image.pixels[i + 2] = c.b;
}

}  // namespace orbavel::desktop
