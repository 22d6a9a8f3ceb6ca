/*
 * Keeps the item catalogue in one static list and answers lookups on it. initCatalog empties the
 * list and runs GameConfigConstants::fillCatalogItems, whose items arrive through addCatalogItem,
 * which checks each one before storing a copy. The lookups scan that list from front to back, so
 * insertion order decides which of two items with the same ItemId is found. List results are
 * copies, while getCatalogItem and getItemCustomAttributes return pointers into the stored items.
 */
#include "profile/ModuleItemsCatalog.h"

#include <algorithm>
#include <exception>
#include <set>

#include "common/Utils.h"
#include "engine/Holders.h"
#include "profile/ModuleGameDataManager.h"

namespace orbavel {

namespace {
// The constant exists for its initializer: reset is registered with Holders during static
// initialization, without a call from elsewhere.
const bool registered = Holders::add(&ModuleItemsCatalog::reset);
constexpr std::string_view LOG = "MODULE ITEMS CATALOG: ";

// The first rule an item breaks, as its log line without the identifier; none for a valid item.
std::optional<std::string_view> brokenRule(const CatalogItem& item) {
    if (item.ItemClass.empty()) return "attempt to add item without item class, skipping item: ";
    if (item.DisplayName.empty()) return "attempt to add item without display name, skipping item: ";
    if (item.CatalogId.empty()) return "attempt to add item without catalog id, skipping item: ";
    if (item.IsConsumable && item.Rewards.empty()) return "attempt to add consumable item without reward, skipping item: ";
    return std::nullopt;
}
}  // namespace

// Leaves ModuleGameDataManager::isSkinCatalogItem alone; on the emptied list the function
// installed by initCatalog answers false.
void ModuleItemsCatalog::reset() {
    allItems.clear();
    successful = false;
    inError = false;
}

void ModuleItemsCatalog::initCatalog() {
    successful = false;
    inError = false;
    Utils::debugLog(std::string(LOG) + "init");
    // Captures nothing and searches the list at each call, so it follows later changes. An unknown
    // id gives false.
    ModuleGameDataManager::isSkinCatalogItem = [](std::string_view itemId) {
        const CatalogItem* item = getCatalogItem(itemId);
        return item && item->CatalogId == CATALOG_SKINS;
    };
    try {
        // Clearing here lets initCatalog run again without storing every item twice.
        allItems.clear();
        GameConfigConstants::fillCatalogItems();
        Utils::debugLog(std::string(LOG) + "success");
        // Reached only if filling did not throw. A skipped item does not throw, so it does not put
        // the module in error.
        successful = true;
    } catch (const std::exception& e) {
        const std::string text = e.what();
        Utils::debugLog(std::string(LOG) + (text.empty() ? "error occured, no additional info" : "error occured: " + text));
        inError = true;
    }
}

void ModuleItemsCatalog::addCatalogItem(const CatalogItem& item) {
    if (item.ItemId.empty()) {
        Utils::debugLog(std::string(LOG) + "attempt to add item without id, skipping item");
        return;
    }
    if (const auto rule = brokenRule(item)) {
        Utils::debugLog(std::string(LOG).append(*rule).append(item.ItemId));
        return;
    }
    // Growing the vector may move its items, so pointers from getCatalogItem must not be held
    // across an add.
    allItems.push_back(item);
}

std::vector<CatalogItem> ModuleItemsCatalog::getCatalog(std::string_view catalogId) {
    std::vector<CatalogItem> items;
    std::copy_if(allItems.begin(), allItems.end(), std::back_inserter(items),
                 [catalogId](const CatalogItem& item) { return item.CatalogId == catalogId; });
    return items;
}

std::vector<CatalogItem> ModuleItemsCatalog::getAllItemsOfClass(std::string_view itemClassId) {
    std::vector<CatalogItem> items;
    std::copy_if(allItems.begin(), allItems.end(), std::back_inserter(items),
                 [itemClassId](const CatalogItem& item) { return item.ItemClass == itemClassId; });
    // Ids compare as text, so "item_10" comes before "item_2". The stable sort keeps duplicates in
    // insertion order.
    std::stable_sort(items.begin(), items.end(),
                     [](const CatalogItem& a, const CatalogItem& b) { return a.ItemId < b.ItemId; });
    return items;
}

std::vector<std::string> ModuleItemsCatalog::getItemsCategories(std::string_view catalogId) {
    std::set<std::string> classes;
    for (const CatalogItem& item : allItems)
        if (item.CatalogId == catalogId) classes.insert(item.ItemClass);
    return {classes.begin(), classes.end()};
}

// The pointer stays valid only until the list is next changed, cleared or refilled.
const CatalogItem* ModuleItemsCatalog::getCatalogItem(std::string_view itemId) {
    const auto found = std::find_if(allItems.begin(), allItems.end(),
                                    [itemId](const CatalogItem& item) { return item.ItemId == itemId; });
    return found == allItems.end() ? nullptr : &*found;
}

const Dictionary<std::string>* ModuleItemsCatalog::getItemCustomAttributes(std::string_view itemId) {
    const CatalogItem* item = getCatalogItem(itemId);
    return item ? &item->ItemProperties : nullptr;
}

// An unknown item and a missing attribute both give nullopt, while an attribute stored as empty
// text gives an empty string. The value is a copy, so it outlives the catalogue entry.
std::optional<std::string> ModuleItemsCatalog::getItemCustomAttribute(std::string_view itemId,
                                                                      std::string_view attributeId) {
    const Dictionary<std::string>* attributes = getItemCustomAttributes(itemId);
    const std::string* value = attributes ? attributes->find(attributeId) : nullptr;
    if (!value) return std::nullopt;
    return *value;
}


}  // namespace orbavel
