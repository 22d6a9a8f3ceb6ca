#include "simulation/GravityWorkers.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace orbavel {

namespace {
// About 50 µs of spinning: long enough to catch the next step's job inside one frame's steps,
// short enough not to burn a core between frames.
constexpr int SPIN_ROUNDS = 20000;

void pause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

template <typename T, typename Done>
void spinThenWait(std::atomic<T>& value, std::atomic<unsigned>& sleepers, Done done) {
    for (int round = 0; round < SPIN_ROUNDS; ++round) {
        if (done()) return;
        pause();
    }
    while (!done()) {
        const T seen = value.load();
        if (done()) return;
        sleepers.fetch_add(1);
        value.wait(seen);
        sleepers.fetch_sub(1);
    }
}
}  // namespace

GravityWorkers& GravityWorkers::shared() {
    static GravityWorkers pool(std::max(1u, std::thread::hardware_concurrency()));
    return pool;
}

GravityWorkers::GravityWorkers(unsigned threads) {
    for (unsigned index = 1; index < threads; ++index) workers.emplace_back([this, index] { workerLoop(index); });
}

GravityWorkers::~GravityWorkers() {
    stopping = true;
    generation.fetch_add(1);
    generation.notify_all();
    for (auto& worker : workers) worker.join();
}

void GravityWorkers::run(std::size_t blockCount, unsigned threads, BlockFunction fn, void* context) {
    const unsigned used = std::min(threads, threadCount());
    if (used <= 1 || blockCount <= 1) {
        fn(context, 0, blockCount);
        return;
    }
    jobBlocks = blockCount;
    jobThreads = used;
    jobFunction = fn;
    jobContext = context;
    nextBlock.store(0);
    // Every worker acknowledges every job, so none can still be reading this job's fields when
    // the next one writes them.
    busyWorkers.store(threadCount() - 1);
    generation.fetch_add(1);
    if (sleepers.load() > 0) generation.notify_all();
    takeBlocks();
    spinThenWait(busyWorkers, sleepers, [this] { return busyWorkers.load() == 0; });
}

void GravityWorkers::takeBlocks() {
    for (std::size_t block = nextBlock.fetch_add(1); block < jobBlocks; block = nextBlock.fetch_add(1))
        jobFunction(jobContext, block, block + 1);
}

void GravityWorkers::workerLoop(unsigned index) {
    std::uint64_t seen = 0;
    for (;;) {
        spinThenWait(generation, sleepers, [&] { return generation.load() != seen; });
        seen = generation.load();
        if (stopping) return;
        if (index < jobThreads) takeBlocks();
        if (busyWorkers.fetch_sub(1) == 1 && sleepers.load() > 0) busyWorkers.notify_all();
    }
}

}  // namespace orbavel
