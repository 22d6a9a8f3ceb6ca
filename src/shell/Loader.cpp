/*
 * Runs start-up as a small state machine over delayTimer, currentModule and nextModuleIndex,
 * advanced by update. Once the delay is used up, each frame either waits for the current module or
 * moves on to the next. An index equal to the module count means the main screen is due; one past
 * it means a screen has already been requested. start resets all three values, so the sequence can
 * run again.
 */
#include "shell/Loader.h"

#include <algorithm>
#include <exception>

#include "common/CoreConstants.h"
#include "common/Utils.h"
#include "engine/Platform.h"
#include "engine/Screens.h"
#include "engine/Time.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/ModuleItemsCatalog.h"
#include "shell/ModuleAutoLogin.h"
#include "shell/ModuleCheckIfOnline.h"
#include "shell/ModuleInitGooglePlayServices.h"
#include "shell/ModulePostInit.h"
#include "shell/Navigation.h"
#include "shell/StartupConfig.h"

namespace orbavel {

namespace {
// Share of the splash bar that the minimum delay fills; the modules fill the rest.
constexpr float DELAY_SHARE = 0.85f;

// Falls back to loading the screen directly, so a failed save does not hold the player on the
// splash screen.
void openScreen(std::string_view sceneId) {
    try {
        Navigation::navigateToScene(sceneId);
    } catch (const std::exception& e) {
        Utils::logError(e);  // the profile could not be written: go on without saving it
        Screens::load(sceneId);
    }
}
}  // namespace

Loader::Loader() : orientationSetting(GameConfigConstants::SCREEN_ORIENTATION) {
    // List order is start order: a module starts only after the one before it has succeeded, or
    // failed without a fallback screen.
    modules.push_back(std::make_unique<ModuleCheckIfOnline>());
    modules.push_back(std::make_unique<ModuleInitGooglePlayServices>());
    modules.push_back(std::make_unique<ModuleAutoLogin>());
    modules.push_back(std::make_unique<HolderModule<ModuleItemsCatalog>>());
    modules.push_back(std::make_unique<HolderModule<ModuleGameDataManager>>());
    modules.push_back(std::make_unique<ModulePostInit>());
}

void Loader::start() {
    currentModule = nullptr;
    nextModuleIndex = 0;
    delayTimer = LOADING_SCREEN_MIN_DELAY;
    startRoutine(fixOrientation());
}

Routine Loader::fixOrientation() {
    initScreenOrientation();
    co_await nextFrame();
}

void Loader::initScreenOrientation() {
    AllowedOrientations allowed;
    if (orientationSetting == SCREEN_ORIENTATION_LANDSCAPE) {
        allowed.portrait = false;
        allowed.portraitUpsideDown = false;
    } else if (orientationSetting == SCREEN_ORIENTATION_PORTRAIT) {
        allowed.landscapeLeft = false;
        allowed.landscapeRight = false;
    } else {
        // Any other setting leaves the platform's rotation as it is.
        return;
    }
    Platform::screenOrientation().setAutoRotation(allowed);
}

void Loader::update() {
    // The frame that uses up the delay returns as well, so the first module starts one frame
    // later.
    if (delayTimer > 0.0f) {
        delayTimer -= Time::deltaTime();
        return;
    }
    // Success is asked first and wins over an error. The call can also do work:
    // ModuleCheckIfOnline repeats its check inside it.
    if (currentModule && !currentModule->isSuccessful()) {
        if (!currentModule->isInError()) return;
        if (const auto fallback = currentModule->getNextSceneWhenInError()) {
            Utils::debugLog("LOADER: error occured, loading error fallback scene: " + *fallback);
            openScreen(*fallback);
            // Updates may still arrive before the screen changes; with no current module and an
            // index past the end they do nothing.
            currentModule = nullptr;
            nextModuleIndex = static_cast<int>(modules.size()) + 1;  // nothing more to start
            return;
        }
        Utils::debugLog("LOADER: error occured, no error fallback scene, loading next module");
    }
    loadNextModuleOrScene();
}

// With six modules, indices 0 to 5 each start one, 6 opens the main screen and 7 does nothing.
void Loader::loadNextModuleOrScene() {
    if (nextModuleIndex < static_cast<int>(modules.size())) {
        Utils::debugLog("LOADER: loading module index " + std::to_string(nextModuleIndex));
        currentModule = modules[static_cast<std::size_t>(nextModuleIndex)].get();
        ++nextModuleIndex;
        // Even a module that finishes inside init is polled only on the next update, so at most
        // one starts per frame.
        currentModule->init(*this);
    } else if (nextModuleIndex == static_cast<int>(modules.size())) {
        Utils::debugLog("LOADER: all modules loaded, navigating to main scene");
        ++nextModuleIndex;  // the screen changes at the end of this frame: open it once
        currentModule = nullptr;
        openScreen(CoreConstants::SCENE_MAIN_MENU);
    }
}

// A module counts as soon as it is started. Halfway through the delay the result is 0.85 * 0.5 =
// 0.425; with the delay over and three of six started it is 0.85 + 0.15 * 0.5 = 0.925.
float Loader::progress() const {
    const float waited = 1.0f - std::clamp(delayTimer / LOADING_SCREEN_MIN_DELAY, 0.0f, 1.0f);
    // The index can end one past the module count, so it is capped to keep the bar at 1.
    const float started = modules.empty() ? 1.0f
                                          : static_cast<float>(std::min<std::size_t>(nextModuleIndex, modules.size())) /
                                                static_cast<float>(modules.size());
    return DELAY_SHARE * waited + (1.0f - DELAY_SHARE) * started;
}

}  // namespace orbavel
