#pragma once
// The snapshot of the running system: what the profile keeps as its current system and what the
// save dialog writes to a file. Also the diagnostic listing of a system record.
#include <optional>
#include <string_view>

#include "common/SaveGameData.h"

namespace orbavel {

class SystemSnapshot {
public:
    SystemSnapshot() = delete;

    // The bodies in list order, the camera rig's place (the origin without a rig), the save name of
    // the profile's current system ("" without one) and the engine in use.
    static SaveGameData getSaveGameData();
    // Makes the snapshot the profile's current system, in memory only; nothing without a profile.
    static void saveGameDataStatic();
    // Writes the snapshot to fileName + ".ssi"; false (and logged) when the file could not be
    // written, which leaves an earlier file of that name as it was.
    [[nodiscard]] static bool saveGameDataInFile(std::string_view fileName);
    // With debug logging on: the camera location, the body count and each body's location.
    static void printGameData(const std::optional<SaveGameData>& d);
};

}  // namespace orbavel
