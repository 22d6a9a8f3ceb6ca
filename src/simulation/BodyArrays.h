#pragma once
// Structure-of-arrays copy of the bodies for one gravity step. The model gathers PlanetData into it,
// a kernel steps it, the model scatters it back. Arrays are padded to a whole number of vector lanes
// and keep their capacity, so a step over n or fewer bodies after the first never allocates.
#include <cstddef>
#include <vector>

namespace orbavel {

struct BodyArrays {
    static constexpr std::size_t LANES = 16;  // widest vector the kernels use (16 floats)

    std::vector<float> x, y, z;     // Location, world units
    std::vector<float> vx, vy, vz;  // Speed, world units per step
    std::vector<float> fx, fy, fz;  // Force of the last realistic step
    std::vector<float> mass;

    std::size_t size() const { return count; }
    // Sets the body count; padding lanes sit at the origin with mass 1 so they never divide by zero.
    void resize(std::size_t n);
    void clear() { resize(0); }

private:
    std::size_t count = 0;
};

}  // namespace orbavel
