#pragma once
// The player profile record: everything the player earned and chose, kept in memory for the whole
// process and written whole to the profile file.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/SaveGameData.h"
#include "profile/Dictionary.h"
#include "profile/GameAchievement.h"

namespace orbavel {

// How a .NET List recorded itself in the file: its backing-array length and its change count.
// Kept so a profile read and written again keeps its bytes; a list the game built has none.
struct ListShape {
    std::int32_t capacity = -1;
    std::int32_t version = -1;
};

struct GameData {
    Dictionary<std::string> titleData;          // kept for the file format; always empty
    std::vector<std::string> inventoryItems;    // one entry per unit granted, insertion order
    ListShape inventoryItemsShape;
    Dictionary<std::string> userData;           // settings, string values under fixed keys
    Dictionary<std::int32_t> playerStatistics;  // an absent key reads as 0
    std::vector<GameAchievement> achievements;  // sorted by Id after loading
    ListShape achievementsShape;
    std::optional<SaveGameData> gameSpecificData;  // the system last on screen

    // Defaults of a new profile, also the values of members an older file lacks.
    void initDefaultValues();
};

}  // namespace orbavel
