#pragma once
// Keys for the buttons of a menu screen. Each key works its button as a tap would, and only while
// a tap could reach it (no dialog or popup over it); the button's hover help names the key.
#include <string>
#include <vector>

namespace orbavel {
class GameObject;
}

namespace orbavel::screens {

struct ButtonKey {
    std::string button;             // the button's name under the canvas
    std::vector<std::string> keys;  // engine key names (Input::keyPressed)
    std::string shownAs;            // "Enter / S"
    std::string help;               // "Start the simulation"
};

void addButtonKeys(GameObject& canvas, const std::vector<ButtonKey>& keys);

}  // namespace orbavel::screens
