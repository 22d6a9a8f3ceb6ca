#pragma once
// The saved state of one body. Construction with mass-dependent defaults lives with the simulation
// (it needs the mass ladder); this record only knows its own starting values.
#include <optional>
#include <string>

#include "common/SerializableVector3.h"

namespace orbavel {

struct PlanetData {
    float Mass = 0.0f;                         // simulation units
    float TrailTime = 0.0f;                    // seconds of trail
    bool IsManuallyAdded = false;              // placed by the player, or merged from such a body
    std::optional<std::string> MaterialId;     // none until a look is chosen
    SerializableVector3 Location;              // world units
    SerializableVector3 Speed;                 // world units per simulation step
    SerializableVector3 Force;                 // sum of forces of the last realistic step
    SerializableVector3 Scale;                 // sphere size along the local axes, world units

    // Values a member keeps when an older profile does not carry it.
    void initDefaultValues() { *this = PlanetData{}; }
    bool operator==(const PlanetData&) const = default;
};

}  // namespace orbavel
