/*
 * Chooses the data folder path from the environment, taking the first variable that is set, and
 * only builds the path without creating it.
 */
#include "profile/PrivateDataFolder.h"

#include <cstdlib>

namespace orbavel {

std::filesystem::path privateDataFolder() {
    // An empty variable counts as unset, so the search moves on.
    const auto set = [](const char* name) -> const char* {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0' ? value : nullptr;
    };
    if (const char* dir = set("ORBAVEL_DATA_DIR")) return dir;
    if (const char* xdg = set("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "orbavel";
    if (const char* home = set("HOME")) return std::filesystem::path(home) / ".local" / "share" / "orbavel";
    // Last resort when none of the three variables has a value.
    return std::filesystem::current_path() / "orbavel-data";
}

}  // namespace orbavel
