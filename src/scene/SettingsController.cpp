/*
 * Connects the controls of the settings dialog with the stored settings. On start each control is
 * given its current value together with the id its setting is stored under. Settings that need
 * more than a stored value are handled by id in performSettingUpdatePostAction, which passes them
 * on to the shell, the bodies in the scene or the current system. Closing the dialog writes the
 * profile and destroys the dialog object.
 */
#include "scene/SettingsController.h"

#include <exception>

#include "common/GameConfigConstants.h"
#include "common/Utils.h"
#include "engine/GameObject.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/UserDataUtils.h"
#include "scene/ShellLinks.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {

namespace GC = GameConfigConstants;
using GDM = ModuleGameDataManager;

// The control names are looked up as text and must match the names in the dialog's layout. A new
// setting needs its line here, and a branch in performSettingUpdatePostAction only if it has to
// act at once.
void SettingsController::start() {
    initSlider("BackgroundMusicVolumeSlider", GDM::getBackgroundMusicVolume(), GDM::USER_DATA_BACKGROUND_MUSIC_VOLUME_ID);
    initSlider("SoundEffectsVolumeSlider", GDM::getSoundEffectsVolume(), GDM::USER_DATA_SOUND_EFFECTS_VOLUME_ID);
    // The upper end lies one above the maximum trail length, the same range that the slider in the
    // options dialog of a single body uses.
    initSlider("PlanetTrailsLengthSlider", 0.0f, GC::USER_DATA_PLANET_TRAILS_MAX_LENGTH + 1.0f,
               UserDataUtils::getPlanetTrailLength(), GC::USER_DATA_PLANET_TRAILS_LENGTH_ID);
    initSingleToogle("CometTrailsToggle", UserDataUtils::cometLikeShortTrails(), GC::USER_DATA_COMET_LIKE_SHORT_TRAILS_ID);
    // The size is read as another type and cast because sliders work in float.
    initSlider("AsteroidsBeltSizeSlider", 10.0f, 500.0f, static_cast<float>(UserDataUtils::getAsteroidsBeltSize()),
               GC::USER_DATA_ASTEROIDS_BELT_SIZE_ID);
    initSlider("AsteroidsBeltDiffusionSlider", 0.0f, 100.0f, UserDataUtils::getAsteroidsBeltDiffusion(),
               GC::USER_DATA_ASTEROIDS_BELT_DIFFUSION_ID);
    initSingleToogle("ShowCollisionFlashesToggle", UserDataUtils::showCollisionFlashes(),
                     GC::USER_DATA_SHOW_COLLISION_FLASHES_ID);
    initSlider("MenuFadeOutDelaySlider", 1.0f, 20.0f, UserDataUtils::getMenuFadeOutDelay(),
               GC::USER_DATA_MENU_FADE_OUT_DELAY_ID);
    initSlider("HintsTextsDurationSlider", 0.0f, 4.0f, UserDataUtils::getHintsTextsDuration(),
               GC::USER_DATA_HINTS_TEXTS_DURATION_ID);
    // One setting is shown by two toggles that share an id and differ in the text they stand for,
    // "true" or "false". Both start from this one value, so exactly one of them is on at first.
    const bool realistic = UserDataUtils::useRealisticEngine();
    initRadioToogle("GravityEngineRealisticToggle", realistic, "true", GC::USER_DATA_USE_REALISTIC_ENGINE_ID);
    initRadioToogle("GravityEngineNiceToggle", !realistic, "false", GC::USER_DATA_USE_REALISTIC_ENGINE_ID);
    initSlider("TouchSensitivitySlider", 0.5f, 8.0f, UserDataUtils::getTouchSensitivity(),
               GC::USER_DATA_TOUCH_SENSITIVITY_ID);
    initSingleToogle("ZoomInOnPlanetCreationToggle", UserDataUtils::zoomInOnPlanetCreation(),
                     GC::USER_DATA_ZOOM_IN_ON_PLANET_CREATION_ID);
    initSingleToogle("KeepTextOnPlanetCreationToggle", UserDataUtils::keepHelpTextOnPlanetCreation(),
                     GC::USER_DATA_KEEP_HELP_TEXT_ON_PLANET_CREATION_ID);
    initSingleToogle("KeepScreenOnToggle", GDM::keepScreenOn(), GDM::USER_DATA_KEEP_SCREEN_ON_ID);
}

// Must run after the new value is in the profile: the volumes are read back from there and not
// passed in, so an earlier call would apply the old ones. An id without a branch falls through and
// does nothing.
void SettingsController::performSettingUpdatePostAction(std::string_view userDataId) {
    if (userDataId == GDM::USER_DATA_BACKGROUND_MUSIC_VOLUME_ID) {
        if (ShellLinks::setBackgroundMusicVolume) ShellLinks::setBackgroundMusicVolume(GDM::getBackgroundMusicVolume());
    } else if (userDataId == GDM::USER_DATA_SOUND_EFFECTS_VOLUME_ID) {
        if (ShellLinks::setSoundEffectsVolume) ShellLinks::setSoundEffectsVolume(GDM::getSoundEffectsVolume());
    } else if (userDataId == GDM::USER_DATA_KEEP_SCREEN_ON_ID) {
        // Takes no value, unlike the volume links, so the shell has to find out the chosen mode
        // for itself.
        if (ShellLinks::applyScreenKeepAliveMode) ShellLinks::applyScreenKeepAliveMode();
    }
    // Comet-like trails show at once on the bodies in the scene, not only on the next one placed.
    if (userDataId == GC::USER_DATA_COMET_LIKE_SHORT_TRAILS_ID) PlanetsModel::showHidePlanetsTrails();
    // A stored system runs under its own engine, so choosing another one starts afresh.
    if (userDataId == GC::USER_DATA_USE_REALISTIC_ENGINE_ID && GDM::isGameDataInitialized()) {
        // Clears only the system held in the profile data; the check before it skips this when no
        // game data has been initialized.
        GDM::setGameSpecificData(std::nullopt);
    }
}

// The profile is written before the dialog goes away. An exception from writing is logged and not
// passed on, so the dialog closes in either case and a full disk cannot keep the player inside it.
void SettingsController::saveSettings() {
    if (ShellLinks::playSoundButtonClick) ShellLinks::playSoundButtonClick();
    try {
        GDM::saveGameData();
    } catch (const std::exception& e) {
        Utils::logError(e);  // the settings stay in memory and reach the file with the next save
    }
    gameObject().destroy();
}

void SettingsController::switchPlayer() {
    // Leaves without calling saveGameData here, in contrast to the close button.
    if (ShellLinks::navigateToSplashScreen) ShellLinks::navigateToSplashScreen();
}

}  // namespace orbavel
