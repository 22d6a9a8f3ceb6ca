#pragma once
// Where the game keeps a file of its own: the private data folder and a file name in it.
#include <filesystem>
#include <string_view>

namespace orbavel::Utils {

inline constexpr std::string_view SAVE_FILE_EXTENSION = ".ssi";

// The private data folder joined with name + extension. Names come from players and from the
// online store, so they can never leave the folder: path separators and NUL become "_", and a
// name that would be "." or ".." has its dots replaced too.
std::filesystem::path getFullStorageFileName(std::string_view name, std::string_view extension);

}  // namespace orbavel::Utils
