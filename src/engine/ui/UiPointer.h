#pragma once
// UiPointer: routes touches to the interface, so a front end only forwards pointer events.
// Each frame, after Input is sampled, every touch is matched against the interface:
//   down   the topmost drawn raycast target under the finger (Canvas order, then tree order,
//          clipped by RectMasks, skipping branches whose CanvasGroup lets touches through);
//          from it upwards the first PointerPressHandler gets onPointerDown, the first
//          Selectable becomes the selected element
//   move   beyond DRAG_THRESHOLD pixels the first DragHandler upwards begins a drag and gets
//          every move after; a drag cancels the click
//   up     onPointerUp, onEndDrag, and onPointerClick when the finger is still over the same
//          click handler (a Button inside a ScrollRect clicks on a tap, scrolls on a drag)
//   wheel  the first ScrollHandler upwards from the element under the pointer gets onScroll
// Typed text and keys go to the focused InputField. The back key first closes the topmost shown
// CloseOnBack, which then takes it.
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace orbavel {

class Component;
class GameObject;
class Graphic;
class InputField;

enum class UiKey { Backspace, Return, Escape };

class UiPointer {
public:
    UiPointer() = delete;
    static constexpr float DRAG_THRESHOLD = 10.0f;  // pixels

    static void route();  // World's Input stage
    static Graphic* raycast(Vector2 screen);
    static bool isOverUi(Vector2 screen) { return raycast(screen) != nullptr; }
    // Whether a wheel turned here would scroll something (else a front end may use it otherwise).
    static bool takesScroll(Vector2 screen);

    static void select(GameObject* element);  // deselects the previous one
    static void focus(InputField* field);     // InputField only
    static InputField* focused();
    static void typeText(std::string_view utf8);
    static void pressKey(UiKey key);
    static void reset();

private:
    struct Press {
        int fingerId = 0;
        Handle<Component> press;  // the PointerPressHandler
        Handle<Component> click;
        Handle<Component> drag;
        Vector2 pressPosition{0.0f};
        Vector2 last{0.0f};
        bool dragging = false;
        bool eligibleForClick = true;
    };
    static void begin(const Vector2& position, int fingerId);
    static void move(Press& press, const Vector2& position);
    static void end(Press& press, const Vector2& position, bool canceled);
    static inline std::vector<Press> presses;
    static inline Handle<Component> focusedField;
};

}  // namespace orbavel
