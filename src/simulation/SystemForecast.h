#pragma once
// SystemForecast: runs the model's step ahead on a copy of the system (SystemState), on any
// thread. One step is what a frame with a simulation step does to the bodies: the contact pass
// over the movement since the last pass, the gravity step of the system's engine, then the merges
// of the bodies that touched. The same contact pass, kernels and merge folding as the game, so
// the bodies go exactly where the game will take them while nothing else changes.
#include <cstdint>
#include <vector>

#include "engine/ContactPass.h"
#include "simulation/BodyArrays.h"
#include "simulation/MergeGroups.h"
#include "simulation/SystemState.h"

namespace orbavel {

class SystemForecast {
public:
    // onWorkers: the gravity step is split over the game's worker threads, as the game's own step
    // is; only for the main thread while the game is not stepping. Otherwise one thread: the
    // game's step may be using the workers at the same time. Either gives the same bytes.
    explicit SystemForecast(const SystemState& state, bool onWorkers = false);

    // A merge applied by the last step.
    struct Merge {
        std::vector<std::uint32_t> bodies;  // ids of the bodies that merged, in joining order
        std::uint32_t result = 0;            // id of the body they became
        std::vector<PlanetData> parts;       // their records when they went, in the same order
    };

    void step();
    const std::vector<PlanetData>& bodies() const { return list; }
    // A body keeps its id from the copy on (the copy's index + 1) until it merges away.
    const std::vector<std::uint32_t>& ids() const { return bodyIds; }
    static std::uint32_t idOfIndex(std::uint32_t index) { return index + 1; }
    // Index of a body by id, or -1 once it has merged away.
    int indexOf(std::uint32_t id) const;
    const std::vector<Merge>& lastMerges() const { return merges; }
    // The copy as it stands, as SystemState::capture() would take it at the start of the next
    // frame: the merged bodies' slots free, their results in the contact passes' memory. The
    // animation counter and the engine are the starting state's.
    SystemState state() const;

private:
    void contactPass();
    void gravityStep();
    void applyMerges();
    std::uint32_t takeSlot();

    std::vector<PlanetData> list;
    std::vector<std::uint32_t> bodyIds;
    std::vector<std::uint32_t> slots;       // contact slot of each body
    std::vector<std::uint32_t> idOfSlot;    // 0: no body
    std::vector<std::uint32_t> groupOfSlot; // contact group, 0 for none
    std::uint32_t lastGroup = 0;
    std::vector<std::uint32_t> freeSlots;   // reused last first, as the engine does
    ContactPass pass;
    CollidingToResult<std::uint32_t> collidingToResult;
    ResultToColliding<std::uint32_t> resultToColliding;
    BodyArrays arrays;
    std::vector<Merge> merges;
    std::uint32_t nextId;
    bool onWorkers;
    bool realistic;
    float gravityForce;
    float mergeTrailTime;
    float animationSpeedCounter;
};

}  // namespace orbavel
