/*
 * Checks the item catalogue, a static list filled by initCatalog from the configured items or one
 * by one through addCatalogItem, which logs and skips an item that breaks a rule. Lookups then
 * search that list by catalogue, class or id. The last test joins the catalogue to the profile,
 * whose choice of default skin depends on what the catalogue holds.
 */
#include "profile/ModuleItemsCatalog.h"

#include <gtest/gtest.h>

#include "profile/ProfileTestSupport.h"

namespace orbavel {
namespace {

using C = ModuleItemsCatalog;

class ModuleItemsCatalogTest : public testing::ProfileTest {};

// Gives an item that passes the checks of addCatalogItem, so a test needs to change only the field
// it is about. The display name holds a line feed, as those of the configured skins do.
CatalogItem valid(std::string_view id) {
    return CatalogItem{}.setItemId(id).setItemClass("skin").setCatalogId("catalog_test").setDisplayName("A\nskin");
}

std::vector<std::string> idsOf(const std::vector<CatalogItem>& items) {
    std::vector<std::string> ids;
    for (const CatalogItem& item : items) ids.push_back(item.ItemId);
    return ids;
}

TEST_F(ModuleItemsCatalogTest, TheConfiguredCatalogueHoldsFiveSkyboxesAndTenTexturesInOrder) {
    C::initCatalog();
    EXPECT_TRUE(C::isSuccessful());
    EXPECT_FALSE(C::isInError());
    EXPECT_TRUE(logged("MODULE ITEMS CATALOG: init"));
    EXPECT_TRUE(logged("MODULE ITEMS CATALOG: success"));
    const std::vector<CatalogItem> skins = C::getCatalog("catalog_skins");
    ASSERT_EQ(skins.size(), 15u);
    EXPECT_EQ(skins.front().ItemId, "market_item_skybox1");
    EXPECT_EQ(skins.front().DisplayName, "Skybox\ndeep space");
    EXPECT_EQ(skins[4].DisplayName, "Skybox\nnebulas clash");
    EXPECT_EQ(skins.back().ItemId, "texture_premium_earth");
    EXPECT_EQ(skins.back().DisplayName, "High Res\nEarth");
    for (const CatalogItem& skin : skins) {
        // Each skin is a class of its own, named like the item, so a lookup by class finds that
        // one skin.
        EXPECT_EQ(skin.ItemClass, skin.ItemId);
        EXPECT_FALSE(skin.IsConsumable);
        EXPECT_TRUE(skin.ItemProperties.empty());
        EXPECT_TRUE(skin.Rewards.empty());
    }
    EXPECT_EQ(C::getCatalogItem("skybox_default"), nullptr) << "the default skybox is not a catalogue item";
    ASSERT_NE(C::getCatalogItem("texture_premium_9"), nullptr);
    EXPECT_EQ(C::getCatalogItem("texture_premium_9")->DisplayName, "High Res\nNight Earth");

    C::initCatalog();
    EXPECT_EQ(C::allItems.size(), 15u) << "a second start empties the catalogue first";
}

TEST_F(ModuleItemsCatalogTest, AnInvalidItemIsSkippedWithTheFirstRuleItBreaks) {
    struct Row { const char* what; CatalogItem item; const char* line; };
    // The first two rows break two rules each, which fixes the order of the checks: id before
    // class, and class before display name. The log must equal a single line, so checking ends at
    // the first broken rule.
    const Row rows[] = {
        {"no id", valid("").setItemClass(""), "MODULE ITEMS CATALOG: attempt to add item without id, skipping item"},
        {"no class", valid("x1").setItemClass("").setDisplayName(""),
         "MODULE ITEMS CATALOG: attempt to add item without item class, skipping item: x1"},
        {"no display name", valid("x2").setDisplayName(""),
         "MODULE ITEMS CATALOG: attempt to add item without display name, skipping item: x2"},
        {"no catalogue", valid("x3").setCatalogId(""),
         "MODULE ITEMS CATALOG: attempt to add item without catalog id, skipping item: x3"},
        {"consumable without reward", valid("x4").setConsumable(true),
         "MODULE ITEMS CATALOG: attempt to add consumable item without reward, skipping item: x4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        log.clear();
        C::addCatalogItem(row.item);
        // The list is not emptied between rows, so an item accepted by mistake would fail the rows
        // after it too.
        EXPECT_TRUE(C::allItems.empty());
        EXPECT_EQ(log, std::vector<std::string>{row.line});
    }
    C::addCatalogItem(valid("x5").setConsumable(true).addReward("PLAYER_STAT_VIRTUAL_COINS", 10));
    EXPECT_EQ(C::allItems.size(), 1u) << "a consumable with a reward is fine";
}

TEST_F(ModuleItemsCatalogTest, LookupsFilterSortAndReturnTheFirstOfDuplicates) {
    // The ids are added out of order, and b twice in different classes, so that sorting, filtering
    // and the handling of duplicates all show in the results.
    C::addCatalogItem(valid("b").setItemClass("planet").addItemProperty("size", "big"));
    C::addCatalogItem(valid("a").setItemClass("planet"));
    C::addCatalogItem(valid("c").setCatalogId("other").setItemClass("sky"));
    C::addCatalogItem(valid("b").setItemClass("sky").setDisplayName("second b"));

    // getCatalog keeps the order of adding, with both items called b, while getAllItemsOfClass
    // sorts. getItemsCategories names each class once; sky is there because of the second b, as c
    // lies in another catalogue.
    EXPECT_EQ(idsOf(C::getCatalog("catalog_test")), (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_EQ(idsOf(C::getAllItemsOfClass("planet")), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(C::getItemsCategories("catalog_test"), (std::vector<std::string>{"planet", "sky"}));
    EXPECT_TRUE(C::getItemsCategories("no_such_catalogue").empty());
    // The first b added wins, recognised by the display name that valid gives; the later one is
    // called "second b".
    EXPECT_EQ(C::getCatalogItem("b")->DisplayName, "A\nskin");
    EXPECT_EQ(C::getItemCustomAttribute("b", "size"), "big");
    EXPECT_EQ(C::getItemCustomAttribute("b", "colour"), std::nullopt);
    EXPECT_EQ(C::getItemCustomAttribute("z", "size"), std::nullopt);
    // A null result means that the item is unknown. A known item without properties, such as a,
    // gives an empty collection instead, so callers must check for null before reading.
    EXPECT_EQ(C::getItemCustomAttributes("z"), nullptr);
    ASSERT_NE(C::getItemCustomAttributes("a"), nullptr);
    EXPECT_TRUE(C::getItemCustomAttributes("a")->empty());
}

// The featured skin becomes the default skin only when it is a skin of the catalogue.
TEST_F(ModuleItemsCatalogTest, TheProfileAsksTheCatalogueWhetherTheFeaturedSkinExists) {
    startWithNewProfile();
    C::initCatalog();
    ModuleGameDataManager::titleData.set(ModuleGameDataManager::TITLE_DATA_FEATURED_SKIN_ID, "market_item_skybox2");
    EXPECT_EQ(ModuleGameDataManager::getDefaultSkinId(), "market_item_skybox2");
    // This id looks like the others but is not in the configured catalogue, so the profile falls
    // back to skybox_default.
    ModuleGameDataManager::titleData.set(ModuleGameDataManager::TITLE_DATA_FEATURED_SKIN_ID, "market_item_skybox9");
    EXPECT_EQ(ModuleGameDataManager::getDefaultSkinId(), "skybox_default");
}

}  // namespace
}  // namespace orbavel
