/*
 * Loads a whole file into memory and has decodePng turn it into an RgbImage; a std::exception
 * thrown while decoding becomes a log line and nullopt.
 */
#include "desktop/PngReader.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/PngDecoder.h"
#include "common/Utils.h"

namespace orbavel::desktop {

std::optional<RgbImage> readPngFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        DecodedPng picture = decodePng(bytes, PngChannels::Rgb);
        return RgbImage{picture.width, picture.height, std::move(picture.pixels)};
    } catch (const std::exception& error) {
        Utils::debugLog("DESKTOP: cannot read " + file.string() + ": " + error.what());
        return std::nullopt;
    }
}

}  // namespace orbavel::desktop
