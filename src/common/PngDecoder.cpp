/*
 * Decodes in two libpng steps that share one png_image: the first reads the header, the second
 * writes into a buffer sized from it. The output format is set between them. A refusal by libpng
 * or by the size limits leaves as PngDecodeError.
 */
#include "common/PngDecoder.h"

#include <png.h>

#include <cstring>
#include <string>

namespace orbavel {

namespace {
// Frees libpng's read state on every way out.
struct PngImage {
    png_image png;
    PngImage() {
        // libpng expects a zeroed structure with its version set before the first read.
        std::memset(&png, 0, sizeof png);
        png.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&png); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};
}  // namespace

DecodedPng decodePng(std::span<const std::uint8_t> bytes, PngChannels channels) {
    if (bytes.empty()) throw PngDecodeError("PNG: no bytes");
    PngImage image;
    if (!png_image_begin_read_from_memory(&image.png, bytes.data(), bytes.size()))
        throw PngDecodeError(std::string("PNG: ") + image.png.message);
    const std::size_t width = image.png.width, height = image.png.height;
    // The sides are tested first, so the product is at most 8192 × 8192 and cannot overflow; 8192
    // × 2048 is exactly the pixel limit and passes.
    if (width == 0 || height == 0 || width > MAX_PNG_SIDE || height > MAX_PNG_SIDE || width * height > MAX_PNG_PIXELS)
        throw PngDecodeError("PNG: picture of " + std::to_string(width) + " x " + std::to_string(height) +
                             " pixels is beyond the limit");
    image.png.format = channels == PngChannels::Rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // The enum values are the bytes per pixel: 512 pixels in Rgba make a row of 2048 bytes.
    const std::size_t stride = width * static_cast<std::size_t>(channels);
    DecodedPng decoded{static_cast<int>(width), static_cast<int>(height), std::vector<std::uint8_t>(stride * height)};
    const png_color black{0, 0, 0};
    if (!png_image_finish_read(&image.png, &black, decoded.pixels.data(), static_cast<png_int_32>(stride), nullptr))
        throw PngDecodeError(std::string("PNG: ") + image.png.message);
    return decoded;
}

}  // namespace orbavel
