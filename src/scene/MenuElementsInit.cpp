/*
 * Binds the menu's controls to the stored settings at scene start, then answers later changes by
 * setting id. Binding goes through the base class helpers, which get the control, the state to
 * show and the id it belongs to. The answer to a change reads the value back through UserDataUtils
 * instead of receiving it, so the new value must be stored before it runs. Where the simulation
 * keeps its own state, that is brought up to date before the toast is posted.
 */
#include "scene/MenuElementsInit.h"

#include "common/GameConfigConstants.h"
#include "engine/Holders.h"
#include "profile/UserDataUtils.h"
#include "scene/ToastMessagesManager.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {

namespace {
// The constant exists for its initialiser, which hands the reset to Holders during static
// initialisation.
const bool registered = Holders::add(&MenuElementsInit::reset);
namespace GC = GameConfigConstants;
}  // namespace

void MenuElementsInit::start() {
    // Bind every control between this line and the matching one at the end; one bound outside
    // would count as a player's change. An early return in between would leave the flag raised,
    // and with it toasts and the top-view command switched off.
    MenuInInit = true;
    initSingleToogle(PauseButtonToggle.get(), UserDataUtils::isPaused(), GC::USER_DATA_PAUSE_ID);
    // Every scene starts in the free 3D view, whatever the view setting holds: the switches show
    // the camera as it is, so the first tap on "2D" really turns to the top view.
    initRadioToogle(Camera2DToggle.get(), false, "true", GC::USER_DATA_PLANETS_ADD_IN_2D_ID);
    initRadioToogle(Camera3DToggle.get(), true, "false", GC::USER_DATA_PLANETS_ADD_IN_2D_ID);
    // The three orbit switches share one setting id and differ in the value each stands for, so a
    // further mode needs its own value under the same id.
    initRadioToogle(AddOrbitBiggestToggle.get(), UserDataUtils::isOrbitLargestMassEnabled(),
                    GC::USER_DATA_PLANETS_ORBIT_LARGEST_MASS, GC::USER_DATA_PLANETS_ORBIT_MODE_ID);
    initRadioToogle(AddOrbitClosestToggle.get(), UserDataUtils::isOrbitClosestPlanetEnabled(),
                    GC::USER_DATA_PLANETS_ORBIT_CLOSEST, GC::USER_DATA_PLANETS_ORBIT_MODE_ID);
    initRadioToogle(AddOrbitNoneToggle.get(), UserDataUtils::isOrbitNoneEnabled(), GC::USER_DATA_PLANETS_ORBIT_NONE,
                    GC::USER_DATA_PLANETS_ORBIT_MODE_ID);
    initSingleToogle(TrailsOnOffToggle.get(), UserDataUtils::showPlanetsTrails(), GC::USER_DATA_SHOW_PLANETS_TRAILS_ID);
    initSlider(AnimationSpeedSlider.get(), UserDataUtils::getAnimationSpeed(), GC::USER_DATA_ANIMATION_SPEED_ID);
    initSingleToogle(LaunchPathToggle.get(), UserDataUtils::showLaunchPathPreview(), GC::USER_DATA_LAUNCH_PATH_PREVIEW_ID);
    initSingleToogle(OrbitPredictionToggle.get(), UserDataUtils::showOrbitPrediction(), GC::USER_DATA_ORBIT_PREDICTION_ID);
    MenuInInit = false;
}

// An id without a branch, such as the orbit mode or the 2D view, passes through with no toast and
// no other effect.
void MenuElementsInit::performSettingUpdatePostAction(std::string_view userDataId) {
    if (userDataId == GC::USER_DATA_PAUSE_ID) {
        // The toast below is chosen from this fresh copy, so the words match the state the
        // simulation now has.
        PlanetsModel::IsPaused = UserDataUtils::isPaused();
        ToastMessagesManager::setTextToDisplay(PlanetsModel::IsPaused ? "pause" : "resume");
    } else if (userDataId == GC::USER_DATA_ANIMATION_SPEED_ID) {
        PlanetsModel::updateAnimationSpeed();
        ToastMessagesManager::setTextToDisplay("animation speed updated");
    } else if (userDataId == GC::USER_DATA_LAUNCH_PATH_PREVIEW_ID) {
        // This branch and the next only post a toast; they push nothing into PlanetsModel.
        ToastMessagesManager::setTextToDisplay(UserDataUtils::showLaunchPathPreview() ? "launch path shown"
                                                                                      : "launch path hidden");
    } else if (userDataId == GC::USER_DATA_ORBIT_PREDICTION_ID) {
        ToastMessagesManager::setTextToDisplay(UserDataUtils::showOrbitPrediction() ? "predicted paths shown"
                                                                                    : "predicted paths hidden");
    } else if (userDataId == GC::USER_DATA_SHOW_PLANETS_TRAILS_ID) {
        PlanetsModel::showHidePlanetsTrails();
        ToastMessagesManager::setTextToDisplay(UserDataUtils::showPlanetsTrails() ? "show planet traces"
                                                                                  : "hide planet traces");
    }
}

}  // namespace orbavel
