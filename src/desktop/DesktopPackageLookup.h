#pragma once
// Whether one of the maker's games is installed on this desktop: its package name, as a desktop
// entry "<package>.desktop" in one of the XDG application folders ($XDG_DATA_HOME/applications,
// then each of $XDG_DATA_DIRS). A name that is not a plain desktop-file id (letters, digits,
// ".", "_", "-") is never installed, so a name cannot reach outside those folders.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/PlatformServices.h"

namespace orbavel::desktop {

class DesktopPackageLookup : public PackageLookup {
public:
    explicit DesktopPackageLookup(std::vector<std::filesystem::path> folders = xdgApplicationFolders())
        : applicationFolders(std::move(folders)) {}
    bool isInstalled(const std::string& packageName) override;

    // From the environment, with the XDG defaults (~/.local/share, /usr/local/share:/usr/share).
    static std::vector<std::filesystem::path> xdgApplicationFolders();

private:
    std::vector<std::filesystem::path> applicationFolders;
};

}  // namespace orbavel::desktop
