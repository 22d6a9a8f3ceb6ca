// The two gravity laws exactly as the rules state them, one pair at a time, in list order. This is
// the reference every faster path is compared against bit for bit; it is also the path of choice
// for reading the physics. Cost: O(n²) pair visits, bound by the divide and square-root unit.
#include <cmath>

#include "simulation/GravityKernels.h"
#include "simulation/GravityRows.h"

namespace orbavel::GravityLiteral {

// Inverse-square law over all ordered pairs. Distances below 1 count as 1 (bodies passing through
// each other get a bounded kick); the clamped distance also divides the direction, so the force at
// distance 0.5 is f(1) × 0.5. A NaN distance clamps to 1, as the vector paths' max does.
void forcesRealistic(BodyArrays& b, float G) {
    const std::size_t n = b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A zero-mass body cannot divide its force by its mass: it sums acceleration instead.
        const float gm = b.mass[i] == 0.0f ? G : G * b.mass[i];
        float fx = 0.0f, fy = 0.0f, fz = 0.0f;
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            const float dx = b.x[j] - b.x[i], dy = b.y[j] - b.y[i], dz = b.z[j] - b.z[i];
            const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
            const float rc = r > 1.0f ? r : 1.0f;
            const float f = gm * b.mass[j] / (rc * rc);
            fx += dx * f / rc;
            fy += dy * f / rc;
            fz += dz * f / rc;
        }
        b.fx[i] = fx;
        b.fy[i] = fy;
        b.fz[i] = fz;
    }
}

// Legacy law: each unordered pair once, speeds changed at once. d is not normalised, so the pull
// falls with the distance itself. q is the square of the rounded length, not the sum of squares.
void speedsLegacy(BodyArrays& b, float G) {
    const std::size_t n = b.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) legacyPair(b, G, i, j);
}

}  // namespace orbavel::GravityLiteral
