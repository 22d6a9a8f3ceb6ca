#pragma once
// The private data folder: profile, system files and screenshots live here.
//   ORBAVEL_DATA_DIR if set (tests, portable installs), else $XDG_DATA_HOME/orbavel when that is
//   an absolute path, else ~/.local/share/orbavel.
// path() creates the folder when it is missing, so callers can write into it at once.
#include <filesystem>
#include <optional>
#include <string_view>

namespace orbavel {

class DataFolder {
public:
    DataFolder() = delete;
    static std::filesystem::path path();
    // The folder `path()` would use for these environment values, without touching the disk.
    static std::filesystem::path resolve(const char* dataDir, const char* xdgDataHome, const char* home);
    static void setPathForTests(std::filesystem::path folder) { overridePath = std::move(folder); }
    static void reset() { overridePath.reset(); }

private:
    static inline std::optional<std::filesystem::path> overridePath;
};

}  // namespace orbavel
