/*
 * Shares blocks of rows out to threads and closes a step by moving the bodies. A run carries its
 * arguments through an untyped context pointer as a Job; both finish functions pass each body's
 * new speed through moveOrStop, which does the moving.
 */
#include "simulation/GravityRows.h"

#include <cmath>

#include "simulation/GravityWorkers.h"

namespace orbavel::GravityRows {

namespace {
// The cast rounds to nearest and may land above the limit: 1e-10 becomes about 1.00000001e-10, so
// one step towards zero follows. This suits positive limits only.
float largestFloatNotAbove(double limit) {
    float candidate = static_cast<float>(limit);
    while (static_cast<double>(candidate) > limit) candidate = std::nextafter(candidate, 0.0f);
    return candidate;
}

bool anyNaN(float a, float b, float c) { return std::isnan(a) || std::isnan(b) || std::isnan(c); }

// All sums are tested before the first write, so a body never moves along some axes only. Infinite
// speeds pass, as only NaN is tested.
void moveOrStop(BodyArrays& b, std::size_t i, float vx, float vy, float vz) {
    const float x = b.x[i] + vx, y = b.y[i] + vy, z = b.z[i] + vz;
    if (anyNaN(vx, vy, vz) || anyNaN(x, y, z)) {
        b.vx[i] = b.vy[i] = b.vz[i] = 0.0f;
        return;
    }
    b.vx[i] = vx;
    b.vy[i] = vy;
    b.vz[i] = vz;
    b.x[i] = x;
    b.y[i] = y;
    b.z[i] = z;
}
}  // namespace

const float LEGACY_SKIP_LIMIT = largestFloatNotAbove(1e-10);

void finishRealistic(BodyArrays& b) {
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float m = b.mass[i];
        if (m == 0.0f) {
            moveOrStop(b, i, b.vx[i] + b.fx[i], b.vy[i] + b.fy[i], b.vz[i] + b.fz[i]);
            b.fx[i] = b.fy[i] = b.fz[i] = 0.0f;
        } else {
            moveOrStop(b, i, b.vx[i] + b.fx[i] / m, b.vy[i] + b.fy[i] / m, b.vz[i] + b.fz[i] / m);
            // moveOrStop leaves forces alone, so a NaN force is cleared here.
            if (anyNaN(b.fx[i], b.fy[i], b.fz[i])) b.fx[i] = b.fy[i] = b.fz[i] = 0.0f;
        }
    }
}

void finishLegacy(BodyArrays& b) {
    for (std::size_t i = 0; i < b.size(); ++i) moveOrStop(b, i, b.vx[i], b.vy[i], b.vz[i]);
}

namespace {
struct Job {
    BlockKernel kernel;
    BodyArrays* bodies;
    float gravityForce;
};

void runJobBlocks(void* context, std::size_t firstBlock, std::size_t endBlock) {
    const Job& job = *static_cast<const Job*>(context);
    job.kernel(*job.bodies, job.gravityForce, firstBlock, endBlock);
}
}  // namespace

void runRows(BlockKernel kernel, std::size_t lanes, BodyArrays& bodies, float G, unsigned threads) {
    // Lives on this stack frame, so the pool must be done with it before run returns.
    Job job{kernel, &bodies, G};
    const std::size_t blocks = blockCount(bodies, lanes);
    if (threads <= 1) {
        runJobBlocks(&job, 0, blocks);
        return;
    }
    GravityWorkers::shared().run(blocks, threads, &runJobBlocks, &job);
}

}  // namespace orbavel::GravityRows
