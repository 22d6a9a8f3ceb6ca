/*
 * Builds the common frame of a list screen: canvas, title, back button and a panel holding the
 * scroll list. buildListScreen() returns pointers to the canvas and the list, and
 * usePictureItems() then sets such a list up with picture items and their spacing.
 */
#include "screens/ListScreen.h"

#include "engine/ui/RectTransform.h"
#include "screens/DimmedWhenDisabled.h"
#include "screens/MenuScreenCanvas.h"
#include "screens/MenuShortcuts.h"
#include "screens/ScrollList.h"
#include "screens/UiKit.h"

namespace orbavel::screens {

using ui::at;

namespace {
constexpr float TITLE_BAND = 110.0f;  // layout units above the list
constexpr float MARGIN = 24.0f;
constexpr Vector2 PICTURE_ITEM{300.0f, 420.0f};
constexpr float PICTURE_SIZE = 220.0f;

// One list item, named by the list.
GameObject& pictureItem(Vector2 size, float pictureSize) {
    GameObject& item = GameObject::create("Item");
    item.addComponent<RectTransform>().setSizeDelta(size);
    item.addComponent<Image>().color = ui::DIALOG;
    Image& picture = ui::panel(item, "Image", at(0.5f, 1.0f, 0.0f, -18.0f, pictureSize, pictureSize), Color(1.0f));
    picture.preserveAspect = true;
    // Keeps the picture from taking pointer hits.
    picture.raycastTarget = false;
    ui::label(item, "ItemNameText", at(0.5f, 0.0f, 0.0f, 96.0f, size.x - 20.0f, 70.0f), "", 26);
    ui::button(item, "ItemButton", at(0.5f, 0.0f, 0.0f, 18.0f, size.x - 60.0f, 62.0f), " ", 26)
        .gameObject()
        .addComponent<DimmedWhenDisabled>();
    return item;
}
}  // namespace

ListScreen buildListScreen(std::string title) {
    const MenuScreenCanvas screen = buildMenuScreenCanvas();
    GameObject& canvas = screen.canvas;
    NavigationMB& navigation = screen.navigation;

    ui::label(canvas, "Title", at(0.5f, 1.0f, 0.0f, -30.0f, 700.0f, 60.0f), std::move(title), 44);
    Button& back = ui::button(canvas, "BackButton", at(0.0f, 1.0f, 24.0f, -30.0f, 140.0f, 52.0f), "Back", 20);
    back.onClick.addListener(navigation, [&navigation] { navigation.navigateToMain(); });
    // The key is bound through the button's object name, so this string and the one given to
    // ui::button must stay equal.
    addButtonKeys(canvas, {{"BackButton", {}, "Esc", "Back to the main screen"}});

    // The zero size is a placeholder: the anchors stretch the panel over the canvas and the
    // offsets below set its insets, negative at the top right to pull that corner inwards.
    Image& frame = ui::panel(canvas, "Frame", at(0.5f, 0.5f, 0, 0, 0, 0));
    RectTransform& frameRect = *RectTransform::of(&frame.gameObject());
    frameRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    frameRect.setOffsetMin({MARGIN, ui::MESSAGE_BAND});
    frameRect.setOffsetMax({-MARGIN, -TITLE_BAND});
    return {&canvas, &buildScrollList(frame.gameObject())};
}

void usePictureItems(AbstractScrollableContent& list) {
    // The template is a function that builds a new item on each call; templateSize must state the
    // size it builds, so both use PICTURE_ITEM.
    list.scrollableItemTemplate = [] { return &pictureItem(PICTURE_ITEM, PICTURE_SIZE); };
    list.templateSize = PICTURE_ITEM;
    list.topAndBottomDistance = 24;
    list.minDistance = 24;
}

}  // namespace orbavel::screens
