#pragma once
// Smooth 3D value noise for the procedural art. Sampled on directions of the unit sphere, so
// sphere textures and the six skybox faces join without seams.
#include <cstdint>

#include <glm/glm.hpp>

namespace orbavel::desktop::ValueNoise {

// A stable pseudo-random value in [0, 1) for an integer lattice point.
float lattice(int x, int y, int z, std::uint32_t seed);
// Trilinear, smoothstep-eased noise in [0, 1).
float sample(const glm::vec3& p, std::uint32_t seed);
// Sum of octaves, each twice the frequency and half the weight of the one before; in [0, 1).
float fractal(const glm::vec3& p, int octaves, std::uint32_t seed);

}  // namespace orbavel::desktop::ValueNoise
