#pragma once

#include "utils/clock.h"
#include "utils/task.h"

#include <QObject>

#include <chrono>
#include <coroutine>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QTimer;

// Runs callbacks later on the UI event loop. Services take a Scheduler so that their
// delays and time-outs can be driven by FakeScheduler in tests.
class Scheduler
{
public:
    using TimerId = quint64;

    virtual ~Scheduler() = default;

    // Calls `callback` once after `delay`. Returns an id for cancel().
    virtual TimerId schedule(std::chrono::milliseconds delay, std::function<void()> callback) = 0;
    // Cancels a pending callback; unknown or fired ids are ignored.
    virtual void cancel(TimerId id) = 0;
    // The clock this scheduler keeps time by.
    virtual const Clock &clock() const = 0;

    // `co_await scheduler.sleep(500ms);` resumes the coroutine after the delay. A sleep
    // whose timer goes unfired (cancelled, or gone with its scheduler) can never end: the
    // coroutine is destroyed with its callers (WaitingCoroutine::cancel).
    auto sleep(std::chrono::milliseconds delay);

    // The process-wide scheduler over QTimer and the system clock.
    static Scheduler &system();
    // Drops the process-wide scheduler's pending callbacks unrun, for the end of a run
    // while the application is still there: what they hold (a sleeping coroutine, the
    // last copy of a promise behind a time limit) goes now and not with the process,
    // after main, when the objects it refers to are gone. The scheduler stays usable.
    static void dropSystemPending();
};

namespace SchedulerDetail {

// Resumes a sleeping coroutine when its timer fires; cancels it when the timer goes unfired.
struct Wake
{
    WaitingCoroutine waiting;
    bool woken = false;
    explicit Wake(WaitingCoroutine sleeping)
        : waiting(sleeping)
    { }
    Wake(const Wake &) = delete;
    Wake &operator=(const Wake &) = delete;
    ~Wake()
    {
        if (!woken) {
            waiting.cancel();
        }
    }
    void operator()()
    {
        woken = true;
        waiting.resume();
    }
};

struct SleepAwaiter
{
    Scheduler *scheduler;
    std::chrono::milliseconds delay;
    bool await_ready() const noexcept { return false; }
    template<typename Promise>
    void await_suspend(std::coroutine_handle<Promise> handle)
    {
        auto wake = std::make_shared<Wake>(WaitingCoroutine::of(handle));
        scheduler->schedule(delay, [wake] { (*wake)(); });
    }
    void await_resume() const noexcept { }
};

} // namespace SchedulerDetail

inline auto Scheduler::sleep(std::chrono::milliseconds delay)
{
    return SchedulerDetail::SleepAwaiter{this, delay};
}

class QtScheduler final : public Scheduler
{
public:
    QtScheduler();
    ~QtScheduler() override;

    TimerId schedule(std::chrono::milliseconds delay, std::function<void()> callback) override;
    void cancel(TimerId id) override;
    const Clock &clock() const override { return Clock::system(); }

    // Stops every pending timer and destroys its callback unrun.
    void dropPending();

private:
    struct Pending
    {
        QTimer *timer = nullptr;
        std::function<void()> callback;
    };
    void deleteFired();

    std::map<TimerId, Pending> m_timers;
    // Timers that fired, deleted at the next call: one cannot be deleted while it emits,
    // and deleteLater waits for an event loop that a test (or the end of the run) never
    // turns again, which kept the timer and what its callback held for good.
    std::vector<QTimer *> m_fired;
    TimerId m_nextId = 1;
};

// A scheduler whose time moves only through advance(). Callbacks fire in due order
// (ties in scheduling order), each with the fake clock set to its due time; callbacks
// that schedule more work within the advanced span run in the same call.
class FakeScheduler final : public Scheduler
{
public:
    explicit FakeScheduler(FakeClock *clock = nullptr);

    TimerId schedule(std::chrono::milliseconds delay, std::function<void()> callback) override;
    void cancel(TimerId id) override;
    const Clock &clock() const override { return *m_clock; }
    FakeClock &fakeClock() { return *m_clock; }

    // Moves time forward, running every callback that falls due; also delivers posted
    // Qt events between callbacks so that coroutines resumed by them make progress.
    void advance(std::chrono::milliseconds by);
    // Runs callbacks already due without moving time.
    void runDue();
    int pendingCount() const { return int(m_pending.size()); }
    // Milliseconds until the next pending callback, or -1.
    qint64 nextDueInMs() const;

private:
    std::unique_ptr<FakeClock> m_ownClock;
    FakeClock *m_clock;
    std::map<std::pair<qint64, TimerId>, std::function<void()>> m_pending;
    TimerId m_nextId = 1;
};
