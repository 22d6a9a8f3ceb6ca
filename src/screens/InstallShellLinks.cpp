/*
 * Fills the function slots of ShellLinks with calls into navigation, screenshots, sharing, audio
 * and dialogs, so scene code reaches them through ShellLinks alone. Nothing runs at installation:
 * each slot does its work when it is called, so installShellLinks() has to run before the first
 * use of a slot.
 */
#include "screens/InstallShellLinks.h"

#include <exception>

#include "common/Utils.h"
#include "engine/GameObject.h"
#include "profile/ModuleGameDataManager.h"
#include "scene/ShellLinks.h"
#include "shell/AudioManagerSingleton.h"
#include "shell/Dialogs.h"
#include "shell/ScreenKeepAlive.h"
#include "shell/Navigation.h"
#include "shell/Screenshots.h"
#include "shell/ShareConfig.h"
#include "shell/Sharing.h"

namespace orbavel::screens {

namespace {
// A failed profile write keeps the player on this screen; the reason is in the log.
void navigateSafely(void (*navigate)()) {
    // Only exceptions derived from std::exception stop here; other thrown types pass through.
    // After a logged failure the function returns normally, so the caller gets no sign that
    // navigation did not happen.
    try {
        navigate();
    } catch (const std::exception& e) {
        Utils::logError(e);
    }
}

void shareScreenshot(const std::filesystem::path& picture) {
    Utils::shareContent(GameConfigConstants::ShareScreenshotMessageText, picture, nullptr,
                        ModuleGameDataManager::PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA);
}
}  // namespace

void installShellLinks() {
    ShellLinks::navigateToMain = [] { navigateSafely(&Navigation::navigateToMain); };
    ShellLinks::navigateToSplashScreen = [] { navigateSafely(&Navigation::navigateToSplashScreen); };
    ShellLinks::takeScreenshotInternal = [](std::string_view name) { return Utils::takeScreenshotInternal(name); };
    ShellLinks::takeScreenshotToGallery = [] { return Utils::takeScreenshotToGallery(); };
    ShellLinks::shareScreenshot = &shareScreenshot;
    // Instance() is looked up inside the lambda on each call, so installing the links does not
    // itself touch the audio manager.
    ShellLinks::setBackgroundMusicVolume = [](float v) { AudioManagerSingleton::Instance().setBackgroundMusicVolume(v); };
    ShellLinks::setSoundEffectsVolume = [](float v) { AudioManagerSingleton::Instance().setSoundEffectsVolume(v); };
    ShellLinks::playSoundButtonClick = [] { AudioManagerSingleton::Instance().playSoundButtonClick(); };
    ShellLinks::applyScreenKeepAliveMode = &Utils::applyScreenKeepAliveMode;
    ShellLinks::showConfirmationDialog = [](std::string_view templatePath) {
        return Utils::showConfirmationDialog(templatePath, false);
    };
}

}  // namespace orbavel::screens
