/*
 * Checks how a change of a player statistic drives the achievements. The first five tests change
 * statistics through addRemovePlayerStatistic and then look at results such as completion flags,
 * progress texts, pop-ups and analytics events. Completion can pay a reward, and a reward that
 * raises a statistic runs the same update again from inside the first. The last two tests write
 * the stored statistics directly and check only what is computed from them.
 */
#include <gtest/gtest.h>

#include "profile/AchievementProgress.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/ProfileCodec.h"
#include "profile/ProfileTestSupport.h"

namespace orbavel {
namespace {

using M = ModuleGameDataManager;
constexpr std::string_view PLANETS = "PLAYER_STAT_PLANETS_ADDED";
constexpr std::string_view INVITES = "PLAYER_STAT_FRIENDS_INVITED";
constexpr std::string_view SHARES = "PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA";

class AchievementsTest : public testing::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        M::init();
    }
};

TEST_F(AchievementsTest, TheFirstBodyCompletesFirstPlanet) {
    M::addRemovePlayerStatistic(PLANETS, 1);
    EXPECT_TRUE(achievement("M13").IsCompleted);
    EXPECT_EQ(popups, std::vector<std::string>{"First Planet!"});
    EXPECT_EQ(eventsNamed("Achievement Completed"), 1);
    // The completion is reported after the "Statistic changed" event that caused it, so it is the
    // last event.
    EXPECT_EQ(events().back(), std::make_pair(std::string("Achievement Completed"), oneValue("First Planet!", 1)));
    EXPECT_TRUE(logged("MODULE GAME DATA MANAGER: achievement unlocked: First Planet!"));
    EXPECT_TRUE(logged("UTILS: performing async online sync"));
    // Saved at completion.
    const auto saved = ProfileCodec::decode(ProfileFile::readAll(profileFile())).data;
    EXPECT_TRUE(std::find(saved.achievements.begin(), saved.achievements.end(), achievement("M13"))->IsCompleted);

    // N14 counts the same statistic, so one planet moves it to 1 of 10 and marks it for an online
    // update without completing it.
    const GameAchievement& next = achievement("N14");
    EXPECT_FALSE(next.IsCompleted);
    EXPECT_TRUE(next.NeedsOnlineUpdate);
    EXPECT_EQ(AchievementProgress::progressText(next), "1/10");
    EXPECT_EQ(AchievementProgress::progressText(achievement("M13")), "");
    EXPECT_FALSE(achievement("S19").NeedsOnlineUpdate);  // other statistics' achievements untouched
}

TEST_F(AchievementsTest, ACompletedAchievementIsNeverTouchedAgain) {
    M::addRemovePlayerStatistic(PLANETS, 1);
    // Clearing the flag by hand makes a second update of M13 visible, because touching the
    // achievement would set it again.
    achievement("M13").NeedsOnlineUpdate = false;
    M::addRemovePlayerStatistic(PLANETS, 1);
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_FALSE(achievement("M13").NeedsOnlineUpdate);
}

TEST_F(AchievementsTest, InvitationRewardsGrantPlanetsAndTheNightEarthSkin) {
    // C50 and C51 are both reached within 25 invitations, in that order, while C52 counts the same
    // statistic towards 100.
    for (int i = 0; i < 25; ++i) M::addRemovePlayerStatistic(INVITES, 1);
    EXPECT_TRUE(achievement("C50").IsCompleted);
    EXPECT_TRUE(achievement("C51").IsCompleted);
    EXPECT_EQ(M::getPlayerStatisticIfAvailable("PLAYER_STAT_VIRTUAL_GEMS"), 6);  // C50's planet, through a nested update
    EXPECT_EQ(M::gameData->inventoryItems, std::vector<std::string>{"texture_premium_9"});
    EXPECT_EQ(AchievementProgress::progressText(achievement("C52")), "25/100");
    EXPECT_EQ(popups, (std::vector<std::string>{"Invite Friends", "Spread The Word"}));
    // The nested update for the reward touched no achievement but was announced.
    EXPECT_EQ(std::count_if(events().begin(), events().end(),
                            [](const auto& e) { return e.second.contains("PLAYER_STAT_VIRTUAL_GEMS"); }), 1);
}

TEST_F(AchievementsTest, DailyQuestCountsTodayOnlyAndReopensOnALaterDay) {
    M::addRemovePlayerStatistic(SHARES, 1);
    M::addRemovePlayerStatistic(SHARES, 1);
    EXPECT_EQ(M::getCurrentAchievementProgress(achievement("A01"), SHARES), 2);
    // The text shows the objective still open, PLAYER_STAT_PLAYED_GAMES at 0 of 3, although two
    // shares are already counted.
    EXPECT_EQ(AchievementProgress::progressText(achievement("A01")), "0/3");

    // The quest as it stood yesterday, completed.
    GameAchievement& daily = achievement("A01");
    daily.IsCompleted = true;
    // Taking one day's ticks from today dates the quest yesterday. Completed achievements are
    // otherwise passed over, so the date has to be considered before the completed flag, or the
    // quest could never reopen.
    daily.DailyQuestLastUpdate = DateTime::local(DateTime::today().ticks() - DateTime::TICKS_PER_DAY);
    M::addRemovePlayerStatistic(PLANETS, 1);  // any change rolls the day over
    EXPECT_FALSE(daily.IsCompleted);
    EXPECT_TRUE(daily.DailyCompletedObjectives.empty());
    EXPECT_EQ(daily.DailyQuestLastUpdate.ticks(), DateTime::today().ticks());
    M::addRemovePlayerStatistic(SHARES, 1);
    // One, not three: the two earlier shares went with the old day's counts.
    EXPECT_EQ(M::getCurrentAchievementProgress(daily, SHARES), 1);
}

TEST_F(AchievementsTest, DailyQuestCompletesWithItsRewardAndCountsTowardsNeverGiveUp) {
    // Three played games and one share meet both objectives. Completion then raises
    // PLAYER_STAT_COMPLETED_DAILY_MISSIONS, which E05 counts.
    M::addRemovePlayerStatistic("PLAYER_STAT_PLAYED_GAMES", 3);
    M::addRemovePlayerStatistic(SHARES, 1);
    EXPECT_TRUE(achievement("A01").IsCompleted);
    EXPECT_EQ(M::getPlayerStatisticIfAvailable("PLAYER_STAT_COMPLETED_DAILY_MISSIONS"), 1);
    EXPECT_EQ(AchievementProgress::progressText(achievement("E05")), "1/25");
}

TEST_F(AchievementsTest, ProgressTextsFollowObjectiveOrderOrTheirSums) {
    GameAchievement two = GameAchievement{}.setId("Z99").addObjective(PLANETS, 3).addObjective(INVITES, 1);
    // Uncombined, the text shows the first objective still open: 5 of 3 planets is done, so the
    // invitations are shown, with -4 raised to 0. Combined, the negative is again taken as 0
    // before adding: 5 + 0 of 3 + 1 gives 5/4.
    M::gameData->playerStatistics.set(PLANETS, 5);
    M::gameData->playerStatistics.set(INVITES, -4);
    EXPECT_EQ(AchievementProgress::progressText(two), "0/1");
    two.setShowCombinedProgress(true);
    EXPECT_EQ(AchievementProgress::progressText(two), "5/4");
    EXPECT_EQ(AchievementProgress::getProgressString(3, 10), "3/10");
}

TEST_F(AchievementsTest, PlayerLevelIsOneUnlessTheProfileHoldsMore) {
    struct Row { int stored; int level; };
    // Stored levels below 1 read as 1, so callers can count on a level of at least 1.
    for (const Row row : {Row{1, 1}, Row{0, 1}, Row{-5, 1}, Row{2, 2}, Row{7, 7}}) {
        M::gameData->playerStatistics.set("PLAYER_STAT_UPGRADE_LEVEL", row.stored);
        EXPECT_EQ(M::getCurrentPlayerUpgradeLevel(), row.level) << row.stored;
    }
}

}  // namespace
}  // namespace orbavel
