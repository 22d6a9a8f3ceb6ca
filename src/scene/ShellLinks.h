#pragma once
// ShellLinks: what the in-game menus and the settings dialog ask of the application shell (screen
// changes, screenshots, sharing, audio, dialogs), which sits above this layer. The screens layer
// installs the real operations; an empty one is skipped, so headless tests run without a shell.
#include <filesystem>
#include <functional>
#include <string_view>

namespace orbavel {

class GameObject;

class ShellLinks {
public:
    ShellLinks() = delete;
    static inline std::function<void()> navigateToMain;           // saves the profile first
    static inline std::function<void()> navigateToSplashScreen;
    // Both return the picture's path and throw when the capture failed.
    static inline std::function<std::filesystem::path(std::string_view fileName)> takeScreenshotInternal;
    static inline std::function<std::filesystem::path()> takeScreenshotToGallery;
    // The share sheet with the screenshot share text; a share counts in the player's statistics.
    static inline std::function<void(const std::filesystem::path& picture)> shareScreenshot;
    static inline std::function<void(float)> setBackgroundMusicVolume;
    static inline std::function<void(float)> setSoundEffectsVolume;
    static inline std::function<void()> playSoundButtonClick;
    static inline std::function<void()> applyScreenKeepAliveMode;
    // Shows a dialog made from the template at that resource path; the dialog, or none.
    static inline std::function<GameObject*(std::string_view templatePath)> showConfirmationDialog;
    static void reset();
};

}  // namespace orbavel
