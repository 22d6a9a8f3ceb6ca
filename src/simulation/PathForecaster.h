#pragma once
// PathForecaster: predicts a body's path on a worker thread of its own, so the frame never waits.
// Requests do not queue: a new one replaces any that has not started, and clear() cancels the one
// being computed. Finished paths are kept until a newer one finishes; a path from before the last
// clear() is never handed out.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "simulation/PathPrediction.h"

namespace orbavel {

class PathForecaster {
public:
    PathForecaster();
    ~PathForecaster();
    PathForecaster(const PathForecaster&) = delete;
    PathForecaster& operator=(const PathForecaster&) = delete;

    // Returns the request's number; numbers grow.
    std::uint64_t request(SystemState state, std::uint32_t index, int steps);
    // Nothing asked and nothing being computed: a request now starts at once.
    bool idle() const;
    // The path of the newest finished request, with its number.
    struct Finished {
        std::uint64_t request = 0;
        PredictedPath path;
    };
    std::optional<Finished> newest() const;
    // Drops what is asked and what is shown; the computation under way is abandoned.
    void clear();
    // Waits until nothing is asked or computed (tests, and benchmarks).
    void waitUntilIdle() const;

private:
    struct Request {
        std::uint64_t number = 0;
        SystemState state;
        std::uint32_t index = 0;
        int steps = 0;
    };
    void run();

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::optional<Request> asked;
    std::optional<Finished> finished;
    std::uint64_t lastNumber = 0;
    std::atomic<std::uint64_t> clearedUpTo{0};  // requests up to this number are void
    bool computing = false;
    bool stopping = false;
    std::thread worker;
};

}  // namespace orbavel
