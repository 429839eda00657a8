#pragma once

#include "utils/last_copy_token.h"
#include "utils/task.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// A stream of values for one listener: a service answers a call with a ValueStream and
// keeps the StreamSink that feeds it (see docs/CONVENTIONS.md, Async). The producer runs
// on the UI loop on its own; values it adds before the listener asks are kept in order.
//
//   ValueStream<LexiconSources> stream = lexicon.lookupSourcesStaged(key, order);
//   while (std::optional<LexiconSources> value = co_await stream.next()) { ... }
//
// The listener may stop early with cancel(): the producer sees `isCancelled()` before its
// next step and ends. Dropping every copy of the stream does the same. A producer that
// drops every copy of its StreamSink without closing the stream ends a waiting listener for
// good: nothing could add to it, so the listener is destroyed with its callers. A producer that
// must not start before anyone listens (a request sent only when its answer is awaited)
// is handed to `StreamSink::startOnFirstNext`; one blocked on a transfer stops it from
// `StreamSink::onCancel`.
namespace StreamDetail {

template<typename T>
struct State : std::enable_shared_from_this<State<T>>
{
    std::deque<T> queue;
    bool closed = false;
    bool cancelled = false;
    std::exception_ptr error;
    // Every StreamSink went without closing the stream: nothing can add to it now.
    bool abandoned = false;
    WaitingCoroutine waiter;
    std::function<void()> start;
    std::function<void()> onCancelled;

    void wake()
    {
        if (const WaitingCoroutine waiting = std::exchange(waiter, WaitingCoroutine())) {
            waiting.resume();
        }
    }

    // A listener whose wait can never end is destroyed with its callers.
    void abandon()
    {
        abandoned = true;
        if (const WaitingCoroutine waiting = std::exchange(waiter, WaitingCoroutine())) {
            waiting.cancel();
        }
    }

    // The last StreamSink went: a stream it left open can never be added to now.
    void sinksGone()
    {
        if (!closed) {
            abandon();
        }
    }

    // The last ValueStream went: nobody listens to a stream still open.
    void listenersGone()
    {
        if (!closed) {
            cancel();
        }
    }

    void cancel()
    {
        cancelled = true;
        queue.clear();
        start = nullptr;
        if (auto hook = std::exchange(onCancelled, nullptr)) {
            hook();
        }
        // A listener waiting in next() ends with nullopt on the next turn of the loop, unless
        // the producer's close() wakes it first: the producer adds nothing more, so it would
        // otherwise wait for good. Never at once, inside the owner's own step (or its
        // destructor) that cancels.
        if (waiter) {
            if (QCoreApplication *app = QCoreApplication::instance()) {
                const auto wake = std::make_shared<PostedWake>(this->weak_from_this(), waiter);
                QMetaObject::invokeMethod(
                    app, [wake] { wake->run(); }, Qt::QueuedConnection);
            }
        }
    }

    // The wake a cancel posts. Dropped unrun (the application went before its loop turned
    // again), it destroys the listener that would have waited for it for good.
    struct PostedWake
    {
        std::weak_ptr<State> weak;
        WaitingCoroutine handle;
        bool ran = false;
        PostedWake(std::weak_ptr<State> state, WaitingCoroutine waiting)
            : weak(std::move(state))
            , handle(waiting)
        { }
        PostedWake(const PostedWake &) = delete;
        PostedWake &operator=(const PostedWake &) = delete;
        void run()
        {
            ran = true;
            const auto state = weak.lock();
            if (state && state->waiter == handle) {
                state->wake();
            }
        }
        ~PostedWake()
        {
            const auto state = weak.lock();
            if (!ran && state && state->waiter == handle) {
                state->waiter = WaitingCoroutine();
                handle.cancel();
            }
        }
    };
};

template<typename T>
struct NextAwaiter
{
    std::shared_ptr<State<T>> state;
    bool await_ready() const noexcept { return state->cancelled || !state->queue.empty() || state->closed; }
    template<typename Promise>
    void await_suspend(std::coroutine_handle<Promise> handle)
    {
        const WaitingCoroutine waiting = WaitingCoroutine::of(handle);
        if (state->abandoned) {
            TaskDetail::cancelOnNextTurn(waiting);
        } else {
            state->waiter = waiting;
        }
    }
    std::optional<T> await_resume() const
    {
        if (state->cancelled) {
            return std::nullopt;
        }
        if (!state->queue.empty()) {
            T value = std::move(state->queue.front());
            state->queue.pop_front();
            return value;
        }
        if (state->error) {
            std::rethrow_exception(state->error);
        }
        return std::nullopt;
    }
};

// Every copy of a StreamSink holds one SinkToken, every copy of a ValueStream one
// ListenerToken.
template<typename T>
using SinkToken = LastCopyToken<State<T>, &State<T>::sinksGone>;
template<typename T>
using ListenerToken = LastCopyToken<State<T>, &State<T>::listenersGone>;

} // namespace StreamDetail

template<typename T>
class StreamSink;

template<typename T>
class ValueStream
{
public:
    // Awaits the next value; nullopt once the producer has closed the stream and every
    // value was taken, or after cancel(). Rethrows the error the producer failed with.
    // The first call starts a producer given to `startOnFirstNext`.
    auto next() const noexcept
    {
        if (auto start = std::exchange(m_token->state().start, nullptr)) {
            start();
        }
        return StreamDetail::NextAwaiter<T>{m_token->shared()};
    }

    // Stops listening: values not yet taken are dropped, the producer ends at its next
    // check. A listener waiting in next() has it answer nullopt on the next turn of the
    // event loop.
    void cancel() const { m_token->state().cancel(); }

    bool isCancelled() const { return m_token->state().cancelled; }
    // True once the producer is done and nothing is left to take.
    bool isFinished() const { return m_token->state().closed && m_token->state().queue.empty(); }

private:
    friend class StreamSink<T>;
    explicit ValueStream(std::shared_ptr<StreamDetail::State<T>> state)
        : m_token(std::make_shared<StreamDetail::ListenerToken<T>>(std::move(state)))
    { }

    std::shared_ptr<StreamDetail::ListenerToken<T>> m_token;
};

// The producing side. Adding to a cancelled or closed stream does nothing.
template<typename T>
class StreamSink
{
public:
    StreamSink()
        : m_state(std::make_shared<StreamDetail::State<T>>())
        , m_token(std::make_shared<StreamDetail::SinkToken<T>>(m_state))
    { }

    // The listener's side; call once and hand it out.
    ValueStream<T> stream() const { return ValueStream<T>(m_state); }

    void add(T value) const
    {
        if (m_state->cancelled || m_state->closed) {
            return;
        }
        m_state->queue.push_back(std::move(value));
        m_state->wake();
    }
    void close() const
    {
        if (m_state->closed) {
            return;
        }
        m_state->closed = true;
        m_state->onCancelled = nullptr;
        m_state->wake();
    }
    void fail(std::exception_ptr error) const
    {
        if (m_state->closed) {
            return;
        }
        m_state->error = error;
        close();
    }

    bool isCancelled() const { return m_state->cancelled; }

    // Runs `start` (which must not throw) at the listener's first next(), never when the
    // stream is dropped or cancelled first.
    void startOnFirstNext(std::function<void()> start) const
    {
        if (!m_state->cancelled) {
            m_state->start = std::move(start);
        }
    }
    // Runs `hook` once when the listener cancels or goes away before the stream closed.
    void onCancel(std::function<void()> hook) const
    {
        if (m_state->cancelled) {
            hook();
        } else if (!m_state->closed) {
            m_state->onCancelled = std::move(hook);
        }
    }

private:
    std::shared_ptr<StreamDetail::State<T>> m_state;
    std::shared_ptr<StreamDetail::SinkToken<T>> m_token;
};

// `co_await nextEventLoopTurn();` resumes the coroutine on the next turn of the UI event
// loop: a producer that would otherwise run through at once lets its listener take a
// value (and perhaps cancel) before it goes on.
inline auto nextEventLoopTurn()
{
    struct Awaiter
    {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) const
        {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
        }
        void await_resume() const noexcept { }
    };
    return Awaiter{};
}
