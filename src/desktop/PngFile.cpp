/*
 * Writes and reads 8-bit RGB pictures through a zeroed png_image, turning libpng's failures into
 * an exception when writing and into a log line with nullopt when reading.
 */
#include "desktop/PngFile.h"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include "common/Utils.h"

namespace orbavel::desktop {

void PngFile::write(const std::filesystem::path& file, const RgbImage& image) {
    if (image.empty()) throw std::runtime_error("cannot write an empty picture to " + file.string());
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;

    // The suffix goes after the whole name (a.png becomes a.png.partial), so both names share a
    // directory and the rename replaces the target in one step.
    std::filesystem::path temporary = file;
    temporary += ".partial";
    // Rows are packed without padding, so the stride is three bytes a pixel: 1920 for a width of
    // 640.
    const bool written = png_image_write_to_file(&png, temporary.c_str(), 0, image.pixels.data(),
                                                 image.width * 3, nullptr) != 0;
    const std::string message = png.message;
    png_image_free(&png);
    if (!written) {
        // Removing the leftover is best effort; its own error must not hide libpng's message.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("cannot write " + file.string() + ": " + message);
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot write " + file.string() + ": " + error.message());
    }
}

std::optional<RgbImage> PngFile::read(const std::filesystem::path& file) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        Utils::debugLog("DESKTOP: cannot read " + file.string() + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    // Set between begin and finish, this tells libpng what to convert to. The header has been read
    // by now, so the size of the buffer is known.
    png.format = PNG_FORMAT_RGB;
    RgbImage image(static_cast<int>(png.width), static_cast<int>(png.height));
    const png_color black{0, 0, 0};
    // Finishing releases libpng's own state, which is why the success path has no png_image_free.
    if (!png_image_finish_read(&png, &black, image.pixels.data(), image.width * 3, nullptr)) {
        Utils::debugLog("DESKTOP: cannot read " + file.string() + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace orbavel::desktop
