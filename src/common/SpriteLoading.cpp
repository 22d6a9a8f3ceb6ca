/*
 * Turns PNG data into a shared, read-only texture. The file route checks the size, reads
 * everything and hands the bytes to the memory route, where decoding errors are logged and become
 * a null Sprite.
 */
#include "common/SpriteLoading.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

#include "common/PngDecoder.h"
#include "common/Utils.h"

namespace orbavel::Utils {

Sprite getSpriteFromBytes(std::span<const std::uint8_t> bytes) {
    try {
        DecodedPng picture = decodePng(bytes, PngChannels::Rgba);
        return std::make_shared<const Texture>(
            Texture{"sprite from bytes", picture.width, picture.height, std::move(picture.pixels)});
    } catch (const std::exception& error) {
        logError(error);
        return nullptr;
    }
}

Sprite getSpriteFromFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A missing file already sets error in file_size; the second test turns away directories and
    // other non-files.
    if (error || !std::filesystem::is_regular_file(path, error)) return nullptr;
    if (size > MAX_SPRITE_FILE_BYTES) {
        debugLog("UTILS: picture file too large: " + path.filename().string());
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open has failed without reaching its end and stops here; an empty one
    // goes on and is refused by decodePng.
    if (!in.good() && !in.eof()) return nullptr;
    return getSpriteFromBytes(bytes);
}

}  // namespace orbavel::Utils
