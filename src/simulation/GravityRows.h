#pragma once
// Building blocks shared by the gravity paths: row kernels that work on blocks of bodies as wide as
// their vectors (block b of a kernel `lanes` wide holds bodies lanes*b to lanes*b + lanes - 1), and
// the integration that closes a step. Internal to the simulation; GravityKernels.h is the interface.
#include <cmath>
#include <cstddef>

#include "simulation/BodyArrays.h"

namespace orbavel::GravityRows {

// The legacy rule skips a pair when q, widened to double, is not above 1e-10. This is the largest
// float for which that holds, so the float test q > LEGACY_SKIP_LIMIT decides exactly the same.
extern const float LEGACY_SKIP_LIMIT;

inline constexpr std::size_t PORTABLE_LANES = 8;
inline constexpr std::size_t AVX2_LANES = 8;
inline constexpr std::size_t AVX512_LANES = 16;
static_assert(AVX512_LANES <= BodyArrays::LANES, "the arrays' padding must cover the widest block");

// A kernel over blocks [firstBlock, endBlock) of one vector width.
using BlockKernel = void (*)(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock);
// Every block of the bodies on up to `threads` threads of the shared pool (1: the caller alone),
// claimed one at a time.
void runRows(BlockKernel kernel, std::size_t lanes, BodyArrays& bodies, float G, unsigned threads);

// Realistic: the force sums of the bodies in blocks [firstBlock, endBlock) into fx, fy, fz.
// A body of zero mass sums acceleration instead (G × mass of the other in place of G × own mass × it).
void realisticBlocksPortable(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock);
void realisticBlocksAvx2(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock);
void realisticBlocksAvx512(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock);

// Legacy: the bodies in blocks [firstBlock, endBlock) take the terms of the columns [columnsFrom,
// columnsEnd), in place. Each body takes its pairs in the order the pairwise loop visits them;
// positions do not move in this pass, so a body's sum depends on no other body's speed and rows may
// run in any order. Each term is computed from the row's side, so every pair is visited twice.
using LegacyBlockColumns = void (*)(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock,
                                    std::size_t columnsFrom, std::size_t columnsEnd);
void legacyBlockColumnsPortable(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock,
                                std::size_t columnsFrom, std::size_t columnsEnd);
void legacyBlockColumnsAvx2(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock,
                            std::size_t columnsFrom, std::size_t columnsEnd);
void legacyBlockColumnsAvx512(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock,
                              std::size_t columnsFrom, std::size_t columnsEnd);
// The new speeds of the bodies in blocks [firstBlock, endBlock): every column.
inline void legacyBlocksPortable(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock) {
    legacyBlockColumnsPortable(b, G, firstBlock, endBlock, 0, b.size());
}
inline void legacyBlocksAvx2(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock) {
    legacyBlockColumnsAvx2(b, G, firstBlock, endBlock, 0, b.size());
}
inline void legacyBlocksAvx512(BodyArrays& b, float G, std::size_t firstBlock, std::size_t endBlock) {
    legacyBlockColumnsAvx512(b, G, firstBlock, endBlock, 0, b.size());
}

// Legacy, each unordered pair once as the literal loop visits it: half the square roots of the row
// kernels, same bits. A tile kernel takes rows i0 .. i0 + lanes - 1 against the whole blocks of
// columns [columnsFrom, columnsEnd) (multiples of lanes, either all after the rows or starting at
// the rows' own block, whose inner pairs then come first), adding each row's terms in column order
// and subtracting each column's in row order.
using LegacyRowTiles = void (*)(BodyArrays& b, float G, std::size_t i0, std::size_t columnsFrom,
                                std::size_t columnsEnd);
void legacyRowTilesAvx2(BodyArrays& b, float G, std::size_t i0, std::size_t columnsFrom, std::size_t columnsEnd);
void legacyRowTilesAvx512(BodyArrays& b, float G, std::size_t i0, std::size_t columnsFrom, std::size_t columnsEnd);

// The kernels of one vector width that legacyPairs puts together.
struct LegacyPairKernels {
    LegacyRowTiles tiles;
    LegacyBlockColumns rows;
    BlockKernel blocks;  // the rows against every column, for steps past PAIRS_MAX_THREADS
    std::size_t lanes;
};
inline constexpr LegacyPairKernels LEGACY_PAIRS_AVX2{&legacyRowTilesAvx2, &legacyBlockColumnsAvx2, &legacyBlocksAvx2,
                                                     AVX2_LANES};
inline constexpr LegacyPairKernels LEGACY_PAIRS_AVX512{&legacyRowTilesAvx512, &legacyBlockColumnsAvx512,
                                                       &legacyBlocksAvx512, AVX512_LANES};
// All pairs on one or two threads of the shared pool. On one thread it touches no shared state.
void legacyPairs(BodyArrays& b, float G, const LegacyPairKernels& kernels, unsigned threads);

// Closing the step: realistic speeds take force / mass (the sum itself for a zero mass, whose Force
// is then 0), then every location moves by its new speed. A body whose new speed or location would
// hold a NaN (only reachable from infinite or NaN input) stays where it was and stops.
void finishRealistic(BodyArrays& b);
void finishLegacy(BodyArrays& b);

inline std::size_t blockCount(const BodyArrays& b, std::size_t lanes) { return (b.size() + lanes - 1) / lanes; }

}  // namespace orbavel::GravityRows

namespace orbavel::GravityLiteral {
// The rules' loops over all bodies: realistic force sums into fx, fy, fz; legacy speeds in place.
void forcesRealistic(BodyArrays& b, float G);
void speedsLegacy(BodyArrays& b, float G);
// One legacy pair (i < j), as speedsLegacy visits it.
inline void legacyPair(BodyArrays& b, float G, std::size_t i, std::size_t j) {
    const float dx = b.x[j] - b.x[i], dy = b.y[j] - b.y[i], dz = b.z[j] - b.z[i];
    const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
    const float q = r * r;
    if (!(static_cast<double>(q) > 1e-10)) return;
    const float si = G * b.mass[j] / q;
    b.vx[i] += dx * si;
    b.vy[i] += dy * si;
    b.vz[i] += dz * si;
    const float sj = G * b.mass[i] / q;
    b.vx[j] -= dx * sj;
    b.vy[j] -= dy * sj;
    b.vz[j] -= dz * sj;
}
// Legacy pairs (i, j) with first <= i < end and max(i + 1, columnsFrom) <= j < columnsEnd, in the
// order speedsLegacy visits them.
inline void legacyPairRange(BodyArrays& b, float G, std::size_t first, std::size_t end, std::size_t columnsFrom,
                            std::size_t columnsEnd) {
    for (std::size_t i = first; i < end; ++i)
        for (std::size_t j = i + 1 > columnsFrom ? i + 1 : columnsFrom; j < columnsEnd; ++j) legacyPair(b, G, i, j);
}
}  // namespace orbavel::GravityLiteral
