#pragma once
// Runs the game in a window: events in, frames of the engine, drawing, and at the end of a fixed
// run the screenshot and scene dump. Returns the process exit status; errors are printed.
#include "desktop/GameOptions.h"

namespace orbavel::desktop {

int runGameWindow(const GameOptions& options);

}  // namespace orbavel::desktop
