#include "engine/Object.h"

#include <vector>

namespace orbavel {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};
// Slots are reused through the free list; generations only grow, process-wide, so an id of a
// destroyed object never matches a later one (not even after a test fixture reset).
struct Slots {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t lastGeneration = 0;
};
Slots& table() {
    // Made on first use and never freed: objects held in static storage are destroyed at exit,
    // in an order that may come after this table's own destruction.
    static Slots* instance = new Slots;
    return *instance;
}
}  // namespace

Object::Object() {
    auto& [slots, freeSlots, lastGeneration] = table();
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index] = {this, ++lastGeneration};
    id = {index, lastGeneration};
}

Object::~Object() {
    auto& [slots, freeSlots, lastGeneration] = table();
    Slot& slot = slots[id.index];
    slot.object = nullptr;
    slot.generation = 0;
    freeSlots.push_back(id.index);
}

Object* Object::lookup(ObjectId id) {
    const auto& slots = table().slots;
    if (id.generation == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace orbavel
