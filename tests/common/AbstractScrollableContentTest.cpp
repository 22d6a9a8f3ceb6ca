/*
 * Lays out a numbered list inside a 1000-wide view and checks where the items land, how high the
 * area grows and what becomes of old items. content() builds the view, the area and the list
 * component, and leaves that component in the shared list pointer. A test then sets count and
 * calls populateScrollItems, which takes the number and names from the list. Positions can be read
 * straight after that call, while removed items need one more frame to go.
 */
#include "common/AbstractScrollableContent.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

class NumberedList : public AbstractScrollableContent {
public:
    int count = 0;
    int filled = 0;
    int initAndGetNumberOfScrollableItems() override { return count; }
    std::string getScrollableItemName(int i) override { return "item " + std::to_string(i); }
    void populateScrollableItemData(int) override { ++filled; }
};

class ScrollableList : public testing::OrbavelTest {
protected:
    // A content area 1000 wide and 500 high, anchored at the top of its view like a list's content.
    GameObject& content(Vector2 pivot = {0.5f, 0.5f}) {
        GameObject& view = GameObject::create("View");
        view.addComponent<RectTransform>().setSizeDelta({1000.0f, 500.0f});
        GameObject& area = GameObject::create("Scrollable", &view);
        RectTransform& rect = area.addComponent<RectTransform>();
        rect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect.setSizeDelta({0.0f, 0.0f});  // as wide as the view
        rect.setPivot(pivot);
        list = &area.addComponent<NumberedList>();
        list->templateSize = {400.0f, 200.0f};  // drawn at 300 × 150
        list->scrollableItemTemplate = [] {
            GameObject& item = GameObject::create("Item");
            item.addComponent<RectTransform>().setSizeDelta({400.0f, 200.0f});
            return &item;
        };
        return area;
    }
    // Points at the component from the latest content() call, so a second call redirects it away
    // from the first area.
    NumberedList* list = nullptr;
};

TEST_F(ScrollableList, ItemsFillRowsWithEqualGapsAndTheAreaFitsTheRows) {
    GameObject& area = content();
    list->count = 7;
    list->populateScrollItems(&area);
    ASSERT_EQ(area.childCount(), 7u);
    EXPECT_EQ(list->filled, 7);
    // Three fit across 1000 with gaps of at least 10: gap = (1000 - 900) / 4 = 25.
    const float xs[] = {25.0f + 150.0f - 500.0f, 25.0f + 325.0f + 150.0f - 500.0f, 25.0f + 650.0f + 150.0f - 500.0f};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(area.child(i)->name(), "item " + std::to_string(i));
        // The x is measured from the area's centre: gap, plus half an item, minus half the area,
        // so the first column sits at 25 + 150 - 500 = -325.
        EXPECT_FLOAT_EQ(area.child(i)->transform().localPosition().x, xs[i % 3]);
        EXPECT_FLOAT_EQ(area.child(i)->transform().localScale().x, 0.75f);
    }
    // Seven items in rows of three take three rows: 25 + 175 × 3 + 2 × 80, and 80 more below.
    EXPECT_FLOAT_EQ(RectTransform::of(&area)->rect().height, 25.0f + 175.0f * 3.0f + 160.0f + 80.0f);
}

TEST_F(ScrollableList, AnEmptyListSizesTheAreaForNoRowsAndOldItemsAreRenamedAtOnce) {
    GameObject& area = content();
    list->count = 2;
    list->populateScrollItems(&area);
    list->count = 0;
    list->populateScrollItems(&area);
    EXPECT_EQ(GameObject::find("item 0"), nullptr);  // renamed "TO_REMOVE", gone at the end of the frame
    for (GameObject* old : area.children()) EXPECT_EQ(old->name(), "TO_REMOVE");
    // With no rows the 175 × rows part drops out and 265 remains, so an empty list still has a
    // height.
    EXPECT_FLOAT_EQ(RectTransform::of(&area)->rect().height, 25.0f + 160.0f + 80.0f);
    runFrames(1);
    EXPECT_EQ(area.childCount(), 0u);
}

TEST_F(ScrollableList, ItemsSitAtTheSamePlaceWhateverTheAreasPivot) {
    GameObject& centred = content({0.5f, 0.5f});
    // Four items at three per row start a second row, so the heights of two rows are compared.
    list->count = 4;
    list->populateScrollItems(&centred);
    GameObject& topPivot = content({0.5f, 1.0f});
    // The second content() call made a new component, so count has to be set again.
    list->count = 4;
    list->populateScrollItems(&topPivot);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Rect a = RectTransform::of(centred.child(i))->screenRect();
        const Rect b = RectTransform::of(topPivot.child(i))->screenRect();
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
    }
}

}  // namespace
}  // namespace orbavel
