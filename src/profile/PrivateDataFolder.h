#pragma once
// The application's private data folder: $ORBAVEL_DATA_DIR when set (tests, portable installs),
// else $XDG_DATA_HOME/orbavel, else ~/.local/share/orbavel.
#include <filesystem>

namespace orbavel {

std::filesystem::path privateDataFolder();

}  // namespace orbavel
