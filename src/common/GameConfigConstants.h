#pragma once
// This game's compiled-in configuration: setting keys, limits and flags. Other subsystems add their
// own constants to this namespace in headers of their own folder (texts, tables).
#include <string_view>

namespace orbavel::GameConfigConstants {

// Logging of Utils::debugLog; off in the shipped configuration, on with ORBAVEL_DEBUG_LOG=1.
extern bool DEBUG_LOG_ENABLED;

// Game-level setting keys (the framework-level ones are members of ModuleGameDataManager).
inline constexpr std::string_view USER_DATA_PLANET_TRAILS_LENGTH_ID = "USER_DATA_PLANET_TRAILS_LENGTH_ID";
inline constexpr std::string_view USER_DATA_COMET_LIKE_SHORT_TRAILS_ID = "USER_DATA_COMET_LIKE_SHORT_TRAILS_ID";
inline constexpr std::string_view USER_DATA_ASTEROIDS_BELT_SIZE_ID = "USER_DATA_ASTEROIDS_BELT_SIZE_ID";
inline constexpr std::string_view USER_DATA_ASTEROIDS_BELT_DIFFUSION_ID = "USER_DATA_ASTEROIDS_BELT_DIFFUSION_ID";
inline constexpr std::string_view USER_DATA_MENU_FADE_OUT_DELAY_ID = "USER_DATA_MENU_FADE_OUT_DELAY_ID";
inline constexpr std::string_view USER_DATA_SHOW_COLLISION_FLASHES_ID = "USER_DATA_SHOW_COLLISION_FLASHES_ID";
inline constexpr std::string_view USER_DATA_HINTS_TEXTS_DURATION_ID = "USER_DATA_HINTS_TEXTS_DURATION_ID";
inline constexpr std::string_view USER_DATA_USE_REALISTIC_ENGINE_ID = "USER_DATA_USE_REALISTIC_ENGINE_ID";
inline constexpr std::string_view USER_DATA_TOUCH_SENSITIVITY_ID = "USER_DATA_TOUCH_SENSITIVITY_ID";
inline constexpr std::string_view USER_DATA_ZOOM_IN_ON_PLANET_CREATION_ID = "USER_DATA_ZOOM_IN_ON_PLANET_CREATION_ID";
inline constexpr std::string_view USER_DATA_KEEP_HELP_TEXT_ON_PLANET_CREATION_ID =
    "USER_DATA_KEEP_HELP_TEXT_ON_PLANET_CREATION_ID";
inline constexpr std::string_view USER_DATA_PLANETS_ADD_IN_2D_ID = "USER_DATA_PLANETS_ADD_IN_2D_ID";
inline constexpr std::string_view USER_DATA_PLANETS_ORBIT_MODE_ID = "USER_DATA_PLANETS_ORBIT_MODE_ID";
// Profiles in the field carry the misspelt key text ("TARCES"), so the text stays as it is.
inline constexpr std::string_view USER_DATA_SHOW_PLANETS_TRAILS_ID = "USER_DATA_SHOW_PLANETS_TARCES_ID";
inline constexpr std::string_view USER_DATA_ANIMATION_SPEED_ID = "USER_DATA_ANIMATION_SPEED_ID";
inline constexpr std::string_view USER_DATA_PAUSE_ID = "USER_DATA_PAUSE_ID";
// Foresight switches: absent from profiles until first switched, and on while absent.
inline constexpr std::string_view USER_DATA_LAUNCH_PATH_PREVIEW_ID = "USER_DATA_LAUNCH_PATH_PREVIEW_ID";
inline constexpr std::string_view USER_DATA_ORBIT_PREDICTION_ID = "USER_DATA_ORBIT_PREDICTION_ID";

// The three orbit-mode words, compared case-sensitively.
inline constexpr std::string_view USER_DATA_PLANETS_ORBIT_LARGEST_MASS = "USER_DATA_PLANETS_ORBIT_LARGEST_MASS";
inline constexpr std::string_view USER_DATA_PLANETS_ORBIT_CLOSEST = "USER_DATA_PLANETS_ORBIT_CLOSEST";
inline constexpr std::string_view USER_DATA_PLANETS_ORBIT_NONE = "USER_DATA_PLANETS_ORBIT_NONE";

// Trails of this many seconds or more never fade; the trail slider runs to this plus one.
inline constexpr float USER_DATA_PLANET_TRAILS_MAX_LENGTH = 15.0f;

inline constexpr std::string_view SkinsDefaultSkinId = "skybox_default";

}  // namespace orbavel::GameConfigConstants
