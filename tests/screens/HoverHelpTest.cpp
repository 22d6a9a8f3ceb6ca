// A mouse pointer resting on a control shows what it does, inside the window, and nothing else.
#include "engine/Display.h"
#include "engine/ui/HoverHelp.h"
#include "screens/GameSceneTest.h"

namespace orbavel {
namespace {

class HoverHelpTest : public testing::GameSceneTest {
protected:
    static GameObject* box() { return GameObject::find("/Canvas/HoverHelpBox"); }
};

TEST_F(HoverHelpTest, ARestingPointerShowsTheControlsHelpInsideTheWindow) {
    for (const Vector2 window : {Vector2(1280.0f, 720.0f), Vector2(720.0f, 1280.0f)}) {
        SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
        Display::setSize(static_cast<int>(window.x), static_cast<int>(window.y));
        openScreen("GameScene");
        // The menu button sits in the top-right corner: its help must turn back into the window.
        Input::hoverAt(centreOf("/Canvas/Menu/MainButton"));
        runFrames(10);
        EXPECT_EQ(box(), nullptr);  // not before the pointer has rested
        runFrames(30);
        ASSERT_NE(box(), nullptr);
        EXPECT_EQ(box()->findChild("Text")->getComponent<Text>()->text, "Back to the main screen (Esc)");
        const Rect shown = RectTransform::of(box())->screenRect();
        EXPECT_GE(shown.x, 0.0f);
        EXPECT_LE(shown.x + shown.width, window.x + 0.5f);
        EXPECT_LE(shown.y + shown.height, window.y + 0.5f);

        Input::hoverAt(Vector2(window.x * 0.5f, window.y * 0.4f));  // empty space
        runFrames(40);
        EXPECT_EQ(box(), nullptr);
    }
}

TEST_F(HoverHelpTest, AFingerDownHidesTheHelp) {
    openScreen("GameScene");
    Input::hoverAt(centreOf("/Canvas/Menu/PauseButtonToggle"));
    runFrames(40);
    ASSERT_NE(box(), nullptr);
    Input::fingerDown(0, centreOf("/Canvas/Menu/PauseButtonToggle"));
    runFrames(1);
    EXPECT_EQ(box(), nullptr);
    Input::fingerUp(0, centreOf("/Canvas/Menu/PauseButtonToggle"));
    runFrames(1);
}

}  // namespace
}  // namespace orbavel
