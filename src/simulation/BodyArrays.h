#pragma once
// Structure-of-arrays copy of the bodies for one gravity step. The model gathers PlanetData into it,
// a kernel steps it, the model scatters it back. Arrays are padded to a whole number of vector lanes
// and keep their capacity, so a step over n or fewer bodies after the first never allocates.
#include <cstddef>
#include <new>
#include <vector>

namespace orbavel {

// Arrays start on a cache line, so blocks of sixteen floats never share a line with their
// neighbours: threads writing the speeds of adjacent blocks would otherwise take one line from
// each other at every store.
template <typename T>
struct CacheLineAllocator {
    using value_type = T;
    static constexpr std::align_val_t ALIGNMENT{64};

    CacheLineAllocator() = default;
    template <typename U>
    CacheLineAllocator(const CacheLineAllocator<U>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(::operator new(count * sizeof(T), ALIGNMENT)); }
    void deallocate(T* p, std::size_t) { ::operator delete(p, ALIGNMENT); }
    bool operator==(const CacheLineAllocator&) const { return true; }
};

using BodyLanes = std::vector<float, CacheLineAllocator<float>>;

struct BodyArrays {
    static constexpr std::size_t LANES = 16;  // widest vector the kernels use (16 floats)

    BodyLanes x, y, z;     // Location, world units
    BodyLanes vx, vy, vz;  // Speed, world units per step
    BodyLanes fx, fy, fz;  // Force of the last realistic step
    BodyLanes mass;

    std::size_t size() const { return count; }
    // Sets the body count; padding lanes sit at the origin with mass 1 so they never divide by zero.
    void resize(std::size_t n);
    void clear() { resize(0); }

private:
    std::size_t count = 0;
};

}  // namespace orbavel
