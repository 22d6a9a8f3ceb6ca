#pragma once
// Worker threads that share one gravity step. Blocks of rows are claimed one at a time from a
// shared ticket, so a thread slowed by a busy host simply takes fewer, and the caller takes part
// itself. A job is over when all its blocks are done: the caller never waits for a worker that
// has not woken up yet. Each worker waits on a word of its own, so a job wakes only the workers it
// uses (waking every sleeper would cost the caller a system call and an interrupt per core). Idle
// workers spin briefly and then sleep (a static split or std::barrier lose on a shared host).
// Only the main thread starts jobs, one at a time; continuations never run on a worker.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "simulation/GravityWakeWord.h"

namespace orbavel {

class GravityWorkers {
public:
    using BlockFunction = void (*)(void* context, std::size_t firstBlock, std::size_t endBlock);

    // The process-wide pool, started on first use with one thread per core (the caller counts).
    static GravityWorkers& shared();

    explicit GravityWorkers(unsigned threads);
    ~GravityWorkers();
    GravityWorkers(const GravityWorkers&) = delete;
    GravityWorkers& operator=(const GravityWorkers&) = delete;

    unsigned threadCount() const { return static_cast<unsigned>(workers.size()) + 1; }

    // Runs fn over blocks [0, blockCount) on up to `threads` threads and returns when all are done.
    void run(std::size_t blockCount, unsigned threads, BlockFunction fn, void* context);

private:
    void workerLoop(unsigned index);
    // Claims and runs blocks of job `job` until none are left or the job has moved on.
    void takeBlocks(std::uint32_t job);

    std::vector<std::thread> workers;
    std::unique_ptr<GravityWakeWord[]> seats;  // the job each worker is asked to join; index 0 unused: the caller
    std::uint32_t jobNumber = 0;    // the main thread's count of jobs
    // The job's number (high half) and its next unclaimed block (low half). A claim is a
    // compare-and-swap on both, so a late worker can never take a block of a newer job by mistake.
    alignas(64) std::atomic<std::uint64_t> ticket{0};
    // The job itself, written before its number is published. Read before a claim and trusted
    // only when the claim succeeds, which proves the job was still running (atomics: no torn reads).
    std::atomic<std::size_t> jobBlocks{0};
    std::atomic<BlockFunction> jobFunction{nullptr};
    std::atomic<void*> jobContext{nullptr};
    GravityWakeWord doneBlocks;  // blocks of the current job finished
    std::atomic<bool> stopping{false};
};

}  // namespace orbavel
