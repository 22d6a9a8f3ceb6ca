#pragma once
// The sweep order from pass to pass: slots by the low end of their box, equal ends in the order
// of the last pass. Bodies move a little per frame, so the last order is nearly right and an
// insertion sort repairs it; a belt spread in one drag puts thousands far out of place, and a
// radix sort, stable too, gives the very same order in a few passes over the keys.
#include <cstdint>
#include <vector>

namespace orbavel {

struct SlotKey {
    float low;
    std::uint32_t slot;
};

// Sorts `keys` by `low` (no NaN), keeping equal keys in their order; -0 and +0 are equal.
void repairSweepOrder(std::vector<SlotKey>& keys, std::vector<SlotKey>& scratch);

}  // namespace orbavel
