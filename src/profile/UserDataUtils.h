#pragma once
// Typed, stateless readers of the settings map. Reading never fails: absent or unparsable text
// gives false, 0 or nothing, and no range is enforced.
#include <optional>
#include <string>

#include "profile/Dictionary.h"

namespace orbavel {

class UserDataUtils {
public:
    UserDataUtils() = delete;

    static bool showCollisionFlashes();
    static bool showPlanetsTrails();
    static bool cometLikeShortTrails();
    static bool useRealisticEngine();
    static bool zoomInOnPlanetCreation();
    static bool keepHelpTextOnPlanetCreation();
    static bool addPlanetsIn2D();
    static bool isPaused();
    // On unless switched off: older profiles and new ones carry no value.
    static bool showLaunchPathPreview();
    static bool showOrbitPrediction();

    static float getAnimationSpeed();
    static float getPlanetTrailLength();
    static float getAsteroidsBeltDiffusion();
    static float getMenuFadeOutDelay();
    static float getHintsTextsDuration();
    static float getTouchSensitivity();
    static int getAsteroidsBeltSize();  // nearest integer, halves to even

    static std::optional<std::string> getPlanetsOrbitMode();
    static std::optional<std::string> getEquippedSkin();
    static bool isOrbitLargestMassEnabled();
    static bool isOrbitClosestPlanetEnabled();
    static bool isOrbitNoneEnabled();

    // Text forms shared by every reader and writer of settings.
    static bool parseBool(const std::optional<std::string>& text);    // case-insensitive, trimmed
    static float parseFloat(const std::optional<std::string>& text);  // "." decimal mark; 0 if unparsable
    static std::string formatBool(bool value);                        // "True" / "False"
    static std::string formatFloat(float value);                      // at most 7 significant digits
};

}  // namespace orbavel

namespace orbavel::Utils {
// Help opens by itself while "showTutorial" reads true and the game has started fewer than 2 times.
bool shouldForceShowHelp();
}  // namespace orbavel::Utils

namespace orbavel::GameConfigConstants {
// Adds the default of every setting, in table order, without overwriting existing keys.
void fillUserData(Dictionary<std::string>& userData);
}  // namespace orbavel::GameConfigConstants
