/*
 * Pushes local achievement progress and the top score to the game services. attemptOnlineSync is
 * the guarded entry: it stops when offline, syncs at once for an authenticated user, and otherwise
 * authenticates and syncs from the callback. performOnlineSync picks the achievements still marked
 * for reporting and then sends the score. The result callbacks clear the marks in the profile, so
 * a failed report stays marked for the next sync.
 */
#include "profile/OnlineSync.h"

#include <algorithm>
#include <exception>
#include <string>

#include "common/DeviceOffline.h"
#include "common/Utils.h"
#include "engine/Platform.h"
#include "profile/GameServices.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/ProfileConfig.h"

namespace orbavel {

namespace {
// With no local user this is false, which lets attemptOnlineSync go on to authentication.
bool localUserOffline() {
    const auto user = GameServices::current().localUser();
    return user.has_value() && user->offline;
}

void syncAchievement(GameAchievement& achievement) {
    int target = 0;
    int progress = 0;
    for (const auto& [key, value] : achievement.Objectives) {
        target += value;
        // Capping each objective stops a surplus in one from hiding a gap in another. With targets
        // 3 and 1 and counts 5 and 0, progress is 3 of 4, reported as 75, not 5 of 4.
        progress += std::min(value, ModuleGameDataManager::getCurrentAchievementProgress(achievement, key));
    }
    // Without a positive total there is nothing to measure, and 0 of 0 would otherwise be reported
    // as 100.
    if (target == 0) return;
    const std::string id = achievement.Id;
    const std::string name = achievement.Name;
    // The callback finds its record again by Id: the list may be re-sorted before it arrives.
    GameServices::current().reportProgress(
        achievement.GpgsOnlineId, Utils::achievementSyncPercentage(progress, target), [id, name](bool success) {
            if (!success) {
                Utils::debugLog("UTILS: achievement " + name + " online sync failed");
                return;
            }
            Utils::debugLog("UTILS: achievement " + name + " successfully synced online");
            // The profile may be gone by the time the answer arrives.
            if (!ModuleGameDataManager::gameData) return;
            for (GameAchievement& stored : ModuleGameDataManager::getAchievements()) {
                if (stored.Id != id) continue;
                // performOnlineSync needs both marks, so clearing this one ends reporting for a
                // completed achievement. An open one keeps it and is sent again once
                // NeedsOnlineUpdate is set.
                if (stored.IsCompleted) stored.NeedsOnlineStorage = false;
                stored.NeedsOnlineUpdate = false;
            }
        });
}
}  // namespace

bool Utils::isUserAuthenticatedInSocialPlatform() {
    GameServices& services = GameServices::current();
    if (!services.isActive()) return false;
    const auto user = services.localUser();
    return user.has_value() && user->authenticated && !user->offline;
}

bool Utils::canUseSocialApis() { return isUserAuthenticatedInSocialPlatform() && !Utils::isDeviceOffline(); }

double Utils::achievementSyncPercentage(int progressSum, int targetSum) {
    // Returning early gives exactly 100 with no rounding, and also keeps 0 of 0 away from the
    // division.
    if (progressSum == targetSum) return 100.0;
    // Single precision, as the reports always were: 1/3 is sent as 33.33333206176758.
    const float percent = static_cast<float>(progressSum) * 100.0f / static_cast<float>(targetSum);
    return std::max(0.0, static_cast<double>(percent));
}

void Utils::attemptOnlineSync() {
    try {
        if (Utils::isDeviceOffline() || localUserOffline()) return;
        if (isUserAuthenticatedInSocialPlatform()) {
            performOnlineSync();
            return;
        }
        debugLog("UTILS: perform late authentication");
        // This callback may run after the surrounding try has ended; performOnlineSync therefore
        // catches its own exceptions.
        GameServices::current().authenticate([](bool success) {
            if (!success) {
                debugLog("UTILS: late authentication failed");
                return;
            }
            debugLog("UTILS: late authentication successful");
            performOnlineSync();
        });
    } catch (const std::exception& error) {
        logError(error);
    }
}

void Utils::performOnlineSync() {
    try {
        debugLog("UTILS: performing async online sync");
        debugLog("UTILS: sync achievements online");
        if (ModuleGameDataManager::gameData) {
            for (GameAchievement& achievement : ModuleGameDataManager::getAchievements()) {
                if (achievement.NeedsOnlineUpdate && achievement.NeedsOnlineStorage && !achievement.GpgsOnlineId.empty())
                    syncAchievement(achievement);
            }
        }
        // The score is sent on every sync, unlike the achievements, and is 0 while the game data
        // is not initialized.
        const auto score = ModuleGameDataManager::isGameDataInitialized()
                               ? ModuleGameDataManager::getPlayerStatisticIfAvailable(ModuleGameDataManager::PLAYER_STAT_TOP_SCORE)
                               : 0;
        GameServices::current().reportScore(score, GameConfigConstants::leaderboard_high_scores, [](bool success) {
            debugLog(success ? "UTILS: leaderboard successfully synced online" : "UTILS: leaderboard online sync failed");
        });
    } catch (const std::exception& error) {
        debugLog(std::string("UTILS: async online error: ") + error.what());
    }
}

}  // namespace orbavel
