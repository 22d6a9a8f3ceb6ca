#pragma once
// The four in-game menus that decide what a touch on the scene does. Stored as a 32-bit integer.
#include <array>
#include <cstdint>
#include <string_view>

namespace orbavel {

enum class Menu : std::int32_t { None = 0, Add = 1, Remove = 2, Rotate = 3, Options = 4 };

// Declaration order, as the help overlays are walked.
inline constexpr std::array<Menu, 5> ALL_MENUS{Menu::None, Menu::Add, Menu::Remove, Menu::Rotate, Menu::Options};

// Tag of the menu's help overlays: "HELP_" and the menu's name in capitals.
constexpr std::string_view helpTagOf(Menu menu) {
    switch (menu) {
        case Menu::Add: return "HELP_ADD";
        case Menu::Remove: return "HELP_REMOVE";
        case Menu::Rotate: return "HELP_ROTATE";
        case Menu::Options: return "HELP_OPTIONS";
        case Menu::None: break;
    }
    return "HELP_NONE";
}

}  // namespace orbavel
