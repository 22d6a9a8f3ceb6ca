// Legacy law, each unordered pair once, on T threads. The rows are cut into bands of about equal
// cost, and each band's columns (from its own first row on) into T consecutive parts of about
// equal cost: part u of every band is thread u's. A body's speed takes its terms in
// the literal order when its row terms go left to right (part u of a band after part u - 1 of the
// same band) and its column terms top to bottom (a column's part in band R after its part in band
// R - 1). So thread u runs one part behind thread u - 1, a pipeline: once per band it takes the
// band's row speeds over from thread u - 1, and from thread u + 1 only the few columns by which
// its part moves right from one band to the next; every other speed stays in its own cache. The
// pipeline fills and drains over T - 1 parts, so bands are many and small; each costs a hand-over.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "simulation/GravityRows.h"
#include "simulation/GravityWakeWord.h"
#include "simulation/GravityWorkers.h"

namespace orbavel::GravityRows {

namespace {
// Bands per thread beyond the first: the fill and drain cost about (T - 1) / bands of the step,
// each band a hand-over of a microsecond or so.
constexpr std::size_t BANDS_PER_THREAD = 16;
constexpr std::size_t MIN_BANDS = 24;
// About 100 µs of pause, a few parts' time: a longer wait means the thread waited on has lost its
// core, maybe to this one's spinning, so the wait sleeps.
constexpr int PART_SPIN_ROUNDS = 3000;

// Rows [r0, r1) against columns [c0, c1), one row block after another; the tail columns follow
// column full - 1.
void sweep(BodyArrays& b, float G, LegacyRowTiles tiles, std::size_t lanes, std::size_t r0, std::size_t r1,
           std::size_t c0, std::size_t c1) {
    const std::size_t full = b.size() / lanes * lanes;
    if (c0 >= c1) return;
    for (std::size_t i0 = r0; i0 < r1; i0 += lanes) {
        const std::size_t from = std::max(c0, i0);
        if (from < c1) tiles(b, G, i0, from, c1);
        if (c1 == full) GravityLiteral::legacyPairRange(b, G, i0, i0 + lanes, full, b.size());
    }
}

// Where bands start and parts end: the same for every step over as many bodies on as many threads.
// Costs count tiles of lanes × lanes: a tile on the diagonal holds half the pairs of one off it but
// takes about as long.
struct Plan {
    std::size_t n = 0, lanes = 0, threads = 0, full = 0;
    std::vector<std::size_t> bandFirst;  // bands + 1 row starts, the last = full
    std::vector<std::size_t> split;      // (threads + 1) per band: part u is [split[u], split[u + 1])

    std::size_t bands() const { return bandFirst.size() - 1; }
    std::size_t at(std::size_t band, std::size_t part) const { return split[band * (threads + 1) + part]; }

    void make(std::size_t bodies, std::size_t width, std::size_t T) {
        n = bodies, lanes = width, threads = T, full = n / lanes * lanes;
        const std::size_t blocks = full / lanes, count = std::max(MIN_BANDS, BANDS_PER_THREAD * T);
        const std::size_t perBand = std::max<std::size_t>(1, blocks * (blocks + 1) / 2 / count);
        bandFirst.assign(1, 0);
        for (std::size_t row = 0, cost = 0; row < full; row += lanes) {
            cost += (full - row) / lanes;  // the tiles of this row block
            if (cost >= perBand || row + lanes == full) bandFirst.push_back(row + lanes), cost = 0;
        }
        split.assign(bands() * (threads + 1), 0);
        for (std::size_t band = 0; band < bands(); ++band) {
            const std::size_t r0 = bandFirst[band], r1 = bandFirst[band + 1], height = (r1 - r0) / lanes;
            const std::size_t cost = height * (height + 1) / 2 + height * (full - r1) / lanes;
            std::size_t* s = &split[band * (threads + 1)];
            s[0] = r0, s[threads] = full;
            std::size_t c = r0, before = 0;  // tiles of the band left of column c
            for (std::size_t part = 1; part < threads; ++part) {
                while (c < full && before * threads < cost * part) {
                    before += (std::min(c + lanes, r1) - r0) / lanes;  // the row blocks above column block c
                    c += lanes;
                }
                // A part may reach into the columns the next thread had in the band above, whose
                // terms that thread hands over first, but not past them: the thread after it is a
                // band further behind.
                const std::size_t end = band > 0 ? std::min(c, at(band - 1, part + 1)) : c;
                s[part] = std::max(end, s[part - 1]);
            }
        }
    }
};

// State reused from step to step.
struct Pipeline {
    BodyArrays* b = nullptr;
    float G = 0.0f;
    LegacyRowTiles tiles = nullptr;
    Plan plan;
    // Per thread: bands done, and bands whose first columns (those the thread before takes over in
    // the next band) are done.
    std::unique_ptr<GravityWakeWord[]> done, handedOver;
    std::size_t capacity = 0;

    void prepare(std::size_t n, std::size_t lanes, std::size_t threads) {
        if (plan.n != n || plan.lanes != lanes || plan.threads != threads) plan.make(n, lanes, threads);
        if (threads > capacity) {
            capacity = threads;
            done = std::make_unique<GravityWakeWord[]>(capacity);
            handedOver = std::make_unique<GravityWakeWord[]>(capacity);
        }
        // The last step's threads are all done, so nobody reads these while they are reset.
        for (std::size_t part = 0; part < threads; ++part) done[part].reset(), handedOver[part].reset();
    }

    static void waitFor(GravityWakeWord& word, std::uint32_t bands) {
        word.waitUntil([bands](std::uint32_t count) { return count >= bands; }, PART_SPIN_ROUNDS);
    }

    void runPart(std::size_t part) const {
        const std::size_t T = plan.threads;
        for (std::size_t band = 0; band < plan.bands(); ++band) {
            const std::size_t r0 = plan.bandFirst[band], r1 = plan.bandFirst[band + 1];
            const std::size_t first = plan.at(band, part), end = plan.at(band, part + 1);
            const auto count = static_cast<std::uint32_t>(band);
            if (part > 0) {
                waitFor(done[part - 1], count + 1);
                // The band's row speeds come from the thread before: fetch them all at once rather
                // than one row block at a time as the tiles reach them. (Written out here: a helper
                // that only prefetches counts as free of effects, and the compiler drops its calls.)
                for (const float* v : {b->vx.data(), b->vy.data(), b->vz.data()})
                    for (std::size_t i = r0; i < r1; i += 64 / sizeof(float)) __builtin_prefetch(v + i, 1);
            }
            // Columns from here on were the next thread's in the band above.
            const std::size_t theirs = band > 0 && part + 1 < T ? std::clamp(plan.at(band - 1, part + 1), first, end) : end;
            // Columns before here are the previous thread's in the band below.
            const std::size_t handOver =
                part > 0 && band + 1 < plan.bands() ? std::clamp(plan.at(band + 1, part), first, end) : first;
            const std::size_t cuts[] = {first, std::min(theirs, handOver), std::max(theirs, handOver), end};
            if (handOver == first) handedOver[part].set(count + 1);
            for (std::size_t k = 0; k + 1 < 4; ++k) {
                if (cuts[k] >= cuts[k + 1]) continue;
                if (cuts[k] >= theirs) waitFor(handedOver[part + 1], count);
                sweep(*b, G, tiles, plan.lanes, r0, r1, cuts[k], cuts[k + 1]);
                if (cuts[k + 1] == handOver) handedOver[part].set(count + 1);
            }
            done[part].set(count + 1);
        }
    }
};

void runParts(void* context, std::size_t first, std::size_t end) {
    const Pipeline& pipeline = *static_cast<const Pipeline*>(context);
    for (std::size_t part = first; part < end; ++part) pipeline.runPart(part);
}
}  // namespace

void legacyPairs(BodyArrays& b, float G, LegacyRowTiles tiles, std::size_t lanes, unsigned threads) {
    const std::size_t n = b.size(), full = n / lanes * lanes;
    // Every part must have a thread of its own: part u waits on part u + 1.
    const std::size_t T =
        threads <= 1 ? 1 : std::min<std::size_t>({threads, GravityWorkers::shared().threadCount(), full / lanes});
    if (T <= 1) {
        // No shared state: forecasts step their copies of a system on one thread, on threads of their own.
        sweep(b, G, tiles, lanes, 0, full, 0, full);
    } else {
        static Pipeline pipeline;  // only the main thread starts jobs on the shared pool
        pipeline.b = &b, pipeline.G = G, pipeline.tiles = tiles;
        pipeline.prepare(n, lanes, T);
        GravityWorkers::shared().run(T, static_cast<unsigned>(T), &runParts, &pipeline);
    }
    // The tail rows' own pairs come after every other term of theirs.
    GravityLiteral::legacyPairRange(b, G, full, n, full, n);
}

}  // namespace orbavel::GravityRows
