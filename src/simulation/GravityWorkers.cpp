#include "simulation/GravityWorkers.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace orbavel {

namespace {
// A few hundred microseconds of spinning: long enough to catch the next job of the same frame,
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
void spinThenWait(std::atomic<T>& value, std::atomic<unsigned>& sleepers, Done done, int spinRounds = SPIN_ROUNDS) {
    for (int round = 0; round < spinRounds; ++round) {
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

std::uint64_t ticketOf(std::uint32_t job, std::size_t block) {
    return (static_cast<std::uint64_t>(job) << 32) | static_cast<std::uint32_t>(block);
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
    stopping.store(true);
    jobNumber.fetch_add(1);
    jobNumber.notify_all();
    for (auto& worker : workers) worker.join();
}

void GravityWorkers::run(std::size_t blockCount, unsigned threads, BlockFunction fn, void* context) {
    const unsigned used = std::min(threads, threadCount());
    if (used <= 1 || blockCount <= 1) {
        fn(context, 0, blockCount);
        return;
    }
    const std::uint32_t job = jobNumber.load() + 1;
    jobBlocks.store(blockCount);
    jobThreads.store(used);
    jobFunction.store(fn);
    jobContext.store(context);
    doneBlocks.store(0);
    ticket.store(ticketOf(job, 0));
    jobNumber.store(job);
    if (sleepers.load() > 0) jobNumber.notify_all();
    takeBlocks(job, 0);
    spinThenWait(doneBlocks, sleepers, [&] { return doneBlocks.load() == blockCount; });
}

void GravityWorkers::takeBlocks(std::uint32_t job, unsigned index) {
    for (;;) {
        std::uint64_t current = ticket.load();
        if (current >> 32 != job) return;
        const std::size_t block = current & 0xffffffffu;
        const std::size_t blocks = jobBlocks.load();
        if (block >= blocks || index >= jobThreads.load()) return;
        const BlockFunction fn = jobFunction.load();
        void* const context = jobContext.load();
        if (!ticket.compare_exchange_weak(current, current + 1)) continue;
        // The claim succeeded, so this job was still running: the fields read above are its own.
        fn(context, block, block + 1);
        if (doneBlocks.fetch_add(1) + 1 == blocks && sleepers.load() > 0) doneBlocks.notify_all();
    }
}

void GravityWorkers::workerLoop(unsigned index) {
    std::uint32_t seen = 0;
    for (;;) {
        // A worker the last job left out is likely left out of the next too: it sleeps at once
        // instead of taking a core from the threads that work.
        const int spinRounds = index < jobThreads.load() ? SPIN_ROUNDS : 0;
        spinThenWait(jobNumber, sleepers, [&] { return jobNumber.load() != seen; }, spinRounds);
        seen = jobNumber.load();
        if (stopping.load()) return;
        takeBlocks(seen, index);
    }
}

}  // namespace orbavel
