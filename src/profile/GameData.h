#pragma once
// The player profile record: everything the player earned and chose, kept in memory for the whole
// process and written whole to the profile file.
#include <map>
#include <string>

namespace orbavel {

struct GameData {
    std::map<std::string, std::string> userData;  // settings, string values under fixed keys
};

}  // namespace orbavel
