// Legacy law, each unordered pair once, split into tasks of `span` rows by `span` columns (the rows'
// super block R, the columns' C >= R). Task (R, C) adds row terms to the speeds of block R and
// subtracts column terms from those of block C, so the literal order of every body's sum holds when
// (R, C) runs after (R, C - 1), for its rows, and after (R - 1, C), for its columns. Every task that
// touches a block lies on one chain of these, so tasks whose predecessors are done never share a
// speed and may run at once: a wavefront over the anti-diagonals R + C. Tasks are handed out in
// anti-diagonal order, so each waits only on tasks already taken by running threads.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "simulation/GravityRows.h"
#include "simulation/GravityWakeWord.h"
#include "simulation/GravityWorkers.h"

namespace orbavel::GravityRows {

namespace {
// A task of fewer rows than this spends more on handing out than it saves.
constexpr std::size_t MIN_SPAN_BLOCKS = 4;
// Tasks per thread along a side: enough that the wavefront's ramp up and down stays short.
constexpr std::size_t SPANS_PER_THREAD = 8;
// About 100 µs of pause, a few tasks' time: a longer wait means the thread waited on has lost its
// core, maybe to this one's spinning, so the wait sleeps.
constexpr int TASK_SPIN_ROUNDS = 3000;

// Task state reused from step to step: only the main thread starts steps.
struct Wavefront {
    BodyArrays* b = nullptr;
    float G = 0.0f;
    LegacyRowTiles tiles = nullptr;
    std::size_t lanes = 0, span = 0, full = 0, n = 0, blocks = 0;
    std::vector<std::uint32_t> order;  // task R * blocks + C, by anti-diagonal
    // Tasks of a row finish in column order, so one count per row says which are done.
    std::unique_ptr<GravityWakeWord[]> rows;
    std::size_t rowCapacity = 0;

    void plan(std::size_t superBlocks) {
        blocks = superBlocks;
        order.clear();
        for (std::size_t diagonal = 0; diagonal + 1 < 2 * blocks; ++diagonal)
            for (std::size_t row = diagonal < blocks ? 0 : diagonal - blocks + 1; 2 * row <= diagonal; ++row)
                order.push_back(static_cast<std::uint32_t>(row * blocks + diagonal - row));
        if (blocks > rowCapacity) {
            rowCapacity = blocks;
            rows = std::make_unique<GravityWakeWord[]>(rowCapacity);
        }
        // The last step's tasks are all done, so no thread reads these while they are reset.
        for (std::size_t row = 0; row < blocks; ++row) rows[row].reset();
    }

    // Waits until `tasks` tasks of `row` are done; the task waited on is already running.
    void waitFor(std::size_t row, std::uint32_t tasks) const {
        rows[row].waitUntil([tasks](std::uint32_t done) { return done >= tasks; }, TASK_SPIN_ROUNDS);
    }

    // Task (R, C) is task C - R of row R; it follows (R, C - 1) and (R - 1, C), task C - R + 1 of row R - 1.
    void run(std::size_t task) const {
        const std::size_t row = task / blocks, column = task % blocks;
        const auto index = static_cast<std::uint32_t>(column - row);
        if (index > 0) waitFor(row, index);
        if (row > 0) waitFor(row - 1, index + 2);
        runTask(row, column);
        rows[row].set(index + 1);
    }

    void runTask(std::size_t row, std::size_t column) const {
        const std::size_t rowEnd = std::min(full, (row + 1) * span);
        const std::size_t columnFirst = column * span, columnEnd = std::min(full, columnFirst + span);
        const bool lastColumn = column + 1 == blocks;
        for (std::size_t i0 = row * span; i0 < rowEnd; i0 += lanes) {
            // On the diagonal the row block's inner pairs come first, so each row has its earlier
            // rows' terms before its own.
            tiles(*b, G, i0, row == column ? i0 : columnFirst, columnEnd);
            if (lastColumn) GravityLiteral::legacyPairRange(*b, G, i0, i0 + lanes, full, n);
        }
        if (lastColumn && row == column) GravityLiteral::legacyPairRange(*b, G, full, n, 0, n);
    }
};

void runTasks(void* context, std::size_t first, std::size_t end) {
    const Wavefront& wave = *static_cast<const Wavefront*>(context);
    for (std::size_t k = first; k < end; ++k) wave.run(wave.order[k]);
}
}  // namespace

void legacyPairs(BodyArrays& b, float G, LegacyRowTiles tiles, std::size_t lanes, unsigned threads) {
    static Wavefront wave;
    const std::size_t n = b.size(), full = n / lanes * lanes, fullBlocks = full / lanes;
    if (fullBlocks == 0) {
        GravityLiteral::legacyPairRange(b, G, 0, n, 0, n);
        return;
    }
    const std::size_t spanBlocks =
        threads <= 1 ? fullBlocks
                     : std::max(MIN_SPAN_BLOCKS, (fullBlocks + SPANS_PER_THREAD * threads - 1) / (SPANS_PER_THREAD * threads));
    wave.b = &b, wave.G = G, wave.tiles = tiles, wave.lanes = lanes;
    wave.span = spanBlocks * lanes, wave.full = full, wave.n = n;
    wave.plan((fullBlocks + spanBlocks - 1) / spanBlocks);
    GravityWorkers::shared().run(wave.order.size(), threads, &runTasks, &wave);
}

}  // namespace orbavel::GravityRows
