#pragma once
// Mirrors achievement progress and the top score to the game-services account. The local profile
// is the master; nothing is read back.

namespace orbavel::Utils {

bool isUserAuthenticatedInSocialPlatform();
bool canUseSocialApis();
// Does nothing offline; signs in silently first when needed.
void attemptOnlineSync();
void performOnlineSync();
// Progress of an achievement as reported: 100 exactly when every objective is met.
double achievementSyncPercentage(int progressSum, int targetSum);

}  // namespace orbavel::Utils
