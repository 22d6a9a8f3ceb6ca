#pragma once
// Starts a desktop helper program (xdg-open) with one argument, never through a shell, and reaps
// it in the background so the game never waits for it.
#include <string>

namespace orbavel::desktop {

// False, with a log line, when the program cannot be started. `program` is looked up on PATH.
bool startDetached(const std::string& program, const std::string& argument);

}  // namespace orbavel::desktop
