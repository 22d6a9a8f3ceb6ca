#pragma once
// Turns SDL's mouse, wheel, touch and key events into the engine's fingers and back key, the way
// a phone would report them:
//   left button            finger 0
//   right-drag             a pinch: fingers 1 and 2 either side of the press, spreading as the
//                          pointer moves up, closing as it moves down
//   wheel                  over a scrolling list: scrolls it; elsewhere a pinch at the pointer:
//                          up spreads, down closes; ends after a pause
//   real touch             passed through as fingers 10, 11, ... (lowest free slot)
//   Escape (or AC Back)    the back key, unless a text field is being edited: then typed text,
//                          Backspace, Return and Escape go to that field
//   letters, digits, Space, Delete/Backspace, ?, F1-F12
//                          shortcut keys (Input::pressKey), while no text field is edited
// Positions become drawable pixels with the origin bottom-left, y up.
#include <SDL.h>

#include <cstdint>
#include <map>

#include "engine/Math.h"

namespace orbavel::desktop {

enum class PointerAction { None, Quit, ToggleFrameCounter };

class PointerInput {
public:
    static constexpr int MOUSE_FINGER = 0;
    static constexpr int PINCH_FIRST_FINGER = 1;
    static constexpr int PINCH_SECOND_FINGER = 2;
    static constexpr int FIRST_TOUCH_FINGER = 10;
    static constexpr float PINCH_HALF_SPREAD = 80.0f;  // pixels from the pinch centre to each finger
    static constexpr float WHEEL_STEP = 15.0f;         // pixels each finger moves per wheel notch
    static constexpr int WHEEL_IDLE_FRAMES = 12;       // frames without a notch that end a wheel pinch

    // Window size in SDL's coordinates and drawable size in pixels (they differ on dense screens).
    void setGeometry(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    PointerAction handle(const SDL_Event& event);
    // Once per frame, before the frame runs: moves a wheel pinch begun on an earlier frame (so its
    // start positions are the untouched ones) and ends it after a pause.
    void beforeFrame();
    // Lifts every finger this front end holds (focus lost: releases may never arrive).
    void cancelAll();

private:
    Vector2 windowToPixels(float x, float y) const;
    void placePinch(int first, int second, Vector2 centre, float halfSpread, bool down);

    int windowW = 1280, windowH = 720, drawableW = 1280, drawableH = 720;
    bool mouseDown = false;
    bool rightPinch = false;
    Vector2 rightCentre{0.0f};
    float rightStartY = 0.0f;           // pixels, y up
    bool wheelPinch = false;
    bool wheelPinchNew = false;         // went down this frame: move it from the next frame on
    Vector2 wheelCentre{0.0f};
    float wheelSpread = 0.0f;           // current half spread
    float wheelPending = 0.0f;          // notches not applied yet, in pixels
    int wheelIdle = 0;
    std::map<SDL_FingerID, int> touchFingers;  // SDL finger -> engine finger id
};

}  // namespace orbavel::desktop
