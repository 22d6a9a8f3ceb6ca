#pragma once
// AbstractScrollableContent: the base of every list screen. A layout pass clears the scrolling
// content area, sizes it for the number of items and places a copy of the item template per entry
// in rows and columns; the concrete list only counts its entries and fills each item.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace orbavel {

class RectTransform;

namespace CoreConstants {
inline constexpr float UpgradeShopItemScale = 0.75f;  // every list item is drawn at this scale
}

class AbstractScrollableContent : public Component {
public:
    std::function<GameObject*()> scrollableItemTemplate;  // makes one item; set by the screen layout
    Vector2 templateSize{0.0f};  // the template's rectangle at scale 1, layout units
    int minDistance = 10;          // least horizontal gap between items and to the edges
    int topAndBottomDistance = 80; // vertical margin above the first row

    virtual int initAndGetNumberOfScrollableItems() = 0;
    virtual std::string getScrollableItemName(int itemIndex) = 0;
    virtual void populateScrollableItemData(int itemIndex) = 0;
    // None skips the item and leaves its grid cell empty.
    virtual GameObject* instantiateScrollItem(int itemIndex);
    virtual float getItemPositionOffset() { return 0.0f; }

    // Rebuilds the whole list in `content`; old items are renamed "TO_REMOVE" at once, so a
    // search by item name finds only the new ones. When not even one item fits across, the
    // list falls back to one item per row.
    void populateScrollItems(GameObject* content);
    // Places the items of the last populateScrollItems again for the content's present width (a
    // resized window): the same items, showing what they showed, in the rows that now fit.
    void layOutScrollItems(GameObject* content);

private:
    struct Grid {
        int perRow;
        float gap;  // between items and to the edges, layout units
    };
    // Sizes the content for `count` items and says how they sit in it.
    Grid sizeContentFor(RectTransform& area, int count) const;
    void placeItem(GameObject& item, int itemIndex, const Grid& grid, RectTransform& area);
    std::vector<Handle<GameObject>> scrollItems;  // one per entry, in order; empty where none was made
};

}  // namespace orbavel
