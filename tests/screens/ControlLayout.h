#pragma once
// What a player can reach on the screen right now (the engine's shown controls), named by path
// so that a failing layout says which controls are at fault.
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/ui/ShownControls.h"

namespace orbavel::testing {

struct NamedControl {
    std::string path;
    Rect rect;
};

inline std::string pathOf(const GameObject& object) {
    std::string path;
    for (const GameObject* at = &object; at; at = at->parent()) path = "/" + at->name() + path;
    return path;
}

inline std::vector<NamedControl> namedControls() {
    std::vector<NamedControl> named;
    for (const ShownControl& control : shownControls()) named.push_back({pathOf(*control.object), control.rect});
    return named;
}

inline bool overlaps(const Rect& a, const Rect& b) { return rectsOverlap(a, b); }

inline bool insideWindow(const Rect& r) {
    constexpr float slack = 0.5f;
    return r.x >= -slack && r.y >= -slack && r.x + r.width <= Display::width() + slack &&
           r.y + r.height <= Display::height() + slack;
}

}  // namespace orbavel::testing
