/*
 * Decodes the embedded PNG pages into RGBA textures and registers each under its path. The first
 * registration decodes them all into a function-local static, and later calls pass the same
 * textures on again. A page that fails to decode is logged but still registered, with zero size
 * and no pixels.
 */
#include "shell/TutorialPictures.h"

#include <png.h>

#include <string>
#include <vector>

#include "common/CoreConstants.h"
#include "common/Utils.h"
#include "engine/Resources.h"
#include "shell/EmbeddedBytes.h"

namespace orbavel::shell {

namespace {
constexpr int PAGES = 8;

// RGBA pixels, rows from the top; an empty texture when the bytes are no PNG.
Texture decode(const EmbeddedBytes& bytes, std::string id) {
    Texture texture{std::move(id), 0, 0, {}};
    png_image image{};
    // The simplified libpng interface needs a zeroed structure with its version set before reading
    // begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data, bytes.size)) {
        Utils::logError("tutorial picture " + texture.id + ": " + image.message);
        return texture;
    }
    // The format must be set before the buffer is sized, since PNG_IMAGE_SIZE depends on it: for
    // RGBA it gives width × height × 4 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        Utils::logError("tutorial picture " + texture.id + ": " + image.message);
        return texture;
    }
    texture.width = static_cast<int>(image.width);
    texture.height = static_cast<int>(image.height);
    texture.rgba = std::move(pixels);
    return texture;
}

const std::vector<Texture>& pictures() {
    static const std::vector<Texture> decoded = [] {
        std::vector<Texture> all;
        for (int page = 1; page <= PAGES; ++page) {
            std::string path = std::string(CoreConstants::GAME_CONFIG_IMAGES_PATH).append("Tutorial").append(std::to_string(page));
            // Pages count from 1 in the path but from 0 in the byte table.
            all.push_back(decode(TUTORIAL_PICTURE_BYTES[page - 1], std::move(path)));
        }
        return all;
    }();
    return decoded;
}
}  // namespace

void registerTutorialPictures() {
    for (const Texture& picture : pictures()) Resources::addTexture(picture.id, picture);
}

}  // namespace orbavel::shell
