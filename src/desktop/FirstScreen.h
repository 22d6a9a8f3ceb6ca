#pragma once
// Which screen a run starts on: the one named by --screen, else the splash screen.
#include <filesystem>
#include <optional>
#include <string>

namespace orbavel::desktop {

// Registers the game's screens, builds the first one and returns its name; none (and nothing
// built) for an unknown name.
std::optional<std::string> loadFirstScreen(const std::optional<std::string>& requested);
// Makes the system in `file` the profile's current system, read and centred as the local systems
// screen loads one, so the simulation starts from it. Throws SystemFileError naming the file.
void useStartingSystem(const std::filesystem::path& file);
// The names --screen accepts, comma separated, for the error message.
std::string knownScreenNames();

}  // namespace orbavel::desktop
