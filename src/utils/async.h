#pragma once

#include "utils/errors.h"
#include "utils/last_copy_token.h"
#include "utils/log.h"
#include "utils/scheduler.h"
#include "utils/task.h"

#include <QObject>
#include <QPointer>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

// Async conventions (see docs/CONVENTIONS.md):
// - An operation that completes later returns Task<T> (utils/task.h); tasks start at once.
// - A result that several callers wait for (an in-flight load) is a SharedFuture<T>.
// - Work started without awaiting goes through fireAndForget, which logs what it throws.
// - Streams of values are Qt signals.

namespace AsyncDetail {

template<typename T>
struct SharedState
{
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    std::optional<Stored> value;
    std::exception_ptr error;
    std::vector<WaitingCoroutine> waiters;
    // Every Promise of this future went while it was unset: nothing can set it now.
    bool abandoned = false;
    bool done() const { return value.has_value() || error != nullptr; }

    void finish()
    {
        auto waiting = std::move(waiters);
        waiters.clear();
        for (const WaitingCoroutine &waiter : waiting) {
            waiter.resume();
        }
    }

    // The coroutines waiting for a value that can no longer come are destroyed with
    // their callers (see WaitingCoroutine::cancel), one at a time: destroying one chain
    // can end the wait of another.
    void abandon()
    {
        abandoned = true;
        while (!waiters.empty()) {
            const WaitingCoroutine waiter = waiters.front();
            waiters.erase(waiters.begin());
            waiter.cancel();
        }
    }

    template<typename Promise>
    WaitingCoroutine wait(std::coroutine_handle<Promise> handle)
    {
        WaitingCoroutine waiting = WaitingCoroutine::of(handle);
        if (abandoned) {
            TaskDetail::cancelOnNextTurn(waiting);
        } else {
            waiters.push_back(waiting);
        }
        return waiting;
    }

    // A waiting coroutine destroyed before the future settled stops waiting.
    void stopWaiting(const WaitingCoroutine &waiting) { std::erase(waiters, waiting); }

    // The last copy of its Promise went: a future it left unset can never be set now.
    void writersGone()
    {
        if (!done()) {
            abandon();
        }
    }
};

// Every copy of one Promise holds its Writer.
template<typename T>
using Writer = LastCopyToken<SharedState<T>, &SharedState<T>::writersGone>;

// Awaits a future's state, rethrowing its failure or not.
template<typename T, bool rethrow>
struct FutureAwaiter
{
    std::shared_ptr<SharedState<T>> state;
    WaitingCoroutine waiting;

    FutureAwaiter(std::shared_ptr<SharedState<T>> awaited)
        : state(std::move(awaited))
    { }
    FutureAwaiter(const FutureAwaiter &) = delete;
    FutureAwaiter &operator=(const FutureAwaiter &) = delete;
    ~FutureAwaiter()
    {
        if (waiting) {
            state->stopWaiting(waiting);
        }
    }

    bool await_ready() const noexcept { return state->done(); }
    template<typename Promise>
    void await_suspend(std::coroutine_handle<Promise> handle)
    {
        waiting = state->wait(handle);
    }
    decltype(auto) await_resume()
    {
        waiting = WaitingCoroutine();
        if constexpr (rethrow) {
            if (state->error) {
                std::rethrow_exception(state->error);
            }
            if constexpr (!std::is_void_v<T>) {
                return T(*state->value);
            }
        }
    }
};

} // namespace AsyncDetail

// A result that any number of coroutines can co_await, before or after it is set.
// Copies share one state. Awaiting a future that already holds a value does not suspend.
template<typename T>
class SharedFuture
{
public:
    using State = AsyncDetail::SharedState<T>;

    SharedFuture()
        : m_state(std::make_shared<State>())
    { }

    bool isReady() const { return m_state->done(); }
    bool hasError() const { return m_state->error != nullptr; }

    auto operator co_await() const noexcept { return AsyncDetail::FutureAwaiter<T, true>(m_state); }
    // Awaits the future's end without its value, and without rethrowing its failure.
    auto settled() const noexcept { return AsyncDetail::FutureAwaiter<T, false>(m_state); }

    std::shared_ptr<State> state() const { return m_state; }

private:
    std::shared_ptr<State> m_state;
};

// The writing side of a SharedFuture.
template<typename T>
class Promise
{
public:
    Promise()
        : m_writer(std::make_shared<AsyncDetail::Writer<T>>(m_future.state()))
    { }

    SharedFuture<T> future() const { return m_future; }

    // The parameter is not deduced: `setValue(std::nullopt)` on a future of an optional
    // must store an empty optional, not empty the slot that marks the future as set.
    template<typename U = T>
    requires(!std::is_void_v<U>) void setValue(std::type_identity_t<U> value)
    {
        auto state = m_future.state();
        if (state->done()) {
            return;
        }
        state->value = std::move(value);
        state->finish();
    }

    void setValue() requires std::is_void_v<T>
    {
        auto state = m_future.state();
        if (state->done()) {
            return;
        }
        state->value = std::monostate{};
        state->finish();
    }

    void setException(std::exception_ptr error)
    {
        auto state = m_future.state();
        if (state->done()) {
            return;
        }
        state->error = error;
        state->finish();
    }

    bool isSet() const { return m_future.isReady(); }

private:
    SharedFuture<T> m_future;
    std::shared_ptr<AsyncDetail::Writer<T>> m_writer;
};

namespace AsyncDetail {

template<typename T>
Task<> fulfil(Task<T> task, Promise<T> promise)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            promise.setValue();
        } else {
            promise.setValue(co_await task);
        }
    } catch (...) {
        promise.setException(std::current_exception());
    }
}

Task<> guard(Task<> task, QString context);

} // namespace AsyncDetail

// Starts nothing new: wraps a running task so that many callers can await its result.
template<typename T>
SharedFuture<T> share(Task<T> task)
{
    Promise<T> promise;
    auto future = promise.future();
    AsyncDetail::fulfil<T>(std::move(task), promise);
    return future;
}

// One load shared by everyone who waits for it: a caller that comes while a run is in
// flight awaits that run; one that comes after it settled starts the next. It keeps no
// result: its owner holds what the run loaded and decides whether asking again is needed.
class SharedRun
{
public:
    bool isRunning() const { return m_running && !m_running->isReady(); }
    // Starts `start` unless a run is in flight, then waits for the run; what the run
    // throws reaches every waiter.
    Task<> join(std::function<Task<>()> start);

private:
    std::optional<SharedFuture<void>> m_running;
};

// Runs `body`, logging "[uncaught] <error>" for anything it throws. This is the one
// guard at the boundaries no exception may cross: slots, timer callbacks, event handlers.
void runGuarded(const std::function<void()> &body, const QString &context = QString());

// Lets a started task run to its end without an awaiter; an exception it throws is
// logged as "[uncaught] ..." instead of vanishing.
void fireAndForget(Task<> task, const QString &context = QString());

template<typename T>
void fireAndForget(Task<T> task, const QString &context = QString())
{
    fireAndForget([](Task<T> inner) -> Task<> { co_await inner; }(std::move(task)), context);
}

// Awaits `task` for at most `limit`. On time-out the task keeps running, its result is
// dropped, and the answer is nullopt. An exception of the task reaches the caller.
template<typename T>
requires(!std::is_void_v<T>) Task<std::optional<T>> withTimeout(Scheduler &scheduler, std::chrono::milliseconds limit, Task<T> task)
{
    Promise<std::optional<T>> promise;
    auto future = promise.future();
    auto relay = [](Task<T> inner, Promise<std::optional<T>> out) -> Task<> {
        try {
            out.setValue(std::optional<T>(co_await inner));
        } catch (...) {
            out.setException(std::current_exception());
        }
    };
    relay(std::move(task), promise);
    Scheduler::TimerId timer = 0;
    if (!promise.isSet()) {
        timer = scheduler.schedule(limit, [promise]() mutable { promise.setValue(std::optional<T>()); });
    }
    auto result = co_await future;
    if (timer != 0) {
        scheduler.cancel(timer);
    }
    co_return result;
}

// The void form answers true when the task finished in time.
Task<bool> withTimeout(Scheduler &scheduler, std::chrono::milliseconds limit, Task<> task);

// The value of a settled future; none while it runs or when it failed. For views that show
// what has arrived and rebuild when the rest does (see `whenSettled`).
template<typename T>
requires(!std::is_void_v<T>) std::optional<T> settledValue(const SharedFuture<T> &future)
{
    const auto state = future.state();
    if (!state->done() || state->error) {
        return std::nullopt;
    }
    return T(*state->value);
}

namespace AsyncDetail {
template<typename T>
Task<> settleThen(QPointer<QObject> owner, SharedFuture<T> future, std::function<void()> then)
{
    try {
        co_await future;
    } catch (...) {
        // The caller reads the outcome from the future.
    }
    if (owner) {
        then();
    }
}
} // namespace AsyncDetail

// Runs `then` once the future settles, with a value or an error, unless `owner` went
// first; at once when it has settled already.
template<typename T>
void whenSettled(QObject *owner, SharedFuture<T> future, std::function<void()> then)
{
    fireAndForget(AsyncDetail::settleThen<T>(QPointer<QObject>(owner), std::move(future), std::move(then)), QStringLiteral("whenSettled"));
}
