/*
 * Supplies the profile's starting statistics, title values and achievement table. The table is
 * assembled from small builders: entry gives the texts, the lambdas in buildTable add the
 * objective shared by a family of achievements, and online marks an entry for the game services.
 * getAchievements builds the table once and hands out the same constant list afterwards.
 */
#include "profile/ProfileConfig.h"

#include "profile/ModuleGameDataManager.h"

namespace orbavel {

namespace {
using M = ModuleGameDataManager;
namespace G = GameConfigConstants;

// The result has no objective yet; each caller adds at least one, since syncAchievement reports
// nothing when the targets sum to zero.
GameAchievement entry(std::string_view id, std::string_view name, std::string_view description) {
    return GameAchievement{}.setId(std::string(id)).setName(std::string(name)).setDescription(std::string(description));
}

// Sets both values together because performOnlineSync requires them both: an entry not passed
// through here is not marked for online storage by this table.
GameAchievement online(GameAchievement achievement, std::string_view onlineId) {
    return achievement.setNeedsOnlineStorage(true).setGpgsOnlineId(std::string(onlineId));
}

std::vector<GameAchievement> buildTable() {
    // All invite entries count the same statistic and use the template with the invite control;
    // only the target differs.
    const auto invite = [](std::string_view id, std::string_view name, std::string_view description, int target) {
        return entry(id, name, description)
            .addObjective(M::PLAYER_STAT_FRIENDS_INVITED, target)
            .setCustomPrefab(std::string(CoreConstants::AchievementInviteFriendsPrefab));
    };
    // One statistic drives the whole series. At 60 planets the targets 1, 10 and 50 are met, while
    // "P16" stands at 60 of 250.
    const auto planets = [](std::string_view id, std::string_view name, std::string_view description, int target) {
        return entry(id, name, description).addObjective(G::PLAYER_STAT_PLANETS_ADDED, target);
    };
    const auto shares = [](std::string_view id, std::string_view name, std::string_view description, int target) {
        return entry(id, name, description).addObjective(M::PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA, target);
    };
    // Targets and rewards are also written out in the descriptions, which are plain text, so a
    // changed number must be changed in both places. Reward keys listed in AWARDABLE_PLAYER_STATS
    // raise a statistic, while "texture_premium_9" is an inventory item. Entries can feed each
    // other: "A01" rewards one completed daily mission, the statistic "E05" counts up to 25. New
    // entries must keep the list sorted by Id.
    return {
        entry("A01", "Daily Quest", "Add 3 planets in a system, share online")
            .addObjective(M::PLAYER_STAT_PLAYED_GAMES, 3)
            .addObjective(M::PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA, 1)
            .addReward(M::PLAYER_STAT_COMPLETED_DAILY_MISSIONS, 1)
            .setDailyRepetable(true),
        online(entry("B02", "Rate It", "Engage by rating 5 stars")
                   .addObjective(M::PLAYER_STAT_GAME_RATED, 1)
                   .setCustomPrefab(std::string(CoreConstants::AchievementRateGamePrefab)),
               G::achievement_game_rated),
        online(entry("C03", "I Like It", "Like Vantrel Facebook page\n\nReward: 1 Planet")
                   .addObjective(M::PLAYER_STAT_FACEBOOK_PAGE_LIKED, 1)
                   .addReward(M::PLAYER_STAT_VIRTUAL_GEMS, 1)
                   .setCustomPrefab(std::string(CoreConstants::AchievementLikeFacebookPrefab)),
               G::achievement_facebook_page_liked),
        invite("C50", "Invite Friends", "Invite friends 3 times\n\nReward: 1 Planet", 3)
            .addReward(M::PLAYER_STAT_VIRTUAL_GEMS, 1),
        invite("C51", "Spread The Word", "Invite friends 25 times\n\nReward: Night Earth skin", 25)
            .addReward("texture_premium_9", 1),
        online(invite("C52", "Awesome Deal", "Invite friends 100 times", 100), G::achievement_invited_100_friends),
        online(entry("E05", "Never Give Up!", "Complete 25 daily quests\n\nReward: 1 Planet")
                   .addObjective(M::PLAYER_STAT_COMPLETED_DAILY_MISSIONS, 25)
                   .addReward(M::PLAYER_STAT_VIRTUAL_GEMS, 1),
               G::achievement_complete_25_daily_missions),
        entry("F06", "Great Start!", "Complete the tutorial").addObjective(M::PLAYER_STAT_TUTORIAL_COMPLETED, 1),
        planets("M13", "First Planet!", "Use 1 planet", 1),
        planets("N14", "Warming Up", "Use 10 planets", 10),
        planets("O15", "Experienced", "Use 50 planets", 50),
        planets("P16", "Advanced", "Use 250 planets", 250),
        planets("Q17", "Expert", "Use 500 planets", 500),
        online(planets("R18", "Master!", "Use 1000 planets", 1000), G::achievement_added_1000_planets),
        entry("R29", "God!", "Create a Black Hole").addObjective(G::PLAYER_STAT_BLACK_HOLE_CREATED, 1),
        shares("S19", "First Share!", "Share system 1 time", 1),
        shares("T20", "Guide", "Share system 10 times", 10),
        shares("U21", "Influencer", "Share system 25 times", 25),
        shares("V22", "Mentor", "Share system 50 times", 50),
        shares("W23", "Visionary", "Share system 100 times", 100),
        online(shares("X24", "True Leader!", "Share system 250 times\n\nReward: 1 Planet", 250)
                   .addReward(M::PLAYER_STAT_VIRTUAL_GEMS, 1),
               G::achievement_shared_1000_times),
    };
}
}  // namespace

// Sets these four keys without clearing the dictionary first, so other entries stay.
void GameConfigConstants::fillPlayerStatistics(Dictionary<std::int32_t>& statistics) {
    statistics.set(M::PLAYER_STAT_VIRTUAL_COINS, 105);
    statistics.set(M::PLAYER_STAT_VIRTUAL_GEMS, 5);
    statistics.set(M::PLAYER_STAT_TOP_SCORE, 0);
    statistics.set(M::PLAYER_STAT_UPGRADE_LEVEL, 1);
}

// Title values are text, so the numbers are stored as strings and a reader has to convert them.
void GameConfigConstants::fillTitleData(Dictionary<std::string>& titleData) {
    titleData.set(M::TITLE_DATA_REWARD_FOR_RATING_ID, "1");
    titleData.set(M::TITLE_DATA_REWARD_FOR_SHARE_HIGHSCORE_ID, "0");
    titleData.set(M::TITLE_DATA_FEATURED_SKIN_ID, std::string(SkinsDefaultSkinId));
}

const std::vector<GameAchievement>& GameConfigConstants::getAchievements() {
    // Records made from an entry take today's date then (ModuleGameDataManager::newAchievement).
    static const std::vector<GameAchievement> table = buildTable();
    return table;
}

}  // namespace orbavel
