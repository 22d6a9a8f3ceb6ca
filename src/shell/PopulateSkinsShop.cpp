/*
 * Builds the skins list and switches the skybox from it. getCatalogItems orders the entries and
 * empties the two maps, so it has to run before populateScrollableItemData fills them again by
 * item id. A click goes through updateEquipedSkinIdAndPlaySound to updateEquipedSkinId, which
 * frees the old skin's button, stores the new id and disables the new button. The skin in use is
 * asked from UserDataUtils each time and not held here.
 */
#include "shell/PopulateSkinsShop.h"

#include <algorithm>

#include "common/CoreConstants.h"
#include "common/GameConfigConstants.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/ModuleItemsCatalog.h"
#include "profile/UserDataUtils.h"
#include "shell/AudioManagerSingleton.h"

namespace orbavel {

namespace {
using M = ModuleGameDataManager;

// Searching the children too lets buttonPath serve twice: once for the Button and once for the
// Text inside it.
template <class T> T* elementOf(std::string_view itemId, std::string_view path) {
    GameObject* element = GameObject::find(std::string(PopulateSkinsShop::itemsHierarchyPath).append(itemId).append(path));
    return element ? element->getComponentInChildren<T>() : nullptr;
}
}  // namespace

bool PopulateSkinsShop::isPlanetTexture(std::string_view skinId) {
    // substr shortens the length to what is there, so an id shorter than the prefix simply
    // compares unequal.
    return skinId.substr(0, GameConfigConstants::PLANET_TEXTURE_PREFIX.size()) == GameConfigConstants::PLANET_TEXTURE_PREFIX;
}

std::vector<CatalogItem> PopulateSkinsShop::getCatalogItems() {
    skinIdToButton.clear();
    skinIdToText.clear();
    std::vector<CatalogItem> items = ModuleItemsCatalog::getCatalog(ModuleItemsCatalog::CATALOG_SKINS);
    items.insert(items.begin(), CatalogItem{}
                                    .setItemId(GameConfigConstants::SkinsDefaultSkinId)
                                    .setItemClass("-")
                                    .setDisplayName(GameConfigConstants::SkinsDefaultSkinText));
    if (const auto featured = M::getTitleDataValue(M::TITLE_DATA_FEATURED_SKIN_ID)) {
        const auto found = std::find_if(items.begin(), items.end(),
                                        [&](const CatalogItem& item) { return item.ItemId == *featured; });
        // Rotating moves one item and keeps the others in order: default, A, B, C with B featured
        // becomes B, default, A, C. An id that is not in the list changes nothing.
        if (found != items.end()) std::rotate(items.begin(), found, found + 1);
    }
    return items;
}

int PopulateSkinsShop::initAndGetNumberOfScrollableItems() {
    catalogItems = getCatalogItems();
    return static_cast<int>(catalogItems.size());
}

std::string PopulateSkinsShop::getScrollableItemName(int itemIndex) {
    return catalogItems.at(static_cast<std::size_t>(itemIndex)).ItemId;
}

void PopulateSkinsShop::populateScrollableItemData(int itemIndex) {
    const CatalogItem& item = catalogItems.at(static_cast<std::size_t>(itemIndex));
    if (Text* name = elementOf<Text>(item.ItemId, nameTextPath)) name->text = item.DisplayName;
    if (Image* image = elementOf<Image>(item.ItemId, imagePath))
        image->sprite = Resources::loadTexture(std::string(CoreConstants::GAME_CONFIG_IMAGES_PATH).append(item.ItemId));
    Button* button = elementOf<Button>(item.ItemId, buttonPath);
    Text* text = elementOf<Text>(item.ItemId, buttonPath);
    // An item lacking either part stays out of both maps, so later updates pass it by.
    if (!button || !text) return;
    // Planet textures return before the maps are filled, so applying a skybox never changes their
    // buttons.
    if (isPlanetTexture(item.ItemId)) {
        text->text = CoreConstants::StoreBuyButtonItemunlockedString;
        button->onClick.removeAllListeners();
        button->interactable = false;
        return;
    }
    skinIdToButton[item.ItemId] = button;
    skinIdToText[item.ItemId] = text;
    setSpecificButtonText(item, *text);
    addSpecificButtonListener(item, *button);
}

void PopulateSkinsShop::setSpecificButtonText(const CatalogItem& catalogItem, Text& text) {
    text.text = getSkinButtonText(isSkinEquipped(catalogItem));
}

void PopulateSkinsShop::addSpecificButtonListener(const CatalogItem& catalogItem, Button& button) {
    button.onClick.removeAllListeners();
    // The listener is added even to the disabled button of the skin in use, because
    // updateSkinUiControls later changes only `interactable` and binds nothing.
    button.interactable = !isSkinEquipped(catalogItem);
    // catalogItem is captured by value, so the click still works after catalogItems has been
    // replaced.
    button.onClick.addListener(*this, [this, catalogItem] { updateEquipedSkinIdAndPlaySound(catalogItem); });
}

bool PopulateSkinsShop::isSkinEquipped(const CatalogItem& catalogItem) {
    // When no equipped skin is returned, the comparison is false for every item and all skybox
    // buttons read "Apply".
    return UserDataUtils::getEquippedSkin() == catalogItem.ItemId;
}

std::string_view PopulateSkinsShop::getSkinButtonText(bool skinEquipped) {
    return skinEquipped ? CoreConstants::SkinsEquippedButtonText : CoreConstants::SkinsEquipButtonText;
}

void PopulateSkinsShop::updateEquipedSkinIdAndPlaySound(const CatalogItem& catalogItem) {
    AudioManagerSingleton::Instance().playSoundUpgradeUnlock();
    updateEquipedSkinId(catalogItem.ItemId);
}

void PopulateSkinsShop::updateEquipedSkinId(std::string_view newSkinId) {
    // The old id is read before the new one is stored, so that its button can be freed. If both
    // ids are equal, the second update wins and the button ends as "Applied".
    if (const auto current = UserDataUtils::getEquippedSkin()) updateSkinUiControls(*current, false);
    M::setUserDataValue(M::USER_DATA_PLAYER_SKIN_ID, newSkinId);
    updateSkinUiControls(newSkinId, true);
    M::updateSkinId(newSkinId);
}

void PopulateSkinsShop::updateSkinUiControls(std::string_view skinId, bool equipped) {
    const auto button = skinIdToButton.find(skinId);
    const auto text = skinIdToText.find(skinId);
    // The id may have no button in this list, for example when its element was missing; the
    // setting is changed all the same.
    if (button == skinIdToButton.end() || text == skinIdToText.end()) return;
    if (Text* shown = text->second.get()) shown->text = getSkinButtonText(equipped);
    if (Button* control = button->second.get()) control->interactable = !equipped;
}

}  // namespace orbavel
