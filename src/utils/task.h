#pragma once

// First: moc reads this header for every QObject that declares a Task, and it parses the
// standard headers below only once a Qt header came before them.
#include <QtGlobal>

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// The coroutine type of the app (see docs/CONVENTIONS.md, Async). A Task starts at once and
// runs to its first suspension before the call returns. Dropping the Task of a running
// coroutine lets it run to its end; awaiting it takes its value or rethrows what it threw.
//
// What it adds to a plain eager task: a coroutine whose wait can never end (the promise it
// awaits went unset, the timer it sleeps on went with its scheduler) is destroyed, together
// with every Task that awaits it, instead of staying suspended for the rest of the process.
// Destroying a frame runs only the destructors of its locals, never the code after the
// await, which would run against the objects that went first. See WaitingCoroutine.
template<typename T = void>
class Task;

namespace TaskDetail {

class ChainAccess;

// What a Task object and its coroutine's promise tell each other: the Task holds the
// frame, the promise knows its Task so that a frame destroyed while the Task lives
// leaves the Task empty rather than dangling.
struct Ownership
{
    std::coroutine_handle<> handle;
};

class PromiseBase
{
public:
    PromiseBase() = default;
    PromiseBase(const PromiseBase &) = delete;
    PromiseBase &operator=(const PromiseBase &) = delete;
    ~PromiseBase()
    {
        if (m_owner) {
            m_owner->handle = nullptr;
        }
    }

    std::suspend_never initial_suspend() const noexcept { return {}; }

    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }
        template<typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> finished) const noexcept
        {
            PromiseBase &promise = finished.promise();
            const std::coroutine_handle<> next = promise.m_continuation ? promise.m_continuation : std::noop_coroutine();
            // A Task dropped before its coroutine ended leaves the frame to free itself.
            if (!promise.m_owner) {
                finished.destroy();
            }
            return next;
        }
        void await_resume() const noexcept { }
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }

    void unhandled_exception() noexcept { m_error = std::current_exception(); }

    void setSelf(std::coroutine_handle<> self) { m_self = self; }
    void setOwner(Ownership *owner) { m_owner = owner; }

    // Called as a coroutine starts awaiting this one.
    template<typename Awaiting>
    void setAwaiter(std::coroutine_handle<Awaiting> awaiting)
    {
        m_continuation = awaiting;
        if constexpr (std::is_base_of_v<PromiseBase, Awaiting>) {
            m_parent = &awaiting.promise();
        } else {
            m_parentIsForeign = true;
        }
    }

    void rethrowIfFailed() const
    {
        if (m_error) {
            std::rethrow_exception(m_error);
        }
    }

private:
    friend class ChainAccess;

    std::coroutine_handle<> m_self;
    std::coroutine_handle<> m_continuation;
    // The Task coroutine awaiting this one; none while nothing awaits it, or when a
    // coroutine of another kind does (m_parentIsForeign).
    PromiseBase *m_parent = nullptr;
    bool m_parentIsForeign = false;
    Ownership *m_owner = nullptr;
    std::exception_ptr m_error;
};

template<typename T>
class TaskPromise final : public PromiseBase
{
public:
    Task<T> get_return_object() noexcept;

    void return_value(T value) { m_value.emplace(std::move(value)); }
    // A value the result type takes only by an explicit constructor.
    template<typename U>
    requires(std::is_constructible_v<T, U &&> && !std::is_convertible_v<U &&, T>) void return_value(U &&value)
    {
        m_value.emplace(std::forward<U>(value));
    }

    T take()
    {
        rethrowIfFailed();
        return std::move(*m_value);
    }

private:
    std::optional<T> m_value;
};

template<>
class TaskPromise<void> final : public PromiseBase
{
public:
    Task<void> get_return_object() noexcept;
    void return_void() noexcept { }
    void take() const { rethrowIfFailed(); }
};

// Reads the chain of awaiting coroutines for WaitingCoroutine::cancel.
class ChainAccess
{
public:
    // The coroutines to destroy for `waiting`, innermost first: it and each Task awaiting
    // it, up to the first nothing awaits. Empty when a coroutine of another kind awaits any
    // of them: its frame would be left awaiting a coroutine that is gone.
    static std::vector<std::coroutine_handle<>> chain(PromiseBase *waiting)
    {
        std::vector<std::coroutine_handle<>> frames;
        for (PromiseBase *promise = waiting; promise; promise = promise->m_parent) {
            if (promise->m_parentIsForeign) {
                return {};
            }
            frames.push_back(promise->m_self);
        }
        return frames;
    }
};

} // namespace TaskDetail

// A suspended coroutine that an awaiter keeps so as to resume it later. `cancel()` is for
// the awaiter that learns it never will: its promise went unset, its timer was dropped.
class WaitingCoroutine
{
public:
    WaitingCoroutine() = default;

    template<typename Promise>
    static WaitingCoroutine of(std::coroutine_handle<Promise> handle)
    {
        WaitingCoroutine waiting;
        waiting.m_handle = handle;
        if constexpr (std::is_base_of_v<TaskDetail::PromiseBase, Promise>) {
            waiting.m_promise = &handle.promise();
        }
        return waiting;
    }

    explicit operator bool() const { return bool(m_handle); }
    bool operator==(const WaitingCoroutine &other) const { return m_handle == other.m_handle; }

    void resume() const { m_handle.resume(); }

    // Destroys the coroutine and each Task coroutine awaiting it, innermost first, up to
    // the first that nothing awaits; a Task object still holding one of them is left empty
    // and never finishes. Nothing is destroyed when a coroutine of another kind waits in
    // the chain, nor when this one is not a Task: they stay suspended as before.
    void cancel() const
    {
        if (!m_promise) {
            return;
        }
        for (const std::coroutine_handle<> frame : TaskDetail::ChainAccess::chain(m_promise)) {
            frame.destroy();
        }
    }

private:
    std::coroutine_handle<> m_handle;
    TaskDetail::PromiseBase *m_promise = nullptr;
};

namespace TaskDetail {
// Cancels `waiting` on the next turn of the event loop: for a coroutine that starts
// awaiting what is known never to end, from inside its own await.
void cancelOnNextTurn(WaitingCoroutine waiting);
} // namespace TaskDetail

template<typename T>
class Task : private TaskDetail::Ownership
{
public:
    using promise_type = TaskDetail::TaskPromise<T>;
    using value_type = T;

    Task() noexcept = default;
    explicit Task(std::coroutine_handle<promise_type> coroutine) noexcept
    {
        handle = coroutine;
        coroutine.promise().setOwner(this);
    }
    Task(const Task &) = delete;
    Task &operator=(const Task &) = delete;
    Task(Task &&other) noexcept { take(other); }
    Task &operator=(Task &&other) noexcept
    {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ~Task() { release(); }

    // True once the coroutine ran to its end.
    bool isReady() const { return handle && handle.done(); }

    auto operator co_await() &noexcept { return Awaiter{this}; }
    auto operator co_await() &&noexcept { return Awaiter{this}; }

private:
    struct Awaiter
    {
        Task *task;
        bool await_ready() const noexcept { return task->isReady(); }
        template<typename Awaiting>
        void await_suspend(std::coroutine_handle<Awaiting> awaiting) const
        {
            if (!task->handle) {
                // The awaited coroutine was destroyed, or never ran: this wait cannot end.
                TaskDetail::cancelOnNextTurn(WaitingCoroutine::of(awaiting));
                return;
            }
            task->promise().setAwaiter(awaiting);
        }
        T await_resume() const { return task->promise().take(); }
    };

    promise_type &promise() const { return std::coroutine_handle<promise_type>::from_address(handle.address()).promise(); }

    void take(Task &other) noexcept
    {
        handle = std::exchange(other.handle, nullptr);
        if (handle) {
            promise().setOwner(this);
        }
    }

    void release() noexcept
    {
        if (!handle) {
            return;
        }
        promise().setOwner(nullptr);
        if (handle.done()) {
            handle.destroy();
        }
        // A coroutine still running goes on and frees its frame at its end.
        handle = nullptr;
    }
};

namespace TaskDetail {

template<typename T>
Task<T> TaskPromise<T>::get_return_object() noexcept
{
    const auto handle = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
    setSelf(handle);
    return Task<T>(handle);
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept
{
    const auto handle = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
    setSelf(handle);
    return Task<void>(handle);
}

} // namespace TaskDetail
