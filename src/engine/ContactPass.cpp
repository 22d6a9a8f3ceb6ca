/*
 * Keeps the per-slot sphere data that run sweeps. Each pass, a slot is either placed or left out
 * before the sweep. Its end position then becomes the next pass's start, as long as livePreviously
 * stays set.
 */
#include "engine/ContactPass.h"

namespace orbavel {

void ContactPass::resize(std::size_t slots) {
    spheres.resize(slots);
    livePreviously.resize(slots, 0);
    groups.resize(slots, 0);
}

void ContactPass::place(std::uint32_t slot, Vector3 center, float radius) {
    if (livePreviously[slot]) {
        // The last end becomes this start: a sphere last at x = 2 and now placed at 5 sweeps from
        // 2 to 5.
        spheres.x0[slot] = spheres.x1[slot];
        spheres.y0[slot] = spheres.y1[slot];
        spheres.z0[slot] = spheres.z1[slot];
    } else {
        spheres.x0[slot] = center.x;
        spheres.y0[slot] = center.y;
        spheres.z0[slot] = center.z;
    }
    spheres.x1[slot] = center.x;
    spheres.y1[slot] = center.y;
    spheres.z1[slot] = center.z;
    spheres.radius[slot] = radius;
    spheres.live[slot] = 1;
    livePreviously[slot] = 1;
}

void ContactPass::leaveOut(std::uint32_t slot) {
    spheres.live[slot] = 0;
    livePreviously[slot] = 0;
}

void ContactPass::resumeFrom(std::uint32_t slot, Vector3 lastCenter) {
    // Only the end position is written, since the next place() copies it to the start.
    spheres.x1[slot] = lastCenter.x;
    spheres.y1[slot] = lastCenter.y;
    spheres.z1[slot] = lastCenter.z;
    livePreviously[slot] = 1;
}

bool ContactPass::overlapNow(std::uint32_t a, std::uint32_t b) const {
    const SweptSpheres& s = spheres;
    const float dx = s.x1[b] - s.x1[a], dy = s.y1[b] - s.y1[a], dz = s.z1[b] - s.z1[a];
    const float reach = s.radius[a] + s.radius[b];
    // Squared lengths avoid a root; the strict test counts exact contact as apart, as with radii 1
    // and 1 at distance 2.
    return dx * dx + dy * dy + dz * dz < reach * reach;
}

void ContactPass::clear() {
    spheres.resize(0);
    livePreviously.clear();
    sweep.clear();
    groups.clear();
    touchingPairs.clear();
    nowTouching.clear();
}

}  // namespace orbavel
