// The menu screens' keys, pressed as a player with a keyboard does: each works the button it
// names, only while a tap could reach that button, and the button's hover help names the key.
#include "common/CoreConstants.h"
#include "engine/ui/HoverHelp.h"
#include "scene/TutorialScrollController.h"
#include "screens/GameSceneTest.h"
#include "shell/Navigation.h"

namespace orbavel {
namespace {

class MenuShortcuts : public testing::GameSceneTest {
protected:
    static void press(const char* key) {
        Input::pressKey(key);
        runFrames(2);  // a screen asked for opens at the end of the frame
    }
    // False both for an object that is missing and for one that is inactive, so callers need not
    // know how a popup closes.
    static bool shown(std::string_view path) {
        const GameObject* found = GameObject::find(path);
        return found && found->activeSelf();
    }
};

TEST_F(MenuShortcuts, MainKeysOpenWhatTheirButtonsOpen) {
    struct Row {
        const char* key;
        std::string_view screen;
        std::string_view tab;
    };
    using namespace CoreConstants;
    // The first two rows are two keys for the same button. A row without a tab still checks the
    // scene data, so a tab left over from an earlier row would fail it.
    const Row rows[] = {{"return", SCENE_GAME, ""},
                        {"s", SCENE_GAME, ""},
                        {"1", SCENE_UPGRADES, SCENE_UPGRADES_MY_SYSTEMS_TAB},
                        {"2", SCENE_UPGRADES, SCENE_UPGRADES_SEARCH_SYSTEM_ONLINE_TAB},
                        {"3", SCENE_UPGRADES, SCENE_UPGRADES_SYSTEMS_LEADERBOARD_TAB},
                        {"4", SCENE_UPGRADES, SCENE_UPGRADES_ACHIEVEMENTS_TAB},
                        {"5", SCENE_SHOP, SCENE_SHOP_SKINS_TAB},
                        {"6", SCENE_MORE_GAMES, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Each row starts again from Main, because the previous key has left it.
        openScreen("Main");
        press(row.key);
        EXPECT_EQ(Screens::current(), row.screen);
        EXPECT_EQ(Navigation::LOADED_SCENE_DATA, row.tab);
    }
}

TEST_F(MenuShortcuts, KeysWaitWhileADialogCoversTheirButtons) {
    openScreen("Main");
    press("o");
    // Without the dialog open the next two keys would leave Main, so the test stops here if it is
    // missing.
    ASSERT_NE(GameObject::find("/Canvas/SettingsDialog"), nullptr);
    press("1");
    press("return");
    EXPECT_EQ(Screens::current(), "Main");
}

TEST_F(MenuShortcuts, TutorialTurnsPagesByArrowsAndComesBackAfterEscape) {
    openScreen("Main");
    press("h");
    ASSERT_TRUE(shown("/Canvas/TutorialPopup"));
    const auto& pages = control<TutorialScrollController>("/Canvas/TutorialPopup/Frame/Pager");
    press("right");
    press("right");
    press("left");
    // Right, right, left goes from page 1 to 2, 3 and back to 2, so an arrow that did nothing or
    // turned the wrong way would give another number.
    EXPECT_EQ(pages.currentPageNumber, 2);
    press("1");  // the screens' row is under the popup
    EXPECT_EQ(Screens::current(), "Main");
    Input::pressBackKey();
    runFrames(2);
    EXPECT_FALSE(shown("/Canvas/TutorialPopup"));
    EXPECT_EQ(Screens::current(), "Main");
    // A second key for the same popup, which also shows that it can be opened again after Escape
    // closed it.
    press("?");
    EXPECT_TRUE(shown("/Canvas/TutorialPopup"));
}

TEST_F(MenuShortcuts, SystemsScreenTabsByNumberAndHoverHelpNamesTheKeys) {
    openScreen("Upgrades");
    press("3");
    // The scene data follows a tab changed within the screen too, not just the one the screen was
    // opened with.
    EXPECT_EQ(Navigation::LOADED_SCENE_DATA, CoreConstants::SCENE_UPGRADES_SYSTEMS_LEADERBOARD_TAB);
    // The help text is read straight from the component, so no pointer has to rest on the control
    // first.
    EXPECT_EQ(control<HoverHelp>("/Canvas/Tabs/LeaderboardTab").text, "The systems with the most likes (3)");
    EXPECT_EQ(control<HoverHelp>("/Canvas/BackButton").text, "Back to the main screen (Esc)");
    openScreen("Main");
    EXPECT_EQ(control<HoverHelp>("/Canvas/StartButton").text, "Start the simulation (Enter / S)");
}

}  // namespace
}  // namespace orbavel
