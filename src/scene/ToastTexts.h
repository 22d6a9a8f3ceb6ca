#pragma once
// Texts of the short on-screen messages posted by the scene control.
#include <string_view>

namespace orbavel::GameConfigConstants {

inline constexpr std::string_view PLANET_CREATE_SIZE_TEXT = "pinch and zoom to change size\nor use the slider";
inline constexpr std::string_view PLANET_CREATE_LAUNCH_TEXT = "drag to launch the planet";
inline constexpr std::string_view PLANET_CREATED_TEXT = " ";  // a blank toast replaces the help text
inline constexpr std::string_view PLANET_CREATION_CANCELED_TEXT = "planet creation canceled";
inline constexpr std::string_view LAST_PLANET_REMOVED_TEXT = "last planet removed";
inline constexpr std::string_view FOLLOWING_LAST_PLANET_TEXT = "following last planet";
inline constexpr std::string_view CENTERED_TO_LARGEST_MASS_TEXT = "centered to largest mass";

}  // namespace orbavel::GameConfigConstants
