/*
 * Translates SDL events into calls on the engine's Input and UiPointer, keeping just enough state
 * to know which fingers are down. handle acts on most events at once, but wheel notches over open
 * space are only summed there and applied by beforeFrame, which also ends the wheel pinch. The
 * right button and the wheel share one pair of fingers, so each is ignored while the other holds
 * them. Positions depend on the sizes last given to setGeometry, and cancelAll drops all held
 * fingers when the window loses focus.
 */
#include "desktop/PointerInput.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"  // Input.h needs it complete
#include "engine/Input.h"
#include "engine/ui/UiPointer.h"

namespace orbavel::desktop {

namespace {
// The engine's name of a shortcut key; empty for keys that are no shortcut.
std::string shortcutName(const SDL_Keysym& key) {
    const SDL_Keycode code = key.sym;
    // Must come before the letter range, which would otherwise return a plain "z".
    if (code == SDLK_z && (key.mod & KMOD_CTRL) != 0) return "ctrl+z";
    if (code >= SDLK_a && code <= SDLK_z) return std::string(1, static_cast<char>(code));
    // Covers layouts where SDL reports the unshifted key, so Shift and slash arrive as a slash.
    if (code == SDLK_SLASH && (key.mod & KMOD_SHIFT) != 0) return "?";
    if (code >= SDLK_0 && code <= SDLK_9) return std::string(1, static_cast<char>(code));
    // SDL's keypad codes run from 1 to 9 with 0 after them, so they need their own offset:
    // SDLK_KP_5 is 4 past SDLK_KP_1 and gives '5'. Keypad 0 is no shortcut.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return std::string(1, static_cast<char>('1' + (code - SDLK_KP_1)));
    if (code == SDLK_QUESTION) return "?";
    if (code == SDLK_SPACE) return "space";
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER) return "return";
    if (code == SDLK_LEFT) return "left";
    if (code == SDLK_RIGHT) return "right";
    if (code == SDLK_DELETE || code == SDLK_BACKSPACE) return "delete";
    if (code >= SDLK_F1 && code <= SDLK_F12) return "f" + std::to_string(1 + (code - SDLK_F1));
    return {};
}
}  // namespace

void PointerInput::setGeometry(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // At least 1 each, since windowToPixels divides by the window size and a window may report
    // zero.
    windowW = std::max(windowWidth, 1);
    windowH = std::max(windowHeight, 1);
    drawableW = std::max(drawableWidth, 1);
    drawableH = std::max(drawableHeight, 1);
}

Vector2 PointerInput::windowToPixels(float x, float y) const {
    // With a 1280 x 720 window on a 2560 x 1440 drawable both scales are 2, so the window point
    // (100, 50) becomes (200, 1440 - 100) = (200, 1340).
    const float sx = static_cast<float>(drawableW) / windowW, sy = static_cast<float>(drawableH) / windowH;
    return {x * sx, drawableH - y * sy};
}

void PointerInput::placePinch(int first, int second, Vector2 centre, float halfSpread, bool down) {
    // The fingers lie on a horizontal line: centre (400, 300) with a half spread of 80 puts them
    // at x = 320 and x = 480.
    const Vector2 a = centre - Vector2(halfSpread, 0.0f), b = centre + Vector2(halfSpread, 0.0f);
    if (down) {
        Input::fingerDown(first, a);
        Input::fingerDown(second, b);
    } else {
        Input::fingerMove(first, a);
        Input::fingerMove(second, b);
    }
}

PointerAction PointerInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return PointerAction::Quit;
        case SDL_TEXTINPUT:
            if (UiPointer::focused() != nullptr) UiPointer::typeText(event.text.text);
            return PointerAction::None;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            // A focused text field takes editing keys (held Backspace repeats); Escape ends its edit.
            if (UiPointer::focused() != nullptr) {
                if (key == SDLK_BACKSPACE) UiPointer::pressKey(UiKey::Backspace);
                if (key == SDLK_RETURN || key == SDLK_KP_ENTER) UiPointer::pressKey(UiKey::Return);
                if (key == SDLK_ESCAPE && event.key.repeat == 0) {
                    UiPointer::pressKey(UiKey::Escape);
                    // Returning here keeps the same Escape from also pressing the back key below.
                    return PointerAction::None;
                }
            }
            // Stands after the text field's keys so that those may repeat, while everything below
            // fires once per press.
            if (event.key.repeat != 0) return PointerAction::None;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) Input::pressBackKey();
            // Returns before the shortcut call, so F3 never reaches the engine as "f3".
            if (key == SDLK_F3) return PointerAction::ToggleFrameCounter;
            // While a text field is edited, letters are words, not shortcuts.
            if (UiPointer::focused() == nullptr) Input::pressKey(shortcutName(event.key.keysym));
            return PointerAction::None;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return PointerAction::None;  // real touch comes as fingers
            const Vector2 at = windowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Acts only on a change of state: a release that arrives after cancelAll has cleared
            // mouseDown does nothing.
            if (event.button.button == SDL_BUTTON_LEFT && down != mouseDown) {
                mouseDown = down;
                if (down) Input::fingerDown(MOUSE_FINGER, at);
                else Input::fingerUp(MOUSE_FINGER, at);
            } else if (event.button.button == SDL_BUTTON_RIGHT && down != rightPinch && !wheelPinch) {
                // Both pinches use fingers 1 and 2: a right press during a wheel pinch is ignored.
                rightPinch = down;
                if (down) {
                    rightCentre = at;
                    rightStartY = at.y;
                    placePinch(PINCH_FIRST_FINGER, PINCH_SECOND_FINGER, at, PINCH_HALF_SPREAD, true);
                } else {
                    Input::fingerUp(PINCH_FIRST_FINGER, rightCentre - Vector2(PINCH_HALF_SPREAD, 0.0f));
                    Input::fingerUp(PINCH_SECOND_FINGER, rightCentre + Vector2(PINCH_HALF_SPREAD, 0.0f));
                }
            }
            return PointerAction::None;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return PointerAction::None;
            const Vector2 at = windowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            Input::hoverAt(at);
            if (mouseDown) Input::fingerMove(MOUSE_FINGER, at);
            if (rightPinch) {
                // The press height is the zero point. Pressed at y = 300, a pointer at 350 gives
                // 80 + 50 = 130; at 200 the sum is -20 and the floor of 4 applies, so the two
                // fingers never meet or swap sides.
                const float spread = std::max(PINCH_HALF_SPREAD + (at.y - rightStartY), 4.0f);
                placePinch(PINCH_FIRST_FINGER, PINCH_SECOND_FINGER, rightCentre, spread, false);
            }
            return PointerAction::None;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.y == 0 || rightPinch) return PointerAction::None;
            // SDL negates the wheel's values when the system scrolls in the flipped ("natural")
            // direction; this undoes it, so up is positive either way.
            const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            // Over a list the wheel scrolls it; elsewhere it pinches, as on the simulation's space.
            const Vector2 pointer =
                windowToPixels(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY));
            // Asked only when no wheel pinch is running: one already begun keeps taking notches
            // even if the pointer has since moved over a list.
            if (!wheelPinch && UiPointer::takesScroll(pointer)) {
                Input::scrollWheel(pointer, {0.0f, static_cast<float>(notches)});
                return PointerAction::None;
            }
            if (!wheelPinch) {
                wheelPinch = true;
                wheelPinchNew = true;
                // SDL reports where the pointer is with the wheel, even if it never moved.
                wheelCentre = pointer;
                wheelSpread = PINCH_HALF_SPREAD;
                placePinch(PINCH_FIRST_FINGER, PINCH_SECOND_FINGER, wheelCentre, wheelSpread, true);
            }
            // Several notches between two frames add up: two of them make 30 pixels, applied as
            // one move.
            wheelPending += static_cast<float>(notches) * WHEEL_STEP;
            wheelIdle = 0;
            return PointerAction::None;
        }
        case SDL_FINGERDOWN: {
            // Counts up to the first id not in use: with 10 and 11 down, lifting 10 makes the next
            // touch 10 again.
            int id = FIRST_TOUCH_FINGER;
            while (std::any_of(touchFingers.begin(), touchFingers.end(), [&](const auto& f) { return f.second == id; })) ++id;
            touchFingers[event.tfinger.fingerId] = id;
            // SDL gives touch positions as fractions of the window with y down, so they scale
            // straight to the drawable and need no window size.
            Input::fingerDown(id, {event.tfinger.x * drawableW, (1.0f - event.tfinger.y) * drawableH});
            return PointerAction::None;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto found = touchFingers.find(event.tfinger.fingerId);
            // A finger missing from the map, such as one cancelled on focus loss while still on
            // the screen, is ignored until it touches down anew.
            if (found == touchFingers.end()) return PointerAction::None;
            const Vector2 at{event.tfinger.x * drawableW, (1.0f - event.tfinger.y) * drawableH};
            if (event.type == SDL_FINGERMOTION) {
                Input::fingerMove(found->second, at);
            } else {
                Input::fingerUp(found->second, at);
                touchFingers.erase(found);
            }
            return PointerAction::None;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelAll();
            return PointerAction::None;
        default: return PointerAction::None;
    }
}

void PointerInput::beforeFrame() {
    if (!wheelPinch) return;
    // The frame after the press sees the fingers at their starting spread; notches already pending
    // wait for the next call.
    if (wheelPinchNew) {
        wheelPinchNew = false;
        return;
    }
    if (wheelPending != 0.0f) {
        // From a half spread of 80, a pending 30 gives 110. The floor matches the right-drag's.
        wheelSpread = std::max(wheelSpread + wheelPending, 4.0f);
        wheelPending = 0.0f;
        // Counts only frames without pending notches, as handle resets it on each notch; the
        // twelfth in a row lifts both fingers where they last were.
        placePinch(PINCH_FIRST_FINGER, PINCH_SECOND_FINGER, wheelCentre, wheelSpread, false);
    } else if (++wheelIdle >= WHEEL_IDLE_FRAMES) {
        wheelPinch = false;
        Input::fingerUp(PINCH_FIRST_FINGER, wheelCentre - Vector2(wheelSpread, 0.0f));
        Input::fingerUp(PINCH_SECOND_FINGER, wheelCentre + Vector2(wheelSpread, 0.0f));
    }
}

void PointerInput::cancelAll() {
    if (mouseDown) Input::fingerCancel(MOUSE_FINGER);
    // One test serves both pinches, because they use the same two fingers and never run together.
    if (rightPinch || wheelPinch) {
        Input::fingerCancel(PINCH_FIRST_FINGER);
        Input::fingerCancel(PINCH_SECOND_FINGER);
    }
    for (const auto& [sdlId, id] : touchFingers) Input::fingerCancel(id);
    touchFingers.clear();
    mouseDown = rightPinch = wheelPinch = wheelPinchNew = false;
    // Notches left over here would otherwise be added to the next wheel pinch.
    wheelPending = 0.0f;
}

}  // namespace orbavel::desktop
