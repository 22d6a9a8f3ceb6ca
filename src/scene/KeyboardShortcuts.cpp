/*
 * Each frame runs, in list order, the shortcuts with a pressed key, once each however many of
 * their keys are pressed together.
 */
#include "scene/KeyboardShortcuts.h"

#include <algorithm>

#include "engine/Input.h"

namespace orbavel {

void KeyboardShortcuts::update() {
    for (const Shortcut& shortcut : shortcuts) {
        const bool pressed = std::any_of(shortcut.keys.begin(), shortcut.keys.end(),
                                         [](const std::string& key) { return Input::keyPressed(key); });
        if (pressed && shortcut.run) shortcut.run();
    }
}

}  // namespace orbavel
