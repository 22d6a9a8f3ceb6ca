/*
 * Checks how anchors, offsets, size, pivot and scale turn into a screen rectangle. The tests place
 * elements under a canvas, change one input such as the parent's size, the display size or the
 * reference resolution, and read screenRect() straight after, with no frame run in between.
 * Expected numbers are in pixels from the screen's lower-left corner.
 */
#include "engine/ui/RectTransform.h"

#include "UiFixture.h"

namespace orbavel {
namespace {

class RectTransformTest : public testing::UiTest {};

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsAndOffsetsPlaceTheRectangle) {
    GameObject& panel = element("Panel", {640, 360}, {400, 200});  // screen (440, 260) to (840, 460)
    struct Row { const char* what; Vector2 anchorMin, anchorMax, offsetMin, offsetMax; Rect screen; };
    // Offsets are added to the anchor points. With margins, the corners are (440 + 10, 260 + 20)
    // and (840 - 30, 460 - 40), so the size is 360 × 140.
    const Row rows[] = {
        {"stretched over the panel", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {440, 260, 400, 200}},
        {"stretched with margins", {0, 0}, {1, 1}, {10, 20}, {-30, -40}, {450, 280, 360, 140}},
        {"fixed size at the lower-left corner", {0, 0}, {0, 0}, {5, 5}, {55, 25}, {445, 265, 50, 20}},
        {"a top strip", {0, 1}, {1, 1}, {0, -50}, {0, 0}, {440, 410, 400, 50}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GameObject& child = GameObject::create("Child", &panel);
        auto& rt = child.addComponent<RectTransform>();
        rt.setAnchors(row.anchorMin, row.anchorMax);
        rt.setOffsetMin(row.offsetMin);
        rt.setOffsetMax(row.offsetMax);
        expectRect(rt.screenRect(), row.screen);
        EXPECT_EQ(rt.offsetMin(), row.offsetMin);
        EXPECT_EQ(rt.offsetMax(), row.offsetMax);
    }
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsSize) {
    GameObject& panel = element("Panel", {640, 360}, {400, 200});
    GameObject& child = GameObject::create("Child", &panel);
    auto& rt = child.addComponent<RectTransform>();
    rt.setAnchors({0, 0}, {1, 1});
    // Size delta is what is added to the span between the anchors, so zero means exactly the
    // parent's size.
    rt.setSizeDelta({0, 0});
    RectTransform::of(&panel)->setSizeDelta({600, 300});
    EXPECT_EQ(rt.screenRect(), (Rect{340, 210, 600, 300}));
    Display::setSize(640, 480);  // the canvas follows the screen, the panel stays centred
    EXPECT_EQ(rt.screenRect(), (Rect{20, 90, 600, 300}));
}

TEST_F(RectTransformTest, LocalPositionSetOnTheTransformMovesTheElement) {
    GameObject& item = element("Item", {640, 360}, {100, 100});
    item.transform().setLocalPosition({-200, 50, 0});
    EXPECT_EQ(RectTransform::of(&item)->anchoredPosition(), Vector2(-200, 50));
    EXPECT_EQ(RectTransform::of(&item)->screenRect(), (Rect{390, 360, 100, 100}));
    // Scaling works about the pivot: the centre stays at (440, 410) while the size halves, so the
    // left edge moves from 390 to 415.
    item.transform().setLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(RectTransform::of(&item)->screenRect(), (Rect{415, 385, 50, 50}));
}

TEST_F(RectTransformTest, ReferenceResolutionScalesLayoutUnits) {
    // The scale is 720 / 360 = 2. It must be set before the panel is placed, as element() reads
    // the canvas rect, now 640 × 360 units.
    canvas->referenceResolution = {640, 360};
    canvas->matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    GameObject& panel = element("Panel", *canvasObject, {320, 180}, {100, 50});
    EXPECT_EQ(RectTransform::of(&panel)->screenRect(), (Rect{540, 310, 200, 100}));
    EXPECT_EQ(RectTransform::of(canvasObject)->rect(), (Rect{-320, -180, 640, 360}));
}

TEST_F(RectTransformTest, CanvasUnderASceneObjectStillCoversTheScreen) {
    GameObject& screenRoot = GameObject::create("GameScene");
    screenRoot.transform().setPosition({100, -50, 7});
    screenRoot.transform().setLocalScale(Vector3(3.0f));
    GameObject& menuCanvas = GameObject::create("Canvas", &screenRoot);
    menuCanvas.addComponent<RectTransform>();
    menuCanvas.addComponent<Canvas>();
    GameObject& button = element("Button", menuCanvas, {100, 50}, {200, 100});
    // Neither the parent's position nor its scale of 3 shows: the button's lower-left corner is
    // still the screen's.
    expectRect(RectTransform::of(&button)->screenRect(), {0, 0, 200, 100});
    EXPECT_EQ(Canvas::drawOrder().size(), 2u);
}

}  // namespace
}  // namespace orbavel
