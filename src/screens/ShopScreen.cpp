#include "screens/ShopScreen.h"

#include "profile/ModuleItemsCatalog.h"
#include "screens/ListScreen.h"
#include "shell/PopulateSkinsShop.h"

namespace orbavel::screens {

void buildShopScreen() {
    // Opened straight from the command line (--screen), start-up has not built the catalogue.
    if (!ModuleItemsCatalog::isSuccessful()) ModuleItemsCatalog::initCatalog();
    const ListScreen screen = buildListScreen("Skins");
    PopulateSkinsShop& skins = screen.scrollable->addComponent<PopulateSkinsShop>();
    usePictureItems(skins);
}

}  // namespace orbavel::screens
