#pragma once
// ModuleItemsCatalog: the item catalogue, built by the fourth start-up module and kept for the
// process. Here it holds the skins: five skyboxes and ten planet textures. Invalid configured
// items are skipped with a log line; lookups return new lists, so callers may reorder them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/CatalogItem.h"

namespace orbavel {

class ModuleItemsCatalog {
public:
    ModuleItemsCatalog() = delete;
    static constexpr std::string_view CATALOG_SKINS = "catalog_skins";

    static inline std::vector<CatalogItem> allItems;  // insertion order; duplicates kept
    static inline bool successful = false;
    static inline bool inError = false;
    static void reset();

    // Module interface of the start-up sequence.
    static void init() { initCatalog(); }
    static bool isSuccessful() { return successful; }
    static bool isInError() { return inError; }
    static std::optional<std::string> getNextSceneWhenInError() { return std::nullopt; }

    // Empties the catalogue and fills it from the configuration; also answers the profile's
    // question "is this a skin of the catalogue?" (ModuleGameDataManager::isSkinCatalogItem) from then on.
    static void initCatalog();
    static void addCatalogItem(const CatalogItem& item);

    static std::vector<CatalogItem> getCatalog(std::string_view catalogId);
    static std::vector<CatalogItem> getAllItemsOfClass(std::string_view itemClassId);  // by ItemId
    static std::vector<std::string> getItemsCategories(std::string_view catalogId);     // sorted, distinct
    static const CatalogItem* getCatalogItem(std::string_view itemId);                  // the first, or none
    static const Dictionary<std::string>* getItemCustomAttributes(std::string_view itemId);
    static std::optional<std::string> getItemCustomAttribute(std::string_view itemId, std::string_view attributeId);
};

}  // namespace orbavel

namespace orbavel::GameConfigConstants {
// The configured catalogue, in order, and filling the catalogue with it item by item
// (ModuleItemsCatalog::addCatalogItem, which validates each).
const std::vector<CatalogItem>& configuredCatalogItems();
void fillCatalogItems();
// An identifier beginning with this is a planet texture; any other skin is a skybox.
inline constexpr std::string_view PLANET_TEXTURE_PREFIX = "texture_premium_";
inline constexpr std::string_view SkinsDefaultSkinText = "Skybox\nbasic";
}  // namespace orbavel::GameConfigConstants
