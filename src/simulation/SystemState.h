#pragma once
// SystemState: a copy of everything the model's step reads — the bodies in list order, the
// pending merges, the engine, the animation counter and what the contact passes know of the
// bodies — so a forecast can run the step ahead on another thread (SystemForecast) and the
// timeline can bring a moment back exactly (restore).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/PlanetData.h"
#include "engine/Contacts.h"

namespace orbavel {

class Planet;
class Transform;

struct SystemState {
    struct PendingMerge {
        PlanetData result;
        std::vector<std::uint32_t> bodies;  // indices into `bodies`, in joining order
    };

    std::vector<PlanetData> bodies;             // the body list, in order
    std::vector<PendingMerge> pendingMerges;    // in the order their results will be created
    std::vector<std::uint32_t> merging;         // bodies of pending merges, in the order they go
    ContactsMemory contacts;                    // of the bodies' contact volumes, in body order
    bool IsRealisticEngineUsed = false;
    float gravityForce = 1.0f;
    float AnimationSpeedCounter = 1.0f;
    float mergeTrailTime = 0.0f;                // the trail-length setting: merge results take it

    // The running system now. Main thread.
    static SystemState capture();
    // Makes the copy the running system: the bodies on screen take the copy's records in list
    // order (keeping their scene objects, and their looks where those match), missing ones are
    // made and extra ones go; trails start again and the contact passes carry on from the copy at
    // the next frame. Returns the bodies in list order. Main thread; bodies of the copy get no
    // flash, the counter of placed bodies is recounted.
    std::vector<Planet*> restore() const;

    // Adds a body as the model would create it now, with the contact slot it would get; returns
    // its index.
    std::uint32_t addBody(const PlanetData& body);
    // Bytes the copy holds, for the timeline's budget.
    std::size_t byteSize() const;
};

// The state a release of the launch drag would create: the body added as PlanetsModel::addNewPlanet
// adds it (the orbit modes included), without its statistics or a random look. Returns the
// body's index. Main thread (reads the settings and the camera).
std::uint32_t addLaunchedBody(SystemState& state, float mass, Vector3 position, Vector3 speed,
                              const Transform& trans);

}  // namespace orbavel
