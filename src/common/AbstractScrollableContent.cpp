/*
 * Fills a scrollable content area with a grid of items and sizes the area to hold them. Populating
 * discards the old children, asks the subclass for a count, computes the grid, then creates,
 * places and fills each item. Laying out again reuses the existing items and only recomputes the
 * grid and positions. Both paths share the sizing and placing steps, and sizing must come first
 * because placing reads the area's new rectangle.
 */
#include "common/AbstractScrollableContent.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace orbavel {

GameObject* AbstractScrollableContent::instantiateScrollItem(int) {
    return scrollableItemTemplate ? scrollableItemTemplate() : nullptr;
}

// Fits as many columns as the width allows and shares the leftover width as equal gaps. With W =
// 1000, Wi = 200 and m = 20, perRow is floor(980 / 220) = 4 and gap is (1000 - 800) / 5 = 40.
AbstractScrollableContent::Grid AbstractScrollableContent::sizeContentFor(RectTransform& area, int count) const {
    constexpr float scale = CoreConstants::UpgradeShopItemScale;
    const float W = area.rect().width;
    const float Wi = templateSize.x * scale;
    const float Hi = templateSize.y * scale;
    const float m = static_cast<float>(minDistance);
    const float t = static_cast<float>(topAndBottomDistance);
    // perRow 0 would divide by zero below; one item per row keeps the list usable.
    const int perRow = std::max(1, static_cast<int>(std::floor((W - m) / (Wi + m))));
    // Rounds up so a part-filled last row counts: 10 items at 4 per row give 13 / 4 = 3 rows.
    const int rows = count > 0 ? (count + perRow - 1) / perRow : 0;
    const float gap = (W - Wi * static_cast<float>(perRow)) / static_cast<float>(perRow + 1);
    const Vector2 offsetMin = area.offsetMin();
    area.setOffsetMin({offsetMin.x, -(gap + (Hi + gap) * static_cast<float>(rows) + 2.0f * t) - t});
    return {perRow, gap};
}

void AbstractScrollableContent::placeItem(GameObject& item, int itemIndex, const Grid& grid, RectTransform& area) {
    constexpr float scale = CoreConstants::UpgradeShopItemScale;
    const float Wi = templateSize.x * scale;
    const float Hi = templateSize.y * scale;
    const float t = static_cast<float>(topAndBottomDistance);
    const float gap = grid.gap;
    // Items fill row by row: with 4 per row, index 5 lands in column 1 of row 1.
    const int col = itemIndex % grid.perRow;
    const int row = itemIndex / grid.perRow;
    const Rect r = area.rect();
    const float x = gap + (Wi + gap) * static_cast<float>(col) + Wi / 2.0f - r.width / 2.0f + getItemPositionOffset();
    const float y = r.height / 2.0f - Hi / 2.0f - (Hi + gap) * static_cast<float>(row) - t - gap / 2.0f;
    // The formulas measure from the content's centre; local positions start at its pivot.
    const Vector2 centre(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
    item.transform().setLocalPosition({x + centre.x, y + centre.y, 0.0f});
}

void AbstractScrollableContent::populateScrollItems(GameObject* content) {
    if (!content) return;
    RectTransform* area = RectTransform::of(content);
    if (!area) return;
    // A copy, so destroying children cannot disturb the list being walked.
    const std::vector<GameObject*> old = content->children();
    for (GameObject* child : old) {
        child->setName("TO_REMOVE");
        child->destroy();
    }
    scrollItems.clear();

    const int count = initAndGetNumberOfScrollableItems();
    const Grid grid = sizeContentFor(*area, count);
    for (int i = 0; i < count; ++i) {
        const std::string name = getScrollableItemName(i);
        GameObject* item = instantiateScrollItem(i);
        // Stored even when null, so that scrollItems[i] stays item i for the subclass and for
        // later layouts.
        scrollItems.emplace_back(item);
        if (!item) continue;
        item->setName(name);
        item->setParent(content, false);
        item->transform().setLocalScale(Vector3(CoreConstants::UpgradeShopItemScale));
        placeItem(*item, i, grid, *area);
        // Comes last, when the item is already in scrollItems, named, parented and placed.
        populateScrollableItemData(i);
    }
}

void AbstractScrollableContent::layOutScrollItems(GameObject* content) {
    RectTransform* area = content ? RectTransform::of(content) : nullptr;
    if (!area) return;
    // Empty slots count too, so a missing item leaves a hole and the others keep their places.
    const Grid grid = sizeContentFor(*area, static_cast<int>(scrollItems.size()));
    for (std::size_t i = 0; i < scrollItems.size(); ++i) {
        if (GameObject* item = scrollItems[i].get()) placeItem(*item, static_cast<int>(i), grid, *area);
    }
}

}  // namespace orbavel
