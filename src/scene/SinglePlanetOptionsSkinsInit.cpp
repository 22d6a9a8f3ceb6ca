/*
 * Fills the skin list with one item per entry of PlanetsMaterials::allSkins, using the skin id as
 * the item's name, its path in the hierarchy and the value its button passes on. A click goes to
 * usePlanetSkin of the dialog in initScript, which is looked up at that moment.
 */
#include "scene/SinglePlanetOptionsSkinsInit.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "scene/SinglePlanetOptionsInit.h"
#include "simulation/PlanetsMaterials.h"

namespace orbavel {

int SinglePlanetOptionsSkinsInit::initAndGetNumberOfScrollableItems() {
    return static_cast<int>(PlanetsMaterials::allSkins.size());
}

std::string SinglePlanetOptionsSkinsInit::getScrollableItemName(int itemIndex) {
    return PlanetsMaterials::allSkins.at(static_cast<std::size_t>(itemIndex));
}

void SinglePlanetOptionsSkinsInit::populateScrollableItemData(int itemIndex) {
    const std::string skin = getScrollableItemName(itemIndex);
    GameObject* item = GameObject::find(std::string(itemsHierarchyPath) + skin);
    if (!item) return;
    if (auto* picture = item->getComponentInChildren<Image>()) {
        const std::optional<std::string> sprite = PlanetsMaterials::getSkinSpriteForId(skin);
        picture->sprite = sprite ? artSprite(*sprite) : nullptr;
    }
    if (auto* button = item->getComponentInChildren<Button>()) {
        // Clearing first keeps a repeated fill from stacking handlers; the lambda copies the id
        // because it outlives this call.
        button->onClick.removeAllListeners();
        button->onClick.addListener(*this, [this, skin] {
            if (SinglePlanetOptionsInit* dialog = initScript.get()) dialog->usePlanetSkin(skin);
        });
    }
}

}  // namespace orbavel
