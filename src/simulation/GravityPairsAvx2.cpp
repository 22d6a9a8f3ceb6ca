// Legacy law with AVX2: tiles of eight rows by eight columns, each unordered pair once. Lanes are
// rows, so each row's speed takes its columns in order as plain vector adds; the column terms are
// transposed so each column's speed takes its rows in order too. Every term is the literal's own
// float operation, so results match it bit for bit. GravityPairs.cpp orders the tiles.
#include <cstddef>

#include "simulation/GravityRows.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORBAVEL_AVX2 __attribute__((target("avx2")))
#define ORBAVEL_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline
#endif

namespace orbavel::GravityRows {

namespace {
constexpr std::size_t L = AVX2_LANES;

#ifdef ORBAVEL_AVX2
// Lane c of out[r] becomes lane r of in[c].
ORBAVEL_AVX2_INLINE void transpose(const __m256 in[L], __m256 out[L]) {
    const __m256 t0 = _mm256_unpacklo_ps(in[0], in[1]), t1 = _mm256_unpackhi_ps(in[0], in[1]);
    const __m256 t2 = _mm256_unpacklo_ps(in[2], in[3]), t3 = _mm256_unpackhi_ps(in[2], in[3]);
    const __m256 t4 = _mm256_unpacklo_ps(in[4], in[5]), t5 = _mm256_unpackhi_ps(in[4], in[5]);
    const __m256 t6 = _mm256_unpacklo_ps(in[6], in[7]), t7 = _mm256_unpackhi_ps(in[6], in[7]);
    const __m256 s0 = _mm256_shuffle_ps(t0, t2, 0x44), s1 = _mm256_shuffle_ps(t0, t2, 0xEE);
    const __m256 s2 = _mm256_shuffle_ps(t1, t3, 0x44), s3 = _mm256_shuffle_ps(t1, t3, 0xEE);
    const __m256 s4 = _mm256_shuffle_ps(t4, t6, 0x44), s5 = _mm256_shuffle_ps(t4, t6, 0xEE);
    const __m256 s6 = _mm256_shuffle_ps(t5, t7, 0x44), s7 = _mm256_shuffle_ps(t5, t7, 0xEE);
    out[0] = _mm256_permute2f128_ps(s0, s4, 0x20), out[4] = _mm256_permute2f128_ps(s0, s4, 0x31);
    out[1] = _mm256_permute2f128_ps(s1, s5, 0x20), out[5] = _mm256_permute2f128_ps(s1, s5, 0x31);
    out[2] = _mm256_permute2f128_ps(s2, s6, 0x20), out[6] = _mm256_permute2f128_ps(s2, s6, 0x31);
    out[3] = _mm256_permute2f128_ps(s3, s7, 0x20), out[7] = _mm256_permute2f128_ps(s3, s7, 0x31);
}

// Each column speed in turn loses the rows' terms, first row first.
ORBAVEL_AVX2_INLINE void subtractRows(float* speed, const __m256 terms[L]) {
    __m256 rows[L];
    transpose(terms, rows);
    __m256 v = _mm256_loadu_ps(speed);
#pragma GCC unroll 8
    for (std::size_t r = 0; r < L; ++r) v = _mm256_sub_ps(v, rows[r]);
    _mm256_storeu_ps(speed, v);
}

ORBAVEL_AVX2_INLINE void subtractTile(BodyArrays& b, std::size_t j0, const __m256 tx[L], const __m256 ty[L],
                                      const __m256 tz[L]) {
    subtractRows(&b.vx[j0], tx);
    subtractRows(&b.vy[j0], ty);
    subtractRows(&b.vz[j0], tz);
}

#endif
}  // namespace

#ifdef ORBAVEL_AVX2
ORBAVEL_AVX2 void legacyRowTilesAvx2(BodyArrays& b, float G, std::size_t i0, std::size_t columnsFrom,
                                     std::size_t columnsEnd) {
    if (columnsFrom == i0) {
        GravityLiteral::legacyPairRange(b, G, i0, i0 + L, i0, i0 + L);
        columnsFrom += L;
    }
    const __m256 limit = _mm256_set1_ps(LEGACY_SKIP_LIMIT);
    // A skipped row term adds -0 and a skipped column term subtracts +0: both leave any speed as it is.
    const __m256 negativeZero = _mm256_set1_ps(-0.0f);
    const __m256 xi = _mm256_loadu_ps(&b.x[i0]), yi = _mm256_loadu_ps(&b.y[i0]), zi = _mm256_loadu_ps(&b.z[i0]);
    const __m256 gmi = _mm256_mul_ps(_mm256_set1_ps(G), _mm256_loadu_ps(&b.mass[i0]));
    __m256 vxi = _mm256_loadu_ps(&b.vx[i0]), vyi = _mm256_loadu_ps(&b.vy[i0]), vzi = _mm256_loadu_ps(&b.vz[i0]);
    // Each tile's column terms are subtracted while the next tile takes its square roots, so the
    // ordered chain of subtractions hides behind them.
    __m256 tx[L] = {}, ty[L] = {}, tz[L] = {};
    for (std::size_t j0 = columnsFrom; j0 < columnsEnd; j0 += L) {
        // Square roots for the whole tile first, divides after: the divides' dependants then find
        // their other inputs ready and do not crowd the scheduler while the roots run.
        __m256 dx[L], dy[L], dz[L], r[L];
#pragma GCC unroll 8
        for (std::size_t c = 0; c < L; ++c) {
            const std::size_t j = j0 + c;
            dx[c] = _mm256_sub_ps(_mm256_broadcast_ss(&b.x[j]), xi);
            dy[c] = _mm256_sub_ps(_mm256_broadcast_ss(&b.y[j]), yi);
            dz[c] = _mm256_sub_ps(_mm256_broadcast_ss(&b.z[j]), zi);
            r[c] = _mm256_sqrt_ps(_mm256_add_ps(
                _mm256_add_ps(_mm256_mul_ps(dx[c], dx[c]), _mm256_mul_ps(dy[c], dy[c])), _mm256_mul_ps(dz[c], dz[c])));
        }
        if (j0 > columnsFrom) subtractTile(b, j0 - L, tx, ty, tz);
#pragma GCC unroll 8
        for (std::size_t c = 0; c < L; ++c) {
            const __m256 q = _mm256_mul_ps(r[c], r[c]);
            const __m256 use = _mm256_cmp_ps(q, limit, _CMP_GT_OQ);
            const __m256 si = _mm256_div_ps(_mm256_set1_ps(G * b.mass[j0 + c]), q);
            const __m256 sj = _mm256_div_ps(gmi, q);
            vxi = _mm256_add_ps(vxi, _mm256_blendv_ps(negativeZero, _mm256_mul_ps(dx[c], si), use));
            vyi = _mm256_add_ps(vyi, _mm256_blendv_ps(negativeZero, _mm256_mul_ps(dy[c], si), use));
            vzi = _mm256_add_ps(vzi, _mm256_blendv_ps(negativeZero, _mm256_mul_ps(dz[c], si), use));
            tx[c] = _mm256_and_ps(use, _mm256_mul_ps(dx[c], sj));
            ty[c] = _mm256_and_ps(use, _mm256_mul_ps(dy[c], sj));
            tz[c] = _mm256_and_ps(use, _mm256_mul_ps(dz[c], sj));
        }
    }
    if (columnsFrom < columnsEnd) subtractTile(b, columnsEnd - L, tx, ty, tz);
    _mm256_storeu_ps(&b.vx[i0], vxi);
    _mm256_storeu_ps(&b.vy[i0], vyi);
    _mm256_storeu_ps(&b.vz[i0], vzi);
}
#else
// Never chosen without the CPU feature; here only so every build links.
void legacyRowTilesAvx2(BodyArrays& b, float G, std::size_t i0, std::size_t columnsFrom, std::size_t columnsEnd) {
    GravityLiteral::legacyPairRange(b, G, i0, i0 + L, columnsFrom, columnsEnd);
}
#endif

}  // namespace orbavel::GravityRows
