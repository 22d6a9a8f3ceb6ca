/*
 * Keeps a ring of boxes over runs of points, each slot tagged with the chunk it holds, so a query
 * finds every box it needs or gives up.
 */
#include "desktop/RibbonBounds.h"

namespace orbavel::desktop {

void RibbonBounds::clear() { chunks.fill(0); }

void RibbonBounds::add(std::uint64_t sequence, const glm::vec3& point) {
    const std::uint64_t chunk = sequence / CHUNK;
    const std::size_t slot = chunk % SLOTS;
    // Sequence 528 opens chunk 33, which lands in slot 0 and evicts chunk 0.
    if (chunks[slot] != chunk + 1) {
        chunks[slot] = chunk + 1;
        boxes[slot] = PointBox{};
    }
    boxes[slot].add(point);
}

std::optional<PointBox> RibbonBounds::of(std::uint64_t from, std::uint64_t end) const {
    PointBox box;
    if (from >= end) return box;
    if (end - from > RING) return std::nullopt;
    for (std::uint64_t chunk = from / CHUNK; chunk <= (end - 1) / CHUNK; ++chunk) {
        const std::size_t slot = chunk % SLOTS;
        if (chunks[slot] != chunk + 1) return std::nullopt;
        box.add(boxes[slot]);
    }
    return box;
}

}  // namespace orbavel::desktop
