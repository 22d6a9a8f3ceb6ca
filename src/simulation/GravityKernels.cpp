/*
 * Chooses the kernel for one gravity step, runs it and then moves the bodies. The short forms of
 * the steps fill in the best path and the default thread count. The long forms lower the path to
 * one the CPU has, let a kernel fill in forces (realistic) or speeds (legacy), and end in the
 * matching finish function. That order matters: the kernels read locations, which must stay put
 * until every pair has been taken.
 */
#include "simulation/GravityKernels.h"

#include "simulation/GravityRows.h"
#include "simulation/GravityWorkers.h"

namespace orbavel::GravityKernels {

namespace {
// The order of the tests lets a request fall twice: Avx512 on a CPU with neither feature becomes
// Avx2, then Portable. Literal passes through.
GravityPath usable(GravityPath path) {
    if (path == GravityPath::Avx512 && !cpuHasAvx512()) path = GravityPath::Avx2;
    if (path == GravityPath::Avx2 && !cpuHasAvx2()) path = GravityPath::Portable;
    return path;
}
}  // namespace

// With 511 bodies this gives 1 and leaves the shared pool untouched; with 512 it gives the pool's
// own count.
unsigned defaultThreads(const BodyArrays& bodies) {
    return bodies.size() >= THREADING_THRESHOLD ? GravityWorkers::shared().threadCount() : 1;
}

// Each test runs once; other processors have neither.
#if defined(__x86_64__) || defined(__i386__)
bool cpuHasAvx2() { static const bool has = __builtin_cpu_supports("avx2"); return has; }
bool cpuHasAvx512() { static const bool has = __builtin_cpu_supports("avx512f"); return has; }
#else
bool cpuHasAvx2() { return false; }
bool cpuHasAvx512() { return false; }
#endif

GravityPath bestPath() { return usable(GravityPath::Avx512); }

void stepRealistic(BodyArrays& bodies, float gravityForce) {
    stepRealistic(bodies, gravityForce, bestPath(), defaultThreads(bodies));
}

void stepLegacy(BodyArrays& bodies, float gravityForce) {
    stepLegacy(bodies, gravityForce, bestPath(), defaultThreads(bodies));
}

void stepRealistic(BodyArrays& bodies, float gravityForce, GravityPath path, unsigned threads) {
    switch (usable(path)) {
        case GravityPath::Literal: GravityLiteral::forcesRealistic(bodies, gravityForce); break;
        case GravityPath::Portable:
            GravityRows::runRows(&GravityRows::realisticBlocksPortable, GravityRows::PORTABLE_LANES, bodies, gravityForce, threads);
            break;
        case GravityPath::Avx2:
            GravityRows::runRows(&GravityRows::realisticBlocksAvx2, GravityRows::AVX2_LANES, bodies, gravityForce, threads);
            break;
        case GravityPath::Avx512:
            GravityRows::runRows(&GravityRows::realisticBlocksAvx512, GravityRows::AVX512_LANES, bodies, gravityForce, threads);
            break;
    }
    GravityRows::finishRealistic(bodies);
}

void stepLegacy(BodyArrays& bodies, float gravityForce, GravityPath path, unsigned threads) {
    if (bodies.size() < THREADING_THRESHOLD) threads = 1;
    // Kept because both AVX cases share one branch that picks its kernel table: testing the
    // requested path there could run AVX-512 code on a CPU without it.
    const GravityPath chosen = usable(path);
    switch (chosen) {
        case GravityPath::Literal: GravityLiteral::speedsLegacy(bodies, gravityForce); break;
        case GravityPath::Portable:
            GravityRows::runRows(&GravityRows::legacyBlocksPortable, GravityRows::PORTABLE_LANES, bodies, gravityForce, threads);
            break;
        case GravityPath::Avx2:
        case GravityPath::Avx512: {
            const GravityRows::LegacyPairKernels& kernels =
                chosen == GravityPath::Avx512 ? GravityRows::LEGACY_PAIRS_AVX512 : GravityRows::LEGACY_PAIRS_AVX2;
            if (threads <= PAIRS_MAX_THREADS)
                GravityRows::legacyPairs(bodies, gravityForce, kernels, threads);
            else
                GravityRows::runRows(kernels.blocks, kernels.lanes, bodies, gravityForce, threads);
            break;
        }
    }
    GravityRows::finishLegacy(bodies);
}

}  // namespace orbavel::GravityKernels
