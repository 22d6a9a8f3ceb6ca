#include "engine/SweptSpheresOrder.h"

#include <array>
#include <bit>
#include <utility>

namespace orbavel {

namespace {
// Keys below the one before them: bodies that drift give few, and the insertion sort is the
// quicker one up to this many. A belt on fast orbits gives thousands, a belt spread in one drag
// too, and the radix sort's few passes are quicker than the insertion sort's mispredicted steps.
constexpr std::size_t RADIX_SORT_ABOVE = 256;
// Steps the insertion sort may take per key before the radix sort finishes the work instead (a
// few new keys that belong far from the end, where new slots join).
constexpr std::size_t INSERTION_STEPS_PER_KEY = 4;

std::size_t outOfOrder(const std::vector<SlotKey>& keys) {
    std::size_t count = 0;
    for (std::size_t i = 1; i < keys.size(); ++i) count += keys[i - 1].low > keys[i].low ? 1 : 0;
    return count;
}

// Moves keys down past greater ones; gives up (false) past `budget` steps. Equal keys never pass
// each other, so what it leaves still sorts to the same stable order.
bool insertionSort(std::vector<SlotKey>& keys, std::size_t budget) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const SlotKey moving = keys[i];
        std::size_t j = i;
        for (; j > 0 && keys[j - 1].low > moving.low; --j) keys[j] = keys[j - 1];
        keys[j] = moving;
        const std::size_t steps = i - j;
        if (steps > budget) return false;
        budget -= steps;
    }
    return true;
}

// The float's bits turned so unsigned order is float order; -0 is made +0 first, as they compare equal.
std::uint32_t radixKey(float low) {
    const auto bits = std::bit_cast<std::uint32_t>(low + 0.0f);
    return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

void radixSort(std::vector<SlotKey>& keys, std::vector<SlotKey>& scratch) {
    constexpr int DIGITS = 4;
    if (keys.empty()) return;
    std::array<std::array<std::uint32_t, 256>, DIGITS> counts{};
    for (const SlotKey& key : keys) {
        const std::uint32_t k = radixKey(key.low);
        for (int d = 0; d < DIGITS; ++d) ++counts[d][(k >> (8 * d)) & 0xFFu];
    }
    scratch.resize(keys.size());
    for (int d = 0; d < DIGITS; ++d) {
        std::array<std::uint32_t, 256>& count = counts[d];
        if (count[(radixKey(keys[0].low) >> (8 * d)) & 0xFFu] == keys.size()) continue;  // one digit for all
        std::uint32_t start = 0;
        for (std::uint32_t& c : count) start += std::exchange(c, start);
        for (const SlotKey& key : keys) scratch[count[(radixKey(key.low) >> (8 * d)) & 0xFFu]++] = key;
        keys.swap(scratch);
    }
}
}  // namespace

void repairSweepOrder(std::vector<SlotKey>& keys, std::vector<SlotKey>& scratch) {
    if (outOfOrder(keys) > RADIX_SORT_ABOVE || !insertionSort(keys, INSERTION_STEPS_PER_KEY * keys.size()))
        radixSort(keys, scratch);
}

}  // namespace orbavel
