#pragma once
// Task<T>: a coroutine for asynchronous work (online operations). It starts at once and runs
// until it waits; it continues on the main thread when what it waits for is done:
//   Task<std::string> downloadName(std::string id) {
//       Response r = co_await client.get(id);   // an AsyncOperation, or another Task
//       co_return r.body;
//   }
//   Task<void> refresh() { try { label = co_await downloadName(id); } catch (...) { ... } }
// `co_await` on a task gives its value or rethrows its exception. A Task whose object is dropped
// before it ends runs on by itself (fire and forget); an exception it ends with is logged.
// A task outlives the component that started it: keep a Handle and check it after each co_await.
// Routines do not co_await tasks (their frames end with their component); they poll isReady().
#include <coroutine>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace orbavel {

void logDetachedTaskFailure(std::exception_ptr error);  // Task.cpp

struct TaskPromiseBase {
    std::coroutine_handle<> continuation;  // the task awaiting this one
    std::exception_ptr error;
    bool detached = false;                 // no Task object left: the frame frees itself
};

template <class T> class Task;

namespace detail {
template <class T> struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    template <class V> void return_value(V&& v) { value.emplace(std::forward<V>(v)); }
};
template <> struct TaskPromise<void> : TaskPromiseBase {
    void return_void() {}
};
}  // namespace detail

template <class T = void> class Task {
public:
    struct promise_type : detail::TaskPromise<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalStep {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.detached) {
                    if (p.error) logDetachedTaskFailure(p.error);
                    h.destroy();
                }
                return std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        FinalStep final_suspend() noexcept { return {}; }
        void unhandled_exception() { this->error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            release();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { release(); }

    bool isReady() const { return !handle || handle.done(); }
    bool failed() const { return handle && handle.done() && handle.promise().error; }
    // The value of a finished task; rethrows its exception.
    decltype(auto) result() const {
        if (handle.promise().error) std::rethrow_exception(handle.promise().error);
        if constexpr (!std::is_void_v<T>) return *handle.promise().value;
    }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return child.done(); }
        template <class P>
            requires std::derived_from<P, TaskPromiseBase>
        void await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().continuation = parent;
        }
        T await_resume() {
            if (child.promise().error) std::rethrow_exception(child.promise().error);
            if constexpr (!std::is_void_v<T>) return std::move(*child.promise().value);
        }
    };
    Awaiter operator co_await() && { return Awaiter{handle}; }
    Awaiter operator co_await() & { return Awaiter{handle}; }

private:
    explicit Task(Handle h) : handle(h) {}
    void release() {
        if (!handle) return;
        if (handle.done()) {
            handle.destroy();
        } else {
            handle.promise().detached = true;
        }
        handle = nullptr;
    }
    Handle handle;
};

}  // namespace orbavel
