/*
 * Tests a scrolling list under drags, coasting, spring-back and the wheel, then the alpha of
 * nested canvas groups and the triggers of an animator. The list tests read the content's anchored
 * position as the distance scrolled, from 0 at the top to 700 at the bottom, while the normalized
 * position runs the other way, from 1 to 0. Motion after a release needs frames, so tests run some
 * before reading the result.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiPointer.h"
#include "UiFixture.h"

namespace orbavel {
namespace {

// A 400 × 300 viewport at the screen's centre (x 440 to 840, y 210 to 510) over a 400 × 1000
// content whose top starts at the viewport's top: a vertical list.
class ScrollRectTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject& view = element("Scroll View", {640, 360}, {400, 300});
        view.addComponent<RectMask>();
        GameObject& list = GameObject::create("Content", &view);
        // Anchors and pivot at the top edge make an anchored y of 0 mean that the two tops meet,
        // and a positive y mean that the content has moved up. A width delta of 0 keeps the
        // content as wide as the viewport.
        content = &list.addComponent<RectTransform>();
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1.0f});
        content->setSizeDelta({0, 1000});
        content->setAnchoredPosition({0, 0});
        scroll = &view.addComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.addListener([this](Vector2 at) { positions.push_back(at.y); });
        scroll->dragBegan.addListener([this](const PointerEvent&) { events.push_back("began"); });
        scroll->dragEnded.addListener([this](const PointerEvent&) { events.push_back("ended"); });
    }
    float scrolled() { return content->anchoredPosition().y; }
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> positions;
    std::vector<std::string> events;
};

TEST_F(ScrollRectTest, ContentFollowsTheFingerAndCoastsAfterwards) {
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f) << "at the top";
    drag({640, 300}, {640, 500}, 10);  // 200 up
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
    const float released = scrolled();
    EXPECT_GT(released, 185.0f) << "the drag began past the threshold, then followed the finger";
    EXPECT_FALSE(positions.empty());
    EXPECT_LT(positions.back(), 1.0f);
    // The finger was lifted in the same frame as its last move, so the list still had speed. In
    // the end the speed must be exactly zero, not just small.
    runFrames(10);
    const float coasted = scrolled();
    EXPECT_GT(coasted, released + 10.0f) << "inertia carries it on";
    const float speed = scroll->velocity.y;
    runFrames(10);
    EXPECT_LT(scroll->velocity.y, speed) << "and it slows down";
    runFrames(600);
    EXPECT_EQ(scroll->velocity.y, 0.0f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    drag({640, 500}, {640, 300}, 5);  // pulling the top down
    EXPECT_FLOAT_EQ(scrolled(), 0.0f);
    // Three drags of 280 ask for 840 in all, more than the 700 there is to scroll, so the end is
    // reached.
    drag({640, 220}, {640, 500}, 2);
    drag({640, 220}, {640, 500}, 2);
    drag({640, 220}, {640, 500}, 2);
    runFrames(300);
    EXPECT_FLOAT_EQ(scrolled(), 700.0f) << "1000 of content minus 300 of viewport";
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.0f);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBack) {
    // No movement type is set here, so this relies on elastic being the default. A negative
    // position means the content was pulled below its top.
    drag({640, 500}, {640, 300}, 5, 2);
    const float stretched = scrolled();
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -200.0f) << "stretches less than the finger moved";
    runFrames(120);
    EXPECT_NEAR(scrolled(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, TheWheelScrollsTheListWithinItsEnds) {
    EXPECT_TRUE(UiPointer::takesScroll({640, 360}));
    EXPECT_FALSE(UiPointer::takesScroll({100, 100}));
    struct Row { Vector2 at; float notches; float scrolledTo; };
    // The rows build on each other, so their order matters: the second starts at 120, asks for
    // 1200 more and stops at 700, where the third leaves it.
    const Row rows[] = {
        {{640, 360}, -2.0f, 120.0f},   // down two notches: 60 layout units each
        {{640, 360}, -20.0f, 700.0f},  // never past the bottom
        {{100, 100}, 5.0f, 700.0f},    // away from the list nothing moves
        {{640, 360}, 30.0f, 0.0f},     // never past the top
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.notches << " notches at " << row.at.x << ", " << row.at.y);
        Input::scrollWheel(row.at, {0.0f, row.notches});
        runFrames(1);
        EXPECT_FLOAT_EQ(scrolled(), row.scrolledTo);
    }
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContent) {
    // Half of the 700 that can be scrolled is 350.
    scroll->setNormalizedPosition({0.0f, 0.5f});
    EXPECT_FLOAT_EQ(scrolled(), 350.0f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.5f);
}

TEST_F(ScrollRectTest, ButtonInTheListClicksOnATapAndScrollsOnADrag) {
    GameObject& item = element("Item", content->gameObject(), {200, 950}, {200, 60});  // near the top
    int clicks = 0;
    item.addComponent<Button>().onClick.addListener([&] { ++clicks; });
    const Vector2 onItem = RectTransform::of(&item)->screenRect().center();
    tap(onItem);
    EXPECT_EQ(clicks, 1);
    // The press lands on the button, but the movement turns it into a scroll of the list, and the
    // release must not count as a click.
    drag(onItem, onItem + Vector2(0, 100), 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(scrolled(), 50.0f);
}

TEST(CanvasGroupAlpha, MultipliesDownTheTree) {
    // This test has no fixture, so it calls the reset itself, at the start and at the end.
    testing::resetAllHolders();
    GameObject& root = GameObject::create("Menu");
    root.addComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& panel = GameObject::create("Panel", &root);
    auto& inner = panel.addComponent<CanvasGroup>();
    inner.alpha = 0.5f;
    Image& image = GameObject::create("Icon", &panel).addComponent<Image>();
    image.color.a = 0.8f;
    // 0.8 × 0.5 × 0.5 = 0.2. Ignoring the parent groups drops the menu's factor but keeps the
    // panel's own, so 0.8 × 0.5 = 0.4.
    EXPECT_FLOAT_EQ(image.drawnColor().a, 0.2f);
    inner.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(image.drawnColor().a, 0.4f);
    EXPECT_FALSE(image.isDrawn()) << "no canvas above it";
    testing::resetAllHolders();
}

class AnimatorTest : public testing::OrbavelTest {};

TEST_F(AnimatorTest, TriggerRunsItsHandlersOnceAtTheNextUpdate) {
    Animator& animator = GameObject::create("Popup").addComponent<Animator>();
    int shows = 0;
    animator.onTrigger("Show").addListener([&] { ++shows; });
    // Setting a trigger just marks it; the handlers run in a later frame and the mark is then
    // cleared, so the second frame adds no call. A trigger without handlers stays set until it is
    // reset.
    animator.setTrigger("Show");
    animator.setTrigger("Unbound");
    EXPECT_EQ(shows, 0);
    runFrames(2);
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(animator.isTriggerSet("Show"));
    EXPECT_TRUE(animator.isTriggerSet("Unbound")) << "nothing consumed it";
    animator.resetTrigger("Unbound");
    EXPECT_FALSE(animator.isTriggerSet("Unbound"));
    animator.setBool("Open", true);
    EXPECT_TRUE(animator.getBool("Open"));
    // A bool that was not set before reads as false.
    EXPECT_FALSE(animator.getBool("Closed"));
}

}  // namespace
}  // namespace orbavel
