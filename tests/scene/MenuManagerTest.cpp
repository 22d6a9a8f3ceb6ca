/*
 * Checks which help overlays are visible, whether a planet choice means cloud mode, and when the
 * options of a single planet may open. Each test sets the static state of MenuManager directly and
 * reads back either its queries or the scale of tagged overlay objects. Overlays must exist before
 * the menu changes, because the tests judge the change by the scale it leaves on them.
 */
#include "scene/MenuManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"
#include "scene/SceneTest.h"

namespace orbavel {
namespace {

class MenuManagerTest : public testing::SceneTest {
protected:
    // Two overlays for each menu, as a screen may carry several per menu.
    void makeOverlays() {
        for (Menu menu : ALL_MENUS) {
            for (int i = 0; i < 2; ++i) GameObject::create(std::string(helpTagOf(menu))).setTag(std::string(helpTagOf(menu)));
        }
    }
    static void expectShown(Menu shown) {
        for (Menu menu : ALL_MENUS) {
            SCOPED_TRACE(helpTagOf(menu));
            const float expected = menu == shown ? 1.0f : 0.0f;
            const auto overlays = GameObject::findGameObjectsWithTag(helpTagOf(menu));
            // Stops before the inner loop, which would pass without checking anything if no
            // overlay carried the tag. Hidden overlays count too, since hiding is a scale of 0 and
            // leaves the object findable.
            ASSERT_EQ(overlays.size(), 2u);
            for (GameObject* overlay : overlays) EXPECT_EQ(overlay->transform().localScale(), Vector3(expected));
        }
    }
};

TEST_F(MenuManagerTest, ActiveMenuShowsOnlyItsOwnHelp) {
    makeOverlays();
    MenuManager::ShowHelpItems = true;
    MenuManager::setActiveMenu(Menu::Remove);
    EXPECT_TRUE(MenuManager::isRemoveMenuActive());
    expectShown(Menu::Remove);
    MenuManager::setActiveMenu(Menu::None);
    EXPECT_TRUE(MenuManager::isNoMenuActive());
    expectShown(Menu::None);
}

TEST_F(MenuManagerTest, SwitchingHelpOffHidesItAndStopsTheTutorial) {
    makeOverlays();
    MenuManager::setActiveMenu(Menu::Add);
    MenuManager::switchHelpOnOff(true);
    expectShown(Menu::Add);
    EXPECT_EQ(ModuleGameDataManager::getUserDataValue("showTutorial"), "true");
    MenuManager::switchHelpOnOff(false);
    for (GameObject* overlay : GameObject::findGameObjectsWithTag("HELP_ADD"))
        EXPECT_EQ(overlay->transform().localScale(), Vector3(0.0f));
    EXPECT_EQ(ModuleGameDataManager::getUserDataValue("showTutorial"), "false");
}

TEST_F(MenuManagerTest, OnlyTheCloudChoiceSelectsCloudMode) {
    struct Row { int index; bool cloud; };
    // The cloud row comes first, so the row after it also shows that the mode is switched off
    // again; 0 and -2 test both neighbours of -1.
    const Row rows[] = {{-1, true}, {1, false}, {6, false}, {0, false}, {-2, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        MenuManager::planetSelectionChanged(row.index);
        EXPECT_EQ(MenuManager::isAddingAsteroidsCloudEnabled(), row.cloud);
    }
}

TEST_F(MenuManagerTest, OptionsOpenOnlyWithTheToggleOnAndADialog) {
    Planet* body = addBody(100.0f, {0.0f, 0.0f, 0.0f});
    int opened = 0;
    // Adds 1 for the expected body and 100 for another one, so a total of 1 proves a single call
    // with the right planet. It captures locals by reference and is valid only inside this test.
    MenuManager::singlePlanetOptionsOpener = [&](Planet& planet) { opened += &planet == body ? 1 : 100; };
    EXPECT_FALSE(MenuManager::isSinglePlanetOptionsActive());  // the scene registered no toggle
    MenuManager::showOptionsForPlanet(*body);
    Toggle& toggle = GameObject::create("SinglePlanetOptionsToggle").addComponent<Toggle>();
    MenuManager::SinglePlanetOptionsToggle = &toggle;
    MenuManager::SinglePlanetOptionsDialog = &GameObject::create("SinglePlanetOptions");
    // Toggle and dialog both exist now, but the toggle is still off, so the count stays 0.
    MenuManager::showOptionsForPlanet(*body);
    EXPECT_EQ(opened, 0);
    toggle.setIsOn(true);
    EXPECT_TRUE(MenuManager::isSinglePlanetOptionsActive());
    MenuManager::showOptionsForPlanet(*body);
    EXPECT_EQ(opened, 1);
    // The toggle stays on here, which leaves the missing dialog as the only reason for not
    // opening.
    MenuManager::SinglePlanetOptionsDialog.clear();
    MenuManager::showOptionsForPlanet(*body);
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace orbavel
