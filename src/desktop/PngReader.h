#pragma once
// Reading PNG files back into RGB pictures, with the decoder the game's own pictures use
// (common/PngDecoder.h); the shell's writePngFile writes them.
#include <filesystem>
#include <optional>

#include "engine/PlatformServices.h"

namespace orbavel::desktop {

// Any PNG libpng reads (grey, palette, 16-bit and alpha are converted to 8-bit RGB over black).
// A missing or unreadable file yields none and a log line.
std::optional<RgbImage> readPngFile(const std::filesystem::path& file);

}  // namespace orbavel::desktop
