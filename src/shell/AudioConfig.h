#pragma once
// Clips this game adds to the shared ones of AudioManagerSingleton::AUDIO_CLIPS (none so far).
#include <array>
#include <string_view>

namespace orbavel::GameConfigConstants {

inline constexpr std::string_view GAME_ONLY_AUDIO_PATH = "GameOnly/Audio/";
inline constexpr std::array<std::string_view, 0> GAME_ONLY_AUDIO_CLIPS_EXTENSION = {};

}  // namespace orbavel::GameConfigConstants
