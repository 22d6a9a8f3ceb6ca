#pragma once
// The progress text an achievement shows in its list item.
#include <string>

#include "profile/GameAchievement.h"

namespace orbavel::AchievementProgress {

// "3/10": the decimal values, no spaces.
std::string getProgressString(long long actualProgress, long long targetProgress);
// "" when completed; with combined progress the sums over all objectives; otherwise the first
// objective still short of its target, or "" when none is.
std::string progressText(const GameAchievement& achievement);

}  // namespace orbavel::AchievementProgress
