/*
 * Checks when achievement progress and the top score are sent to the game services and what
 * happens to the pending flags afterwards. Tests change statistics or flags, start a sync through
 * Utils or through the manager, and then read the calls that the fake services recorded.
 * NeedsOnlineUpdate marks progress still to be sent, while NeedsOnlineStorage stays set until a
 * completed achievement has been accepted.
 */
#include "profile/OnlineSync.h"

#include <gtest/gtest.h>

#include "profile/ProfileConfig.h"
#include "profile/ProfileTestSupport.h"

namespace orbavel {
namespace {

using M = ModuleGameDataManager;

class OnlineSyncTest : public testing::ProfileTest {
protected:
    // The base set-up must come first: it installs the fake services and the log capture that init
    // and the tests then use.
    void SetUp() override {
        ProfileTest::SetUp();
        M::init();
    }
    // Keeps the order of the calls and includes reports that the services refused, so a retry
    // shows up as a second entry.
    std::vector<double> reportsFor(std::string_view onlineId) const {
        std::vector<double> found;
        for (const auto& [id, percent] : gameServices->progressReports)
            if (id == onlineId) found.push_back(percent);
        return found;
    }
};

TEST_F(OnlineSyncTest, PercentageIsExactlyOneHundredOnlyWhenEveryObjectiveIsMet) {
    struct Row { int progress; int target; double percent; };
    // The comparison is exact, so the expected third is worked out in float and then widened;
    // 100.0 / 3.0 in double would be a different number. Negative progress counts as 0.
    const Row rows[] = {{250, 1000, 25.0}, {1000, 1000, 100.0}, {1, 4, 25.0}, {1, 3, static_cast<double>(100.0f / 3.0f)},
                        {-5, 10, 0.0}, {0, 7, 0.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.progress);
        EXPECT_EQ(Utils::achievementSyncPercentage(row.progress, row.target), row.percent);
    }
}

TEST_F(OnlineSyncTest, MasterIsReportedUntilItsCompletionIsAccepted) {
    M::gameData->playerStatistics.set("PLAYER_STAT_PLANETS_ADDED", 249);
    // 249 plus 1 makes 250 of 1000, hence the 25 percent. The accepted report clears
    // NeedsOnlineUpdate, but the achievement is not complete, so NeedsOnlineStorage stays.
    M::addRemovePlayerStatistic("PLAYER_STAT_PLANETS_ADDED", 1);
    EXPECT_EQ(reportsFor(GameConfigConstants::achievement_added_1000_planets), std::vector<double>{25.0});
    EXPECT_FALSE(achievement("R18").NeedsOnlineUpdate);
    EXPECT_TRUE(achievement("R18").NeedsOnlineStorage);

    // Refused reports must not hold back completion in the profile itself.
    gameServices->answer = false;
    M::setPlayerStatistics("PLAYER_STAT_PLANETS_ADDED", 1000);
    EXPECT_TRUE(achievement("R18").IsCompleted);
    EXPECT_TRUE(achievement("R18").NeedsOnlineUpdate);  // a failed report leaves it pending
    EXPECT_TRUE(logged("UTILS: achievement Master! online sync failed"));

    gameServices->answer = true;
    Utils::attemptOnlineSync();
    // The first 100 is the refused report and the second is its retry.
    EXPECT_EQ(reportsFor(GameConfigConstants::achievement_added_1000_planets), (std::vector<double>{25.0, 100.0, 100.0}));
    EXPECT_FALSE(achievement("R18").NeedsOnlineStorage);
    EXPECT_FALSE(achievement("R18").NeedsOnlineUpdate);
    // With both flags cleared, another sync adds no report and the count stays at three.
    Utils::attemptOnlineSync();
    EXPECT_EQ(reportsFor(GameConfigConstants::achievement_added_1000_planets).size(), 3u);
}

TEST_F(OnlineSyncTest, OnlyAchievementsWithAnOnlineCounterpartAreReported) {
    GameAchievement& noCounterpart = achievement("M13");
    noCounterpart.NeedsOnlineStorage = true;
    noCounterpart.NeedsOnlineUpdate = true;
    GameAchievement& twoObjectives = achievement("C52");
    // Progress is summed over the objectives, each capped at its target: 0 of 3 invitations plus 1
    // of 1 tutorial, although the statistic is 2, gives 1 of 4, or 25 percent. Without the cap it
    // would be 50.
    twoObjectives.Objectives = {{"PLAYER_STAT_FRIENDS_INVITED", 3}, {"PLAYER_STAT_TUTORIAL_COMPLETED", 1}};
    twoObjectives.NeedsOnlineUpdate = true;
    M::gameData->playerStatistics.set("PLAYER_STAT_TUTORIAL_COMPLETED", 2);
    Utils::performOnlineSync();
    ASSERT_EQ(gameServices->progressReports.size(), 1u);
    EXPECT_EQ(gameServices->progressReports[0], std::make_pair(std::string(GameConfigConstants::achievement_invited_100_friends), 25.0));
    // With no online id nothing was sent, so the flag is left as it was.
    EXPECT_TRUE(noCounterpart.NeedsOnlineUpdate);
}

// The score needs no pending flag: the first sync sends 0 and the second 420.
TEST_F(OnlineSyncTest, TheLeaderboardGetsTheTopScoreOnEverySync) {
    Utils::performOnlineSync();
    M::gameData->playerStatistics.set("PLAYER_STAT_TOP_SCORE", 420);
    Utils::performOnlineSync();
    const std::string board(GameConfigConstants::leaderboard_high_scores);
    EXPECT_EQ(gameServices->scoreReports, (std::vector<std::pair<std::int64_t, std::string>>{{0, board}, {420, board}}));
    EXPECT_TRUE(logged("UTILS: leaderboard successfully synced online"));
}

TEST_F(OnlineSyncTest, NothingIsSentOfflineAndTheNextStartOnlineCatchesUp) {
    achievement("E05").NeedsOnlineUpdate = true;
    // Two separate obstacles: first the network is unreachable, then the network is back but the
    // services count the user as offline. Neither attempt may send anything or use up the pending
    // flag.
    fakes.reachability->reachable = false;
    Utils::attemptOnlineSync();
    gameServices->userOffline = true;
    fakes.reachability->reachable = true;
    Utils::attemptOnlineSync();
    EXPECT_TRUE(gameServices->progressReports.empty());
    EXPECT_TRUE(gameServices->scoreReports.empty());

    gameServices->userOffline = false;
    Utils::attemptOnlineSync();
    // Progress of 0 is still reported, because the flag decides and not the percentage.
    EXPECT_EQ(reportsFor(GameConfigConstants::achievement_complete_25_daily_missions), std::vector<double>{0.0});
}

TEST_F(OnlineSyncTest, ASignedOutPlayerIsSignedInSilentlyFirst) {
    gameServices->authenticated = false;
    // The same switch answers sign-ins and reports. The failed sign-in must end the sync before a
    // score is sent, so the one score report at the end comes from the second attempt.
    gameServices->answer = false;
    Utils::attemptOnlineSync();
    EXPECT_TRUE(logged("UTILS: late authentication failed"));
    EXPECT_TRUE(gameServices->scoreReports.empty());
    gameServices->answer = true;
    Utils::attemptOnlineSync();
    EXPECT_EQ(gameServices->signIns, 2);
    EXPECT_TRUE(logged("UTILS: late authentication successful"));
    EXPECT_EQ(gameServices->scoreReports.size(), 1u);
}

TEST_F(OnlineSyncTest, TheDesktopHasNoGameServicesPlatform) {
    // Replaces the fake, so the test no longer touches the fixture's gameServices pointer from
    // here on.
    GameServices::install(std::make_unique<NoGameServices>());
    EXPECT_FALSE(Utils::isUserAuthenticatedInSocialPlatform());
    EXPECT_FALSE(Utils::canUseSocialApis());
    achievement("R18").NeedsOnlineUpdate = true;
    Utils::attemptOnlineSync();
    EXPECT_TRUE(achievement("R18").NeedsOnlineUpdate);
    EXPECT_TRUE(logged("UTILS: late authentication failed"));
}

}  // namespace
}  // namespace orbavel
