#pragma once
// Pictures made at run time from PNG data: a saved system's screenshot in the data folder or one
// downloaded from the online store. The texture has the picture's own size and carries its
// pixels; the front end uploads it when it first draws it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/Texture.h"

namespace orbavel::Utils {

// Files larger than this are not read: no picture the game shows comes near it.
inline constexpr std::uintmax_t MAX_SPRITE_FILE_BYTES = 16u * 1024u * 1024u;

// The picture of a PNG, or none (logged) when the bytes do not decode or claim too large a picture.
Sprite getSpriteFromBytes(std::span<const std::uint8_t> bytes);
// getSpriteFromBytes of the whole file; none when it is missing, unreadable or too large.
Sprite getSpriteFromFile(const std::filesystem::path& path);

}  // namespace orbavel::Utils
