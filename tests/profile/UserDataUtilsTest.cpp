/*
 * Checks how the settings, which the profile keeps as texts, are filled with defaults and turned
 * into booleans, numbers and modes. The fixture creates GameData directly and fills its user data
 * without starting the manager through init. Tests then store a text under a key and read it
 * through the matching UserDataUtils getter. Texts that do not parse and a missing profile must
 * give plain fallback values.
 */
#include "profile/UserDataUtils.h"

#include "common/GameConfigConstants.h"
#include "profile/ModuleGameDataManager.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

class UserDataUtilsTest : public testing::OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        // The data object must exist before its map can be filled, and a new one for each test
        // keeps settings from leaking into the next.
        ModuleGameDataManager::gameData = std::make_unique<GameData>();
        GameConfigConstants::fillUserData(ModuleGameDataManager::gameData->userData);
    }
    static void set(std::string_view key, std::string_view text) { ModuleGameDataManager::setUserDataValue(key, text); }
};

TEST_F(UserDataUtilsTest, NewMapHoldsEveryDefault) {
    const auto& map = ModuleGameDataManager::gameData->userData;
    EXPECT_EQ(map.size(), 21u);
    EXPECT_EQ(map.at("USER_DATA_SHOW_PLANETS_TARCES_ID"), "true");
    EXPECT_EQ(map.at("playerSkin"), "skybox_default");
    EXPECT_FLOAT_EQ(UserDataUtils::getAnimationSpeed(), 0.95f);
    EXPECT_FLOAT_EQ(UserDataUtils::getTouchSensitivity(), 2.5f);
    EXPECT_EQ(UserDataUtils::getAsteroidsBeltSize(), 100);
    EXPECT_TRUE(UserDataUtils::isOrbitNoneEnabled());
    EXPECT_TRUE(UserDataUtils::useRealisticEngine());
    EXPECT_FALSE(UserDataUtils::isPaused());
}

TEST_F(UserDataUtilsTest, FillKeepsExistingValues) {
    auto& map = ModuleGameDataManager::gameData->userData;
    // One entry is removed and another changed: filling again must bring back 2.5 for the first
    // and leave 0.5 in the second.
    map.erase("USER_DATA_TOUCH_SENSITIVITY_ID");
    map["USER_DATA_ANIMATION_SPEED_ID"] = "0.5";
    GameConfigConstants::fillUserData(map);
    EXPECT_EQ(map.at("USER_DATA_TOUCH_SENSITIVITY_ID"), "2.5");
    EXPECT_EQ(map.at("USER_DATA_ANIMATION_SPEED_ID"), "0.5");
}

TEST_F(UserDataUtilsTest, BooleanTextsParse) {
    struct Row { const char* text; bool expected; };
    // Case and surrounding spaces do not matter, but only the word true counts; 1 and yes are
    // false like the empty text.
    const Row rows[] = {{"true", true}, {"True", true}, {" TRUE ", true}, {"False", false},
                        {"yes", false}, {"1", false}, {"", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        set(GameConfigConstants::USER_DATA_COMET_LIKE_SHORT_TRAILS_ID, row.text);
        EXPECT_EQ(UserDataUtils::cometLikeShortTrails(), row.expected);
    }
}

TEST_F(UserDataUtilsTest, BeltSizeRoundsHalfToEven) {
    struct Row { const char* text; int expected; };
    // These halves are exact in binary, so they are real ties and go to the even neighbour: 36.5
    // to 36, but 37.5 to 38. Text that is not a number gives 0.
    const Row rows[] = {{"100.5", 100}, {"101.5", 102}, {"37.5", 38}, {"36.5", 36}, {"abc", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        set(GameConfigConstants::USER_DATA_ASTEROIDS_BELT_SIZE_ID, row.text);
        EXPECT_EQ(UserDataUtils::getAsteroidsBeltSize(), row.expected);
    }
}

TEST_F(UserDataUtilsTest, OrbitModeComparesCaseSensitively) {
    set(GameConfigConstants::USER_DATA_PLANETS_ORBIT_MODE_ID, "user_data_planets_orbit_closest");
    // The lower-case text matches no mode at all, so even the check for no orbit is false; an
    // unknown text is not treated as the default.
    EXPECT_FALSE(UserDataUtils::isOrbitClosestPlanetEnabled());
    EXPECT_FALSE(UserDataUtils::isOrbitLargestMassEnabled());
    EXPECT_FALSE(UserDataUtils::isOrbitNoneEnabled());
    set(GameConfigConstants::USER_DATA_PLANETS_ORBIT_MODE_ID, GameConfigConstants::USER_DATA_PLANETS_ORBIT_CLOSEST);
    EXPECT_TRUE(UserDataUtils::isOrbitClosestPlanetEnabled());
}

TEST_F(UserDataUtilsTest, HelpOpensByItselfOnlyDuringTheFirstStartsWhileWanted) {
    struct Row { const char* showTutorial; int logins; bool forced; };
    // Both conditions must hold: the setting is true, in either case, and there are fewer than two
    // logins. So 0 and 1 open the help, while 2 does not.
    const Row rows[] = {{"true", 0, true}, {"True", 1, true}, {"true", 2, false}, {"false", 0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.logins);
        set(ModuleGameDataManager::USER_DATA_SHOW_TUTORIAL_ID, row.showTutorial);
        ModuleGameDataManager::gameData->playerStatistics.set(ModuleGameDataManager::PLAYER_STAT_PLAYER_LOGINS, row.logins);
        EXPECT_EQ(Utils::shouldForceShowHelp(), row.forced);
    }
}

TEST_F(UserDataUtilsTest, NoProfileReadsAsAbsent) {
    // The getters must cope with a null gameData, giving false, 0 or an empty optional and not the
    // defaults of a new map, such as the speed of 0.95.
    ModuleGameDataManager::gameData.reset();
    EXPECT_FALSE(UserDataUtils::showPlanetsTrails());
    EXPECT_EQ(UserDataUtils::getAnimationSpeed(), 0.0f);
    EXPECT_FALSE(UserDataUtils::getPlanetsOrbitMode().has_value());
}

}  // namespace
}  // namespace orbavel
