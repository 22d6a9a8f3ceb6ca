#pragma once
// Timeline: moments of the running system (SystemState copies) by simulation step, for rewinding
// and undo. Memory stays within a budget whatever the body count: snapshots are spaced further
// apart for big systems, and when the budget is reached the older half is thinned to every second
// moment, so the recent past stays dense and the distant past sparse. A moment taken just before a
// player action is kept for undo (the newest MAX_UNDO of them).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "simulation/SystemState.h"

namespace orbavel {

class Timeline {
public:
    static constexpr std::size_t DEFAULT_BUDGET = std::size_t{64} << 20;  // bytes
    static constexpr std::size_t MAX_UNDO = 64;
    // Bodies copied per step at most: a bigger system is snapshot every few steps instead.
    static constexpr std::size_t BODIES_PER_STEP = 256;
    // Actions of one kind this many frames apart or less are one action (a slide, a slider drag).
    static constexpr std::int64_t ACTION_GAP_FRAMES = 30;

    struct Moment {
        std::int64_t step = 0;
        SystemState state;
        std::string action;      // the player action that came right after; "" for none
        std::int64_t frame = 0;  // when the action came
        std::uint64_t serial = 0;  // names the moment while it is kept
    };

    explicit Timeline(std::size_t budgetBytes = DEFAULT_BUDGET) : budget(budgetBytes) {}

    bool wantsSnapshot(std::int64_t step, std::size_t bodyCount) const;
    // A moment after the step; the newest plain moment of the same step is replaced.
    void record(std::int64_t step, SystemState state);
    // The moment just before a player action. Later moments are dropped first: a change made in
    // the past replaces the future that followed.
    void recordAction(std::int64_t step, std::int64_t frame, SystemState state, std::string action);
    // The moment before the newest action, with that action's name; it becomes the newest moment
    // (a plain one). None without actions.
    std::optional<Moment> undo();
    // The newest moment at or before `step`, or the oldest when all are later.
    const Moment* at(std::int64_t step) const;
    const Moment* newest() const { return moments.empty() ? nullptr : &moments.back(); }
    void dropAfter(std::int64_t step);
    void clear();

    bool empty() const { return moments.empty(); }
    std::size_t size() const { return moments.size(); }
    std::int64_t firstStep() const { return moments.empty() ? 0 : moments.front().step; }
    std::int64_t lastStep() const { return moments.empty() ? 0 : moments.back().step; }
    std::size_t bytes() const { return used; }
    std::size_t budgetBytes() const { return budget; }
    bool canUndo() const;

private:
    void push(Moment moment);
    void keepWithinBudget();
    void thinOlderHalf();

    std::deque<Moment> moments;  // by step, oldest first
    std::size_t budget;
    std::size_t used = 0;
    std::uint64_t lastSerial = 0;
};

}  // namespace orbavel
