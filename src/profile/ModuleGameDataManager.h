#pragma once
// Holder of the loaded profile and the only way the game reads and changes it: load or create,
// merge with this version's defaults, save safely, statistics, settings, rewards, the stored system.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PlatformServices.h"
#include "profile/GameData.h"
#include "profile/ProfileCodec.h"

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

    // Player statistics named by the framework (PLANETS_ADDED and BLACK_HOLE_CREATED are game-level).
    static constexpr std::string_view PLAYER_STAT_VIRTUAL_COINS = "PLAYER_STAT_VIRTUAL_COINS";
    static constexpr std::string_view PLAYER_STAT_VIRTUAL_GEMS = "PLAYER_STAT_VIRTUAL_GEMS";
    static constexpr std::string_view PLAYER_STAT_TOP_SCORE = "PLAYER_STAT_TOP_SCORE";
    static constexpr std::string_view PLAYER_STAT_UPGRADE_LEVEL = "PLAYER_STAT_UPGRADE_LEVEL";
    static constexpr std::string_view PLAYER_STAT_GAME_RATED = "PLAYER_STAT_GAME_RATED";
    static constexpr std::string_view PLAYER_STAT_PLAYER_LOGINS = "PLAYER_STAT_PLAYER_LOGINS";
    static constexpr std::string_view PLAYER_STAT_FACEBOOK_PAGE_LIKED = "PLAYER_STAT_FACEBOOK_PAGE_LIKED";
    static constexpr std::string_view PLAYER_STAT_PLAYED_GAMES = "PLAYER_STAT_PLAYED_GAMES";
    static constexpr std::string_view PLAYER_STAT_SCORES_GAINED = "PLAYER_STAT_SCORES_GAINED";
    static constexpr std::string_view PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA = "PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA";
    static constexpr std::string_view PLAYER_STAT_COMPLETED_DAILY_MISSIONS = "PLAYER_STAT_COMPLETED_DAILY_MISSIONS";
    static constexpr std::string_view PLAYER_STAT_TUTORIAL_COMPLETED = "PLAYER_STAT_TUTORIAL_COMPLETED";
    static constexpr std::string_view PLAYER_STAT_FRIENDS_INVITED = "PLAYER_STAT_FRIENDS_INVITED";

    static constexpr std::string_view TITLE_DATA_REWARD_FOR_RATING_ID = "RewardForRating";
    static constexpr std::string_view TITLE_DATA_REWARD_FOR_SHARE_HIGHSCORE_ID = "RewardForHighscoreShare";
    static constexpr std::string_view TITLE_DATA_FEATURED_SKIN_ID = "FeaturedSkin";
    static constexpr std::string_view DEFAULT_SAVE_NAME = "DefaultGame";

    static inline std::unique_ptr<GameData> gameData;  // none until the profile module has run
    static inline Dictionary<std::string> titleData;    // not saved; refilled at every module start
    static inline bool successful = false;
    static inline bool inError = false;                 // never set by this module
    // Where a profile that could not be read was kept this run, until the player has been told.
    static inline std::optional<std::filesystem::path> keptUnreadableProfile;
    // Library name the profile classes are recorded under; a loaded file's own name is kept.
    static inline std::string libraryName{ProfileCodec::DEFAULT_LIBRARY_NAME};
    // Installed by the item catalogue: whether an identifier is an item of the skins catalogue.
    static inline std::function<bool(std::string_view itemId)> isSkinCatalogItem;

    // Module interface of the start-up sequence.
    static void init();
    static bool isSuccessful() { return successful; }
    static bool isInError() { return inError; }
    static std::optional<std::string> getNextSceneWhenInError() { return std::nullopt; }

    // Profile life. Failures of reading keep the unreadable file beside the new profile.
    static void openSavedGame(std::string_view saveName = DEFAULT_SAVE_NAME);
    static void loadOrCreateNewLocalGameData(std::string_view saveName);
    static void initGameData(const std::vector<std::uint8_t>& bytes);  // throws when the bytes do not decode
    static std::vector<std::uint8_t> getGameSaveAsBytes();
    // Writes beside the file and renames over it, so a failed save leaves the old file whole.
    // Throws on failure; the profile in memory is unchanged either way.
    static void saveGameData(std::string_view saveName = DEFAULT_SAVE_NAME);
    static bool isGameDataInitialized() { return gameData != nullptr; }
    static std::filesystem::path profilePath(std::string_view saveName);

    // Statistics: every change runs the achievement update. Without a profile reads give 0 and
    // changes are dropped (tools run the simulation without one).
    static std::int32_t getPlayerStatisticIfAvailable(std::string_view playerStatisticId);
    static void setPlayerStatistics(std::string_view playerStatisticsId, std::int32_t newAmount);
    static void addRemovePlayerStatistic(std::string_view playerStatisticsId, std::int32_t amount);

    // Achievements.
    static void updateAchievements(std::string_view statisticId, std::int32_t amount);
    static std::int32_t getCurrentAchievementProgress(const GameAchievement& achievement, std::string_view objectiveKey);
    static std::vector<GameAchievement>& getAchievements();
    static std::int32_t getCurrentPlayerUpgradeLevel();
    static GameAchievement newAchievement(const GameAchievement& tableEntry);  // today's date, not completed

    // Settings: the stored text, or nothing when there is no profile or no such key.
    static std::optional<std::string> getUserDataValue(std::string_view userDataKey);
    // Memory only: the profile reaches its file at the next save.
    static void setUserDataValue(std::string_view userDataKey, std::string_view userDataValue);
    static float getBackgroundMusicVolume();
    static float getSoundEffectsVolume();
    static bool keepScreenOn();

    // Inventory and rewards.
    static void addRewardsToInventory(const Dictionary<std::int32_t>& rewards);
    static bool isItemAvailableInInventory(std::string_view itemId);

    // Stored system and skins.
    static const std::optional<SaveGameData>& getGameSpecificData();
    static void setGameSpecificData(std::optional<SaveGameData> dataObject);
    static std::string getDefaultSkinId();
    static void updateSkinId(std::string_view skinId);

    static std::optional<std::string> getTitleDataValue(std::string_view titleDataKey);
    static bool shouldDisplayGameRateDialogWhenLoggedIn();
    static void sendAnalyticsEvent(std::string_view eventId, const AnalyticsData& eventData);
    static void sendAnalyticsEvent(std::string_view eventId, std::string_view eventDataName, std::int64_t eventDataValue);

    static void reset();
};

}  // namespace orbavel
