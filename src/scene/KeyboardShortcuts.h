#pragma once
// KeyboardShortcuts: the simulation's common actions on keys, for players with a keyboard. Each
// shortcut works the control a player would tap, so the settings, messages and camera follow as
// after a tap. The list is also what the help overlay shows.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace orbavel {

struct Shortcut {
    std::vector<std::string> keys;  // engine key names (Input::keyPressed)
    std::string shownAs;            // how the overlay and README write the keys: "Space / P"
    std::string action;             // "Pause or resume"
    std::function<void()> run;
};

class KeyboardShortcuts : public Component {
public:
    std::vector<Shortcut> shortcuts;
    void update() override;
};

}  // namespace orbavel
