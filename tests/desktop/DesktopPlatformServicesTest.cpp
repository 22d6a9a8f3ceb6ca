// The desktop's installed-package look-up, screen-sleep switch and orientation log.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>

#include "common/GameConfigConstants.h"
#include "common/Utils.h"
#include "desktop/DesktopPackageLookup.h"
#include "desktop/DesktopScreenServices.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

class DesktopPlatformServicesTest : public orbavel::testing::OrbavelTest {};

TEST_F(DesktopPlatformServicesTest, AGameIsInstalledWhenADesktopEntryOfItsPackageIsInAnApplicationFolder) {
    const auto user = tempDir() / "home" / "applications";
    const auto system = tempDir() / "usr" / "applications";
    std::filesystem::create_directories(user);
    std::filesystem::create_directories(system);
    std::filesystem::create_directories(tempDir() / "outside.desktop");
    std::ofstream(user / "app.vantrel.tidewright.desktop") << "[Desktop Entry]\nName=Tidewright\n";
    std::ofstream(system / "app.vantrel.cometpost.desktop") << "[Desktop Entry]\nName=Comet Post\n";
    // This entry lies two levels above both application folders, so simply joining the package
    // "../../secret" to either folder would find it.
    std::ofstream(tempDir() / "secret.desktop") << "[Desktop Entry]\n";
    DesktopPackageLookup lookup({user, system});
    struct Row { const char* package; bool installed; };
    // The look-up adds ".desktop" itself, so a package name that already ends in it finds nothing.
    const Row rows[] = {
        {"app.vantrel.tidewright", true}, {"app.vantrel.cometpost", true}, {"app.vantrel.lumendrift", false},
        {"../../secret", false},          {"", false},                     {".hidden", false},
        {"app.vantrel.tidewright.desktop", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.package);
        EXPECT_EQ(lookup.isInstalled(row.package), row.installed);
    }
}

TEST_F(DesktopPlatformServicesTest, ApplicationFoldersFollowTheXdgVariables) {
    // Copies the value, since the pointer from getenv may go stale once the environment changes.
    // An unset variable is kept as an empty string.
    const auto keep = [](const char* name) { const char* v = std::getenv(name); return std::string(v ? v : ""); };
    const std::string home = keep("XDG_DATA_HOME"), dirs = keep("XDG_DATA_DIRS");
    setenv("XDG_DATA_HOME", "/data/home", 1);
    // The empty entry between the two colons is skipped, so the home folder and two others make
    // three.
    setenv("XDG_DATA_DIRS", "/opt/share::/usr/share", 1);
    const auto folders = DesktopPackageLookup::xdgApplicationFolders();
    unsetenv("XDG_DATA_DIRS");
    const auto defaults = DesktopPackageLookup::xdgApplicationFolders();
    // The variables are restored before the checks, so a failing ASSERT cannot leave them changed
    // for later tests. XDG_DATA_DIRS is already unset here and needs setting only if it had a
    // value.
    home.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", home.c_str(), 1);
    if (!dirs.empty()) setenv("XDG_DATA_DIRS", dirs.c_str(), 1);
    EXPECT_EQ(folders, (std::vector<std::filesystem::path>{"/data/home/applications", "/opt/share/applications",
                                                            "/usr/share/applications"}));
    // Guards the indexing below. With XDG_DATA_DIRS unset, the two standard system folders follow
    // the home folder.
    ASSERT_EQ(defaults.size(), 3u);
    EXPECT_EQ(defaults[1], "/usr/local/share/applications");
    EXPECT_EQ(defaults[2], "/usr/share/applications");
}

TEST_F(DesktopPlatformServicesTest, KeepingTheScreenAwakeSwitchesTheScreenSaverOffAndBack) {
    // The screen saver state belongs to SDL's video subsystem, so that has to run first.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    DesktopScreenSleep sleep;
    // SDL normally switches the screen saver off when video starts, so asking for false first
    // shows that the call really switches it on.
    sleep.setKeepScreenAwake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    sleep.setKeepScreenAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(DesktopPlatformServicesTest, TheAskedOrientationIsLogged) {
    std::vector<std::string> lines;
    // Without this flag the log writes nothing and lines would stay empty.
    GameConfigConstants::DEBUG_LOG_ENABLED = true;
    // Cuts off the time stamp: the colons inside the time have no space after them, so the first
    // ": " is the stamp's end and the one after DESKTOP stays.
    Utils::setLogSink([&lines](const std::string& line) { lines.push_back(line.substr(line.find(": ") + 2)); });
    DesktopScreenOrientation().setAutoRotation({false, false, true, true});
    EXPECT_EQ(lines, std::vector<std::string>{"DESKTOP: the window keeps its shape; the game allows landscape left, landscape right"});
}

}  // namespace
}  // namespace orbavel::desktop
