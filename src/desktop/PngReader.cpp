#include "desktop/PngReader.h"

#include <png.h>

#include <cstring>
#include <string>

#include "common/Utils.h"
#include "desktop/RgbPixels.h"

namespace orbavel::desktop {

std::optional<RgbImage> readPngFile(const std::filesystem::path& file) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        Utils::debugLog("DESKTOP: cannot read " + file.string() + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGB;
    RgbImage image = makeRgbImage(static_cast<int>(png.width), static_cast<int>(png.height));
    const png_color black{0, 0, 0};
    if (!png_image_finish_read(&png, &black, image.pixels.data(), image.width * 3, nullptr)) {
        Utils::debugLog("DESKTOP: cannot read " + file.string() + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace orbavel::desktop
