#pragma once
// CatalogItem: one entry of the item catalogue (not saved). The builders return the item, so the
// configured catalogue reads as one expression per item.
#include <cstdint>
#include <string>
#include <string_view>

#include "profile/Dictionary.h"

namespace orbavel {

struct CatalogItem {
    std::string ItemId;       // unique; also the list item's and the image's name
    std::string ItemClass;    // for every skin, its ItemId
    std::string CatalogId;
    std::string DisplayName;  // may hold line breaks
    bool IsConsumable = false;  // a consumable item must carry rewards
    Dictionary<std::string> ItemProperties;
    Dictionary<std::int32_t> Rewards;

    CatalogItem& setItemId(std::string_view itemId) { ItemId = itemId; return *this; }
    CatalogItem& setItemClass(std::string_view itemClass) { ItemClass = itemClass; return *this; }
    CatalogItem& setCatalogId(std::string_view catalogId) { CatalogId = catalogId; return *this; }
    CatalogItem& setDisplayName(std::string_view displayName) { DisplayName = displayName; return *this; }
    CatalogItem& setConsumable(bool isConsumable) { IsConsumable = isConsumable; return *this; }
    CatalogItem& addItemProperty(std::string_view propertyId, std::string_view propertyVlaue) {
        ItemProperties.set(propertyId, std::string(propertyVlaue));
        return *this;
    }
    CatalogItem& addReward(std::string_view rewardId, std::int32_t rewardValue) {
        Rewards.set(rewardId, rewardValue);
        return *this;
    }
};

}  // namespace orbavel
