/*
 * Hashes integer lattice points into repeatable values and blends them into smooth noise. fractal
 * calls sample once per octave, and sample blends the lattice values at the eight corners of the
 * cell around the point. No state is kept, so equal inputs give equal results.
 */
#include "desktop/ValueNoise.h"

#include <cmath>

namespace orbavel::desktop {

float ValueNoise::lattice(int x, int y, int z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= static_cast<std::uint32_t>(z) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still
    // below 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float ValueNoise::sample(const glm::vec3& p, std::uint32_t seed) {
    // Floor, not truncation, keeps f in range for negatives: -0.25 gives cell -1 and f 0.75.
    const glm::vec3 cell = glm::floor(p);
    const glm::vec3 f = p - cell;
    const glm::vec3 u = f * f * (3.0f - 2.0f * f);
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y), z = static_cast<int>(cell.z);
    auto corner = [&](int dx, int dy, int dz) { return lattice(x + dx, y + dy, z + dz, seed); };
    const float x00 = glm::mix(corner(0, 0, 0), corner(1, 0, 0), u.x);
    const float x10 = glm::mix(corner(0, 1, 0), corner(1, 1, 0), u.x);
    const float x01 = glm::mix(corner(0, 0, 1), corner(1, 0, 1), u.x);
    const float x11 = glm::mix(corner(0, 1, 1), corner(1, 1, 1), u.x);
    return glm::mix(glm::mix(x00, x10, u.y), glm::mix(x01, x11, u.y), u.z);
}

float ValueNoise::fractal(const glm::vec3& p, int octaves, std::uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    glm::vec3 q = p;
    for (int i = 0; i < octaves; ++i) {
        sum += sample(q, seed + static_cast<std::uint32_t>(i)) * weight;
        total += weight;
        weight *= 0.5f;
        q *= 2.03f;
    }
    // Dividing by the summed weights (0.875 for three octaves) restores the range; octaves must be
    // at least 1, or this is 0 / 0.
    return sum / total;
}

}  // namespace orbavel::desktop
