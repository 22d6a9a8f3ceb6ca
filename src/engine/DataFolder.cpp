#include "engine/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/Holders.h"
#include "engine/Log.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&DataFolder::reset);

bool present(const char* value) { return value != nullptr && *value != '\0'; }
}  // namespace

std::filesystem::path DataFolder::resolve(const char* dataDir, const char* xdgDataHome, const char* home) {
    if (present(dataDir)) return dataDir;
    // The base-directory rules ignore a relative XDG_DATA_HOME.
    if (present(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "orbavel";
    }
    if (present(home)) return std::filesystem::path(home) / ".local" / "share" / "orbavel";
    // No home at all (a bare service account): keep the files next to where we run.
    return std::filesystem::current_path() / "orbavel-data";
}

std::filesystem::path DataFolder::path() {
    const std::filesystem::path folder =
        overridePath ? *overridePath
                     : resolve(std::getenv("ORBAVEL_DATA_DIR"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) EngineLog::write("ENGINE: cannot create the data folder: " + error.message());
    return folder;
}

}  // namespace orbavel
