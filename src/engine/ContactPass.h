#pragma once
// ContactPass: one contact pass over numbered sphere slots, held as a value. It keeps where each
// slot's sphere was at the last pass (its sweep starts there), the pairs touching at the last pass
// and the sort order of the sweep. Contacts runs one over the scene's volumes; a copy can run ahead
// over a copy of the bodies without touching the scene, and finds exactly the contacts the scene
// would find.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"
#include "engine/SweptSpheres.h"

namespace orbavel {

class ContactPass {
public:
    std::size_t size() const { return spheres.size(); }
    void resize(std::size_t slots);

    // This pass, the slot holds a sphere at `center`; a slot new to the passes (or back from being
    // left out) starts its sweep there.
    void place(std::uint32_t slot, Vector3 center, float radius);
    void leaveOut(std::uint32_t slot);
    // The sweep of a slot that comes back from a snapshot starts where the sphere was at that pass.
    void resumeFrom(std::uint32_t slot, Vector3 lastCenter);
    bool wasSwept(std::uint32_t slot) const { return livePreviously[slot] != 0; }
    Vector3 lastCenter(std::uint32_t slot) const { return {spheres.x1[slot], spheres.y1[slot], spheres.z1[slot]}; }

    // Sweeps every placed slot and calls report(a, b) for each touching pair that was apart at the
    // last pass, as the sweep finds it: in sweep order, lower slot first. key(slot) names a sphere
    // across passes (a pair is remembered by the keys of its spheres); skip(a, b) leaves a pair out
    // altogether. A report may put slots into one group (setGroup): the sweep then passes over
    // their later pairs, so a stack of n spheres that its reports join costs O(n) reports.
    template <class Key, class Skip, class Report>
    void run(Key&& key, Skip&& skip, Report&& report);
    // The same, appending the first contacts to a list.
    template <class Key, class Skip>
    void run(Key&& key, Skip&& skip, std::vector<SpherePair>& firstContacts) {
        run(key, skip, [&firstContacts](std::uint32_t a, std::uint32_t b) { firstContacts.emplace_back(a, b); });
    }
    // Slots of one nonzero group are never paired: their owner has joined them already. While in
    // one group a pair counts as apart, so it is new again once the group is left.
    void setGroup(std::uint32_t slot, std::uint32_t group) { groups[slot] = group; }

    // Pairs touching at the last pass, by their spheres' keys.
    static std::uint64_t pairKey(std::uint32_t keyA, std::uint32_t keyB) {
        return keyA < keyB ? (std::uint64_t{keyA} << 32) | keyB : (std::uint64_t{keyB} << 32) | keyA;
    }
    bool touching(std::uint64_t key) const { return touchingPairs.count(key) != 0; }
    void markTouching(std::uint64_t key) { touchingPairs.insert(key); }
    template <class F>
    void forEachTouching(F&& fn) const {
        for (std::uint64_t key : touchingPairs) fn(static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key));
    }
    int sweepAxis() const { return sweep.axis(); }
    void useSweepAxis(int axis) { sweep.useAxis(axis); }
    void clear();

private:
    bool overlapNow(std::uint32_t a, std::uint32_t b) const;

    SweptSpheres spheres;
    std::vector<std::uint8_t> livePreviously;  // by slot: swept from the last pass
    SortAndSweep sweep;
    std::vector<std::uint32_t> groups;  // by slot, 0 for none
    std::unordered_set<std::uint64_t> touchingPairs;
    std::unordered_set<std::uint64_t> nowTouching;
};

template <class Key, class Skip, class Report>
void ContactPass::run(Key&& key, Skip&& skip, Report&& report) {
    nowTouching.clear();
    const auto visit = [&](std::uint32_t a, std::uint32_t b) {
        if (skip(a, b)) return;
        const std::uint64_t pair = pairKey(key(a), key(b));
        // A pair apart at the end of this sweep has separated, even if it touched on the way.
        if (overlapNow(a, b)) nowTouching.insert(pair);
        if (!touchingPairs.count(pair)) report(a, b);
    };
    using Visit = decltype(visit);
    sweep.forEachPair(
        spheres, groups, [](void* context, std::uint32_t a, std::uint32_t b) { (*static_cast<const Visit*>(context))(a, b); },
        const_cast<void*>(static_cast<const void*>(&visit)));
    touchingPairs.swap(nowTouching);
}

}  // namespace orbavel
