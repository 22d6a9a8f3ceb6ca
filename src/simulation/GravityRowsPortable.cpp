// Portable vector path: each block of PORTABLE_LANES bodies walks the other bodies in list order,
// with the lane loop innermost and free of branches so the compiler turns it into vector
// instructions on any CPU. Built with -fno-math-errno -fno-trapping-math, which let sqrt and the
// selects vectorise and change no value.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "simulation/GravityRows.h"

namespace orbavel::GravityRows {

namespace {
constexpr std::size_t L = PORTABLE_LANES;

// Branch-free selects: t where `use`, else +0 (or −0). Written on the bits, since the compiler
// turns a plain ?: around a divide into a branch and then cannot vectorise the loop.
inline float orPlusZero(bool use, float t) {
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(use);
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(t) & mask);
}
inline float orMinusZero(bool use, float t) {
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(use);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(t) & mask) | (~mask & 0x80000000u));
}

struct RealisticBlock {
    float xi[L], yi[L], zi[L], gm[L], fx[L] = {}, fy[L] = {}, fz[L] = {};

    // Body j against every lane; `self` is the lane that is body j itself, or L for none. That lane's
    // term becomes +0, which leaves a sum that started at +0 unchanged, exactly as skipping it would.
    void add(const BodyArrays& b, std::size_t j, std::size_t self) {
        const float xj = b.x[j], yj = b.y[j], zj = b.z[j], mj = b.mass[j];
        for (std::size_t l = 0; l < L; ++l) {
            const float dx = xj - xi[l], dy = yj - yi[l], dz = zj - zi[l];
            const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
            const float rc = r > 1.0f ? r : 1.0f;
            const float f = gm[l] * mj / (rc * rc);
            const float cx = dx * f / rc, cy = dy * f / rc, cz = dz * f / rc;
            const bool keep = l != self;
            fx[l] += keep ? cx : 0.0f;
            fy[l] += keep ? cy : 0.0f;
            fz[l] += keep ? cz : 0.0f;
        }
    }
};

struct LegacyBlock {
    float xk[L], yk[L], zk[L], vx[L], vy[L], vz[L];

    // Body o before every lane: pair (o, k) has d = Lk − Lo and k's speed drops.
    void addEarlier(const BodyArrays& b, std::size_t o, float gmo) {
        const float xo = b.x[o], yo = b.y[o], zo = b.z[o], limit = LEGACY_SKIP_LIMIT;
        for (std::size_t l = 0; l < L; ++l) {
            const float dx = xk[l] - xo, dy = yk[l] - yo, dz = zk[l] - zo;
            const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
            const float q = r * r;
            // A skipped pair subtracts +0, which leaves every value, signed zeros included, unchanged.
            const bool use = q > limit;
            const float s = gmo / q;
            const float tx = dx * s, ty = dy * s, tz = dz * s;
            vx[l] -= orPlusZero(use, tx);
            vy[l] -= orPlusZero(use, ty);
            vz[l] -= orPlusZero(use, tz);
        }
    }

    // Body o after every lane: pair (k, o) has d = Lo − Lk and k's speed rises.
    void addLater(const BodyArrays& b, std::size_t o, float gmo) {
        const float xo = b.x[o], yo = b.y[o], zo = b.z[o], limit = LEGACY_SKIP_LIMIT;
        for (std::size_t l = 0; l < L; ++l) {
            const float dx = xo - xk[l], dy = yo - yk[l], dz = zo - zk[l];
            const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
            const float q = r * r;
            // A skipped pair adds −0, which leaves every value, +0 included, unchanged.
            const bool use = q > limit;
            const float s = gmo / q;
            const float tx = dx * s, ty = dy * s, tz = dz * s;
            vx[l] += orMinusZero(use, tx);
            vy[l] += orMinusZero(use, ty);
            vz[l] += orMinusZero(use, tz);
        }
    }

    // Body o inside the block: each lane sees it before, after or as itself. Both forms are written
    // out, as -(a − b) and b − a differ in the sign of an exact zero. Runs L times per block.
    void addOwn(const BodyArrays& b, std::size_t o, float gmo, std::size_t k0) {
        for (std::size_t l = 0; l < L; ++l) {
            const std::size_t k = k0 + l;
            if (k == o) continue;
            const bool earlier = o < k;
            const float dx = earlier ? xk[l] - b.x[o] : b.x[o] - xk[l];
            const float dy = earlier ? yk[l] - b.y[o] : b.y[o] - yk[l];
            const float dz = earlier ? zk[l] - b.z[o] : b.z[o] - zk[l];
            const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
            const float q = r * r;
            if (!(q > LEGACY_SKIP_LIMIT)) continue;
            const float s = gmo / q;
            vx[l] = earlier ? vx[l] - dx * s : vx[l] + dx * s;
            vy[l] = earlier ? vy[l] - dy * s : vy[l] + dy * s;
            vz[l] = earlier ? vz[l] - dz * s : vz[l] + dz * s;
        }
    }
};
}  // namespace

void realisticBlocksPortable(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock) {
    const std::size_t n = b.size();
    for (std::size_t block = firstBlock; block < endBlock; ++block) {
        const std::size_t i0 = block * L, ownEnd = i0 + L < n ? i0 + L : n;
        RealisticBlock lanes;
        for (std::size_t l = 0; l < L; ++l) {
            lanes.xi[l] = b.x[i0 + l];
            lanes.yi[l] = b.y[i0 + l];
            lanes.zi[l] = b.z[i0 + l];
            lanes.gm[l] = b.mass[i0 + l] == 0.0f ? G : G * b.mass[i0 + l];
        }
        for (std::size_t j = 0; j < i0; ++j) lanes.add(b, j, L);
        for (std::size_t j = i0; j < ownEnd; ++j) lanes.add(b, j, j - i0);
        for (std::size_t j = ownEnd; j < n; ++j) lanes.add(b, j, L);
        for (std::size_t l = 0; l < L; ++l) {
            b.fx[i0 + l] = lanes.fx[l];
            b.fy[i0 + l] = lanes.fy[l];
            b.fz[i0 + l] = lanes.fz[l];
        }
    }
}

void legacyBlockColumnsPortable(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock,
                                std::size_t columnsFrom, std::size_t columnsEnd) {
    const std::size_t n = b.size();
    for (std::size_t block = firstBlock; block < endBlock; ++block) {
        const std::size_t k0 = block * L, ownEnd = k0 + L < n ? k0 + L : n;
        LegacyBlock lanes;
        for (std::size_t l = 0; l < L; ++l) {
            lanes.xk[l] = b.x[k0 + l];
            lanes.yk[l] = b.y[k0 + l];
            lanes.zk[l] = b.z[k0 + l];
            lanes.vx[l] = b.vx[k0 + l];
            lanes.vy[l] = b.vy[k0 + l];
            lanes.vz[l] = b.vz[k0 + l];
        }
        const std::size_t before = std::min(k0, columnsEnd), own = std::min(ownEnd, columnsEnd);
        for (std::size_t o = columnsFrom; o < before; ++o) lanes.addEarlier(b, o, G * b.mass[o]);
        for (std::size_t o = std::max(k0, columnsFrom); o < own; ++o) lanes.addOwn(b, o, G * b.mass[o], k0);
        for (std::size_t o = std::max(ownEnd, columnsFrom); o < columnsEnd; ++o) lanes.addLater(b, o, G * b.mass[o]);
        for (std::size_t l = 0; l < L; ++l) {
            b.vx[k0 + l] = lanes.vx[l];
            b.vy[k0 + l] = lanes.vy[l];
            b.vz[k0 + l] = lanes.vz[l];
        }
    }
}

}  // namespace orbavel::GravityRows
