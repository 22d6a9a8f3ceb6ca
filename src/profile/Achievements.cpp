// The achievement update that runs on every statistic change, and the progress readers.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/Utils.h"
#include "profile/AchievementPopup.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/OnlineSync.h"

namespace orbavel {

namespace {
using M = ModuleGameDataManager;

// Starts a daily quest afresh on a new day by dropping its counts and its completed mark, so it
// can be earned again. On the same day, and for other achievements, it changes nothing.
void rollOverDailyQuest(GameAchievement& achievement, const DateTime& today) {
    // Dates compare by ticks alone, whatever their kind.
    if (!achievement.IsDailyRepeatable || achievement.DailyQuestLastUpdate.ticks() == today.ticks()) return;
    achievement.DailyCompletedObjectives.clear();
    achievement.DailyQuestLastUpdate = today;
    achievement.IsCompleted = false;
}

// True for an empty objective list as well, but updateAchievements skips achievements that do not
// contain the changed statistic, so such a list does not get here.
bool allObjectivesMet(const GameAchievement& achievement) {
    return std::all_of(achievement.Objectives.begin(), achievement.Objectives.end(), [&achievement](const auto& objective) {
        return M::getCurrentAchievementProgress(achievement, objective.first) >= objective.second;
    });
}

void complete(std::size_t index) {
    GameAchievement& achievement = M::getAchievements()[index];
    // Marked before the rewards are given: the nested update then skips this achievement instead
    // of completing it a second time.
    achievement.IsCompleted = true;
    // Name and rewards are copied because the nested update works on the same achievement list
    // while they are still needed.
    const std::string name = achievement.Name;
    const Dictionary<std::int32_t> rewards = achievement.Rewards;
    // Rewards on statistics run this update again, nested, before the caller's loop goes on.
    M::addRewardsToInventory(rewards);
    M::saveGameData();
    Utils::showAchievementPopup(name);
    Utils::debugLog("MODULE GAME DATA MANAGER: achievement unlocked: " + name);
    M::sendAnalyticsEvent("Achievement Completed", name, 1);
}
}  // namespace

// Copies the table entry but resets the player's own state, dated today so that the first update
// does not roll it over.
GameAchievement ModuleGameDataManager::newAchievement(const GameAchievement& tableEntry) {
    GameAchievement fresh = tableEntry;
    fresh.IsCompleted = false;
    fresh.DailyQuestLastUpdate = DateTime::today();
    fresh.DailyCompletedObjectives = {};
    return fresh;
}

std::vector<GameAchievement>& ModuleGameDataManager::getAchievements() {
    if (!gameData) throw std::logic_error("no profile is loaded");
    return gameData->achievements;
}

std::int32_t ModuleGameDataManager::getCurrentAchievementProgress(const GameAchievement& achievement,
                                                                  std::string_view objectiveKey) {
    // Daily quests count only what was added since their last rollover; the others read the
    // player's running statistic.
    if (achievement.IsDailyRepeatable) {
        const std::int32_t* today = achievement.DailyCompletedObjectives.find(objectiveKey);
        return today ? *today : 0;
    }
    return getPlayerStatisticIfAvailable(objectiveKey);
}

std::int32_t ModuleGameDataManager::getCurrentPlayerUpgradeLevel() {
    const std::int32_t level = getPlayerStatisticIfAvailable(PLAYER_STAT_UPGRADE_LEVEL);
    // Levels start at 1: a missing or lower value, such as 0, reads as 1, while 2 and above pass
    // unchanged.
    return level < 2 ? 1 : level;
}

void ModuleGameDataManager::updateAchievements(std::string_view statisticId, std::int32_t amount) {
    const std::string statistic(statisticId);  // the caller's text may live in a record a reward changes
    sendAnalyticsEvent("Statistic changed", statistic, amount);
    const DateTime today = DateTime::today();
    bool touched = false;
    // By index: a nested update (rewards) runs over the same list before this loop goes on.
    for (std::size_t index = 0; index < getAchievements().size(); ++index) {
        GameAchievement& achievement = getAchievements()[index];
        // Must come before the completed check, or a quest finished yesterday would be skipped and
        // never reopen.
        rollOverDailyQuest(achievement, today);
        if (achievement.IsCompleted || !achievement.Objectives.contains(statistic)) continue;
        achievement.NeedsOnlineUpdate = true;
        // With 2 of 3 done, an amount of 1 makes 3 and completes the quest. For achievements that
        // are not daily, progress comes from the statistic itself, so the caller must have changed
        // that before this runs.
        if (achievement.IsDailyRepeatable) achievement.DailyCompletedObjectives[statistic] += amount;
        if (allObjectivesMet(achievement)) complete(index);
        touched = true;
    }
    // One sync attempt after the loop covers the achievements touched in it.
    if (touched) Utils::attemptOnlineSync();
}

}  // namespace orbavel
