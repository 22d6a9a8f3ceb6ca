#pragma once
// PNG bytes into 8-bit pixels through libpng's simplified API, reading from memory. The picture's
// size comes from its header and is checked before any pixel memory is taken: a file of a few
// bytes can claim a picture of gigabytes, and pictures come from the online store too.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace orbavel {

class PngDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class PngChannels { Rgb = 3, Rgba = 4 };

struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height × channels, rows from the top
};

// Far above any screenshot the game writes (512 × 288, or a full screen for the gallery).
inline constexpr int MAX_PNG_SIDE = 8192;
inline constexpr std::size_t MAX_PNG_PIXELS = std::size_t{4096} * 4096;

// Any PNG libpng reads (grey, palette, 16-bit, with or without alpha), converted to the asked
// channels; without alpha, transparency is laid over black. Throws PngDecodeError when the bytes
// are no PNG, are cut short or claim a picture beyond the limits above.
DecodedPng decodePng(std::span<const std::uint8_t> bytes, PngChannels channels);

}  // namespace orbavel
