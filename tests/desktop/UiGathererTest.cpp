/*
 * Lays out small interfaces on a 1280 by 720 screen and checks the draw list that gatherUi makes
 * from them. The fixture supplies the canvas and a helper that places elements by their lower-left
 * corner; each test adds graphics, runs a frame for the layout and then reads the list. The list
 * holds quads and texts in one sequence, parents ahead of their children. Canvas scale, branch
 * scale, group fading, masks and the state of controls must already be worked into its items.
 */
#include "desktop/UiGatherer.h"

#include <gtest/gtest.h>

#include "engine/Display.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

// The fixture keeps plain pointers to the canvas it creates and never deletes them. Without a
// reference resolution of its own, the canvas gives one pixel per layout unit in these tests.
class UiGathererTest : public orbavel::testing::OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        Display::setSize(1280, 720);
        canvasObject = &GameObject::create("Canvas");
        canvasObject->addComponent<RectTransform>();
        canvas = &canvasObject->addComponent<Canvas>();
    }
    // Anchored at the parent's lower-left corner: `at` is the element's lower-left in the parent.
    GameObject& element(const char* name, GameObject& parent, Vector2 at, Vector2 size) {
        GameObject& object = GameObject::create(name, &parent);
        auto& rect = object.addComponent<RectTransform>();
        rect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.setPivot({0.0f, 0.0f});
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(at);
        return object;
    }
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UiGathererTest, ImagesAndTextsInTreeOrderAtTheirScreenRects) {
    GameObject& panel = element("Panel", *canvasObject, {100.0f, 50.0f}, {400.0f, 200.0f});
    panel.addComponent<Image>().color = {0.0f, 0.0f, 1.0f, 1.0f};
    GameObject& caption = element("Caption", panel, {10.0f, 20.0f}, {300.0f, 40.0f});
    Text& text = caption.addComponent<Text>();
    text.text = "Hello";
    text.fontSize = 20;
    text.alignment = TextAnchor::LowerRight;
    element("Hidden", panel, {0.0f, 0.0f}, {10.0f, 10.0f}).addComponent<Image>();
    // Looked up before it is switched off, since find does not return inactive objects.
    GameObject::find("/Canvas/Panel/Hidden")->setActive(false);
    World::runFrame();

    const UiDrawList items = gatherUi();
    ASSERT_EQ(items.size(), 2u) << "inactive elements draw nothing";
    // std::get throws if the item is of the other kind, so it also checks that the panel comes
    // first as a quad and the caption second as a text.
    const auto& quad = std::get<UiQuad>(items[0]);
    EXPECT_EQ(quad.rect, glm::vec4(100.0f, 50.0f, 400.0f, 200.0f));
    EXPECT_EQ(quad.cornerRadius, 0.0f) << "a plain panel keeps its corners";
    const auto& label = std::get<UiText>(items[1]);
    EXPECT_EQ(label.text, "Hello");
    EXPECT_EQ(label.pixelSize, 20);
    // Positions add up through the parents: 100 + 10 and 50 + 20.
    EXPECT_EQ(label.box.origin, glm::vec2(110.0f, 70.0f));
    // The single anchor LowerRight splits into a horizontal and a vertical alignment.
    EXPECT_EQ(label.box.align, TextAlign::Right);
    EXPECT_EQ(label.box.verticalAlign, TextVerticalAlign::Bottom);
}

TEST_F(UiGathererTest, GroupsFadeMasksClipAndHiddenCanvasesDrawNothing) {
    GameObject& list = element("List", *canvasObject, {0.0f, 0.0f}, {200.0f, 100.0f});
    list.addComponent<RectMask>();
    list.addComponent<CanvasGroup>().alpha = 0.5f;
    // Row covers y from 80 to 140, so it sticks out 40 above List, whose top is at 100.
    GameObject& row = element("Row", list, {50.0f, 80.0f}, {100.0f, 60.0f});
    row.addComponent<Image>().color = {1.0f, 1.0f, 1.0f, 0.8f};
    row.addComponent<Button>();
    World::runFrame();

    UiDrawList items = gatherUi();
    ASSERT_EQ(items.size(), 1u);
    const auto& quad = std::get<UiQuad>(items[0]);
    // The image's own alpha times the group's: 0.8 × 0.5.
    EXPECT_FLOAT_EQ(quad.color.a, 0.4f);
    ASSERT_TRUE(quad.clip.has_value());
    // The clip is the mask's whole rect, not the part it shares with Row.
    EXPECT_EQ(*quad.clip, glm::vec4(0.0f, 0.0f, 200.0f, 100.0f));
    EXPECT_GT(quad.cornerRadius, 0.0f) << "flat buttons are rounded";

    // No frame runs before the next gather, so the canvas's enabled state has to be read at the
    // time of the call.
    canvas->setEnabled(false);
    EXPECT_TRUE(gatherUi().empty());
}

TEST_F(UiGathererTest, TextScalesWithTheCanvas) {
    // Both axes give the same ratio, 1280 / 640 = 720 / 360 = 2, so the result does not depend on
    // how width and height are weighed. A font size of 15 becomes 30 pixels and the 100 by 20 box
    // becomes 200 by 40.
    canvas->referenceResolution = {640.0f, 360.0f};  // half the screen: two pixels per layout unit
    GameObject& caption = element("Caption", *canvasObject, {0.0f, 0.0f}, {100.0f, 20.0f});
    caption.addComponent<Text>().text = "Big";
    caption.getComponent<Text>()->fontSize = 15;
    World::runFrame();
    const UiDrawList items = gatherUi();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(std::get<UiText>(items[0]).pixelSize, 30);
    EXPECT_EQ(std::get<UiText>(items[0]).box.size, glm::vec2(200.0f, 40.0f));
}

TEST_F(UiGathererTest, TextInAScaledBranchShrinksWithIt) {
    canvas->referenceResolution = {640.0f, 360.0f};
    GameObject& item = element("Item", *canvasObject, {0.0f, 0.0f}, {200.0f, 100.0f});
    // The scale sits on the parent, so the caption has to pick it up through the tree. Its box
    // becomes 100 × 2 × 0.75 = 150 wide and 20 × 2 × 0.75 = 30 high.
    item.transform().setLocalScale(Vector3(0.75f));  // as list items are drawn
    GameObject& caption = element("Caption", item, {0.0f, 0.0f}, {100.0f, 20.0f});
    caption.addComponent<Text>().text = "Small";
    caption.getComponent<Text>()->fontSize = 20;
    World::runFrame();
    const UiDrawList items = gatherUi();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(std::get<UiText>(items[0]).pixelSize, 30);  // 20 units × 2 pixels × 0.75
    EXPECT_EQ(std::get<UiText>(items[0]).box.size, glm::vec2(150.0f, 30.0f));
}

TEST_F(UiGathererTest, AControlThatCannotBeUsedIsDrawnFadedWithItsCaption) {
    GameObject& button = element("Next", *canvasObject, {0.0f, 0.0f}, {100.0f, 40.0f});
    button.addComponent<Image>().color = Color(1.0f);
    Button& control = button.addComponent<Button>();
    GameObject& caption = element("Caption", button, {0.0f, 0.0f}, {100.0f, 40.0f});
    caption.addComponent<Text>().text = "Next";
    World::runFrame();
    // The same scene at full opacity first, so that the fading below can come from the
    // interactable flag alone.
    EXPECT_FLOAT_EQ(std::get<UiQuad>(gatherUi()[0]).color.a, 1.0f);
    // Takes effect without another frame. The caption has no Button of its own, so its fading must
    // come from the parent.
    control.interactable = false;
    const UiDrawList items = gatherUi();
    ASSERT_EQ(items.size(), 2u);
    // An upper bound leaves the exact fade factor open.
    EXPECT_LT(std::get<UiQuad>(items[0]).color.a, 0.5f);
    EXPECT_LT(std::get<UiText>(items[1]).color.a, 0.5f);
}

}  // namespace
}  // namespace orbavel::desktop
