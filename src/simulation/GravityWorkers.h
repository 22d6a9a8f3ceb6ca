#pragma once
// Worker threads that share one gravity step. The caller hands out blocks of rows dynamically (an
// atomic counter, so a thread slowed by a busy host simply takes fewer) and takes part itself.
// Idle workers spin briefly and then sleep: a static split or std::barrier lose on a shared host.
// Only the main thread starts jobs, one at a time; continuations never run on a worker.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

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
    void takeBlocks();

    std::vector<std::thread> workers;
    std::atomic<std::uint64_t> generation{0};  // bumped to start a job (or to stop)
    std::atomic<unsigned> busyWorkers{0};      // workers that have not yet finished the current job
    std::atomic<unsigned> sleepers{0};         // threads blocked in a wait, so notify only then
    std::atomic<std::size_t> nextBlock{0};
    std::size_t jobBlocks = 0;
    unsigned jobThreads = 0;
    BlockFunction jobFunction = nullptr;
    void* jobContext = nullptr;
    bool stopping = false;
};

}  // namespace orbavel
