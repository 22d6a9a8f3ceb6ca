/*
 * Registers and defines the reset that empties all ten links, so that no operation installed
 * earlier can still be called.
 */
#include "scene/ShellLinks.h"

#include "engine/Holders.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&ShellLinks::reset);
}

// A link added to the class must be cleared here as well, or it would survive a reset.
void ShellLinks::reset() {
    navigateToMain = nullptr;
    navigateToSplashScreen = nullptr;
    takeScreenshotInternal = nullptr;
    takeScreenshotToGallery = nullptr;
    shareScreenshot = nullptr;
    setBackgroundMusicVolume = nullptr;
    setSoundEffectsVolume = nullptr;
    playSoundButtonClick = nullptr;
    applyScreenKeepAliveMode = nullptr;
    showConfirmationDialog = nullptr;
}

}  // namespace orbavel
