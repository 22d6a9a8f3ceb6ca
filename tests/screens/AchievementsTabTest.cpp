// The achievements tab: every achievement of the profile with its state, the items with an action
// of their own, and an achievement completed while the tab is open.
#include "common/CoreConstants.h"
#include "profile/ModuleGameDataManager.h"
#include "screens/GameSceneTest.h"
#include "screens/ListPictures.h"
#include "shell/Navigation.h"

namespace orbavel {
namespace {

using M = ModuleGameDataManager;
// The trailing slash lets path() append an item id directly. To address the container itself, the
// first test cuts the last character off again.
constexpr std::string_view ITEMS = "/Canvas/Frame/VisibleRect/Scrollable/";

class AchievementsTab : public testing::GameSceneTest {
protected:
    // The tab choice has to be stored before the Upgrades screen opens, so that the screen comes
    // up on achievements. Opening is left to each test, because one of them changes a statistic
    // first.
    void SetUp() override {
        GameSceneTest::SetUp();
        Navigation::LOADED_SCENE_DATA = CoreConstants::SCENE_UPGRADES_ACHIEVEMENTS_TAB;
    }
    static std::string path(std::string_view id, std::string_view element) {
        return std::string(ITEMS).append(id).append(element);
    }
    // Elements of an item are switched by scale: 1 is shown, 0 is hidden. A hidden one can still
    // be looked up, so its scale can be read in both states.
    static float shownScale(std::string_view id, std::string_view element) {
        return object(path(id, element)).transform().localScale().x;
    }
};

TEST_F(AchievementsTab, ListsEveryAchievementWithItsStateAfterTheFirstBody) {
    // Added before the screen opens, so the items are built from a profile in which the first
    // achievement is already complete.
    M::addRemovePlayerStatistic("PLAYER_STAT_PLANETS_ADDED", 1);
    openScreen(CoreConstants::SCENE_UPGRADES);
    EXPECT_EQ(object(ITEMS.substr(0, ITEMS.size() - 1)).childCount(), M::getAchievements().size());

    struct Row { const char* id; const char* name; const char* progress; Sprite picture; };
    // One added body finishes M13, which then shows no progress text, and also counts towards N14
    // as 1/10. The other two rows stay at zero, and all three open ones keep the locked picture.
    const Row rows[] = {
        {"M13", "First Planet!", "", screens::achievementUnlockedPicture()},
        {"N14", "Warming Up", "1/10", screens::achievementLockedPicture()},
        {"F06", "Great Start!", "0/1", screens::achievementLockedPicture()},
        {"X24", "True Leader!", "0/250", screens::achievementLockedPicture()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(control<Text>(path(row.id, "/NameText")).text, row.name);
        EXPECT_EQ(control<Text>(path(row.id, "/ProgressText")).text, row.progress);
        EXPECT_EQ(control<Image>(path(row.id, "/Image")).sprite, row.picture);
    }
    EXPECT_EQ(control<Text>(path("X24", "/DescriptionText")).text, "Share system 250 times\n\nReward: 1 Planet");
    EXPECT_EQ(GameObject::find("/Canvas/Frame/NothingHereText"), nullptr);  // hidden
}

TEST_F(AchievementsTab, AnOpenAchievementWithAnActionShowsItInsteadOfItsPicture) {
    openScreen(CoreConstants::SCENE_UPGRADES);
    for (const char* id : {"B02", "C03", "C50"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(shownScale(id, "/Custom"), 1.0f);
        EXPECT_EQ(shownScale(id, "/Image"), 0.0f);
    }
    EXPECT_EQ(GameObject::find(path("M13", "/Custom")), nullptr);  // the standard item has none
}

TEST_F(AchievementsTab, AnAchievementCompletedWhileOpenSwitchesToItsCompletedLook) {
    openScreen(CoreConstants::SCENE_UPGRADES);
    tap(path("B02", "/Custom/ActionButton"));  // opens the game's store page, counted a second later
    ASSERT_EQ(fakes.links->opened.size(), 1u);
    EXPECT_EQ(shownScale("B02", "/Custom"), 1.0f);
    // At 60 frames a second, 70 frames are about 1.17 s, just past the one-second wait. The check
    // before this line proves that the tap alone does not switch the look.
    runFrames(70);
    EXPECT_EQ(shownScale("B02", "/Custom"), 0.0f);
    EXPECT_EQ(shownScale("B02", "/Image"), 1.0f);
    EXPECT_EQ(control<Image>(path("B02", "/Image")).sprite, screens::achievementUnlockedPicture());
    EXPECT_EQ(control<Text>(path("B02", "/ProgressText")).text, "");
}

}  // namespace
}  // namespace orbavel
