/*
 * Schedules coroutines over frames. Starting a routine gives it a heap record and runs it to its
 * first wait; the awaiters write into that record what it waits for, and the two frame passes
 * resume the routines whose wait is over. Awaited routines share the outermost routine's record,
 * so the scheduler resumes the innermost step while it owns only the root. Ending or stopping
 * merely marks the record, and collect frees the coroutine later.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&Routines::reset);

void logFailure(const RoutineState& state, std::exception_ptr error) {
    std::string what = "unknown exception";
    // Rethrowing is the way to read the message out of an exception_ptr; anything not derived from
    // std::exception keeps the default text.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    auto* owner = static_cast<Component*>(Object::lookup(state.owner));
    const std::string name = owner ? owner->gameObject().name() : std::string("(destroyed)");
    EngineLog::write("ENGINE: routine of " + name + " failed: " + what);
}
}  // namespace

// A finished step hands control straight to the routine awaiting it, without nesting a resume call
// on the stack. Only the outermost routine, which has no continuation, marks the record finished.
// The frame stays suspended here, so its stored error can still be read.
std::coroutine_handle<> Routine::FinalStep::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) return promise.continuation;
    if (promise.state) promise.state->finished = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed first, since this object is its sole owner.
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

// The child inherits the parent's record, so a wait deep inside it suspends the whole chain;
// returning its handle starts it at once.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    return handle;
}

void Routine::await_resume() const {
    if (handle && handle.promise().error) std::rethrow_exception(handle.promise().error);
}

namespace {
// Records which step waits and for what; null when the routine runs outside the scheduler
// (it then goes on at once).
RoutineState* suspendAs(Routine::Handle h, RoutineWait wait) {
    RoutineState* state = h.promise().state;
    if (!state) return nullptr;
    state->leaf = h;
    state->wait = wait;
    // The frame number keeps resumeWaiting from resuming the routine in the frame it suspended in,
    // even when its deadline has already passed.
    state->frame = Time::frameCount();
    return state;
}
}  // namespace

bool NextFrame::await_suspend(Routine::Handle h) noexcept { return suspendAs(h, RoutineWait::NextFrame) != nullptr; }

bool WaitSeconds::await_suspend(Routine::Handle h) noexcept {
    RoutineState* state = suspendAs(h, RoutineWait::Seconds);
    if (state) state->deadline = Time::timeExact() + static_cast<double>(seconds);
    return state != nullptr;
}

bool EndOfFrame::await_suspend(Routine::Handle h) noexcept {
    RoutineState* state = suspendAs(h, RoutineWait::EndOfFrame);
    // A routine that waits again during pass 5 records 5 and is due only in pass 6, so a loop on
    // endOfFrame runs once per pass.
    if (state) state->endOfFramePass = Routines::endOfFramePasses;
    return state != nullptr;
}

RoutineHandle Routines::start(Component& owner, Routine routine) {
    // From here the record owns the coroutine frame; the emptied parameter no longer destroys it
    // on return.
    Routine::Handle root = routine.release();
    if (!root) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = ++lastId;
    state->owner = owner.objectId();
    state->root = root;
    root.promise().state = state.get();
    // The record lives on the heap, so this reference stays valid when the routine's first stretch
    // starts other routines and the vector grows.
    RoutineState& started = *state;
    active.push_back(std::move(state));
    resume(started);
    return {started.id};
}

void Routines::stop(RoutineHandle handle) {
    for (auto& state : active) {
        // Ids start at 1, so an empty handle matches nothing.
        if (state->id == handle.id) state->finished = true;
    }
}

void Routines::stopOwnedBy(ObjectId owner) {
    for (auto& state : active) {
        if (state->owner == owner) state->finished = true;
    }
}

bool Routines::isRunning(RoutineHandle handle) {
    return std::any_of(active.begin(), active.end(),
                       [&](const auto& state) { return state->id == handle.id && !state->finished; });
}

bool Routines::ownerCanRun(const RoutineState& state) {
    auto* owner = static_cast<Component*>(Object::lookup(state.owner));
    return owner && owner->canReceiveCallbacks();
}

void Routines::resume(RoutineState& state) {
    state.running = true;
    state.wait = RoutineWait::None;
    // No step has suspended before the first run, so that one begins at the root.
    Routine::Handle step = state.leaf ? state.leaf : state.root;
    step.resume();
    state.running = false;
    // The resumed step may be a nested one, so the root decides whether the whole routine has
    // ended.
    if (state.root.done()) {
        state.finished = true;
        if (state.root.promise().error) logFailure(state, state.root.promise().error);
    }
}

template <class Due> void Routines::resumeDue(Due&& due) {
    const std::size_t count = active.size();  // routines started during this pass wait
    for (std::size_t i = 0; i < count; ++i) {
        // Access goes by index because a resumed routine may add to the vector and move its
        // storage.
        RoutineState& state = *active[i];
        if (state.finished || state.running || !due(state)) continue;
        // An owner that is gone or cannot receive callbacks ends the routine for good; it is not
        // paused.
        if (!ownerCanRun(state)) {
            state.finished = true;
            continue;
        }
        resume(state);
    }
    collect();
}

void Routines::resumeWaiting() {
    const std::int64_t frame = Time::frameCount();
    const double now = Time::timeExact();
    resumeDue([&](const RoutineState& state) {
        if (state.frame >= frame) return false;
        // Time waits allow a microsecond of rounding: sixty steps of 1/60 s make one second.
        return state.wait == RoutineWait::NextFrame ||
               (state.wait == RoutineWait::Seconds && now >= state.deadline - 1e-6);
    });
}

void Routines::resumeEndOfFrame() {
    const std::uint64_t pass = ++endOfFramePasses;
    resumeDue([&](const RoutineState& state) {
        return state.wait == RoutineWait::EndOfFrame && state.endOfFramePass < pass;
    });
}

void Routines::collect() {
    // Freeing a frame runs its locals' destructors, which may stop further routines: loop.
    for (;;) {
        auto ended = std::find_if(active.begin(), active.end(),
                                  [](const auto& state) { return state->finished && !state->running; });
        if (ended == active.end()) return;
        // The record leaves the list before its frame is destroyed, so destructors that start or
        // stop routines find the list intact.
        std::unique_ptr<RoutineState> state = std::move(*ended);
        active.erase(ended);
        state->root.destroy();
    }
}

void Routines::reset() {
    for (auto& state : active) state->finished = true;
    collect();
    active.clear();
    lastId = 0;
    endOfFramePasses = 0;
}

}  // namespace orbavel
