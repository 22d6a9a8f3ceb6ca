#pragma once
// Where gallery screenshots go on the desktop: the user's pictures folder, as the desktop's
// user-directories convention names it, plus the game's album folder.
#include <filesystem>
#include <functional>
#include <optional>

namespace orbavel {

class PicturesFolder {
public:
    PicturesFolder() = delete;
    // "$XDG_PICTURES_DIR/Orbavel Pro", or none when no pictures folder is known.
    static std::optional<std::filesystem::path> albumFolder();
    // XDG_PICTURES_DIR from the environment when absolute, else the entry of
    // $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config/user-dirs.dirs), "$HOME" expanded.
    static std::optional<std::filesystem::path> resolve(const char* xdgPicturesDir, const char* xdgConfigHome,
                                                        const char* home);

    // The pictures folder itself (not the album); empty: resolved from the environment.
    static inline std::function<std::optional<std::filesystem::path>()> locate;
    static void reset() { locate = nullptr; }
};

}  // namespace orbavel
