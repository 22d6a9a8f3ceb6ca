// Legacy law with AVX-512: tiles of sixteen rows by sixteen columns, each unordered pair once. Lanes
// are rows, so each row's speed takes its columns in order as plain vector adds (a skipped pair is
// masked off the add). For the columns only q is transposed: each column's terms are then taken
// again from its own lanes (d and the divide are the literal's operations on the same operands), so
// each column's speed takes its rows in order as plain vector subtractions too. One transpose per
// tile instead of three for the terms' components leaves the divide unit as the limit. Every term is
// the literal's own float operation, so results match it bit for bit. GravityPairs.cpp orders the tiles.
#include <cstddef>

#include "simulation/GravityRows.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORBAVEL_AVX512 __attribute__((target("avx512f")))
#define ORBAVEL_AVX512_INLINE __attribute__((target("avx512f"), always_inline)) inline
#endif

namespace orbavel::GravityRows {

namespace {
constexpr std::size_t L = AVX512_LANES;

#ifdef ORBAVEL_AVX512
// Lane c of out[r] becomes lane r of in[c]: pairs of rows interleave, then quadruples, then the
// 128-bit quarters are gathered twice.
ORBAVEL_AVX512_INLINE void transpose(const __m512 in[L], __m512 out[L]) {
    __m512 t[L], u[L], v[L];
#pragma GCC unroll 8
    for (std::size_t k = 0; k < L; k += 2) {
        t[k] = _mm512_unpacklo_ps(in[k], in[k + 1]);
        t[k + 1] = _mm512_unpackhi_ps(in[k], in[k + 1]);
    }
#pragma GCC unroll 4
    for (std::size_t k = 0; k < L; k += 4) {
        u[k] = _mm512_shuffle_ps(t[k], t[k + 2], 0x44);
        u[k + 1] = _mm512_shuffle_ps(t[k], t[k + 2], 0xEE);
        u[k + 2] = _mm512_shuffle_ps(t[k + 1], t[k + 3], 0x44);
        u[k + 3] = _mm512_shuffle_ps(t[k + 1], t[k + 3], 0xEE);
    }
    // u[4g + c] holds element c, c + 4, c + 8, c + 12 of rows 4g .. 4g + 3, one quarter each.
#pragma GCC unroll 4
    for (std::size_t c = 0; c < 4; ++c) {
        v[c] = _mm512_shuffle_f32x4(u[c], u[4 + c], 0x88);
        v[4 + c] = _mm512_shuffle_f32x4(u[c], u[4 + c], 0xDD);
        v[8 + c] = _mm512_shuffle_f32x4(u[8 + c], u[12 + c], 0x88);
        v[12 + c] = _mm512_shuffle_f32x4(u[8 + c], u[12 + c], 0xDD);
    }
#pragma GCC unroll 4
    for (std::size_t c = 0; c < 4; ++c) {
        out[c] = _mm512_shuffle_f32x4(v[c], v[8 + c], 0x88);
        out[c + 8] = _mm512_shuffle_f32x4(v[c], v[8 + c], 0xDD);
        out[c + 4] = _mm512_shuffle_f32x4(v[4 + c], v[12 + c], 0x88);
        out[c + 12] = _mm512_shuffle_f32x4(v[4 + c], v[12 + c], 0xDD);
    }
}

// A row step: the rows (lanes) take column j's terms where `use` holds.
ORBAVEL_AVX512_INLINE void addRowTerms(__m512 dx, __m512 dy, __m512 dz, __m512 q, __m512 gmj, __mmask16 use,
                                       __m512& vx, __m512& vy, __m512& vz) {
    const __m512 si = _mm512_div_ps(gmj, q);
    vx = _mm512_mask_add_ps(vx, use, vx, _mm512_mul_ps(dx, si));
    vy = _mm512_mask_add_ps(vy, use, vy, _mm512_mul_ps(dy, si));
    vz = _mm512_mask_add_ps(vz, use, vz, _mm512_mul_ps(dz, si));
}

// A column step: the columns (lanes at x, y, z) lose row i's terms where `use` holds; qi is row i's
// q with lanes as columns.
ORBAVEL_AVX512_INLINE void subtractColumnTerms(const BodyArrays& b, float G, std::size_t i, __m512 x, __m512 y,
                                               __m512 z, __m512 qi, __mmask16 use, __m512& vx, __m512& vy,
                                               __m512& vz) {
    const __m512 sj = _mm512_div_ps(_mm512_set1_ps(G * b.mass[i]), qi);
    vx = _mm512_mask_sub_ps(vx, use, vx, _mm512_mul_ps(_mm512_sub_ps(x, _mm512_set1_ps(b.x[i])), sj));
    vy = _mm512_mask_sub_ps(vy, use, vy, _mm512_mul_ps(_mm512_sub_ps(y, _mm512_set1_ps(b.y[i])), sj));
    vz = _mm512_mask_sub_ps(vz, use, vz, _mm512_mul_ps(_mm512_sub_ps(z, _mm512_set1_ps(b.z[i])), sj));
}

// d from the rows (lanes) to column j, and q, the square of its rounded length.
ORBAVEL_AVX512_INLINE __m512 distances(const BodyArrays& b, std::size_t j, __m512 x, __m512 y, __m512 z, __m512& dx,
                                       __m512& dy, __m512& dz) {
    dx = _mm512_sub_ps(_mm512_set1_ps(b.x[j]), x);
    dy = _mm512_sub_ps(_mm512_set1_ps(b.y[j]), y);
    dz = _mm512_sub_ps(_mm512_set1_ps(b.z[j]), z);
    const __m512 sum = _mm512_add_ps(_mm512_add_ps(_mm512_mul_ps(dx, dx), _mm512_mul_ps(dy, dy)), _mm512_mul_ps(dz, dz));
    const __m512 r = _mm512_sqrt_ps(sum);
    return _mm512_mul_ps(r, r);
}

// The pairs inside one block of sixteen: all column terms first, row by row, then all row terms,
// column by column. Each body thus loses its earlier bodies' terms before it takes its later ones,
// as the pairwise loop gives them. Lanes outside the block's upper triangle are masked off.
ORBAVEL_AVX512_INLINE void diagonalTile(BodyArrays& b, float G, std::size_t i0, __m512 limit, __m512 x, __m512 y,
                                        __m512 z, __m512& vx, __m512& vy, __m512& vz) {
    __m512 dx[L], dy[L], dz[L], q[L], qt[L];
#pragma GCC unroll 16
    for (std::size_t c = 0; c < L; ++c) q[c] = distances(b, i0 + c, x, y, z, dx[c], dy[c], dz[c]);
    transpose(q, qt);
#pragma GCC unroll 16
    for (std::size_t r = 0; r + 1 < L; ++r) {
        const auto later = static_cast<__mmask16>(0xFFFFu << (r + 1));
        const __mmask16 use = _mm512_mask_cmp_ps_mask(later, qt[r], limit, _CMP_GT_OQ);
        subtractColumnTerms(b, G, i0 + r, x, y, z, qt[r], use, vx, vy, vz);
    }
#pragma GCC unroll 16
    for (std::size_t c = 1; c < L; ++c) {
        const auto earlier = static_cast<__mmask16>((1u << c) - 1);
        const __mmask16 use = _mm512_mask_cmp_ps_mask(earlier, q[c], limit, _CMP_GT_OQ);
        addRowTerms(dx[c], dy[c], dz[c], q[c], _mm512_set1_ps(G * b.mass[i0 + c]), use, vx, vy, vz);
    }
}
#endif
}  // namespace

#ifdef ORBAVEL_AVX512
ORBAVEL_AVX512 void legacyRowTilesAvx512(BodyArrays& b, float G, std::size_t i0, std::size_t columnsFrom,
                                         std::size_t columnsEnd) {
    const __m512 limit = _mm512_set1_ps(LEGACY_SKIP_LIMIT);
    const __m512 xi = _mm512_loadu_ps(&b.x[i0]), yi = _mm512_loadu_ps(&b.y[i0]), zi = _mm512_loadu_ps(&b.z[i0]);
    __m512 vxi = _mm512_loadu_ps(&b.vx[i0]), vyi = _mm512_loadu_ps(&b.vy[i0]), vzi = _mm512_loadu_ps(&b.vz[i0]);
    if (columnsFrom == i0) {
        diagonalTile(b, G, i0, limit, xi, yi, zi, vxi, vyi, vzi);
        columnsFrom += L;
    }
    for (std::size_t j0 = columnsFrom; j0 < columnsEnd; j0 += L) {
        __m512 q[L];
#pragma GCC unroll 16
        for (std::size_t c = 0; c < L; ++c) {
            __m512 dx, dy, dz;
            q[c] = distances(b, j0 + c, xi, yi, zi, dx, dy, dz);
            const __mmask16 use = _mm512_cmp_ps_mask(q[c], limit, _CMP_GT_OQ);
            addRowTerms(dx, dy, dz, q[c], _mm512_set1_ps(G * b.mass[j0 + c]), use, vxi, vyi, vzi);
        }
        __m512 qt[L];
        transpose(q, qt);
        const __m512 xj = _mm512_loadu_ps(&b.x[j0]), yj = _mm512_loadu_ps(&b.y[j0]), zj = _mm512_loadu_ps(&b.z[j0]);
        __m512 vxj = _mm512_loadu_ps(&b.vx[j0]), vyj = _mm512_loadu_ps(&b.vy[j0]), vzj = _mm512_loadu_ps(&b.vz[j0]);
#pragma GCC unroll 16
        for (std::size_t r = 0; r < L; ++r) {
            const __mmask16 use = _mm512_cmp_ps_mask(qt[r], limit, _CMP_GT_OQ);
            subtractColumnTerms(b, G, i0 + r, xj, yj, zj, qt[r], use, vxj, vyj, vzj);
        }
        _mm512_storeu_ps(&b.vx[j0], vxj);
        _mm512_storeu_ps(&b.vy[j0], vyj);
        _mm512_storeu_ps(&b.vz[j0], vzj);
    }
    _mm512_storeu_ps(&b.vx[i0], vxi);
    _mm512_storeu_ps(&b.vy[i0], vyi);
    _mm512_storeu_ps(&b.vz[i0], vzi);
}
#else
// Never chosen without the CPU feature; here only so every build links.
void legacyRowTilesAvx512(BodyArrays& b, float G, std::size_t i0, std::size_t columnsFrom, std::size_t columnsEnd) {
    GravityLiteral::legacyPairRange(b, G, i0, i0 + L, columnsFrom, columnsEnd);
}
#endif

}  // namespace orbavel::GravityRows
