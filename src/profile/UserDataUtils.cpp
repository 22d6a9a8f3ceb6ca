/*
 * Looks up settings as text in ModuleGameDataManager and converts them on each call, so a changed
 * setting shows at the next read. Most getters are one line over the local helpers value, flag and
 * number, which join the lookup to the shared parsers. The same unit decides when help opens by
 * itself and supplies the default texts, which have to stay in the forms these parsers accept.
 */
#include "profile/UserDataUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/GameConfigConstants.h"
#include "common/NumberText.h"
#include "profile/ModuleGameDataManager.h"

namespace orbavel {

namespace {
namespace Keys = GameConfigConstants;

std::optional<std::string> value(std::string_view key) { return ModuleGameDataManager::getUserDataValue(key); }
bool flag(std::string_view key) { return UserDataUtils::parseBool(value(key)); }
float number(std::string_view key) { return UserDataUtils::parseFloat(value(key)); }
// Compares the words exactly, with no trimming or change of case, unlike parseBool. With no mode
// stored, all three isOrbit...Enabled questions answer false, the one for "none" included.
bool orbitModeIs(std::string_view word) {
    const auto mode = UserDataUtils::getPlanetsOrbitMode();
    return mode.has_value() && *mode == word;
}
}  // namespace

bool UserDataUtils::parseBool(const std::optional<std::string>& text) {
    if (!text) return false;
    std::string_view view = *text;
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front()))) view.remove_prefix(1);
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.back()))) view.remove_suffix(1);
    // Lower-casing here is what lets both the "true" of the defaults and the "True" of formatBool
    // read as true. " TRUE " does too, while "1", "yes" and empty text read as false.
    std::string lower(view);
    // Taking the character as unsigned char matters because std::tolower is undefined for negative
    // values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "true";
}

float UserDataUtils::parseFloat(const std::optional<std::string>& text) {
    if (!text) return 0.0f;
    // Text that does not parse gives the same 0 as a missing setting, so callers cannot tell the
    // two apart, nor either from a stored zero.
    return NumberText::parseFloat(*text).value_or(0.0f);
}

std::string UserDataUtils::formatBool(bool value) { return value ? "True" : "False"; }

std::string UserDataUtils::formatFloat(float value) { return NumberText::formatFloat(value); }

bool UserDataUtils::showCollisionFlashes() { return flag(Keys::USER_DATA_SHOW_COLLISION_FLASHES_ID); }
bool UserDataUtils::showPlanetsTrails() { return flag(Keys::USER_DATA_SHOW_PLANETS_TRAILS_ID); }
bool UserDataUtils::cometLikeShortTrails() { return flag(Keys::USER_DATA_COMET_LIKE_SHORT_TRAILS_ID); }
bool UserDataUtils::showLaunchPathPreview() {
    const auto text = value(Keys::USER_DATA_LAUNCH_PATH_PREVIEW_ID);
    // Only a missing value counts as on. A stored value goes through parseBool, so unreadable text
    // turns the preview off, just as "false" does.
    return !text || parseBool(text);
}
bool UserDataUtils::showOrbitPrediction() {
    const auto text = value(Keys::USER_DATA_ORBIT_PREDICTION_ID);
    // Follows the rule of showLaunchPathPreview; flag() would not do here, because it reads a
    // missing value as false.
    return !text || parseBool(text);
}
bool UserDataUtils::useRealisticEngine() { return flag(Keys::USER_DATA_USE_REALISTIC_ENGINE_ID); }
bool UserDataUtils::zoomInOnPlanetCreation() { return flag(Keys::USER_DATA_ZOOM_IN_ON_PLANET_CREATION_ID); }
bool UserDataUtils::keepHelpTextOnPlanetCreation() {
    return flag(Keys::USER_DATA_KEEP_HELP_TEXT_ON_PLANET_CREATION_ID);
}
bool UserDataUtils::addPlanetsIn2D() { return flag(Keys::USER_DATA_PLANETS_ADD_IN_2D_ID); }
bool UserDataUtils::isPaused() { return flag(Keys::USER_DATA_PAUSE_ID); }

float UserDataUtils::getAnimationSpeed() { return number(Keys::USER_DATA_ANIMATION_SPEED_ID); }
float UserDataUtils::getPlanetTrailLength() { return number(Keys::USER_DATA_PLANET_TRAILS_LENGTH_ID); }
float UserDataUtils::getAsteroidsBeltDiffusion() { return number(Keys::USER_DATA_ASTEROIDS_BELT_DIFFUSION_ID); }
float UserDataUtils::getMenuFadeOutDelay() { return number(Keys::USER_DATA_MENU_FADE_OUT_DELAY_ID); }
float UserDataUtils::getHintsTextsDuration() { return number(Keys::USER_DATA_HINTS_TEXTS_DURATION_ID); }
float UserDataUtils::getTouchSensitivity() { return number(Keys::USER_DATA_TOUCH_SENSITIVITY_ID); }

int UserDataUtils::getAsteroidsBeltSize() {
    // nearbyint uses the default rounding mode, round half to even: 100.5 -> 100, 101.5 -> 102.
    return static_cast<int>(std::nearbyint(number(Keys::USER_DATA_ASTEROIDS_BELT_SIZE_ID)));
}

std::optional<std::string> UserDataUtils::getPlanetsOrbitMode() { return value(Keys::USER_DATA_PLANETS_ORBIT_MODE_ID); }
// Returns the stored id as it is, or nothing; no default skin is put in its place here.
std::optional<std::string> UserDataUtils::getEquippedSkin() {
    return value(ModuleGameDataManager::USER_DATA_PLAYER_SKIN_ID);
}
bool UserDataUtils::isOrbitLargestMassEnabled() { return orbitModeIs(Keys::USER_DATA_PLANETS_ORBIT_LARGEST_MASS); }
bool UserDataUtils::isOrbitClosestPlanetEnabled() { return orbitModeIs(Keys::USER_DATA_PLANETS_ORBIT_CLOSEST); }
bool UserDataUtils::isOrbitNoneEnabled() { return orbitModeIs(Keys::USER_DATA_PLANETS_ORBIT_NONE); }

bool Utils::shouldForceShowHelp() {
    // Both conditions must hold: with the tutorial flag true, a login count of 0 or 1 opens help
    // and 2 does not. The statistic is not looked up when the flag is false.
    return flag(ModuleGameDataManager::USER_DATA_SHOW_TUTORIAL_ID) &&
           ModuleGameDataManager::getPlayerStatisticIfAvailable(ModuleGameDataManager::PLAYER_STAT_PLAYER_LOGINS) < 2;
}

void GameConfigConstants::fillUserData(Dictionary<std::string>& userData) {
    // Every default goes in as text, numbers with a "." decimal mark, because the getters parse
    // the map again on each read.
    const auto add = [&userData](std::string_view key, std::string_view text) {
        userData.add(key, std::string(text));
    };
    add(ModuleGameDataManager::USER_DATA_SHOW_TUTORIAL_ID, "true");
    // The one default obtained by a call rather than written here as a constant.
    add(ModuleGameDataManager::USER_DATA_PLAYER_SKIN_ID, ModuleGameDataManager::getDefaultSkinId());
    add(ModuleGameDataManager::USER_DATA_BACKGROUND_MUSIC_VOLUME_ID, "0.3");
    add(ModuleGameDataManager::USER_DATA_SOUND_EFFECTS_VOLUME_ID, "1");
    add(ModuleGameDataManager::USER_DATA_KEEP_SCREEN_ON_ID, "true");
    add(USER_DATA_PLANET_TRAILS_LENGTH_ID, "15");
    add(USER_DATA_COMET_LIKE_SHORT_TRAILS_ID, "true");
    add(USER_DATA_ASTEROIDS_BELT_SIZE_ID, "100");
    add(USER_DATA_ASTEROIDS_BELT_DIFFUSION_ID, "10");
    add(USER_DATA_MENU_FADE_OUT_DELAY_ID, "8");
    add(USER_DATA_SHOW_COLLISION_FLASHES_ID, "true");
    add(USER_DATA_HINTS_TEXTS_DURATION_ID, "1");
    add(USER_DATA_USE_REALISTIC_ENGINE_ID, "true");
    add(USER_DATA_TOUCH_SENSITIVITY_ID, "2.5");
    add(USER_DATA_ZOOM_IN_ON_PLANET_CREATION_ID, "true");
    add(USER_DATA_KEEP_HELP_TEXT_ON_PLANET_CREATION_ID, "true");
    add(USER_DATA_PLANETS_ADD_IN_2D_ID, "true");
    // Stores the very constant that isOrbitNoneEnabled compares with, so a map filled from these
    // defaults answers true there and false for the other two modes.
    add(USER_DATA_PLANETS_ORBIT_MODE_ID, USER_DATA_PLANETS_ORBIT_NONE);
    add(USER_DATA_SHOW_PLANETS_TRAILS_ID, "true");
    add(USER_DATA_ANIMATION_SPEED_ID, "0.95");
    // Launch path preview and orbit prediction have no entry in this table; their getters treat
    // the missing key as on.
    add(USER_DATA_PAUSE_ID, "false");
}

}  // namespace orbavel
