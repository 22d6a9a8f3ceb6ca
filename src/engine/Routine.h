#pragma once
// Routines: C++20 coroutines that spread one piece of game logic over frames.
//   Routine fadeIn() { while (alpha < 1) { alpha += Time::deltaTime(); co_await nextFrame(); } }
//   RoutineHandle h = startRoutine(fadeIn());   // inside a Component
// A routine runs at once up to its first co_await, then resumes in the frame loop: after the
// updates (nextFrame, seconds) or after rendering (endOfFrame). `co_await other()` runs another
// routine as a step and continues when it ends. A routine ends with its component: when the
// component or its object is destroyed or deactivated, or when stopped, it never resumes again.
// An exception that leaves a routine ends it and is logged; through `co_await other()` it
// reaches the awaiting routine first.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace orbavel {

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalStep {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;         // the scheduler's record of the outermost routine
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        std::exception_ptr error;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalStep final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a step of the awaiting one.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;

    Handle release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

enum class RoutineWait { None, NextFrame, Seconds, EndOfFrame };

struct RoutineState {
    std::uint64_t id = 0;
    ObjectId owner;                 // the component that started it
    Routine::Handle root;           // owned here; destroying it destroys every awaited step
    Routine::Handle leaf;           // the step that is suspended
    RoutineWait wait = RoutineWait::None;
    std::int64_t frame = 0;         // frame count when it suspended
    double deadline = 0.0;          // Time::timeExact() to reach, for Seconds
    std::uint64_t endOfFramePass = 0;
    bool running = false;
    bool finished = false;          // ended, failed or stopped: never resumed again
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

inline NextFrame nextFrame() { return {}; }
// Scaled game time; even a zero or negative wait lasts until the next frame.
inline WaitSeconds seconds(float value) { return {value}; }
inline EndOfFrame endOfFrame() { return {}; }

// The scheduler the frame loop drives. Game code uses Component::startRoutine instead.
class Routines {
public:
    Routines() = delete;
    static RoutineHandle start(Component& owner, Routine routine);
    // Stopping marks; the frame is freed by the next collect (never while it is running).
    static void stop(RoutineHandle handle);
    static void stopOwnedBy(ObjectId owner);
    static bool isRunning(RoutineHandle handle);
    static void resumeWaiting();     // frame stage: nextFrame and seconds
    static void resumeEndOfFrame();  // frame stage: endOfFrame
    static void collect();           // frees ended routines that are not running
    static void reset();

private:
    static void resume(RoutineState& state);
    template <class Due> static void resumeDue(Due&& due);
    static bool ownerCanRun(const RoutineState& state);
    static inline std::vector<std::unique_ptr<RoutineState>> active;  // start order
    static inline std::uint64_t lastId = 0;
    static inline std::uint64_t endOfFramePasses = 0;
    friend struct EndOfFrame;
};

}  // namespace orbavel
