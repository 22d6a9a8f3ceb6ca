// AVX-512 paths: one block of sixteen bodies per register, the other bodies broadcast one at a time
// in list order. Each lane performs exactly the scalar operations of the literal loops (vdivps and
// vsqrtps round correctly, FMA contraction is off, and vmaxps with the NaN in its first operand
// returns 1 as the literal's comparison does), so results match them bit for bit. A term a lane
// must not take is masked off its add, which is the literal's skip. Compiled with a per-function
// target, so the file builds for any x86-64 CPU and runs only where the CPU has AVX-512F.
#include <algorithm>

#include "simulation/GravityRows.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORBAVEL_AVX512 __attribute__((target("avx512f")))
#endif

namespace orbavel::GravityRows {

#ifdef ORBAVEL_AVX512
namespace {
constexpr std::size_t L = AVX512_LANES;

struct RealisticLanes {
    __m512 xi, yi, zi, gm, fx, fy, fz;

    // One other body j, added in the lanes of `keep`.
    ORBAVEL_AVX512 void add(const BodyArrays& b, std::size_t j, __mmask16 keep) {
        const __m512 one = _mm512_set1_ps(1.0f);
        const __m512 dx = _mm512_sub_ps(_mm512_set1_ps(b.x[j]), xi);
        const __m512 dy = _mm512_sub_ps(_mm512_set1_ps(b.y[j]), yi);
        const __m512 dz = _mm512_sub_ps(_mm512_set1_ps(b.z[j]), zi);
        const __m512 sq = _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(dx, dx), _mm512_mul_ps(dy, dy)),
                                        _mm512_mul_ps(dz, dz));
        const __m512 rc = _mm512_max_ps(_mm512_sqrt_ps(sq), one);
        const __m512 f = _mm512_div_ps(_mm512_mul_ps(gm, _mm512_set1_ps(b.mass[j])), _mm512_mul_ps(rc, rc));
        fx = _mm512_mask_add_ps(fx, keep, fx, _mm512_div_ps(_mm512_mul_ps(dx, f), rc));
        fy = _mm512_mask_add_ps(fy, keep, fy, _mm512_div_ps(_mm512_mul_ps(dy, f), rc));
        fz = _mm512_mask_add_ps(fz, keep, fz, _mm512_div_ps(_mm512_mul_ps(dz, f), rc));
    }
};
}  // namespace

ORBAVEL_AVX512 void realisticBlocksAvx512(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock) {
    const std::size_t n = b.size();
    const __mmask16 all = 0xFFFF;
    const __m512 zero = _mm512_setzero_ps();
    for (std::size_t block = firstBlock; block < endBlock; ++block) {
        const std::size_t i0 = block * L;
        const __m512 m = _mm512_loadu_ps(&b.mass[i0]);
        const __m512 g = _mm512_set1_ps(G);
        const __mmask16 massless = _mm512_cmp_ps_mask(m, zero, _CMP_EQ_OQ);
        RealisticLanes lanes{_mm512_loadu_ps(&b.x[i0]), _mm512_loadu_ps(&b.y[i0]), _mm512_loadu_ps(&b.z[i0]),
                             _mm512_mask_blend_ps(massless, _mm512_mul_ps(g, m), g), zero, zero, zero};
        const std::size_t ownEnd = i0 + L < n ? i0 + L : n;
        for (std::size_t j = 0; j < i0; ++j) lanes.add(b, j, all);
        for (std::size_t j = i0; j < ownEnd; ++j) lanes.add(b, j, static_cast<__mmask16>(all & ~(1u << (j - i0))));
        for (std::size_t j = ownEnd; j < n; ++j) lanes.add(b, j, all);
        _mm512_storeu_ps(&b.fx[i0], lanes.fx);
        _mm512_storeu_ps(&b.fy[i0], lanes.fy);
        _mm512_storeu_ps(&b.fz[i0], lanes.fz);
    }
}

namespace {
struct LegacyLanes {
    __m512 xk, yk, zk, vx, vy, vz;

    // One other body o. `earlier` lanes see o before themselves: d = Lk − Lo and the speed drops;
    // the others d = Lo − Lk and the speed rises. Lanes outside `apply` (the self lane) skip it.
    ORBAVEL_AVX512 void add(const BodyArrays& b, std::size_t o, float gmo, __mmask16 earlier, __mmask16 apply) {
        const __m512 xo = _mm512_set1_ps(b.x[o]), yo = _mm512_set1_ps(b.y[o]), zo = _mm512_set1_ps(b.z[o]);
        const __m512 dx = _mm512_mask_sub_ps(_mm512_sub_ps(xo, xk), earlier, xk, xo);
        const __m512 dy = _mm512_mask_sub_ps(_mm512_sub_ps(yo, yk), earlier, yk, yo);
        const __m512 dz = _mm512_mask_sub_ps(_mm512_sub_ps(zo, zk), earlier, zk, zo);
        const __m512 sq = _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(dx, dx), _mm512_mul_ps(dy, dy)),
                                        _mm512_mul_ps(dz, dz));
        const __m512 r = _mm512_sqrt_ps(sq);
        const __m512 q = _mm512_mul_ps(r, r);
        const __m512 s = _mm512_div_ps(_mm512_set1_ps(gmo), q);
        const __mmask16 use = apply & _mm512_cmp_ps_mask(q, _mm512_set1_ps(LEGACY_SKIP_LIMIT), _CMP_GT_OQ);
        const __mmask16 drop = use & earlier, rise = use & ~earlier;
        vx = _mm512_mask_sub_ps(_mm512_mask_add_ps(vx, rise, vx, _mm512_mul_ps(dx, s)), drop, vx, _mm512_mul_ps(dx, s));
        vy = _mm512_mask_sub_ps(_mm512_mask_add_ps(vy, rise, vy, _mm512_mul_ps(dy, s)), drop, vy, _mm512_mul_ps(dy, s));
        vz = _mm512_mask_sub_ps(_mm512_mask_add_ps(vz, rise, vz, _mm512_mul_ps(dz, s)), drop, vz, _mm512_mul_ps(dz, s));
    }
};
}  // namespace

ORBAVEL_AVX512 void legacyBlockColumnsAvx512(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock,
                                             std::size_t columnsFrom, std::size_t columnsEnd) {
    const std::size_t n = b.size();
    const __mmask16 all = 0xFFFF, none = 0;
    for (std::size_t block = firstBlock; block < endBlock; ++block) {
        const std::size_t k0 = block * L;
        LegacyLanes lanes{_mm512_loadu_ps(&b.x[k0]),  _mm512_loadu_ps(&b.y[k0]),  _mm512_loadu_ps(&b.z[k0]),
                          _mm512_loadu_ps(&b.vx[k0]), _mm512_loadu_ps(&b.vy[k0]), _mm512_loadu_ps(&b.vz[k0])};
        const std::size_t ownEnd = k0 + L < n ? k0 + L : n;
        const std::size_t before = std::min(k0, columnsEnd), own = std::min(ownEnd, columnsEnd);
        for (std::size_t o = columnsFrom; o < before; ++o) lanes.add(b, o, G * b.mass[o], all, all);
        for (std::size_t o = std::max(k0, columnsFrom); o < own; ++o) {
            const unsigned self = o - k0;
            const auto after = static_cast<__mmask16>(all & ~((2u << self) - 1));  // lanes of bodies after o
            lanes.add(b, o, G * b.mass[o], after, static_cast<__mmask16>(all & ~(1u << self)));
        }
        for (std::size_t o = std::max(ownEnd, columnsFrom); o < columnsEnd; ++o) lanes.add(b, o, G * b.mass[o], none, all);
        _mm512_storeu_ps(&b.vx[k0], lanes.vx);
        _mm512_storeu_ps(&b.vy[k0], lanes.vy);
        _mm512_storeu_ps(&b.vz[k0], lanes.vz);
    }
}

#else
// Never chosen without the CPU feature; here only so every build links.
void realisticBlocksAvx512(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock) {
    constexpr std::size_t ratio = AVX512_LANES / PORTABLE_LANES;
    const std::size_t end = endBlock * ratio < blockCount(b, PORTABLE_LANES) ? endBlock * ratio : blockCount(b, PORTABLE_LANES);
    realisticBlocksPortable(b, G, firstBlock * ratio, end);
}
void legacyBlockColumnsAvx512(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock,
                              std::size_t columnsFrom, std::size_t columnsEnd) {
    constexpr std::size_t ratio = AVX512_LANES / PORTABLE_LANES;
    const std::size_t end = endBlock * ratio < blockCount(b, PORTABLE_LANES) ? endBlock * ratio : blockCount(b, PORTABLE_LANES);
    legacyBlockColumnsPortable(b, G, firstBlock * ratio, end, columnsFrom, columnsEnd);
}
#endif

}  // namespace orbavel::GravityRows
