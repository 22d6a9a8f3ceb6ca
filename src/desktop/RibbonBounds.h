#pragma once
// Where a ribbon's points lie, kept as its points are queued for the GPU ring: a box per run of
// CHUNK sequence numbers, so the passes around black holes can leave out the pieces of a ribbon
// that cannot reach a hole (LensMask::sidesOf). A chunk starts empty when its first point comes,
// so a trail's bounds follow it as its old points die, at a few comparisons per new point.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include <glm/glm.hpp>

namespace orbavel::desktop {

struct PointBox {
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{-std::numeric_limits<float>::max()};
    void add(const glm::vec3& point) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    void add(const PointBox& box) {
        low = glm::min(low, box.low);
        high = glm::max(high, box.high);
    }
    bool empty() const { return low.x > high.x; }
};

class RibbonBounds {
public:
    static constexpr std::uint64_t CHUNK = 16;  // points per box
    static constexpr std::uint64_t RING = 512;  // the most points a ribbon holds at once

    void clear();
    // Points come in order of sequence, each once (after clear(), from any sequence on).
    void add(std::uint64_t sequence, const glm::vec3& point);
    // A box holding every point with a sequence in [from, end) (and perhaps a few neighbours of
    // theirs); nothing when a chunk it needs is no longer held, so the caller must assume the worst.
    std::optional<PointBox> of(std::uint64_t from, std::uint64_t end) const;

private:
    static constexpr std::size_t SLOTS = RING / CHUNK + 1;  // the chunks RING points can touch
    std::array<PointBox, SLOTS> boxes;
    std::array<std::uint64_t, SLOTS> chunks{};  // the chunk a slot holds, plus one (0: none)
};

}  // namespace orbavel::desktop
