#pragma once
// PNG files of RGB pictures through libpng's simplified API.
#include <filesystem>
#include <optional>

#include "desktop/RgbImage.h"

namespace orbavel::desktop::PngFile {

// Writes to a temporary name beside the file and renames it into place, so a failed write never
// leaves half a picture under the requested name. Throws std::runtime_error naming the problem.
void write(const std::filesystem::path& file, const RgbImage& image);

// Any PNG libpng reads (grey, palette, 16-bit and alpha are converted to 8-bit RGB over black).
// A missing or unreadable file yields none and a log line.
std::optional<RgbImage> read(const std::filesystem::path& file);

}  // namespace orbavel::desktop::PngFile
