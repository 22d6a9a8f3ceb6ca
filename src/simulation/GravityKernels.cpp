#include "simulation/GravityKernels.h"

#include "simulation/GravityRows.h"
#include "simulation/GravityWorkers.h"

namespace orbavel::GravityKernels {

namespace {
using BlockKernel = void (*)(BodyArrays&, float, std::size_t, std::size_t);

struct Job {
    BlockKernel kernel;
    BodyArrays* bodies;
    float gravityForce;
};

void runBlocks(void* context, std::size_t firstBlock, std::size_t endBlock) {
    const Job& job = *static_cast<const Job*>(context);
    job.kernel(*job.bodies, job.gravityForce, firstBlock, endBlock);
}

void runRows(BlockKernel kernel, BodyArrays& bodies, float G, unsigned threads) {
    Job job{kernel, &bodies, G};
    const std::size_t blocks = GravityRows::blockCount(bodies);
    if (threads <= 1) {
        runBlocks(&job, 0, blocks);
        return;
    }
    GravityWorkers::shared().run(blocks, threads, &runBlocks, &job);
}

bool useAvx2(GravityPath path) { return path == GravityPath::Avx2 && cpuHasAvx2(); }

unsigned defaultThreads(const BodyArrays& bodies) {
    return bodies.size() >= THREADING_THRESHOLD ? GravityWorkers::shared().threadCount() : 1;
}
}  // namespace

bool cpuHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

GravityPath bestPath() { return cpuHasAvx2() ? GravityPath::Avx2 : GravityPath::Portable; }

void stepRealistic(BodyArrays& bodies, float gravityForce) {
    stepRealistic(bodies, gravityForce, bestPath(), defaultThreads(bodies));
}

void stepLegacy(BodyArrays& bodies, float gravityForce) {
    stepLegacy(bodies, gravityForce, bestPath(), defaultThreads(bodies));
}

void stepRealistic(BodyArrays& bodies, float gravityForce, GravityPath path, unsigned threads) {
    if (path == GravityPath::Literal)
        GravityLiteral::forcesRealistic(bodies, gravityForce);
    else
        runRows(useAvx2(path) ? &GravityRows::realisticBlocksAvx2 : &GravityRows::realisticBlocksPortable, bodies,
                gravityForce, threads);
    GravityRows::finishRealistic(bodies);
}

void stepLegacy(BodyArrays& bodies, float gravityForce, GravityPath path, unsigned threads) {
    if (path == GravityPath::Literal)
        GravityLiteral::speedsLegacy(bodies, gravityForce);
    else if (threads <= 1 && useAvx2(path))
        GravityRows::legacyPairsAvx2(bodies, gravityForce);
    else
        runRows(useAvx2(path) ? &GravityRows::legacyBlocksAvx2 : &GravityRows::legacyBlocksPortable, bodies,
                gravityForce, threads);
    GravityRows::finishLegacy(bodies);
}

}  // namespace orbavel::GravityKernels
