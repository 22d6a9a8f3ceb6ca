/*
 * Looks for a package's desktop entry in a list of folders, stopping at the first hit. By default
 * the list is built from the environment at construction, so later changes to the variables have
 * no effect on that object.
 */
#include "desktop/DesktopPackageLookup.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <system_error>

namespace orbavel::desktop {

namespace {
bool isDesktopFileId(const std::string& name) {
    // Refusing a leading dot also rules out "..".
    if (name.empty() || name.front() == '.' || name.size() > 255) return false;
    // std::isalnum is undefined for negative values, hence unsigned char.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-';
    });
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty variables look alike, so both get the defaults.
    return value ? value : "";
}
}  // namespace

std::vector<std::filesystem::path> DesktopPackageLookup::xdgApplicationFolders() {
    std::vector<std::filesystem::path> folders;
    std::string dataHome = environment("XDG_DATA_HOME");
    if (dataHome.empty() && !environment("HOME").empty()) dataHome = environment("HOME") + "/.local/share";
    if (!dataHome.empty()) folders.emplace_back(std::filesystem::path(dataHome) / "applications");
    std::string dataDirs = environment("XDG_DATA_DIRS");
    if (dataDirs.empty()) dataDirs = "/usr/local/share/:/usr/share/";
    std::stringstream list(dataDirs);
    for (std::string dir; std::getline(list, dir, ':');)
        if (!dir.empty()) folders.emplace_back(std::filesystem::path(dir) / "applications");
    return folders;
}

bool DesktopPackageLookup::isInstalled(const std::string& packageName) {
    if (!isDesktopFileId(packageName)) return false;
    const std::string entry = packageName + ".desktop";
    std::error_code error;
    return std::any_of(applicationFolders.begin(), applicationFolders.end(), [&](const std::filesystem::path& folder) {
        // With an error code, a folder that cannot be examined counts as no match instead of
        // throwing.
        return std::filesystem::is_regular_file(folder / entry, error);
    });
}

}  // namespace orbavel::desktop
