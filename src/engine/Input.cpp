/*
 * Turns raw reports of fingers, keys, wheel and back key into the values that game code reads
 * during a frame. The reporting methods write to the finger list and the pending fields; sample()
 * then builds the touches from the fingers and moves the pending values to the side that is read.
 * A finger yields one phase per sample, so its flags hold back a release until Began has been
 * seen. Hover position and selection skip this step and change at once.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "engine/Time.h"
#include "engine/ui/UiPointer.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&Input::reset);
}

const Touch* Input::getTouch(int index) {
    // The test is made on the signed index before the cast, so -1 gives null instead of a huge
    // unsigned index.
    if (index < 0 || index >= touchCount()) return nullptr;
    return &current[static_cast<std::size_t>(index)];
}

bool Input::isFingerOverUI(int fingerId) {
    for (const Touch& touch : current) {
        // Tests the sampled position, not the latest reported one, so the answer agrees with
        // touches(). A finger without a current touch gives false.
        if (touch.fingerId == fingerId) return overUi ? overUi(touch.position) : UiPointer::isOverUi(touch.position);
    }
    return false;
}

Input::Finger* Input::finger(int id) {
    for (Finger& f : fingers) {
        // An ended finger stays in the list until the next sample(). Skipping it lets the same id
        // go down again in the meantime as a new entry.
        if (f.id == id && !f.ended) return &f;
    }
    return nullptr;
}

void Input::fingerDown(int fingerId, Vector2 position) {
    if (Finger* existing = finger(fingerId)) {
        // A second down without an up: the front end lost the release; treat it as a move.
        existing->position = position;
        return;
    }
    fingers.push_back({fingerId, position, position, true, false, false, false});
}

void Input::fingerMove(int fingerId, Vector2 position) {
    // After a release or cancel the position is frozen, so a late move cannot shift the final
    // touch.
    if (Finger* f = finger(fingerId); f && !f->released && !f->canceled) f->position = position;
}

void Input::fingerUp(int fingerId, Vector2 position) {
    if (Finger* f = finger(fingerId); f && !f->canceled) {
        f->position = position;
        f->released = true;
    }
}

void Input::fingerCancel(int fingerId) {
    if (Finger* f = finger(fingerId)) f->canceled = true;
}

void Input::sample() {
    // Drops the fingers whose Ended or Canceled touch was delivered by the previous sample, so
    // that touch is visible for one frame.
    std::erase_if(fingers, [](const Finger& f) { return f.ended; });
    current.clear();
    const float dt = Time::unscaledDeltaTime();
    for (Finger& f : fingers) {
        // The delta covers everything since the last sample: moves from x 100 to 104 and then 110
        // give one delta of 10.
        Touch touch{f.id, TouchPhase::Stationary, f.position, f.position - f.sampledPosition, dt};
        // Began is tested first and its delta is zeroed, even if the finger moved before this
        // sample. Canceled comes before released, so a finger with both flags ends as Canceled.
        if (f.began) {
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = Vector2(0.0f);
            f.began = false;  // a release waits for the next sample
        } else if (f.canceled) {
            touch.phase = TouchPhase::Canceled;
            f.ended = true;
        } else if (f.released) {
            touch.phase = TouchPhase::Ended;
            f.ended = true;
        } else if (f.position != f.sampledPosition) {
            touch.phase = TouchPhase::Moved;
        }
        f.sampledPosition = f.position;
        current.push_back(touch);
    }
    // Each exchange empties the pending side, so a press or wheel turn is seen in one frame only.
    backThisFrame = std::exchange(backPending, false);
    wheelSampled = std::exchange(wheelPending, std::nullopt);
    keysThisFrame = std::exchange(keysPending, {});
}

void Input::scrollWheel(Vector2 position, Vector2 notches) {
    // Notches of 1 and then 2 before a sample add up to 3, kept with the second position.
    const Vector2 earlier = wheelPending ? wheelPending->notches : Vector2(0.0f);
    wheelPending = Wheel{position, earlier + notches};
}

bool Input::isKeyName(std::string_view key) {
    if (key.size() == 1) return (key[0] >= 'a' && key[0] <= 'z') || (key[0] >= '0' && key[0] <= '9') || key[0] == '?';
    if (key == "space" || key == "delete" || key == "ctrl+z" || key == "return" || key == "left" || key == "right")
        return true;
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'f') {
        int number = 0;
        // "f12" gives 1, then 1 * 10 + 2 = 12. The length limit allows two digits at most, so the
        // number cannot overflow; "f0" and "f13" fail the range test below.
        for (char c : key.substr(1)) {
            if (c < '0' || c > '9') return false;
            number = number * 10 + (c - '0');
        }
        return number >= 1 && number <= 12;
    }
    return false;
}

void Input::pressKey(std::string key) {
    if (isKeyName(key)) keysPending.push_back(std::move(key));
}

bool Input::keyPressed(std::string_view key) {
    return std::find(keysThisFrame.begin(), keysThisFrame.end(), key) != keysThisFrame.end();
}

void Input::reset() {
    fingers.clear();
    current.clear();
    backPending = false;
    backThisFrame = false;
    wheelPending.reset();
    wheelSampled.reset();
    keysPending.clear();
    keysThisFrame.clear();
    hover.reset();
    selected.clear();
    // With no query installed, isFingerOverUI() asks UiPointer again.
    overUi = nullptr;
}

}  // namespace orbavel
