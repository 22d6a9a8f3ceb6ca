/*
 * A single worker thread sleeps in run() until request() fills the one `asked` slot, then computes
 * with the mutex released so callers don't wait for a prediction. The number given out by
 * request() travels with the job and decides whether its result may still be stored. `clearedUpTo`
 * is atomic because the cancel callback reads it without the lock.
 */
#include "simulation/PathForecaster.h"

namespace orbavel {

PathForecaster::PathForecaster() : worker([this] { run(); }) {}

PathForecaster::~PathForecaster() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        // Voids the job under way, so join() waits for about one forecast step, not a whole path.
        clearedUpTo = lastNumber;
    }
    changed.notify_all();
    worker.join();
}

std::uint64_t PathForecaster::request(SystemState state, std::uint32_t index, int steps) {
    std::uint64_t number;
    {
        std::lock_guard lock(mutex);
        number = ++lastNumber;
        asked = Request{number, std::move(state), index, steps};
    }
    changed.notify_all();
    return number;
}

bool PathForecaster::idle() const {
    std::lock_guard lock(mutex);
    return !asked && !computing;
}

std::optional<PathForecaster::Finished> PathForecaster::newest() const {
    std::lock_guard lock(mutex);
    return finished;
}

void PathForecaster::clear() {
    std::lock_guard lock(mutex);
    asked.reset();
    finished.reset();
    clearedUpTo = lastNumber;
}

void PathForecaster::waitUntilIdle() const {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return (!asked && !computing) || stopping; });
}

void PathForecaster::run() {
    std::unique_lock lock(mutex);
    while (true) {
        changed.wait(lock, [this] { return asked.has_value() || stopping; });
        if (stopping) return;
        Request job = std::move(*asked);
        asked.reset();
        computing = true;
        lock.unlock();
        const std::uint64_t number = job.number;
        std::optional<PredictedPath> path = PathPrediction::predict(
            job.state, job.index, job.steps, [this, number] { return number <= clearedUpTo.load(); });
        lock.lock();
        computing = false;
        // clear() may have run after the last cancel check, so the number is tested again under
        // the lock: with job 4 finished and clearedUpTo at 4, the path is dropped.
        if (path && number > clearedUpTo.load() && (!finished || finished->request < number))
            finished = Finished{number, std::move(*path)};
        changed.notify_all();
    }
}

}  // namespace orbavel
