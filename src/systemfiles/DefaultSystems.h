#pragma once
// The two built-in systems, one per gravity engine, that a scene starts with when the profile holds
// no system. Building one also sets the model's camera defaults for files without camera entries.
#include "common/SaveGameData.h"

namespace orbavel {

class DefaultSystems {
public:
    DefaultSystems() = delete;

    // New records each time. Bodies have the default scale of their mass, the trail-length setting
    // as trail time and are not placed by the player; the sky is the equipped skin.
    static SaveGameData getDefaultSaveDataRealistic();
    static SaveGameData getDefaultSaveDataLegacy();
};

}  // namespace orbavel
