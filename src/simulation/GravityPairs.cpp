// Legacy law, each unordered pair once, on one or two threads. On one thread the tiles run row
// block after row block. On two, the list is cut into halves A and B. Each half's own pairs are one
// task, on one thread, visiting every pair once; the pairs across the halves are visited from both
// sides, by row blocks that either thread may take: B's rows against A's columns, A's rows against
// B's columns. A body of A takes its own half's terms and then B's; a body of B takes A's terms and
// then its own half's, which is the literal order. So the tasks are claimed in this order, and two
// of them wait:
//   A's pairs | B's rows against A | B's pairs, once B's rows are done | A's rows against B, once A's pairs are done
// The pairs across the halves cost about a tenth more from both sides than once. In exchange the
// threads never wait on each other tile by tile: a pipeline of tiles lost more than that on a
// shared host, where every wait on a thread that had lost its core stalled the other too, while
// here a slowed thread simply leaves more row blocks to the other.
#include <algorithm>
#include <cstdint>

#include "simulation/GravityRows.h"
#include "simulation/GravityWakeWord.h"
#include "simulation/GravityWorkers.h"

namespace orbavel::GravityRows {

namespace {
// A task's row blocks: few enough claims to cost nothing, enough tasks to even out the end.
constexpr std::size_t BLOCKS_PER_TASK = 2;
// A few tasks' time: a longer wait means the thread waited on has lost its core, maybe to this
// one's spinning, so the wait sleeps.
constexpr int SPIN_ROUNDS = 3000;

// The pairs among bodies [first, end), first a multiple of lanes and end = first or the list's
// whole-block end: rows of tiles, each followed by its pairs with the tail bodies past the last
// whole block, and the tail bodies' own pairs last.
void ownPairs(BodyArrays& b, float G, const LegacyPairKernels& k, std::size_t first, std::size_t end) {
    const std::size_t n = b.size(), full = n / k.lanes * k.lanes;
    for (std::size_t i0 = first; i0 < end; i0 += k.lanes) {
        k.tiles(b, G, i0, i0, end);
        if (end == full) GravityLiteral::legacyPairRange(b, G, i0, i0 + k.lanes, full, n);
    }
    if (end == full) GravityLiteral::legacyPairRange(b, G, full, n, full, n);
}

struct Halves {
    BodyArrays* b = nullptr;
    float G = 0.0f;
    const LegacyPairKernels* k = nullptr;
    std::size_t split = 0;                     // B's first body, a multiple of lanes
    std::size_t acrossB = 0, acrossA = 0;      // tasks of B's rows against A, of A's rows against B
    GravityWakeWord firstHalfDone, acrossBDone;

    void prepare(BodyArrays& bodies, float gravityForce, const LegacyPairKernels& kernels) {
        b = &bodies, G = gravityForce, k = &kernels;
        const std::size_t lanes = kernels.lanes, full = bodies.size() / lanes * lanes;
        split = full / 2 / lanes * lanes;
        const std::size_t perTask = BLOCKS_PER_TASK * lanes;
        acrossB = (bodies.size() - split + perTask - 1) / perTask;
        acrossA = (split + perTask - 1) / perTask;
        // The last step's threads are all done, so nobody reads these while they are reset.
        firstHalfDone.reset(), acrossBDone.reset();
    }

    std::size_t tasks() const { return 2 + acrossB + acrossA; }

    void run(std::size_t task) {
        const std::size_t n = b->size(), full = n / k->lanes * k->lanes;
        if (task == 0) {
            ownPairs(*b, G, *k, 0, split);
            firstHalfDone.set(1);
        } else if (task <= acrossB) {
            const std::size_t first = split / k->lanes + (task - 1) * BLOCKS_PER_TASK;
            k->rows(*b, G, first, std::min(first + BLOCKS_PER_TASK, blockCount(*b, k->lanes)), 0, split);
            acrossBDone.add(1);
        } else if (task == acrossB + 1) {
            const auto all = static_cast<std::uint32_t>(acrossB);
            acrossBDone.waitUntil([all](std::uint32_t done) { return done == all; }, SPIN_ROUNDS);
            ownPairs(*b, G, *k, split, full);
        } else {
            firstHalfDone.waitUntil([](std::uint32_t done) { return done == 1; }, SPIN_ROUNDS);
            const std::size_t first = (task - acrossB - 2) * BLOCKS_PER_TASK;
            k->rows(*b, G, first, std::min(first + BLOCKS_PER_TASK, split / k->lanes), split, n);
        }
    }
};

void runTasks(void* context, std::size_t first, std::size_t end) {
    Halves& halves = *static_cast<Halves*>(context);
    for (std::size_t task = first; task < end; ++task) halves.run(task);
}
}  // namespace

void legacyPairs(BodyArrays& b, float G, const LegacyPairKernels& kernels, unsigned threads) {
    const std::size_t full = b.size() / kernels.lanes * kernels.lanes;
    // Each half needs a whole block.
    if (threads <= 1 || full < 2 * kernels.lanes) {
        // No shared state: forecasts step their copies of a system on one thread, on threads of their own.
        ownPairs(b, G, kernels, 0, full);
        return;
    }
    static Halves halves;  // only the main thread starts jobs on the shared pool
    halves.prepare(b, G, kernels);
    // Claims go in task order, so every task waited on is already held by a running thread.
    GravityWorkers::shared().run(halves.tasks(), 2, &runTasks, &halves);
}

}  // namespace orbavel::GravityRows
