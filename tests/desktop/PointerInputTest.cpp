/*
 * Feeds hand-made SDL events to PointerInput and checks the touches, back key and actions that
 * come out. Events go in through handle(), and frame() then carries them into Input, where the
 * tests look touches up by finger id. The left button is finger 0, the right button and the wheel
 * share the pinch fingers 1 and 2, and real fingers start at 10. Window points count from the top
 * left, touches in pixels from the bottom left, so most expected positions are both scaled by two
 * and flipped.
 */
#include "desktop/PointerInput.h"

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Display.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

class PointerInputTest : public orbavel::testing::OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        // A dense screen: 640x360 window points, 1280x720 drawable pixels.
        pointer.setGeometry(640, 360, 1280, 720);
    }
    // Zeroing the event leaves its which field at 0, so it counts as a real mouse and not as the
    // echo of a touch.
    SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    SDL_Event mouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // Positive notches spread the pinch and negative ones close it or scroll a list down. The
    // event carries its own pointer position, so no motion event has to come first.
    SDL_Event wheel(int notches, int x = 320, int y = 180) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from its top left, not as points:
    // 0.25, 0.25 becomes pixel (0.25 * 1280, 720 - 0.25 * 720) = (320, 540).
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // The order matters: beforeFrame() brings the pointer's state up to date for the frame that
    // runFrame() then plays.
    void frame() {
        pointer.beforeFrame();
        World::runFrame();
    }
    // Null when no such finger is listed. Look the touch up again after each frame() instead of
    // keeping the pointer, as its phase and position belong to one frame.
    const Touch* touch(int fingerId) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == fingerId) return &t;
        return nullptr;
    }
    PointerInput pointer;
};

TEST_F(PointerInputTest, LeftButtonIsFingerZeroInPixelsFromTheBottomLeft) {
    pointer.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    frame();
    ASSERT_NE(touch(0), nullptr);
    EXPECT_EQ(touch(0)->phase, TouchPhase::Began);
    // Point (100, 50) doubles to (200, 100), and the flip gives 720 - 100 = 620.
    EXPECT_EQ(touch(0)->position, Vector2(200.0f, 620.0f));
    pointer.handle(mouseMotion(110, 50));
    frame();
    EXPECT_EQ(touch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(touch(0)->deltaPosition, Vector2(20.0f, 0.0f));
    pointer.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 50));
    frame();
    EXPECT_EQ(touch(0)->phase, TouchPhase::Ended);
    pointer.handle(mouseMotion(300, 300));  // hovering is not touching
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerInputTest, RightDragUpIsAPinchThatSpreads) {
    pointer.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 320, 180));
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    const Vector2 start1 = touch(1)->position, start2 = touch(2)->position;
    EXPECT_FLOAT_EQ(glm::distance(start1, start2), 2.0f * PointerInput::PINCH_HALF_SPREAD);
    pointer.handle(mouseMotion(320, 170));  // 10 points up = 20 pixels
    frame();
    EXPECT_EQ(touch(1)->phase, TouchPhase::Moved);
    // Each finger moves outwards by the 20 pixels of the drag, so their distance grows by 40.
    EXPECT_FLOAT_EQ(glm::distance(touch(1)->position, touch(2)->position), 2.0f * PointerInput::PINCH_HALF_SPREAD + 40.0f);
    // The fingers move apart on one line: the change in their distance is all of their travel,
    // which the camera reads as a pinch, never as a pan.
    EXPECT_FLOAT_EQ(touch(1)->position.y, start1.y);
    pointer.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 320, 170));
    frame();
    EXPECT_EQ(touch(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(touch(2)->phase, TouchPhase::Ended);
}

TEST_F(PointerInputTest, WheelPinchesFromTheNextFrameAndEndsAfterAPause) {
    pointer.handle(wheel(2, 100, 60));  // the pointer has not moved yet: the pinch is where the wheel turned
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(touch(1)->phase, TouchPhase::Began);
    EXPECT_EQ((touch(1)->position + touch(2)->position) * 0.5f, Vector2(200.0f, 600.0f));
    const float startDistance = glm::distance(touch(1)->position, touch(2)->position);
    // The first frame only sets the fingers down at their starting distance. The two notches show
    // from this second frame, as a change from that start: two fingers times two notches times the
    // step.
    frame();
    EXPECT_EQ(touch(1)->phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(glm::distance(touch(1)->position, touch(2)->position),
                    startDistance + 2.0f * 2.0f * PointerInput::WHEEL_STEP);
    // The pinch is already down, so this notch counts in the very next frame. Notches add up: 2 -
    // 1 leaves one, hence a single step for each finger.
    pointer.handle(wheel(-1));
    frame();
    EXPECT_FLOAT_EQ(glm::distance(touch(1)->position, touch(2)->position),
                    startDistance + 2.0f * PointerInput::WHEEL_STEP);
    // The ending touches are still listed in the frame that reports Ended, and are gone one frame
    // later.
    for (int i = 0; i < PointerInput::WHEEL_IDLE_FRAMES; ++i) frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(touch(1)->phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerInputTest, WheelOverAListScrollsItInsteadOfPinching) {
    // The display must have the same pixel size as the pointer's geometry, or the wheel's position
    // and the list's rectangle would not share one scale.
    Display::setSize(1280, 720);
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    GameObject& view = GameObject::create("List", &canvas);
    view.addComponent<RectTransform>().placeAt({0.0f, 0.0f}, {0.0f, 0.0f}, {400.0f, 400.0f});  // lower-left corner
    view.addComponent<Image>();
    GameObject& list = GameObject::create("Content", &view);
    RectTransform& content = list.addComponent<RectTransform>();
    content.setAnchors({0, 1}, {1, 1});
    content.setPivot({0.5f, 1.0f});
    // Content 2000 high in a view 400 high leaves 1600 to scroll, so there is room for the wheel
    // to move it.
    content.setSizeDelta({0, 2000});
    ScrollRect& scroll = view.addComponent<ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    frame();

    pointer.handle(wheel(-3, 100, 300));  // window point (100, 300): pixels (200, 120), over the list
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 3.0f * scroll.scrollSensitivity);

    // Window point (500, 60) is pixel (1000, 600), outside the 400 x 400 list in the corner.
    pointer.handle(wheel(-3, 500, 60));  // over empty space: the pinch as before
    frame();
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(PointerInputTest, RealTouchPassesThroughAndItsMouseEchoIsIgnored) {
    pointer.handle(finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    pointer.handle(finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f));
    SDL_Event echo = mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 160, 90);
    // SDL marks mouse events made from touches with this id. Taken as a real click, the echo would
    // add finger 0 and make three touches.
    echo.button.which = SDL_TOUCH_MOUSEID;
    pointer.handle(echo);
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(touch(10)->position, Vector2(320.0f, 540.0f));
    EXPECT_EQ(touch(11)->position, Vector2(640.0f, 360.0f));
    pointer.handle(finger(SDL_FINGERUP, 77, 0.25f, 0.25f));
    // One frame reports the lifted finger as ended and the next clears it, which frees id 10.
    // Finger 78 still holds 11.
    frame();
    frame();
    pointer.handle(finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f));  // takes the freed slot
    frame();
    ASSERT_NE(touch(10), nullptr);
    EXPECT_EQ(touch(10)->phase, TouchPhase::Began);
}

TEST_F(PointerInputTest, EscapeIsTheBackKeyAndF3TogglesTheCounter) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_EQ(pointer.handle(key), PointerAction::None);
    frame();
    EXPECT_TRUE(Input::backKeyPressed());
    // The back key lasts a single frame, even though no key-up event was sent.
    frame();
    EXPECT_FALSE(Input::backKeyPressed());
    key.key.keysym.sym = SDLK_F3;
    EXPECT_EQ(pointer.handle(key), PointerAction::ToggleFrameCounter);
    key.key.repeat = 1;
    EXPECT_EQ(pointer.handle(key), PointerAction::None) << "holding F3 does not flicker the counter";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(pointer.handle(quit), PointerAction::Quit);
}

TEST_F(PointerInputTest, LostFocusCancelsHeldFingers) {
    pointer.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The button's release may never reach a window without focus, so the finger is cancelled here
    // instead of staying held.
    pointer.handle(focus);
    frame();
    ASSERT_NE(touch(0), nullptr);
    EXPECT_EQ(touch(0)->phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace orbavel::desktop
