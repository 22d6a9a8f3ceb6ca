// AVX2 paths: one block of eight bodies per register, the other bodies broadcast one at a time in
// list order. Each lane performs exactly the scalar operations of the literal loops (vdivps and
// vsqrtps round correctly, and FMA contraction is off), so results match them bit for bit.
// Compiled with a per-function target, so the file builds for any x86-64 CPU and runs only on AVX2.
#include <algorithm>

#include "simulation/GravityRows.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORBAVEL_AVX2 __attribute__((target("avx2")))
#endif

namespace orbavel::GravityRows {

#ifdef ORBAVEL_AVX2
namespace {
constexpr std::size_t L = AVX2_LANES;

// Lane l of the result is all ones when l == index - first (used to blank the self term).
ORBAVEL_AVX2 __m256 laneEquals(std::size_t index, std::size_t first) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i target = _mm256_set1_epi32(static_cast<int>(index - first));
    return _mm256_castsi256_ps(_mm256_cmpeq_epi32(lanes, target));
}

// Lane l is all ones when first + l > index, that is when body `index` comes earlier in the list.
ORBAVEL_AVX2 __m256 laneAfter(std::size_t index, std::size_t first) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i target = _mm256_set1_epi32(static_cast<int>(index - first));
    return _mm256_castsi256_ps(_mm256_cmpgt_epi32(lanes, target));
}

struct RealisticLanes {
    __m256 xi, yi, zi, gm, fx, fy, fz;

    // One other body j: the literal's operations, with max(r, 1) as vmaxps (a NaN r gives 1).
    ORBAVEL_AVX2 void add(const BodyArrays& b, std::size_t j, __m256 keep) {
        const __m256 one = _mm256_set1_ps(1.0f);
        const __m256 dx = _mm256_sub_ps(_mm256_broadcast_ss(&b.x[j]), xi);
        const __m256 dy = _mm256_sub_ps(_mm256_broadcast_ss(&b.y[j]), yi);
        const __m256 dz = _mm256_sub_ps(_mm256_broadcast_ss(&b.z[j]), zi);
        const __m256 sq = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)),
                                        _mm256_mul_ps(dz, dz));
        const __m256 rc = _mm256_max_ps(_mm256_sqrt_ps(sq), one);
        const __m256 f = _mm256_div_ps(_mm256_mul_ps(gm, _mm256_broadcast_ss(&b.mass[j])), _mm256_mul_ps(rc, rc));
        fx = _mm256_add_ps(fx, _mm256_and_ps(keep, _mm256_div_ps(_mm256_mul_ps(dx, f), rc)));
        fy = _mm256_add_ps(fy, _mm256_and_ps(keep, _mm256_div_ps(_mm256_mul_ps(dy, f), rc)));
        fz = _mm256_add_ps(fz, _mm256_and_ps(keep, _mm256_div_ps(_mm256_mul_ps(dz, f), rc)));
    }
};
}  // namespace

ORBAVEL_AVX2 void realisticBlocksAvx2(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock) {
    const std::size_t n = b.size();
    const __m256 all = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
    const __m256 zero = _mm256_setzero_ps();
    for (std::size_t block = firstBlock; block < endBlock; ++block) {
        const std::size_t i0 = block * L;
        const __m256 m = _mm256_loadu_ps(&b.mass[i0]);
        const __m256 g = _mm256_set1_ps(G);
        RealisticLanes lanes{_mm256_loadu_ps(&b.x[i0]), _mm256_loadu_ps(&b.y[i0]), _mm256_loadu_ps(&b.z[i0]),
                             _mm256_blendv_ps(_mm256_mul_ps(g, m), g, _mm256_cmp_ps(m, zero, _CMP_EQ_OQ)),
                             zero, zero, zero};
        const std::size_t ownEnd = i0 + L < n ? i0 + L : n;
        for (std::size_t j = 0; j < i0; ++j) lanes.add(b, j, all);
        // The block's own bodies: the self term becomes +0, which leaves the sum unchanged.
        for (std::size_t j = i0; j < ownEnd; ++j) lanes.add(b, j, _mm256_andnot_ps(laneEquals(j, i0), all));
        for (std::size_t j = ownEnd; j < n; ++j) lanes.add(b, j, all);
        _mm256_storeu_ps(&b.fx[i0], lanes.fx);
        _mm256_storeu_ps(&b.fy[i0], lanes.fy);
        _mm256_storeu_ps(&b.fz[i0], lanes.fz);
    }
}

namespace {
struct LegacyLanes {
    __m256 xk, yk, zk, vx, vy, vz;

    // One other body o. `earlier` lanes see o before themselves: d = Lk − Lo and the speed drops;
    // the others d = Lo − Lk and the speed rises. `apply` blanks the self lane.
    ORBAVEL_AVX2 void add(const BodyArrays& b, std::size_t o, float gmo, __m256 earlier, __m256 apply) {
        const __m256 limit = _mm256_set1_ps(LEGACY_SKIP_LIMIT);
        const __m256 xo = _mm256_broadcast_ss(&b.x[o]), yo = _mm256_broadcast_ss(&b.y[o]),
                     zo = _mm256_broadcast_ss(&b.z[o]);
        const __m256 dx = _mm256_blendv_ps(_mm256_sub_ps(xo, xk), _mm256_sub_ps(xk, xo), earlier);
        const __m256 dy = _mm256_blendv_ps(_mm256_sub_ps(yo, yk), _mm256_sub_ps(yk, yo), earlier);
        const __m256 dz = _mm256_blendv_ps(_mm256_sub_ps(zo, zk), _mm256_sub_ps(zk, zo), earlier);
        const __m256 sq = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)),
                                        _mm256_mul_ps(dz, dz));
        const __m256 r = _mm256_sqrt_ps(sq);
        const __m256 q = _mm256_mul_ps(r, r);
        const __m256 s = _mm256_div_ps(_mm256_set1_ps(gmo), q);
        const __m256 use = _mm256_and_ps(apply, _mm256_cmp_ps(q, limit, _CMP_GT_OQ));
        vx = _mm256_blendv_ps(vx, step(vx, _mm256_mul_ps(dx, s), earlier), use);
        vy = _mm256_blendv_ps(vy, step(vy, _mm256_mul_ps(dy, s), earlier), use);
        vz = _mm256_blendv_ps(vz, step(vz, _mm256_mul_ps(dz, s), earlier), use);
    }

    ORBAVEL_AVX2 static __m256 step(__m256 v, __m256 t, __m256 earlier) {
        return _mm256_blendv_ps(_mm256_add_ps(v, t), _mm256_sub_ps(v, t), earlier);
    }
};
}  // namespace

ORBAVEL_AVX2 void legacyBlockColumnsAvx2(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock,
                                         std::size_t columnsFrom, std::size_t columnsEnd) {
    const std::size_t n = b.size();
    const __m256 all = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
    const __m256 none = _mm256_setzero_ps();
    for (std::size_t block = firstBlock; block < endBlock; ++block) {
        const std::size_t k0 = block * L;
        LegacyLanes lanes{_mm256_loadu_ps(&b.x[k0]),  _mm256_loadu_ps(&b.y[k0]),  _mm256_loadu_ps(&b.z[k0]),
                          _mm256_loadu_ps(&b.vx[k0]), _mm256_loadu_ps(&b.vy[k0]), _mm256_loadu_ps(&b.vz[k0])};
        const std::size_t ownEnd = k0 + L < n ? k0 + L : n;
        const std::size_t before = std::min(k0, columnsEnd), own = std::min(ownEnd, columnsEnd);
        for (std::size_t o = columnsFrom; o < before; ++o) lanes.add(b, o, G * b.mass[o], all, all);
        for (std::size_t o = std::max(k0, columnsFrom); o < own; ++o)
            lanes.add(b, o, G * b.mass[o], laneAfter(o, k0), _mm256_andnot_ps(laneEquals(o, k0), all));
        for (std::size_t o = std::max(ownEnd, columnsFrom); o < columnsEnd; ++o) lanes.add(b, o, G * b.mass[o], none, all);
        _mm256_storeu_ps(&b.vx[k0], lanes.vx);
        _mm256_storeu_ps(&b.vy[k0], lanes.vy);
        _mm256_storeu_ps(&b.vz[k0], lanes.vz);
    }
}

#else
void realisticBlocksAvx2(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock) {
    realisticBlocksPortable(b, G, firstBlock, endBlock);
}
void legacyBlockColumnsAvx2(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock, std::size_t columnsFrom,
                            std::size_t columnsEnd) {
    legacyBlockColumnsPortable(b, G, firstBlock, endBlock, columnsFrom, columnsEnd);
}
#endif

}  // namespace orbavel::GravityRows
