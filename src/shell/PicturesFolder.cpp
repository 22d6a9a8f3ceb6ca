/*
 * Finds the pictures folder by trying sources in order: the locate override, the environment
 * variable, then the desktop's user-dirs.dirs file. When none gives a folder, the empty result
 * passes through albumFolder to its caller. resolve takes the variables as arguments, so it can be
 * run with values other than those of the process. The code only builds paths and creates no
 * folder.
 */
#include "shell/PicturesFolder.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/Holders.h"
#include "shell/ShareConfig.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&PicturesFolder::reset);

std::optional<std::filesystem::path> absolute(const std::string& text) {
    if (text.empty() || text.front() != '/') return std::nullopt;
    return std::filesystem::path(text);
}

// One entry of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures". The file allows only an absolute
// path or one that starts with $HOME.
std::optional<std::filesystem::path> fromUserDirs(const std::filesystem::path& file, const char* home) {
    // A file that cannot be opened makes getline fail at once, so it ends in nullopt just like a
    // file without the entry.
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        // Searching from position 0 matches only at the start of the line, so a commented-out
        // entry is passed over.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        // The size test keeps a single quote character from counting as both the opening and the
        // closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        const std::string homeVariable = "$HOME";
        if (value.rfind(homeVariable, 0) == 0) {
            if (home == nullptr || *home == '\0') return std::nullopt;
            // With home "/home/user", "$HOME/Pictures" becomes "/home/user/Pictures".
            value = std::string(home) + value.substr(homeVariable.size());
        }
        return absolute(value);
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::filesystem::path> PicturesFolder::resolve(const char* xdgPicturesDir, const char* xdgConfigHome,
                                                             const char* home) {
    if (xdgPicturesDir != nullptr) {
        // A relative value is not an error; the search goes on in the configuration file.
        if (auto folder = absolute(xdgPicturesDir)) return folder;
    }
    std::filesystem::path configHome;
    // A relative XDG_CONFIG_HOME is treated like an unset one.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
        configHome = xdgConfigHome;
    } else if (home != nullptr && home[0] == '/') {
        configHome = std::filesystem::path(home) / ".config";
    } else {
        return std::nullopt;
    }
    return fromUserDirs(configHome / "user-dirs.dirs", home);
}

std::optional<std::filesystem::path> PicturesFolder::albumFolder() {
    const std::optional<std::filesystem::path> pictures =
        locate ? locate()
               : resolve(std::getenv("XDG_PICTURES_DIR"), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!pictures) return std::nullopt;
    return *pictures / std::string(GameConfigConstants::ScreenshotGalleryName);
}

}  // namespace orbavel
