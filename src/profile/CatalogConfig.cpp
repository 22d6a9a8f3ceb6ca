/*
 * Turns a fixed table of skins into catalogue items and adds them to ModuleItemsCatalog. The items
 * are built on the first request and kept; fillCatalogItems passes them on in table order.
 */
#include "profile/ModuleItemsCatalog.h"

namespace orbavel {

namespace {
struct Skin {
    std::string_view id;
    std::string_view displayName;
};
// Each id becomes both ItemId and ItemClass, so it must be unique in the catalogue.
constexpr Skin SKINS[] = {
    {"market_item_skybox1", "Skybox\ndeep space"},
    {"market_item_skybox2", "Skybox\ngreen nebula"},
    {"market_item_skybox3", "Skybox\nblue energy"},
    {"market_item_skybox4", "Skybox\nspace dust"},
    {"market_item_skybox5", "Skybox\nnebulas clash"},
    {"texture_premium_1", "High Res\nCeres"},
    {"texture_premium_2", "High Res\nJupiter"},
    {"texture_premium_3", "High Res\nMakemake"},
    {"texture_premium_4", "High Res\nHaumea"},
    {"texture_premium_5", "High Res\nMars"},
    {"texture_premium_6", "High Res\nEris"},
    {"texture_premium_7", "High Res\nVenus"},
    {"texture_premium_8", "High Res\nMoon"},
    {"texture_premium_9", "High Res\nNight Earth"},
    {"texture_premium_earth", "High Res\nEarth"},
};
}  // namespace

const std::vector<CatalogItem>& GameConfigConstants::configuredCatalogItems() {
    // The lambda runs once, on the first call; later calls return the same vector, so the
    // reference stays valid while the program runs.
    static const std::vector<CatalogItem> items = [] {
        std::vector<CatalogItem> all;
        for (const Skin& skin : SKINS) {
            // The setters return a reference to the temporary item, which lives until push_back
            // has copied it.
            all.push_back(CatalogItem{}
                              .setItemId(skin.id)
                              .setItemClass(skin.id)
                              .setCatalogId(ModuleItemsCatalog::CATALOG_SKINS)
                              .setDisplayName(skin.displayName));
        }
        return all;
    }();
    return items;
}

void GameConfigConstants::fillCatalogItems() {
    for (const CatalogItem& item : configuredCatalogItems()) ModuleItemsCatalog::addCatalogItem(item);
}

}  // namespace orbavel
