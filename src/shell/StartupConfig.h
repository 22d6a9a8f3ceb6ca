#pragma once
// How this game starts: the orientation it allows and whether it needs the internet to start.
namespace orbavel::GameConfigConstants {

inline constexpr int SCREEN_ORIENTATION = 2;  // Loader::SCREEN_ORIENTATION_LANDSCAPE
inline constexpr bool OnlineOnlyGame = false;

}  // namespace orbavel::GameConfigConstants
