#pragma once
// The profile's compiled-in configuration: default statistics, title values, awardable statistics,
// the achievement table and the game-services identifiers.
#include <array>
#include <string_view>
#include <vector>

#include "common/GameConfigConstants.h"
#include "profile/Dictionary.h"
#include "profile/GameAchievement.h"

namespace orbavel::GameConfigConstants {

inline constexpr std::string_view PLAYER_STAT_BLACK_HOLE_CREATED = "PLAYER_STAT_BLACK_HOLE_CREATED";
inline constexpr std::string_view PLAYER_STAT_PLANETS_ADDED = "PLAYER_STAT_PLANETS_ADDED";

// Rewards on these keys raise the statistic; any other reward key is an inventory item.
inline constexpr std::array<std::string_view, 3> AWARDABLE_PLAYER_STATS = {
    "PLAYER_STAT_VIRTUAL_COINS", "PLAYER_STAT_VIRTUAL_GEMS", "PLAYER_STAT_COMPLETED_DAILY_MISSIONS"};

// Game-services identifiers, named by their settings.
inline constexpr std::string_view achievement_game_rated = "CgkIp8Wm3uEXEAIQAQ";
inline constexpr std::string_view achievement_facebook_page_liked = "CgkIp8Wm3uEXEAIQAg";
inline constexpr std::string_view achievement_invited_100_friends = "CgkIp8Wm3uEXEAIQAw";
inline constexpr std::string_view achievement_complete_25_daily_missions = "CgkIp8Wm3uEXEAIQBA";
inline constexpr std::string_view achievement_added_1000_planets = "CgkIp8Wm3uEXEAIQBQ";
inline constexpr std::string_view achievement_shared_1000_times = "CgkIp8Wm3uEXEAIQBg";
inline constexpr std::string_view leaderboard_high_scores = "CgkIp8Wm3uEXEAIQBw";

// The four statistics of a new profile.
void fillPlayerStatistics(Dictionary<std::int32_t>& statistics);
// Title values, refilled at every start of the profile module; never saved.
void fillTitleData(Dictionary<std::string>& titleData);
// The achievement table in table order (also sorted by Id).
const std::vector<GameAchievement>& getAchievements();

}  // namespace orbavel::GameConfigConstants

namespace orbavel::CoreConstants {
inline constexpr int MinimumLoginsToShowRatingDialog = 2;
inline constexpr int MaximumLoginsToShowRatingDialog = 5;
// Achievement list items with an action control of their own (a child named "Custom").
inline constexpr std::string_view AchievementRateGamePrefab = "CoreImportAlways/Prefabs/AchievementRateGame";
inline constexpr std::string_view AchievementLikeFacebookPrefab = "CoreImportAlways/Prefabs/AchievementLikeFacebook";
inline constexpr std::string_view AchievementInviteFriendsPrefab = "CoreImportAlways/Prefabs/AchievementInviteFriends";
inline constexpr std::string_view MainScreenPlayerLevelText = "Level {0}";
}  // namespace orbavel::CoreConstants
