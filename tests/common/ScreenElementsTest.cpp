/*
 * Checks helpers that find interface elements by their path in the object tree, switch an image's
 * visibility through its colour, and shorten names for display. The look-up tests build a small
 * tree under a canvas, then ask for the same paths as different kinds of component.
 */
#include "common/ScreenElements.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

class ScreenElements : public testing::OrbavelTest {};

TEST_F(ScreenElements, ElementsAreFoundByAbsolutePathAndKind) {
    GameObject& canvas = GameObject::create("Canvas");
    GameObject& item = GameObject::create("My Sun", &canvas);
    GameObject::create("NameText", &item).addComponent<Text>();
    GameObject& load = GameObject::create("LoadButton", &item);
    load.addComponent<Image>();
    load.addComponent<Button>();

    EXPECT_NE(Utils::findText("/Canvas/My Sun/NameText"), nullptr);
    EXPECT_NE(Utils::findButton("/Canvas/My Sun/LoadButton"), nullptr);
    EXPECT_NE(Utils::findImage("/Canvas/My Sun/LoadButton"), nullptr);
    EXPECT_EQ(Utils::findButton("/Canvas/My Sun/NameText"), nullptr);  // there, but no button
    EXPECT_EQ(Utils::findText("/Canvas/Old/NameText"), nullptr);
    // NameText stays active itself; hiding its parent is enough to make the look-up return null.
    item.setActive(false);  // only shown objects count
    EXPECT_EQ(Utils::findText("/Canvas/My Sun/NameText"), nullptr);
}

TEST_F(ScreenElements, ShowingOrHidingAnImageChangesOnlyItsAlpha) {
    Image& image = GameObject::create("Star").addComponent<Image>();
    image.color = Color{0.2f, 0.4f, 0.6f, 0.5f};
    Utils::showOrHideImage(&image, false);
    EXPECT_EQ(image.color, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
    // Showing sets alpha to 1 and does not bring back the earlier 0.5.
    Utils::showOrHideImage(&image, true);
    EXPECT_EQ(image.color, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    Utils::showOrHideImage(nullptr, true);
}

TEST_F(ScreenElements, LongNamesAreCutAfterWholeCharactersWithAnEllipsis) {
    struct Row { const char* text; std::size_t limit; const char* shown; };
    // The limit counts characters, not bytes. A longer text keeps limit - 1 characters and gets
    // three dots, so seven letters at limit 6 become five letters and the dots.
    const Row rows[] = {
        {"My Sun", 24, "My Sun"},
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcde..."},
        {"\u00e9\u00e9\u00e9\u00e9", 3, "\u00e9\u00e9..."},  // two-byte characters stay whole
        {"", 3, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Utils::shortenedForDisplay(row.text, row.limit), row.shown);
    }
}

}  // namespace
}  // namespace orbavel
