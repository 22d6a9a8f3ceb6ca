#pragma once
// PopulateSkinsShop: the skins list of the "Shop" screen: the default skybox and every catalogue
// skin. A skybox's button applies it ("Apply", or "Applied" and disabled for the one in use);
// planet textures are all "Unlocked" and have no action. Applying changes the "playerSkin"
// setting and the stored system's skybox, so the simulation opens under the new sky.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/AbstractScrollableContent.h"
#include "profile/CatalogItem.h"

namespace orbavel {

class Button;
class Text;

namespace CoreConstants {
inline constexpr std::string_view SkinsEquipButtonText = "Apply";
inline constexpr std::string_view SkinsEquippedButtonText = "Applied";
inline constexpr std::string_view StoreBuyButtonItemunlockedString = "Unlocked";
}  // namespace CoreConstants

class PopulateSkinsShop : public AbstractScrollableContent {
public:
    static constexpr std::string_view itemsHierarchyPath = "/Canvas/Frame/VisibleRect/Scrollable/";
    static constexpr std::string_view imagePath = "/Image";
    static constexpr std::string_view nameTextPath = "/ItemNameText";
    static constexpr std::string_view buttonPath = "/ItemButton";  // its text is the first Text inside

    std::vector<CatalogItem> catalogItems;
    // Skyboxes only; rebuilt with the list.
    std::map<std::string, Handle<Button>, std::less<>> skinIdToButton;
    std::map<std::string, Handle<Text>, std::less<>> skinIdToText;

    void start() override { populateScrollItems(&gameObject()); }
    // The default skybox first, then the skins catalogue; the featured skin moves to the front.
    std::vector<CatalogItem> getCatalogItems();
    int initAndGetNumberOfScrollableItems() override;
    std::string getScrollableItemName(int itemIndex) override;
    void populateScrollableItemData(int itemIndex) override;

    void setSpecificButtonText(const CatalogItem& catalogItem, Text& text);
    void addSpecificButtonListener(const CatalogItem& catalogItem, Button& button);
    static bool isSkinEquipped(const CatalogItem& catalogItem);
    static std::string_view getSkinButtonText(bool skinEquipped);
    void updateEquipedSkinId(std::string_view newSkinId);
    void updateEquipedSkinIdAndPlaySound(const CatalogItem& catalogItem);
    void updateSkinUiControls(std::string_view skinId, bool equipped);

    static bool isPlanetTexture(std::string_view skinId);
};

}  // namespace orbavel
