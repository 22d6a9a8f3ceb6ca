/*
 * Decodes through libpng's simplified API into packed 8-bit RGB, top row first, the layout that
 * pixelAt indexes.
 */
#pragma once
// Reads back the PNG files the shell writes, to check their size and pixels.
#include <png.h>

#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/PlatformServices.h"

namespace orbavel::testing {

inline std::optional<RgbImage> readPng(const std::filesystem::path& file) {
    png_image info;
    std::memset(&info, 0, sizeof info);
    // libpng refuses the structure unless the version is set before reading begins.
    info.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&info, file.c_str())) return std::nullopt;
    info.format = PNG_FORMAT_RGB;
    RgbImage image{static_cast<int>(info.width), static_cast<int>(info.height), {}};
    image.pixels.resize(PNG_IMAGE_SIZE(info));
    if (!png_image_finish_read(&info, nullptr, image.pixels.data(), 0, nullptr)) return std::nullopt;
    return image;
}

// x and y must lie inside the image. In a picture 4 wide, pixel (1, 2) starts at byte (2 × 4 + 1)
// × 3 = 27.
inline const std::uint8_t* pixelAt(const RgbImage& image, int x, int y) {
    return &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 3];
}

}  // namespace orbavel::testing
