/*
 * Turns an RGB picture into PNG bytes with libpng's simplified interface and passes them on to be
 * written. Encoding finishes before the file is touched, so a picture that cannot be encoded
 * leaves an existing file as it was.
 */
#include "shell/PngEncoder.h"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/TextFile.h"

namespace orbavel {

namespace {
std::vector<std::uint8_t> encode(const RgbImage& image) {
    // libpng is given only a pointer, so the length is checked here: a 2 by 2 picture needs 12
    // bytes. The cast makes the product a size_t instead of an int.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 3) {
        throw std::runtime_error("png: the picture is empty or short of pixels");
    }
    png_image info;
    std::memset(&info, 0, sizeof info);
    info.version = PNG_IMAGE_VERSION;
    info.width = static_cast<png_uint_32>(image.width);
    info.height = static_cast<png_uint_32>(image.height);
    info.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only stores the needed size; the second call writes the bytes.
    if (!png_image_write_to_memory(&info, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) {
        throw std::runtime_error(std::string("png: ") + info.message);
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&info, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
        throw std::runtime_error(std::string("png: ") + info.message);
    }
    bytes.resize(size);
    return bytes;
}
}  // namespace

void writePngFile(const std::filesystem::path& file, const RgbImage& image) {
    const std::vector<std::uint8_t> bytes = encode(image);
    TextFile::replaceWithContent(file, std::string(bytes.begin(), bytes.end()));
}

}  // namespace orbavel
