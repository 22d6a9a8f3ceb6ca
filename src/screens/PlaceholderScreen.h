#pragma once
// The screen `make run` opens until the game's own screens exist: a sun with planets orbiting it,
// spinning and trailing, a title and a button that reacts.
#include <string_view>

namespace orbavel::screens {

inline constexpr std::string_view PLACEHOLDER_SCREEN = "Placeholder";

void buildPlaceholderScreen();

}  // namespace orbavel::screens
