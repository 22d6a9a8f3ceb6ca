/*
 * Moments sit in one deque sorted by step, and new ones enter through push, which numbers them,
 * counts their size and trims to the budget. record and recordAction first cut off what lies after
 * their step, which keeps the order the binary search in at relies on. An undo moment differs from
 * a plain one by its non-empty action, so clearing that text leaves a plain moment that thinning
 * may drop.
 */
#include "simulation/Timeline.h"

#include <algorithm>

namespace orbavel {

namespace {
std::size_t sizeOf(const Timeline::Moment& moment) {
    return sizeof(Timeline::Moment) + moment.state.byteSize() + moment.action.capacity();
}
}  // namespace

bool Timeline::wantsSnapshot(std::int64_t step, std::size_t bodyCount) const {
    // Rounded up and at least 1: 256 bodies give 1, 600 give (600 + 255) / 256 = 3, a snapshot
    // every third step.
    const auto spacing = static_cast<std::int64_t>(std::max<std::size_t>(1, (bodyCount + BODIES_PER_STEP - 1) / BODIES_PER_STEP));
    // The moment after an action is wanted at once: a step run forward from the one before it
    // would leave the action out.
    return moments.empty() || !moments.back().action.empty() || step - moments.back().step >= spacing;
}

void Timeline::record(std::int64_t step, SystemState state) {
    dropAfter(step);
    // A moment with an action at this step stays for undo, so two moments may share a step.
    if (!moments.empty() && moments.back().step == step && moments.back().action.empty()) {
        used -= sizeOf(moments.back());
        moments.pop_back();
    }
    push({step, std::move(state), "", 0, 0});
}

void Timeline::recordAction(std::int64_t step, std::int64_t frame, SystemState state, std::string action) {
    dropAfter(step);
    // One gesture is one action: the state before its first change is the one to come back to.
    for (auto it = moments.rbegin(); it != moments.rend() && it->step == step; ++it) {
        if (it->action.empty()) continue;
        // A repeat moves the frame on, so changes at frames 100, 125 and 150 are one action; the
        // state passed in is discarded and the first one stays.
        if (it->action == action && frame - it->frame <= ACTION_GAP_FRAMES) {
            it->frame = frame;
            return;
        }
        break;
    }
    push({step, std::move(state), std::move(action), frame, 0});
}

std::optional<Timeline::Moment> Timeline::undo() {
    auto last = std::find_if(moments.rbegin(), moments.rend(), [](const Moment& m) { return !m.action.empty(); });
    if (last == moments.rend()) return std::nullopt;
    // With five moments and the newest action at index 2, two are newer, so three are kept and
    // that moment is at the back.
    const auto keep = moments.size() - static_cast<std::size_t>(last - moments.rbegin());
    while (moments.size() > keep) {
        used -= sizeOf(moments.back());
        moments.pop_back();
    }
    Moment& restored = moments.back();
    Moment taken = restored;
    used -= restored.action.capacity();
    std::string().swap(restored.action);
    return taken;
}

bool Timeline::canUndo() const {
    return std::any_of(moments.begin(), moments.end(), [](const Moment& m) { return !m.action.empty(); });
}

const Timeline::Moment* Timeline::at(std::int64_t step) const {
    if (moments.empty()) return nullptr;
    // With steps 10, 20 and 30, asking for 25 finds 30 and goes back one to 20.
    auto after = std::upper_bound(moments.begin(), moments.end(), step,
                                  [](std::int64_t s, const Moment& m) { return s < m.step; });
    return after == moments.begin() ? &moments.front() : &*std::prev(after);
}

void Timeline::dropAfter(std::int64_t step) {
    while (!moments.empty() && moments.back().step > step) {
        used -= sizeOf(moments.back());
        moments.pop_back();
    }
}

void Timeline::clear() {
    // lastSerial runs on, so TimelineScrub cannot take a new moment for a forgotten one.
    moments.clear();
    used = 0;
}

void Timeline::push(Moment moment) {
    moment.serial = ++lastSerial;
    used += sizeOf(moment);
    moments.push_back(std::move(moment));
    keepWithinBudget();
}

void Timeline::keepWithinBudget() {
    // Undo reaches back MAX_UNDO actions; older action moments thin like any other.
    std::size_t actions = 0;
    for (auto it = moments.rbegin(); it != moments.rend(); ++it)
        if (!it->action.empty() && ++actions > MAX_UNDO) {
            used -= it->action.capacity();
            std::string().swap(it->action);
        }
    // The newest moment stays even if it alone exceeds the budget.
    while (used > budget && moments.size() > 1) {
        const std::size_t before = moments.size();
        thinOlderHalf();
        if (moments.size() == before) {
            // Only undo moments left to drop: the oldest goes.
            used -= sizeOf(moments.front());
            moments.pop_front();
        }
    }
}

void Timeline::thinOlderHalf() {
    const std::size_t older = moments.size() / 2;
    std::deque<Moment> kept;
    for (std::size_t i = 0; i < moments.size(); ++i) {
        Moment& moment = moments[i];
        // Of 8 moments only indices 1 and 3 may go; of 3 or fewer none can, and the caller drops
        // the front.
        const bool drop = i < older && i % 2 == 1 && moment.action.empty();
        if (drop) {
            used -= sizeOf(moment);
        } else {
            kept.push_back(std::move(moment));
        }
    }
    moments.swap(kept);
}

}  // namespace orbavel
