#pragma once
// Timed sequences as C++20 coroutines. A `Task<T>` is lazy: it runs when awaited by another task or when
// the scheduler starts it for a component (Component owners: Engine::startCoroutine). Inside a running
// task, co_await one of the waits below; the scheduler resumes it on the main thread when the wait is
// over, and destroys it without resuming when its owner goes away.
#include "engine/core/Time.h"

#include <cassert>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace lt {

template <class T = void>
class Task;

namespace detail {

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto c = h.promise().continuation;
            return c ? c : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { exception = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object();
    void return_void() {}
};

} // namespace detail

template <class T>
class Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    ~Task() {
        if (h_) h_.destroy();
    }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    /// The exception the task ended with, if any.
    std::exception_ptr exception() const { return h_ ? h_.promise().exception : nullptr; }

    // Awaiting a task from another task runs it inline and continues when it finishes.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        h_.promise().continuation = awaiting;
        return h_;
    }
    T await_resume() {
        if (h_.promise().exception) std::rethrow_exception(h_.promise().exception);
        if constexpr (!std::is_void_v<T>) return std::move(*h_.promise().value);
    }

private:
    Handle h_;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
} // namespace detail

/// A value that arrives later (a request's reply, a load): set once on the main thread, awaited by tasks.
template <class T>
class AsyncResult {
public:
    bool ready() const { return value_.has_value(); }
    void set(T v) { value_.emplace(std::move(v)); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }

private:
    std::optional<T> value_;
};
template <class T>
using AsyncResultPtr = std::shared_ptr<AsyncResult<T>>;

/// What a suspended task waits for; the scheduler checks it once per frame, after updates.
struct Wait {
    enum class Kind { None, ScaledUntil, UnscaledUntil, Frame, Condition };
    Kind kind = Kind::None;
    Nanos until = 0;
    std::int64_t frame = 0;
    std::function<bool()> condition;
};

namespace detail {
/// The routine being resumed on this thread; waits register themselves with it.
struct RoutineContext {
    virtual ~RoutineContext() = default;
    virtual void suspendOn(Wait wait, std::coroutine_handle<> h) = 0;
    virtual Nanos logicalScaledNow() const = 0;
    virtual Nanos logicalUnscaledNow() const = 0;
    virtual std::int64_t frameCount() const = 0;
};
RoutineContext*& currentRoutine();

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        RoutineContext* r = currentRoutine();
        assert(r && "lt::wait*(): awaited outside a routine started by the scheduler");
        r->suspendOn(std::move(wait), h);
    }
    void await_resume() const noexcept {}
};
} // namespace detail

/// Waits `seconds` of scaled time. Consecutive waits lose no time at their boundaries.
inline detail::WaitAwaiter waitSeconds(double seconds) {
    auto* r = detail::currentRoutine();
    Wait w{Wait::Kind::ScaledUntil, (r ? r->logicalScaledNow() : 0) + secondsToNanos(seconds), 0, {}};
    return {std::move(w)};
}
/// Waits `seconds` of unscaled time (unaffected by the time scale).
inline detail::WaitAwaiter waitRealSeconds(double seconds) {
    auto* r = detail::currentRoutine();
    Wait w{Wait::Kind::UnscaledUntil, (r ? r->logicalUnscaledNow() : 0) + secondsToNanos(seconds), 0, {}};
    return {std::move(w)};
}
/// Waits `ms` milliseconds of unscaled time: the awaitable delay of asynchronous tasks.
inline detail::WaitAwaiter delayMs(std::int64_t ms) { return waitRealSeconds(double(ms) / 1000.0); }
/// Waits until `n` more frames have begun (n = 1: resume in the next frame).
inline detail::WaitAwaiter waitFrames(int n = 1) {
    auto* r = detail::currentRoutine();
    return {Wait{Wait::Kind::Frame, 0, (r ? r->frameCount() : 0) + n, {}}};
}
/// Waits until `condition` is true (checked once per frame).
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {Wait{Wait::Kind::Condition, 0, 0, std::move(condition)}};
}

/// Awaits an asynchronous result and gives its value.
template <class T>
struct ResultAwaiter {
    AsyncResultPtr<T> result;
    bool await_ready() const noexcept { return result->ready(); }
    void await_suspend(std::coroutine_handle<> h) {
        auto r = result;
        detail::currentRoutine()->suspendOn(Wait{Wait::Kind::Condition, 0, 0, [r] { return r->ready(); }}, h);
    }
    T await_resume() { return std::move(result->value()); }
};
template <class T>
ResultAwaiter<T> awaitResult(AsyncResultPtr<T> r) {
    return {std::move(r)};
}

} // namespace lt
