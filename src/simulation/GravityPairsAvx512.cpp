// Legacy law with AVX-512: tiles of sixteen rows by sixteen columns, each unordered pair once. Lanes
// are rows, so each row's speed takes its columns in order as plain vector adds (a skipped pair is
// masked off the add); the column terms are transposed so each column's speed takes its rows in
// order too. Every term is the literal's own float operation, so results match it bit for bit.
// GravityPairs.cpp orders the tiles.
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

// Each column speed in turn loses the rows' terms, first row first.
ORBAVEL_AVX512_INLINE void subtractRows(float* speed, const __m512 terms[L]) {
    __m512 rows[L];
    transpose(terms, rows);
    __m512 v = _mm512_loadu_ps(speed);
#pragma GCC unroll 16
    for (std::size_t r = 0; r < L; ++r) v = _mm512_sub_ps(v, rows[r]);
    _mm512_storeu_ps(speed, v);
}

ORBAVEL_AVX512_INLINE void subtractTile(BodyArrays& b, std::size_t j0, const __m512 tx[L], const __m512 ty[L],
                                        const __m512 tz[L]) {
    subtractRows(&b.vx[j0], tx);
    subtractRows(&b.vy[j0], ty);
    subtractRows(&b.vz[j0], tz);
}
#endif
}  // namespace

#ifdef ORBAVEL_AVX512
ORBAVEL_AVX512 void legacyRowTilesAvx512(BodyArrays& b, float G, std::size_t i0, std::size_t columnsFrom,
                                         std::size_t columnsEnd) {
    const __m512 limit = _mm512_set1_ps(LEGACY_SKIP_LIMIT);
    const __m512 xi = _mm512_loadu_ps(&b.x[i0]), yi = _mm512_loadu_ps(&b.y[i0]), zi = _mm512_loadu_ps(&b.z[i0]);
    const __m512 gmi = _mm512_mul_ps(_mm512_set1_ps(G), _mm512_loadu_ps(&b.mass[i0]));
    __m512 vxi = _mm512_loadu_ps(&b.vx[i0]), vyi = _mm512_loadu_ps(&b.vy[i0]), vzi = _mm512_loadu_ps(&b.vz[i0]);
    // Each tile's column terms are subtracted while the next tile takes its square roots, so the
    // ordered chain of subtractions hides behind them. A skipped column term is +0, which leaves
    // any speed as it is.
    __m512 tx[L] = {}, ty[L] = {}, tz[L] = {};
    for (std::size_t j0 = columnsFrom; j0 < columnsEnd; j0 += L) {
        __m512 dx[L], dy[L], dz[L], r[L];
#pragma GCC unroll 16
        for (std::size_t c = 0; c < L; ++c) {
            const std::size_t j = j0 + c;
            dx[c] = _mm512_sub_ps(_mm512_set1_ps(b.x[j]), xi);
            dy[c] = _mm512_sub_ps(_mm512_set1_ps(b.y[j]), yi);
            dz[c] = _mm512_sub_ps(_mm512_set1_ps(b.z[j]), zi);
            r[c] = _mm512_sqrt_ps(_mm512_add_ps(
                _mm512_add_ps(_mm512_mul_ps(dx[c], dx[c]), _mm512_mul_ps(dy[c], dy[c])), _mm512_mul_ps(dz[c], dz[c])));
        }
        if (j0 > columnsFrom) subtractTile(b, j0 - L, tx, ty, tz);
#pragma GCC unroll 16
        for (std::size_t c = 0; c < L; ++c) {
            const __m512 q = _mm512_mul_ps(r[c], r[c]);
            const __mmask16 use = _mm512_cmp_ps_mask(q, limit, _CMP_GT_OQ);
            const __m512 si = _mm512_div_ps(_mm512_set1_ps(G * b.mass[j0 + c]), q);
            const __m512 sj = _mm512_div_ps(gmi, q);
            vxi = _mm512_mask_add_ps(vxi, use, vxi, _mm512_mul_ps(dx[c], si));
            vyi = _mm512_mask_add_ps(vyi, use, vyi, _mm512_mul_ps(dy[c], si));
            vzi = _mm512_mask_add_ps(vzi, use, vzi, _mm512_mul_ps(dz[c], si));
            tx[c] = _mm512_maskz_mul_ps(use, dx[c], sj);
            ty[c] = _mm512_maskz_mul_ps(use, dy[c], sj);
            tz[c] = _mm512_maskz_mul_ps(use, dz[c], sj);
        }
    }
    if (columnsFrom < columnsEnd) subtractTile(b, columnsEnd - L, tx, ty, tz);
    _mm512_storeu_ps(&b.vx[i0], vxi);
    _mm512_storeu_ps(&b.vy[i0], vyi);
    _mm512_storeu_ps(&b.vz[i0], vzi);
}
#else
// Never chosen without the CPU feature; here only so every build links.
void legacyRowTilesAvx512(BodyArrays& b, float G, std::size_t i0, std::size_t columnsFrom, std::size_t columnsEnd) {
    for (std::size_t i = i0; i < i0 + L; ++i)
        for (std::size_t j = columnsFrom; j < columnsEnd; ++j) GravityLiteral::legacyPair(b, G, i, j);
}
#endif

}  // namespace orbavel::GravityRows
