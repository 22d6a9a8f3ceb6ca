/*
 * Sizes the arrays to whole vector lanes and resets their contents, so bodies must be gathered
 * after resizing.
 */
#include "simulation/BodyArrays.h"

namespace orbavel {

void BodyArrays::resize(std::size_t n) {
    // Rounds up: 17 bodies give 32 slots, 16 give 16, and 0 gives none.
    const std::size_t padded = (n + LANES - 1) / LANES * LANES;
    for (auto* v : {&x, &y, &z, &vx, &vy, &vz, &fx, &fy, &fz}) v->assign(padded, 0.0f);
    mass.assign(padded, 1.0f);
    count = n;
}

}  // namespace orbavel
