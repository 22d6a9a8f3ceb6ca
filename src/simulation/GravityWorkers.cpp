/*
 * Splits a job into numbered blocks that the calling thread and pooled threads claim from one
 * atomic ticket. The caller stores the job, publishes the ticket, then wakes workers through their
 * seats and claims blocks itself. It returns once the count of finished blocks reaches the total,
 * so the context need only outlive that call.
 */
#include "simulation/GravityWorkers.h"

#include <algorithm>

namespace orbavel {

namespace {
// Job 3, block 5 gives 0x300000005, so adding 1 claims a block without touching the job number.
std::uint64_t ticketOf(std::uint32_t job, std::size_t block) {
    return (static_cast<std::uint64_t>(job) << 32) | static_cast<std::uint32_t>(block);
}
}  // namespace

GravityWorkers& GravityWorkers::shared() {
    static GravityWorkers pool(std::max(1u, std::thread::hardware_concurrency()));
    return pool;
}

GravityWorkers::GravityWorkers(unsigned threads) : seats(std::make_unique<GravityWakeWord[]>(std::max(1u, threads))) {
    for (unsigned index = 1; index < threads; ++index) workers.emplace_back([this, index] { workerLoop(index); });
}

GravityWorkers::~GravityWorkers() {
    // Set before the seats change, since a woken worker checks it before taking blocks.
    stopping.store(true);
    ++jobNumber;
    for (unsigned index = 1; index <= workers.size(); ++index) seats[index].set(jobNumber);
    for (auto& worker : workers) worker.join();
}

void GravityWorkers::run(std::size_t blockCount, unsigned threads, BlockFunction fn, void* context) {
    const auto used = static_cast<unsigned>(std::min<std::size_t>({threads, threadCount(), blockCount}));
    // With zero blocks, fn still runs once, on the empty range 0 to 0.
    if (used <= 1) {
        fn(context, 0, blockCount);
        return;
    }
    const std::uint32_t job = ++jobNumber;
    jobBlocks.store(blockCount);
    jobFunction.store(fn);
    jobContext.store(context);
    doneBlocks.reset();
    // Published last: a claim on this ticket must find the new fields and a cleared count.
    ticket.store(ticketOf(job, 0));
    for (unsigned index = 1; index < used; ++index) seats[index].set(job);
    takeBlocks(job);
    const auto blocks = static_cast<std::uint32_t>(blockCount);
    doneBlocks.waitUntil([blocks](std::uint32_t done) { return done == blocks; });
}

void GravityWorkers::takeBlocks(std::uint32_t job) {
    for (;;) {
        std::uint64_t current = ticket.load();
        if (current >> 32 != job) return;
        const std::size_t block = current & 0xffffffffu;
        const std::size_t blocks = jobBlocks.load();
        if (block >= blocks) return;
        const BlockFunction fn = jobFunction.load();
        void* const context = jobContext.load();
        // A failed exchange, even a spurious one, rereads everything.
        if (!ticket.compare_exchange_weak(current, current + 1)) continue;
        // The claim succeeded, so this job was still running: the fields read above are its own.
        fn(context, block, block + 1);
        doneBlocks.add(1);
    }
}

void GravityWorkers::workerLoop(unsigned index) {
    GravityWakeWord& seat = seats[index];
    std::uint32_t seen = 0;
    for (;;) {
        seat.waitUntil([seen](std::uint32_t job) { return job != seen; });
        // Reread because a slow worker may have missed jobs; it joins the newest.
        seen = seat.value.load();
        if (stopping.load()) return;
        takeBlocks(seen);
    }
}

}  // namespace orbavel
