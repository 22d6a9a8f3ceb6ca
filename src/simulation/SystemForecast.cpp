/*
 * Copies a SystemState into working lists, advances them step by step and can write them back as a
 * SystemState. The list, bodyIds and slots vectors run in parallel by body index, while idOfSlot
 * and groupOfSlot run by contact slot. Indices shift when bodies merge away, so pending merges and
 * contacts name bodies by id, and indexOf translates where a record is needed. In a step the
 * contact pass fills the two merge maps, gravity moves the bodies, and applyMerges empties the
 * maps again.
 */
#include "simulation/SystemForecast.h"

#include <algorithm>
#include <cmath>

#include "simulation/GravityKernels.h"
#include "simulation/PlanetBodies.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {

namespace {
// ContactSphere's radius: half the largest scale component (bodies are roots, so the world scale
// is the record's scale).
float radiusOf(const PlanetData& body) {
    return 0.5f * std::max({std::fabs(body.Scale.x), std::fabs(body.Scale.y), std::fabs(body.Scale.z)});
}
}  // namespace

// Ids are index + 1, so 0 can mean an empty slot. With three bodies the ids are 1 to 3 and the
// first merge result gets 4.
SystemForecast::SystemForecast(const SystemState& state, bool onWorkers)
    : list(state.bodies),
      freeSlots(state.contacts.freeSlots),
      pass(state.contacts.pass()),
      nextId(static_cast<std::uint32_t>(state.bodies.size()) + 1),
      onWorkers(onWorkers),
      realistic(state.IsRealisticEngineUsed),
      gravityForce(state.gravityForce),
      mergeTrailTime(state.mergeTrailTime),
      animationSpeedCounter(state.AnimationSpeedCounter) {
    idOfSlot.assign(state.contacts.slotCount, 0);
    groupOfSlot.assign(state.contacts.slotCount, 0);
    for (const ContactsMemory::Volume& volume : state.contacts.volumes)
        if (volume.slot < groupOfSlot.size()) {
            groupOfSlot[volume.slot] = volume.group;
            // New groups are numbered on from the highest one copied, so a group made here cannot
            // join up with one that came with the state.
            lastGroup = std::max(lastGroup, volume.group);
        }
    for (std::uint32_t i = 0; i < list.size(); ++i) {
        bodyIds.push_back(idOfIndex(i));
        const std::uint32_t slot = i < state.contacts.volumes.size() ? state.contacts.volumes[i].slot : 0;
        slots.push_back(slot);
        if (slot < idOfSlot.size()) idOfSlot[slot] = idOfIndex(i);
    }
    std::vector<PendingResult> results;
    for (const SystemState::PendingMerge& merge : state.pendingMerges) {
        // One shared result goes into both maps: a body's entry leads to its result, and the
        // result leads to its group. Two equal copies would not do, because pending results are
        // compared as pointers.
        auto result = std::make_shared<PlanetData>(merge.result);
        std::vector<std::uint32_t> group;
        for (std::uint32_t index : merge.bodies) group.push_back(idOfIndex(index));
        resultToColliding.set(result, std::move(group));
        results.push_back(std::move(result));
    }
    // Follows the order of state.merging and not that of the groups, since applyMerges removes
    // bodies and frees their slots in the order of this map.
    for (std::uint32_t index : state.merging)
        for (std::size_t m = 0; m < state.pendingMerges.size(); ++m) {
            const auto& group = state.pendingMerges[m].bodies;
            if (std::find(group.begin(), group.end(), index) != group.end())
                collidingToResult.set(idOfIndex(index), results[m]);
        }
}

// A linear search through the current ids. The result holds only until the next removal from the
// list.
int SystemForecast::indexOf(std::uint32_t id) const {
    const auto at = std::find(bodyIds.begin(), bodyIds.end(), id);
    return at == bodyIds.end() ? -1 : static_cast<int>(at - bodyIds.begin());
}

// Turns ids back into indices of the current list. After a step the pending merges come out empty,
// because applyMerges has cleared them; before the first step they are those of the starting
// state.
SystemState SystemForecast::state() const {
    SystemState state;
    state.bodies = list;
    state.contacts.slotCount = static_cast<std::uint32_t>(idOfSlot.size());
    state.contacts.freeSlots = freeSlots;
    state.contacts.sweepAxis = pass.sweepAxis();
    for (std::uint32_t slot : slots) {
        ContactsMemory::Volume volume;
        volume.slot = slot;
        volume.swept = pass.wasSwept(slot);
        volume.lastCenter = pass.lastCenter(slot);
        volume.group = groupOfSlot[slot];
        state.contacts.volumes.push_back(volume);
    }
    // The passes remember touching pairs by id; the memory names them by index.
    pass.forEachTouching([&](std::uint32_t a, std::uint32_t b) {
        // A pair is dropped if one of its bodies has merged away. The lower index goes first and
        // the list is sorted below, so the result does not depend on the order in which the pass
        // holds its pairs.
        const int i = indexOf(a), j = indexOf(b);
        if (i >= 0 && j >= 0)
            state.contacts.touching.emplace_back(static_cast<std::uint32_t>(std::min(i, j)),
                                                 static_cast<std::uint32_t>(std::max(i, j)));
    });
    std::sort(state.contacts.touching.begin(), state.contacts.touching.end());
    resultToColliding.forEach([&](const PendingResult& result, const std::vector<std::uint32_t>& group) {
        SystemState::PendingMerge merge{*result, {}};
        for (std::uint32_t id : group)
            if (const int index = indexOf(id); index >= 0) merge.bodies.push_back(static_cast<std::uint32_t>(index));
        state.pendingMerges.push_back(std::move(merge));
    });
    collidingToResult.forEach([&](std::uint32_t id, const PendingResult&) {
        if (const int index = indexOf(id); index >= 0) state.merging.push_back(static_cast<std::uint32_t>(index));
    });
    state.IsRealisticEngineUsed = realistic;
    state.gravityForce = gravityForce;
    state.AnimationSpeedCounter = animationSpeedCounter;
    state.mergeTrailTime = mergeTrailTime;
    return state;
}

// Contacts are judged where the last step left the bodies, before gravity moves them. Bodies about
// to merge are still in the list during the gravity step, so they still pull on the others, while
// their result joins afterwards and is not moved until the next step.
void SystemForecast::step() {
    merges.clear();
    contactPass();
    gravityStep();
    applyMerges();
}

void SystemForecast::contactPass() {
    // Goes slot by slot and not body by body, so that a slot without a body is left out explicitly
    // and cannot keep an earlier body's place.
    std::vector<int> bodyOfSlot(idOfSlot.size(), -1);
    for (std::size_t i = 0; i < list.size(); ++i) bodyOfSlot[slots[i]] = static_cast<int>(i);
    for (std::uint32_t slot = 0; slot < idOfSlot.size(); ++slot) {
        const int body = bodyOfSlot[slot];
        if (body < 0) {
            pass.leaveOut(slot);
            continue;
        }
        const PlanetData& data = list[static_cast<std::size_t>(body)];
        const Vector3 at = data.Location.toVector3();
        const float radius = radiusOf(data);
        // An infinite or NaN place or radius has no usable volume, so that body takes no part in
        // contacts but stays in the list.
        if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z) && std::isfinite(radius))
            pass.place(slot, at, radius);
        else
            pass.leaveOut(slot);
    }
    // The index cannot be -1 here: the list does not change during the pass, and an occupied
    // slot's id belongs to a listed body.
    const auto dataOf = [this](std::uint32_t id) -> const PlanetData& { return list[static_cast<std::size_t>(indexOf(id))]; };
    const auto merge = [this](const PlanetData& p1, const PlanetData& p2) {
        // The trail time comes from the starting state and not from the live settings, so a later
        // change of setting does not alter a running forecast.
        return PlanetsModel::mergeRecords(p1, p2, mergeTrailTime);
    };
    // As the model does: bodies of one pending merge share a contact group the sweep passes over.
    const auto joined = [this](std::uint32_t newcomer, std::uint32_t member) {
        const std::uint32_t memberSlot = slots[static_cast<std::size_t>(indexOf(member))];
        // A reference, so the new number is stored for the member as well as handed to the pass.
        // With lastGroup at 7 and a member in no group, both bodies get 8; a member already in 8
        // just passes it on.
        std::uint32_t& group = groupOfSlot[memberSlot];
        if (group == 0) pass.setGroup(memberSlot, group = ++lastGroup);
        const std::uint32_t newcomerSlot = slots[static_cast<std::size_t>(indexOf(newcomer))];
        groupOfSlot[newcomerSlot] = group;
        pass.setGroup(newcomerSlot, group);
    };
    // Both sides of a contact report it as the sweep finds it, the lower slot first; the second
    // report is absorbed.
    pass.run([this](std::uint32_t slot) { return idOfSlot[slot]; }, [](std::uint32_t, std::uint32_t) { return false; },
             [&](std::uint32_t a, std::uint32_t b) {
                 foldCollision(collidingToResult, resultToColliding, idOfSlot[a], idOfSlot[b], dataOf, merge, joined);
                 foldCollision(collidingToResult, resultToColliding, idOfSlot[b], idOfSlot[a], dataOf, merge, joined);
             });
}

// Array position i is list index i on the way in and on the way out, so the list must not change
// between the two loops.
void SystemForecast::gravityStep() {
    const std::size_t n = list.size();
    arrays.resize(n);
    for (std::size_t i = 0; i < n; ++i) putPlanetBody(arrays, i, list[i]);
    const unsigned threads = onWorkers ? GravityKernels::defaultThreads(arrays) : 1;
    if (realistic)
        GravityKernels::stepRealistic(arrays, gravityForce, GravityKernels::bestPath(), threads);
    else
        GravityKernels::stepLegacy(arrays, gravityForce, GravityKernels::bestPath(), threads);
    for (std::size_t i = 0; i < n; ++i) takePlanetBody(arrays, i, list[i], realistic);
}

// The last freed slot is used first. When none is free, the two slot tables and the pass grow
// together by one, which keeps their sizes equal.
std::uint32_t SystemForecast::takeSlot() {
    if (!freeSlots.empty()) {
        const std::uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    idOfSlot.push_back(0);
    groupOfSlot.push_back(0);
    pass.resize(idOfSlot.size());
    return static_cast<std::uint32_t>(idOfSlot.size() - 1);
}

void SystemForecast::applyMerges() {
    if (collidingToResult.empty() && resultToColliding.empty()) return;
    // As the driver: merged bodies leave the list in the order they joined a merge, results join
    // at its end. The merged bodies' slots come free at the end of the frame, after the results
    // took theirs.
    std::vector<std::uint32_t> freed;
    std::vector<std::pair<std::uint32_t, PlanetData>> gone;
    // The index is looked up afresh for every id because earlier removals shift the rest. With ids
    // 1, 2, 3, 4 and a merge of 2 and 3, removing 2 leaves 1, 3, 4, then 3 is found at index 1.
    // The result takes id 5 and the list ends as 1, 4, 5.
    collidingToResult.forEach([&](std::uint32_t id, const PendingResult&) {
        const int index = indexOf(id);
        if (index < 0) return;
        freed.push_back(slots[static_cast<std::size_t>(index)]);
        // The record is copied before it is erased, because the merge report below still needs it.
        gone.emplace_back(id, list[static_cast<std::size_t>(index)]);
        list.erase(list.begin() + index);
        bodyIds.erase(bodyIds.begin() + index);
        slots.erase(slots.begin() + index);
    });
    resultToColliding.forEach([&](const PendingResult& result, const std::vector<std::uint32_t>& group) {
        const std::uint32_t slot = takeSlot();
        // The result starts with no place and no group; the next contact pass places it from its
        // record.
        pass.leaveOut(slot);
        pass.setGroup(slot, 0);
        groupOfSlot[slot] = 0;
        const std::uint32_t id = nextId++;
        idOfSlot[slot] = id;
        list.push_back(*result);
        bodyIds.push_back(id);
        slots.push_back(slot);
        Merge merge{group, id, {}};
        // The outer loop follows the group, so parts lines up with the ids in bodies even though
        // gone is ordered across all merges.
        for (std::uint32_t part : group)
            for (const auto& [goneId, record] : gone)
                if (goneId == part) merge.parts.push_back(record);
        merges.push_back(std::move(merge));
    });
    // Slots go back in joining order and are taken from the end: after 4 and 6 are freed, the next
    // new body gets 6.
    for (std::uint32_t slot : freed) {
        idOfSlot[slot] = 0;
        groupOfSlot[slot] = 0;
        pass.setGroup(slot, 0);
        freeSlots.push_back(slot);
    }
    collidingToResult.clear();
    resultToColliding.clear();
}

}  // namespace orbavel
