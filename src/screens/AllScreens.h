#pragma once
// Registers every screen of the game with the engine's screen registry; the game calls it once at
// start-up. A screen added to the game adds its line to AllScreens.cpp.
#include <string>
#include <vector>

namespace orbavel::screens {

void registerScreens();
// The registered names, in registration order (for messages listing what --screen accepts).
const std::vector<std::string>& screenNames();

}  // namespace orbavel::screens
