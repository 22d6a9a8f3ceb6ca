// Portable vector path: each block of LANES bodies walks the other bodies in list order, with the
// lane loop innermost so the compiler turns it into vector instructions on any CPU. Built with
// -fno-math-errno -fno-trapping-math, which let sqrt and the selects vectorise and change no value.
#include <cmath>

#include "simulation/GravityRows.h"

namespace orbavel::GravityRows {

namespace {
constexpr std::size_t L = BodyArrays::LANES;
}

void realisticBlocksPortable(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock) {
    const std::size_t n = b.size();
    for (std::size_t block = firstBlock; block < endBlock; ++block) {
        const std::size_t i0 = block * L;
        float xi[L], yi[L], zi[L], gm[L], fx[L] = {}, fy[L] = {}, fz[L] = {};
        for (std::size_t l = 0; l < L; ++l) {
            xi[l] = b.x[i0 + l];
            yi[l] = b.y[i0 + l];
            zi[l] = b.z[i0 + l];
            gm[l] = b.mass[i0 + l] == 0.0f ? G : G * b.mass[i0 + l];
        }
        for (std::size_t j = 0; j < n; ++j) {
            const float xj = b.x[j], yj = b.y[j], zj = b.z[j], mj = b.mass[j];
            // Only the block's own rows meet j == i; there the term is replaced by +0, which leaves a
            // sum that started at +0 unchanged, exactly as skipping it would.
            const bool ownBlock = j >= i0 && j < i0 + L;
            for (std::size_t l = 0; l < L; ++l) {
                const float dx = xj - xi[l], dy = yj - yi[l], dz = zj - zi[l];
                const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
                const float rc = r > 1.0f ? r : 1.0f;
                const float f = gm[l] * mj / (rc * rc);
                const bool self = ownBlock && j == i0 + l;
                fx[l] += self ? 0.0f : dx * f / rc;
                fy[l] += self ? 0.0f : dy * f / rc;
                fz[l] += self ? 0.0f : dz * f / rc;
            }
        }
        for (std::size_t l = 0; l < L; ++l) {
            b.fx[i0 + l] = fx[l];
            b.fy[i0 + l] = fy[l];
            b.fz[i0 + l] = fz[l];
        }
    }
}

void legacyBlocksPortable(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock) {
    const std::size_t n = b.size();
    for (std::size_t block = firstBlock; block < endBlock; ++block) {
        const std::size_t k0 = block * L;
        float xk[L], yk[L], zk[L], vx[L], vy[L], vz[L];
        for (std::size_t l = 0; l < L; ++l) {
            xk[l] = b.x[k0 + l];
            yk[l] = b.y[k0 + l];
            zk[l] = b.z[k0 + l];
            vx[l] = b.vx[k0 + l];
            vy[l] = b.vy[k0 + l];
            vz[l] = b.vz[k0 + l];
        }
        for (std::size_t o = 0; o < n; ++o) {
            const float xo = b.x[o], yo = b.y[o], zo = b.z[o];
            const float gmo = G * b.mass[o];
            for (std::size_t l = 0; l < L; ++l) {
                const std::size_t k = k0 + l;
                // Pair (o, k) with o < k is visited as i = o, j = k: d = Lk − Lo and k's speed drops.
                // Pair (k, o) with o > k: d = Lo − Lk and k's speed rises. Both forms are written out,
                // as -(a − b) and b − a differ in the sign of an exact zero.
                const bool earlier = o < k;
                const float dx = earlier ? xk[l] - xo : xo - xk[l];
                const float dy = earlier ? yk[l] - yo : yo - yk[l];
                const float dz = earlier ? zk[l] - zo : zo - zk[l];
                const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
                const float q = r * r;
                const float s = gmo / q;
                const bool apply = o != k && q > LEGACY_SKIP_LIMIT;
                const float tx = dx * s, ty = dy * s, tz = dz * s;
                const float nx = earlier ? vx[l] - tx : vx[l] + tx;
                const float ny = earlier ? vy[l] - ty : vy[l] + ty;
                const float nz = earlier ? vz[l] - tz : vz[l] + tz;
                vx[l] = apply ? nx : vx[l];
                vy[l] = apply ? ny : vy[l];
                vz[l] = apply ? nz : vz[l];
            }
        }
        for (std::size_t l = 0; l < L; ++l) {
            b.vx[k0 + l] = vx[l];
            b.vy[k0 + l] = vy[l];
            b.vz[k0 + l] = vz[l];
        }
    }
}

}  // namespace orbavel::GravityRows
