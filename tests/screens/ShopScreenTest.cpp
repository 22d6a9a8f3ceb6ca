// The skins screen as a player uses it: the list of sixteen skins and applying a skybox, which
// the simulation then opens under.
#include "common/CoreConstants.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "profile/ModuleItemsCatalog.h"
#include "screens/GameSceneTest.h"
#include "shell/PopulateSkinsShop.h"

namespace orbavel {
namespace {

using M = ModuleGameDataManager;

// Opens the skins screen on an initialised catalog and checks it through its scene objects: the
// rows of the scroll list, each row's texts and picture, and whether its button can be pressed.
// The tests tap a skin's button and follow the choice outwards, to the user data value, to the
// stored system when there is one, to RenderSettings::skybox and to the simulation opened
// afterwards. The static helpers build object paths from a skin id, so an id must also be the name
// of its row in the scene.
class ShopScreenTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The catalog is initialised before the screen opens, because the tests expect a complete
        // list as soon as openScreen returns.
        ModuleItemsCatalog::initCatalog();
        openScreen(CoreConstants::SCENE_SHOP);
    }
    // No separator is added between the two parts, so itemsHierarchyPath has to bring its own
    // trailing slash.
    static std::string item(std::string_view id) { return std::string(PopulateSkinsShop::itemsHierarchyPath).append(id); }
    static std::string buttonText(std::string_view id) {
        return object(item(id) + "/ItemButton").getComponentInChildren<Text>()->text;
    }
    static bool buttonUsable(std::string_view id) { return control<Button>(item(id) + "/ItemButton").interactable; }
};

TEST_F(ShopScreenTest, SixteenSkinsWithTheDefaultAppliedAndEveryTextureUnlocked) {
    struct Row { const char* id; const char* name; const char* button; bool usable; };
    const Row rows[] = {
        {"skybox_default", "Skybox\nbasic", "Applied", false},
        {"market_item_skybox1", "Skybox\ndeep space", "Apply", true},
        {"market_item_skybox2", "Skybox\ngreen nebula", "Apply", true},
        {"market_item_skybox3", "Skybox\nblue energy", "Apply", true},
        {"market_item_skybox4", "Skybox\nspace dust", "Apply", true},
        {"market_item_skybox5", "Skybox\nnebulas clash", "Apply", true},
        {"texture_premium_1", "High Res\nCeres", "Unlocked", false},
        {"texture_premium_2", "High Res\nJupiter", "Unlocked", false},
        {"texture_premium_3", "High Res\nMakemake", "Unlocked", false},
        {"texture_premium_4", "High Res\nHaumea", "Unlocked", false},
        {"texture_premium_5", "High Res\nMars", "Unlocked", false},
        {"texture_premium_6", "High Res\nEris", "Unlocked", false},
        {"texture_premium_7", "High Res\nVenus", "Unlocked", false},
        {"texture_premium_8", "High Res\nMoon", "Unlocked", false},
        {"texture_premium_9", "High Res\nNight Earth", "Unlocked", false},
        {"texture_premium_earth", "High Res\nEarth", "Unlocked", false},
    };
    // Children are read in list order, so the table above fixes the order of the skins as well as
    // their contents.
    const auto& items = object("/Canvas/Frame/VisibleRect/Scrollable").children();
    // Has to stop the test on a mismatch: the loop indexes rows by the child's position, and a
    // seventeenth child would read past the table.
    ASSERT_EQ(items.size(), 16u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(items[i]->name(), row.id);
        EXPECT_EQ(control<Text>(item(row.id) + "/ItemNameText").text, row.name);
        EXPECT_EQ(buttonText(row.id), row.button);
        EXPECT_EQ(buttonUsable(row.id), row.usable);
        const Sprite& picture = control<Image>(item(row.id) + "/Image").sprite;
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->id, std::string("GameConfigImportOnce/ImagesDynamic/") + row.id);
    }
}

TEST_F(ShopScreenTest, ApplyingASkyboxChangesTheSettingTheStoredSystemAndTheButtons) {
    SaveGameData stored;
    // Starts from a skin other than the one tapped below, so the stored system shows a visible
    // change.
    stored.SkyboxName = "skybox_default";
    M::setGameSpecificData(stored);
    tap(item("market_item_skybox3") + "/ItemButton");

    EXPECT_EQ(M::getUserDataValue(M::USER_DATA_PLAYER_SKIN_ID), "market_item_skybox3");
    EXPECT_EQ(M::getGameSpecificData()->SkyboxName, "market_item_skybox3");
    // Applying one skin has to free the one applied before it, otherwise the player could not
    // switch back.
    EXPECT_EQ(buttonText("skybox_default"), "Apply");
    EXPECT_TRUE(buttonUsable("skybox_default"));
    EXPECT_EQ(buttonText("market_item_skybox3"), "Applied");
    EXPECT_FALSE(buttonUsable("market_item_skybox3"));
    ASSERT_FALSE(fakes.audio->oneShots.empty());
    EXPECT_EQ(fakes.audio->oneShots.back().second, "upgrade_unlock");
    EXPECT_EQ(RenderSettings::skybox, "market_item_skybox3") << "the screen's own sky follows";

    tap("/Canvas/BackButton");
    runFrames(1);
    ASSERT_EQ(Screens::current(), CoreConstants::SCENE_MAIN_MENU);
    openScreen(CoreConstants::SCENE_GAME);
    EXPECT_EQ(RenderSettings::skybox, "market_item_skybox3");
}

TEST_F(ShopScreenTest, WithoutAStoredSystemOnlyTheSettingChangesAndANewSystemTakesIt) {
    // Secures the premise: with nothing stored at the start, the same check after the tap shows
    // that applying a skin does not create a stored system.
    ASSERT_FALSE(M::getGameSpecificData().has_value());
    tap(item("market_item_skybox2") + "/ItemButton");
    EXPECT_EQ(M::getUserDataValue(M::USER_DATA_PLAYER_SKIN_ID), "market_item_skybox2");
    EXPECT_FALSE(M::getGameSpecificData().has_value());
    openScreen(CoreConstants::SCENE_GAME);
    EXPECT_EQ(RenderSettings::skybox, "market_item_skybox2");
}

TEST_F(ShopScreenTest, TheFeaturedSkinComesFirst) {
    // SetUp has already opened the screen without a featured skin, so the list is built again by
    // opening it once more.
    M::titleData.set(M::TITLE_DATA_FEATURED_SKIN_ID, "market_item_skybox4");
    openScreen(CoreConstants::SCENE_SHOP);
    const auto& items = object("/Canvas/Frame/VisibleRect/Scrollable").children();
    ASSERT_EQ(items.size(), 16u);
    EXPECT_EQ(items[0]->name(), "market_item_skybox4");
    // The default skin, normally first, moves down one place, and the count stays at sixteen: the
    // featured skin is moved to the front, not listed twice.
    EXPECT_EQ(items[1]->name(), "skybox_default");
}

}  // namespace
}  // namespace orbavel
