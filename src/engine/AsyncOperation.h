#pragma once
// AsyncOperation<T>: the result of work that finishes later (an HTTP exchange, a sign-in).
// The producer calls complete(value) or fail(error), from any thread; a Task waiting on it with
// `co_await operation` resumes on the main thread in the frame loop's Completions stage, never
// inside the producer's call. Awaiting an operation that is already done does not suspend.
// Copies share one state.
//   AsyncOperation<Response> op;  startExchange(request, op);   // producer keeps a copy
//   Response r = co_await op;                                    // inside a Task
// Producers that poll (src/net's transfer loop) register with World::addCompletionSource.
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/Task.h"
#include "engine/World.h"

namespace orbavel {

template <class T = void> class AsyncOperation {
    struct Empty {};
    using Value = std::conditional_t<std::is_void_v<T>, Empty, T>;

    struct State {
        std::mutex mutex;  // complete() may come from another thread
        bool done = false;
        std::optional<Value> value;
        std::exception_ptr error;
        std::coroutine_handle<> waiter;
    };

public:
    AsyncOperation() : state(std::make_shared<State>()) {}

    template <class... V> void complete(V&&... value) {
        finish([&](State& s) { s.value.emplace(std::forward<V>(value)...); });
    }
    void fail(std::exception_ptr error) {
        finish([&](State& s) { s.error = std::move(error); });
    }
    bool isDone() const {
        const std::lock_guard lock(state->mutex);
        return state->done;
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const {
            const std::lock_guard lock(state->mutex);
            return state->done;
        }
        // Only tasks wait on operations: a routine may be freed with its component meanwhile.
        template <class P>
            requires std::derived_from<P, TaskPromiseBase>
        bool await_suspend(std::coroutine_handle<P> h) {
            const std::lock_guard lock(state->mutex);
            if (state->done) return false;
            state->waiter = h;
            return true;
        }
        T await_resume() {
            const std::lock_guard lock(state->mutex);
            if (state->error) std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>) return std::move(*state->value);
        }
    };
    Awaiter operator co_await() const { return Awaiter{state}; }

private:
    template <class Store> void finish(Store&& store) {
        std::coroutine_handle<> waiter;
        {
            const std::lock_guard lock(state->mutex);
            if (state->done) return;  // the first outcome stands
            store(*state);
            state->done = true;
            waiter = std::exchange(state->waiter, nullptr);
        }
        if (waiter) World::post([waiter] { waiter.resume(); });
    }
    std::shared_ptr<State> state;
};

}  // namespace orbavel
