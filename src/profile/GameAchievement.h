#pragma once
// One achievement: objectives over player statistics, rewards, completion and its online flags.
// Records are equal when their `Id`s are equal.
#include <cstdint>
#include <optional>
#include <string>

#include "profile/DateTime.h"
#include "profile/Dictionary.h"

namespace orbavel {

struct GameAchievement {
    std::string Id;
    std::string Name;
    std::string Description;
    bool IsCompleted = false;
    bool NeedsOnlineStorage = false;   // has a game-services counterpart not yet reported complete
    bool NeedsOnlineUpdate = false;    // progress changed since the last successful report
    std::string GpgsOnlineId;          // "" when there is no game-services counterpart
    bool IsDailyRepeatable = false;
    Dictionary<std::int32_t> Objectives;  // statistic key -> target, in objective order
    Dictionary<std::int32_t> Rewards;     // reward key -> amount
    std::optional<std::string> CustomPrefab;  // list-item template path
    bool ShowCombinedProgress = false;
    DateTime DailyQuestLastUpdate = DateTime::today();  // the day the daily progress belongs to
    Dictionary<std::int32_t> DailyCompletedObjectives;  // daily quests: statistic key -> amount today

    void initDefaultValues() { *this = GameAchievement{}; }

    GameAchievement& setId(std::string id) { Id = std::move(id); return *this; }
    GameAchievement& setName(std::string name) { Name = std::move(name); return *this; }
    GameAchievement& setDescription(std::string description) { Description = std::move(description); return *this; }
    GameAchievement& setNeedsOnlineStorage(bool storedOnline) { NeedsOnlineStorage = storedOnline; return *this; }
    GameAchievement& setNeedsOnlineUpdate(bool updateNow) { NeedsOnlineUpdate = updateNow; return *this; }
    GameAchievement& setGpgsOnlineId(std::string onlineId) { GpgsOnlineId = std::move(onlineId); return *this; }
    GameAchievement& setDailyRepetable(bool isDailyRepeatable) { IsDailyRepeatable = isDailyRepeatable; return *this; }
    GameAchievement& addObjective(std::string_view playerStatisticId, std::int32_t valueToAchieve) {
        Objectives.set(playerStatisticId, valueToAchieve);
        return *this;
    }
    GameAchievement& addReward(std::string_view playerStatisticId, std::int32_t rewardValue) {
        Rewards.set(playerStatisticId, rewardValue);
        return *this;
    }
    GameAchievement& setShowCombinedProgress(bool showCombinedProgress) {
        ShowCombinedProgress = showCombinedProgress;
        return *this;
    }
    GameAchievement& setCustomPrefab(std::string prefabPath) { CustomPrefab = std::move(prefabPath); return *this; }
    void setCompleted(bool isCompleted) { IsCompleted = isCompleted; }

    bool operator==(const GameAchievement& other) const { return Id == other.Id; }
};

}  // namespace orbavel
