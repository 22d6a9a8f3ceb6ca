/*
 * Turns an achievement's objectives into a short "actual/target" text, reading the progress from
 * ModuleGameDataManager.
 */
#include "profile/AchievementProgress.h"

#include <algorithm>

#include "profile/ModuleGameDataManager.h"

namespace orbavel {

std::string AchievementProgress::getProgressString(long long actualProgress, long long targetProgress) {
    return std::to_string(actualProgress) + "/" + std::to_string(targetProgress);
}

std::string AchievementProgress::progressText(const GameAchievement& achievement) {
    if (achievement.IsCompleted) return "";
    const auto progress = [&achievement](const std::string& key) -> long long {
        // Negative progress counts as 0, so it cannot lower a combined sum.
        return std::max(0, ModuleGameDataManager::getCurrentAchievementProgress(achievement, key));
    };
    if (achievement.ShowCombinedProgress) {
        // Surplus is not capped: 7 of 5 and 3 of 10 combine to "10/15". The sums are long long so
        // that several large int values fit.
        long long actual = 0;
        long long target = 0;
        for (const auto& [key, value] : achievement.Objectives) {
            actual += progress(key);
            target += value;
        }
        return getProgressString(actual, target);
    }
    for (const auto& [key, value] : achievement.Objectives)
        if (progress(key) < value) return getProgressString(progress(key), value);
    return "";
}

}  // namespace orbavel
