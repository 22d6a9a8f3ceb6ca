#include "screens/ShopScreen.h"

#include "profile/ModuleItemsCatalog.h"
#include "screens/ListScreen.h"
#include "shell/PopulateSkinsShop.h"

namespace orbavel::screens {

namespace {
constexpr Vector2 SKIN_ITEM{300.0f, 420.0f};
constexpr float SKIN_PICTURE = 220.0f;
}  // namespace

void buildShopScreen() {
    // Opened straight from the command line (--screen), start-up has not built the catalogue.
    if (!ModuleItemsCatalog::isSuccessful()) ModuleItemsCatalog::initCatalog();
    const ListScreen screen = buildListScreen("skins");
    PopulateSkinsShop& skins = screen.scrollable->addComponent<PopulateSkinsShop>();
    useItemTemplate(skins, [] { return &pictureItem(SKIN_ITEM, SKIN_PICTURE); }, SKIN_ITEM);
}

}  // namespace orbavel::screens
