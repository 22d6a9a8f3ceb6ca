/*
 * Checks the life of the player profile: init loads or creates it, other calls change its
 * statistics, inventory and stored system, and saveGameData writes it. The profile is static state
 * of ModuleGameDataManager, so a test that imitates a restart resets the holders and runs SetUp
 * again before the next init. A fixture has to be installed before init, since that is where the
 * file is read. Further tests make the file, the disk or the analytics sink fail and check what is
 * left in memory and on disk.
 */
#include "profile/ModuleGameDataManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/TextFile.h"
#include "profile/FileAnalyticsSink.h"
#include "profile/ProfileCodec.h"
#include "profile/ProfileConfig.h"
#include "profile/ProfileTestSupport.h"
#include "support/FileSizeLimit.h"

namespace orbavel {
namespace {

using M = ModuleGameDataManager;

class ModuleGameDataManagerTest : public testing::ProfileTest {
protected:
    // Collects the copies that init sets aside when it cannot read a profile. Directory iteration
    // has no fixed order, so neither has the result.
    std::vector<std::filesystem::path> keptFiles() {
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder::path()))
            if (entry.path().filename().string().starts_with("DefaultGame.unreadable-")) kept.push_back(entry.path());
        return kept;
    }
};

TEST_F(ModuleGameDataManagerTest, FirstStartMakesAProfileWithEveryDefault) {
    M::init();
    ASSERT_TRUE(M::isGameDataInitialized());
    EXPECT_TRUE(M::isSuccessful());
    EXPECT_FALSE(M::isInError());
    const GameData& data = *M::gameData;
    // The whole dictionary is compared, so a statistic added to the defaults has to be added here
    // as well.
    EXPECT_EQ(data.playerStatistics, (Dictionary<std::int32_t>{{"PLAYER_STAT_VIRTUAL_COINS", 105}, {"PLAYER_STAT_VIRTUAL_GEMS", 5},
                                                               {"PLAYER_STAT_TOP_SCORE", 0}, {"PLAYER_STAT_UPGRADE_LEVEL", 1}}));
    EXPECT_EQ(data.userData.size(), 21u);
    ASSERT_EQ(data.achievements.size(), 21u);
    EXPECT_TRUE(std::none_of(data.achievements.begin(), data.achievements.end(), [](const auto& a) { return a.IsCompleted; }));
    EXPECT_FALSE(data.gameSpecificData.has_value());
    EXPECT_EQ(M::getTitleDataValue("FeaturedSkin"), "skybox_default");
    EXPECT_TRUE(logged("MODULE GAME DATA MANAGER: creating new game data"));
    EXPECT_FALSE(std::filesystem::exists(profileFile()));  // written at the first save point
}

TEST_F(ModuleGameDataManagerTest, AnOlderProfileKeepsItsValuesAndGainsThisVersionsDefaults) {
    installFixture("old-version.bin");
    M::init();
    ASSERT_TRUE(M::isGameDataInitialized());
    EXPECT_EQ(M::getPlayerStatisticIfAvailable("PLAYER_STAT_VIRTUAL_GEMS"), 12);
    EXPECT_EQ(M::getPlayerStatisticIfAvailable("PLAYER_STAT_VIRTUAL_COINS"), 230);
    EXPECT_EQ(M::gameData->playerStatistics.at("PLAYER_STAT_UPGRADE_LEVEL"), 1);
    EXPECT_EQ(M::gameData->userData.size(), 21u);
    EXPECT_EQ(M::getUserDataValue("USER_DATA_PAUSE_ID"), "false");

    std::vector<std::string> ids;
    for (const auto& a : M::getAchievements()) ids.push_back(a.Id);
    // The expected ids are taken from the table itself, so the test follows later changes to it;
    // comparing vectors checks the order too.
    std::vector<std::string> table;
    for (const auto& a : GameConfigConstants::getAchievements()) table.push_back(a.Id);
    EXPECT_EQ(ids, table);  // Z90 and D04 gone, C50-C52 and R29 added, sorted by Id
    EXPECT_EQ(achievement("A01").Name, "Daily Quest");
    EXPECT_TRUE(achievement("M13").IsCompleted);
    EXPECT_FALSE(achievement("C51").IsCompleted);
    EXPECT_EQ(M::gameData->inventoryItems, std::vector<std::string>{"texture_premium_9"});
    EXPECT_TRUE(logged("MODULE GAME DATA MANAGER: game data initialized"));
}

TEST_F(ModuleGameDataManagerTest, AStoredAchievementKeepsItsProgressButTakesTheTablesTexts) {
    // The profile is a merge: progress, flags and the saved system come from the file, while the
    // achievement's texts come from the current table.
    installFixture("with-system.bin");
    M::init();
    const GameAchievement& daily = achievement("A01");
    EXPECT_EQ(daily.Description, "Add 3 planets in a system, share online");
    EXPECT_EQ(daily.DailyCompletedObjectives.at("PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA"), 2);
    EXPECT_TRUE(daily.NeedsOnlineUpdate);
    EXPECT_FALSE(achievement("B02").NeedsOnlineStorage);  // stored flags stay as stored
    ASSERT_TRUE(M::getGameSpecificData().has_value());
    EXPECT_EQ(M::getGameSpecificData()->PlanetsData.size(), 5u);
    EXPECT_EQ(M::getGameSpecificData()->SkyboxName, "skybox_nebula");
}

TEST_F(ModuleGameDataManagerTest, AnUnreadableProfileIsKeptAndANewOneMade) {
    // A file of zero bytes counts as unreadable, not as a missing profile, so it is set aside like
    // the other two.
    for (const char* name : {"corrupt-truncated.bin", "corrupt-garbage.bin", "empty.bin"}) {
        SCOPED_TRACE(name);
        // Each pass imitates a new process. Copies kept by the pass before are removed as well, so
        // that the count of one below belongs to this fixture alone.
        testing::resetAllHolders();
        SetUp();
        for (const auto& kept : keptFiles()) std::filesystem::remove(kept);
        installFixture(name);
        M::init();
        ASSERT_TRUE(M::isGameDataInitialized());
        EXPECT_TRUE(M::isSuccessful());
        EXPECT_EQ(M::getAchievements().size(), 21u);
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& l) { return l.starts_with("UTILS: exception: "); }));
        const auto kept = keptFiles();
        ASSERT_EQ(kept.size(), 1u);
        // The copy must match the fixture byte for byte, so that nothing of the unreadable profile
        // is lost.
        EXPECT_EQ(ProfileFile::readAll(kept[0]), ProfileFile::readAll(testing::profileFixture(name)));
        // Setting the file aside leaves the normal path empty until the next save; init itself
        // does not write the new profile.
        EXPECT_FALSE(std::filesystem::exists(profileFile()));
        M::saveGameData();
        EXPECT_NO_THROW(ProfileCodec::decode(ProfileFile::readAll(profileFile())));
    }
}

TEST_F(ModuleGameDataManagerTest, ASavedProfileLoadsBackInANewProcess) {
    M::init();
    M::addRemovePlayerStatistic("PLAYER_STAT_FRIENDS_INVITED", 2);
    M::setUserDataValue("USER_DATA_ANIMATION_SPEED_ID", "0.5");
    SaveGameData system;
    system.PlanetsData.resize(3);
    M::setGameSpecificData(system);
    M::saveGameData();

    // Dropping the static holders stands in for a restart, so the values checked below can only
    // come from the file just saved.
    testing::resetAllHolders();
    SetUp();
    M::init();
    EXPECT_EQ(M::getPlayerStatisticIfAvailable("PLAYER_STAT_FRIENDS_INVITED"), 2);
    EXPECT_EQ(M::getUserDataValue("USER_DATA_ANIMATION_SPEED_ID"), "0.5");
    ASSERT_TRUE(M::getGameSpecificData().has_value());
    EXPECT_EQ(M::getGameSpecificData()->PlanetsData.size(), 3u);
}

TEST_F(ModuleGameDataManagerTest, AFailedSaveLeavesThePreviousFileWholeAndIsReported) {
    M::init();
    // A successful save comes first, to have a file that the failing one could damage.
    M::saveGameData();
    const auto before = ProfileFile::readAll(profileFile());
    M::addRemovePlayerStatistic("PLAYER_STAT_VIRTUAL_COINS", 10);
    {
        // The profile does not fit into 4096 bytes, so the save fails while writing. The limit is
        // tied to this block, which keeps it away from the reads below.
        const testing::FileSizeLimit fullDisk(4096);
        EXPECT_THROW(M::saveGameData(), TextFileError);
    }
    EXPECT_EQ(ProfileFile::readAll(profileFile()), before);
    // A single entry in the folder means that the failed save left no partial or temporary file
    // beside the profile.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DataFolder::path()), {}), 1);
    // The change stays in memory, 105 + 10, so a later save can still write it.
    EXPECT_EQ(M::getPlayerStatisticIfAvailable("PLAYER_STAT_VIRTUAL_COINS"), 115);
}

TEST_F(ModuleGameDataManagerTest, StatisticChangesReachTheAchievementUpdate) {
    M::init();
    M::addRemovePlayerStatistic("PLAYER_STAT_FRIENDS_INVITED", 1);
    M::setPlayerStatistics("PLAYER_STAT_TOP_SCORE", 7);
    M::addRemovePlayerStatistic("PLAYER_STAT_TOP_SCORE", -10);
    EXPECT_EQ(M::getPlayerStatisticIfAvailable("PLAYER_STAT_FRIENDS_INVITED"), 1);
    // The score was set to 7 and then lowered by 10: statistics are not held at zero. The next
    // line reads one that has no entry, which gives 0.
    EXPECT_EQ(M::getPlayerStatisticIfAvailable("PLAYER_STAT_TOP_SCORE"), -3);
    EXPECT_EQ(M::getPlayerStatisticIfAvailable("PLAYER_STAT_SCORES_GAINED"), 0);
    ASSERT_EQ(events().size(), 3u);
    // The events carry the amounts passed in, 1, 7 and -10, and not the resulting value of -3.
    EXPECT_EQ(events()[0], std::make_pair(std::string("Statistic changed"), oneValue("PLAYER_STAT_FRIENDS_INVITED", 1)));
    EXPECT_EQ(events()[1].second, oneValue("PLAYER_STAT_TOP_SCORE", 7));
    EXPECT_EQ(events()[2].second, oneValue("PLAYER_STAT_TOP_SCORE", -10));
    EXPECT_TRUE(logged("MODULE GAME DATA MANAGER: addRemovePlayerStatistic, statistic: PLAYER_STAT_TOP_SCORE, amount: -10, "
                       "value after change: -3"));
}

TEST_F(ModuleGameDataManagerTest, RewardsRaiseStatisticsOrFillTheInventory) {
    M::init();
    // An id that names a statistic raises it, here 5 + 1 gems. Other ids go into the inventory
    // once per unit, so an amount of 2 gives two entries and 0 gives none.
    M::addRewardsToInventory({{"PLAYER_STAT_VIRTUAL_GEMS", 1}, {"texture_premium_9", 2}, {"market_item_skybox2", 0}});
    EXPECT_EQ(M::getPlayerStatisticIfAvailable("PLAYER_STAT_VIRTUAL_GEMS"), 6);
    EXPECT_EQ(M::gameData->inventoryItems, (std::vector<std::string>{"texture_premium_9", "texture_premium_9"}));
    EXPECT_TRUE(M::isItemAvailableInInventory("texture_premium_9"));
    EXPECT_FALSE(M::isItemAvailableInInventory("market_item_skybox2"));
}

TEST_F(ModuleGameDataManagerTest, RatingDialogWaitsForFiveStartsOfAnUnratedGame) {
    struct Row { int logins; std::optional<int> rated; bool shown; };
    // The dialog needs at least five logins and a rating that is absent or 0. Both 1 and -1 rule
    // it out, so the nine logins of the fourth row do not help.
    const Row rows[] = {{4, std::nullopt, false}, {5, std::nullopt, true}, {5, 1, false}, {9, -1, false}, {6, 0, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.logins);
        // Without the reset a row would inherit the rating stored by the one before. Nothing is
        // saved in this test, so init makes a new profile each time.
        M::gameData.reset();
        M::init();
        M::gameData->playerStatistics.set("PLAYER_STAT_PLAYER_LOGINS", row.logins);
        if (row.rated) M::gameData->playerStatistics.set("PLAYER_STAT_GAME_RATED", *row.rated);
        EXPECT_EQ(M::shouldDisplayGameRateDialogWhenLoggedIn(), row.shown);
    }
}

TEST_F(ModuleGameDataManagerTest, SkinChangesReachOnlyAStoredSystem) {
    M::init();
    // With no system stored there is nothing to change, and the call must not create one.
    M::updateSkinId("market_item_skybox3");
    EXPECT_FALSE(M::getGameSpecificData().has_value());
    M::setGameSpecificData(SaveGameData{});
    M::updateSkinId("market_item_skybox3");
    EXPECT_EQ(M::getGameSpecificData()->SkyboxName, "market_item_skybox3");
    EXPECT_EQ(M::getDefaultSkinId(), "skybox_default");
    // The profile asks through this hook whether the featured id is a catalogue skin; only then
    // does it replace skybox_default.
    M::isSkinCatalogItem = [](std::string_view id) { return id == "market_item_skybox1"; };
    M::titleData.set("FeaturedSkin", "market_item_skybox1");
    EXPECT_EQ(M::getDefaultSkinId(), "market_item_skybox1");
}

TEST_F(ModuleGameDataManagerTest, NothingBreaksBeforeAProfileExists) {
    // Called before init on purpose: the change has no effect, and the getters answer with 0,
    // false or no value instead of reaching into a missing profile.
    M::addRemovePlayerStatistic("PLAYER_STAT_PLANETS_ADDED", 1);
    EXPECT_EQ(M::getPlayerStatisticIfAvailable("PLAYER_STAT_PLANETS_ADDED"), 0);
    EXPECT_FALSE(M::getGameSpecificData().has_value());
    EXPECT_EQ(M::getUserDataValue("keepScreenOn"), std::nullopt);
    EXPECT_FALSE(M::keepScreenOn());
    EXPECT_EQ(M::getSoundEffectsVolume(), 0.0f);
    M::init();
    // The answers differ from those above because init has filled in the user data defaults.
    EXPECT_TRUE(M::keepScreenOn());
    EXPECT_FLOAT_EQ(M::getBackgroundMusicVolume(), 0.3f);
}

TEST_F(ModuleGameDataManagerTest, AFailingAnalyticsSinkNeverReachesTheCaller) {
    M::init();
    // The statistic must change even though its event cannot be sent; the sink's exception ends up
    // in the log.
    fakes.analytics->fail = true;
    EXPECT_NO_THROW(M::addRemovePlayerStatistic("PLAYER_STAT_FRIENDS_INVITED", 1));
    EXPECT_EQ(M::getPlayerStatisticIfAvailable("PLAYER_STAT_FRIENDS_INVITED"), 1);
    EXPECT_TRUE(logged("UTILS: exception: analytics sink failed"));
}

TEST_F(ModuleGameDataManagerTest, TheDesktopSinkAppendsOneJsonLinePerEvent) {
    FileAnalyticsSink sink(tempDir() / "analytics.jsonl");
    sink.sendEvent("Statistic changed", oneValue("PLAYER_STAT_PLANETS_ADDED", 1));
    sink.sendEvent("Achievement Completed", oneValue("First Planet!", 1));
    // The sink is still alive while its file is read, so each line must have reached the file by
    // the time sendEvent returns.
    std::ifstream in(tempDir() / "analytics.jsonl");
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"event":"Statistic changed","data":{"PLAYER_STAT_PLANETS_ADDED":1}})");
    EXPECT_EQ(second, R"({"event":"Achievement Completed","data":{"First Planet!":1}})");
}

}  // namespace
}  // namespace orbavel
