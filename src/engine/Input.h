#pragma once
// Input: touches and the back key as game code reads them during a frame.
// The front end (or a test) reports raw finger events at any time between frames; the frame
// loop samples them once at its start, so every component of a frame sees the same touches:
//   Input::fingerDown(0, {100, 200}); World::runFrame();   // touch 0 is Began
//   Input::fingerMove(0, {110, 200}); World::runFrame();   // Moved, deltaPosition (10, 0)
//   World::runFrame();                                      // Stationary
//   Input::fingerUp(0, {110, 200});   World::runFrame();   // Ended; gone the frame after
// Positions are pixels with the origin bottom-left, y up. A finger pressed and released between
// two frames is Began in the first and Ended in the next, so a quick tap is never lost.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"  // selectedUIElement() reads a Handle<GameObject>
#include "engine/Math.h"
#include "engine/Object.h"

namespace orbavel {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};  // pixels moved since the previous frame
    float deltaTime = 0.0f;       // seconds since the previous sample
};

class Input {
public:
    Input() = delete;
    // Reading, during a frame. Touches keep the order in which the fingers went down.
    static const std::vector<Touch>& touches() { return current; }
    static int touchCount() { return static_cast<int>(current.size()); }
    static const Touch* getTouch(int index);  // null when out of range
    static bool backKeyPressed() { return backThisFrame; }
    // Wheel notches turned since the last frame, at the pointer; none when the wheel rested.
    struct Wheel {
        Vector2 position{0.0f};
        Vector2 notches{0.0f};
    };
    static const std::optional<Wheel>& wheelThisFrame() { return wheelSampled; }
    // A shortcut key that went down this frame, by name: "a" to "z", "0" to "9", "space",
    // "delete", "return", "left", "right", "?", "ctrl+z" and "f1" to "f12". Keys typed into a text field never arrive here.
    static bool keyPressed(std::string_view key);
    // Where a mouse pointer rests over the window, pressed or not; none on touch-only devices and
    // while the pointer is outside. For hover help.
    static const std::optional<Vector2>& hoverPosition() { return hover; }
    static bool isKeyName(std::string_view key);
    // Taken by whatever the key closed (the topmost dialog): nothing else sees it this frame.
    static void consumeBackKey() { backThisFrame = false; }
    // Whether the finger's position lies on an interface element that takes pointer input.
    static bool isFingerOverUI(int fingerId);
    static GameObject* selectedUIElement() { return selected.get(); }
    static void setSelectedUIElement(GameObject* element) { selected = element; }

    // Reporting, by the front end.
    static void fingerDown(int fingerId, Vector2 position);
    static void fingerMove(int fingerId, Vector2 position);
    static void fingerUp(int fingerId, Vector2 position);
    static void fingerCancel(int fingerId);
    static void pressBackKey() { backPending = true; }
    // Notches add up until the next frame; the latest position counts.
    static void scrollWheel(Vector2 position, Vector2 notches);
    static void pressKey(std::string key);  // a name isKeyName accepts; others are dropped
    static void hoverAt(std::optional<Vector2> position) { hover = position; }

    // The interface model (UiPointer) answers isFingerOverUI unless a test installs its own.
    using OverUiQuery = std::function<bool(Vector2 position)>;
    static void setOverUiQuery(OverUiQuery query) { overUi = std::move(query); }

    static void sample();  // World::runFrame only
    static void reset();

private:
    struct Finger {
        int id = 0;
        Vector2 position{0.0f};       // latest reported
        Vector2 sampledPosition{0.0f};
        bool began = false;           // down reported, not sampled yet
        bool released = false;        // up reported
        bool canceled = false;
        bool ended = false;           // sampled as Ended or Canceled: drop at the next sample
    };
    static Finger* finger(int id);

    static inline std::vector<Finger> fingers;   // order of going down
    static inline std::vector<Touch> current;
    static inline bool backPending = false;
    static inline bool backThisFrame = false;
    static inline std::optional<Wheel> wheelPending;
    static inline std::optional<Wheel> wheelSampled;
    static inline std::vector<std::string> keysPending;
    static inline std::vector<std::string> keysThisFrame;
    static inline std::optional<Vector2> hover;
    static inline Handle<GameObject> selected;
    static inline OverUiQuery overUi;
};

}  // namespace orbavel
