#pragma once
// Screenshots as PNG files: 24-bit RGB, no alpha.
#include <filesystem>

#include "engine/PlatformServices.h"

namespace orbavel {

// Encodes in memory and replaces `file` whole as every saved file is (TextFile::replaceWithContent),
// so a failed write never leaves half a picture under the name. Throws std::runtime_error naming
// the file and the cause.
void writePngFile(const std::filesystem::path& file, const RgbImage& image);

}  // namespace orbavel
