#pragma once
// Holder of the loaded profile and the only way the game reads and changes it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "profile/GameData.h"

namespace orbavel {

class ModuleGameDataManager {
public:
    ModuleGameDataManager() = delete;

    // Framework-level setting keys (the game-level ones are in GameConfigConstants).
    static constexpr std::string_view USER_DATA_SHOW_TUTORIAL_ID = "showTutorial";
    static constexpr std::string_view USER_DATA_PLAYER_SKIN_ID = "playerSkin";
    static constexpr std::string_view USER_DATA_BACKGROUND_MUSIC_VOLUME_ID = "backgroundMusicVolume";
    static constexpr std::string_view USER_DATA_SOUND_EFFECTS_VOLUME_ID = "soundEffectsVolume";
    static constexpr std::string_view USER_DATA_KEEP_SCREEN_ON_ID = "keepScreenOn";

    static inline std::unique_ptr<GameData> gameData;  // none until the profile module has run

    // The stored text, or nothing when there is no profile or no such key.
    static std::optional<std::string> getUserDataValue(std::string_view userDataKey);
    // Memory only: the profile reaches its file at the next save.
    static void setUserDataValue(std::string_view userDataKey, std::string_view userDataValue);

    static std::string getDefaultSkinId();
    static float getBackgroundMusicVolume();
    static float getSoundEffectsVolume();
    static bool keepScreenOn();

    static void reset();
};

}  // namespace orbavel
