#pragma once
// Normalising a loaded system: its bodies move together so their plain average position is the
// origin, and the camera and the touch controller's pivot move with them.
#include <glm/vec3.hpp>

#include "common/SaveGameData.h"

namespace orbavel {

class SystemNormalization {
public:
    SystemNormalization() = delete;

    // The touch controller's pivot (CameraTouchManager::cameraPoint), installed by the scene layer
    // when its controller starts; none moves no pivot. Points at class-wide storage, never freed.
    static inline glm::vec3* cameraPoint = nullptr;

    // In place; returns `data`. NaN body positions, a NaN camera location and a NaN pivot become
    // zero first. A system without bodies is left as it is. Speeds, scales and masses stay.
    static SaveGameData& getNormalizedSaveGameData(SaveGameData& data);

    static void reset() { cameraPoint = nullptr; }
};

}  // namespace orbavel
