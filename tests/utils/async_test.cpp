/*
 * Drives the task, future and logging helpers mostly on a fake scheduler whose clock moves only
 * when a test calls advance, so waits of many seconds cost no real time. The usual order is to
 * start a task, advance to the moment under test and then read the future, because a task asleep
 * on the fake scheduler cannot go on until the clock reaches its due time. One test uses the real
 * Qt scheduler instead and turns the event loop for a few milliseconds.
 */
#include "utils/async.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include "test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(FakeScheduler, RunsCallbacksInDueOrderWithTheClockAtTheirDueTime)
{
    FakeScheduler scheduler;
    const qint64 start = scheduler.clock().monotonicMs();
    std::vector<std::pair<int, qint64>> fired;
    // The tag is copied into the returned callback because the parameter is gone once record
    // returns; the other names refer to locals of the test, which live longer.
    auto record = [&](int tag) { return [&, tag] { fired.emplace_back(tag, scheduler.clock().monotonicMs() - start); }; };
    scheduler.schedule(300ms, record(3));
    scheduler.schedule(100ms, record(1));
    const auto cancelled = scheduler.schedule(200ms, record(99));
    // Due at the same moment as tag 1 but scheduled after it: equal due times run in the order
    // they were scheduled.
    scheduler.schedule(100ms, record(2));
    scheduler.cancel(cancelled);

    scheduler.advance(99ms);
    EXPECT_TRUE(fired.empty());
    // From 99 to 349 ms, past every due time in one step. The callbacks must still see 100, 100
    // and 300, and the clock must end at 349, not at the last due time.
    scheduler.advance(250ms);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0], std::make_pair(1, qint64(100)));
    EXPECT_EQ(fired[1], std::make_pair(2, qint64(100)));
    EXPECT_EQ(fired[2], std::make_pair(3, qint64(300)));
    EXPECT_EQ(scheduler.clock().monotonicMs() - start, 349);
}

TEST(FakeScheduler, WorkScheduledByACallbackRunsInTheSameAdvance)
{
    FakeScheduler scheduler;
    int count = 0;
    scheduler.schedule(10ms, [&] {
        ++count;
        // Counted from the clock inside the callback, so due at 10 + 10 = 20 ms, exactly where the
        // advance ends: work due at the limit itself still runs.
        scheduler.schedule(10ms, [&] { ++count; });
    });
    scheduler.advance(20ms);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST(FakeScheduler, TwentyFiveSecondsPassInstantly)
{
    FakeScheduler scheduler;
    const QDateTime before = scheduler.clock().now();
    // The scheduler comes in as a parameter, not a capture: a coroutine lambda's captures stay in
    // the closure object, while its parameters are kept in the coroutine frame across the sleep.
    auto sleeper = [](Scheduler &s) -> Task<int> {
        co_await s.sleep(25s);
        co_return 42;
    };
    auto future = TestSupport::start(sleeper(scheduler));
    // One millisecond short of the 25 s, to show that the sleep neither ends early nor needs more
    // than its exact length.
    scheduler.advance(24999ms);
    EXPECT_FALSE(future.isReady());
    scheduler.advance(1ms);
    ASSERT_TRUE(future.isReady());
    EXPECT_EQ(TestSupport::resultOf(future), 42);
    // The wall clock has to move along with the monotonic one.
    EXPECT_EQ(before.secsTo(scheduler.clock().now()), 25);
}

namespace {

// Holds the scheduler by reference while suspended, so the scheduler must outlive the task.
Task<int> valueAfter(Scheduler &scheduler, std::chrono::milliseconds delay, int value)
{
    co_await scheduler.sleep(delay);
    co_return value;
}

Task<int> failAfter(Scheduler &scheduler, std::chrono::milliseconds delay)
{
    co_await scheduler.sleep(delay);
    // Thrown after the sleep, so the error turns up in the task's result once the clock has passed
    // the delay.
    throw StateError(QStringLiteral("boom"));
}

} // namespace

TEST(QtScheduler, LetsGoOfACallbackOnceItRanOrWasCancelledWithoutWaitingForTheLoop)
{
    // What a callback holds (a promise and the coroutine waiting on it) must go with it even
    // where no event loop turns again to delete a timer later: the end of a test, of the run.
    const struct
    {
        const char *what;
        bool cancel;
    } cases[] = {{"cancelled", true}, {"fired", false}};
    for (const auto &c : cases) {
        QtScheduler scheduler;
        auto held = std::make_shared<int>(0);
        const std::weak_ptr<int> watch = held;
        bool ran = false;
        // With 60 s the cancelled case cannot fire by itself during the test; with 0 ms the other
        // fires as soon as the event loop turns.
        const auto id = scheduler.schedule(c.cancel ? 60s : 0ms, [held, &ran] { ran = true; });
        // From here the callback owns the only strong reference, so watch expires exactly when the
        // callback is destroyed.
        held.reset();
        if (c.cancel) {
            scheduler.cancel(id);
        } else {
            ASSERT_TRUE(TestSupport::waitFor([&] { return ran; })) << c.what;
        }
        EXPECT_TRUE(watch.expired()) << c.what;
        EXPECT_EQ(ran, !c.cancel) << c.what;
    }
    // A timer may go from inside another's callback, and the one that fired is done with.
    QtScheduler scheduler;
    bool second = false;
    Scheduler::TimerId later = 0;
    // Reads later by reference: the id is filled in by the next statement, before any event loop
    // turn can run this callback.
    scheduler.schedule(0ms, [&] { scheduler.cancel(later); });
    later = scheduler.schedule(5ms, [&] { second = true; });
    // Waits well past the 5 ms due time; only a timer that was really cancelled leaves the flag
    // false.
    EXPECT_FALSE(TestSupport::waitFor([&] { return second; }, 100ms));
}

TEST(WithTimeout, AnswersTheValueInTimeAndNothingAfterTheLimit)
{
    FakeScheduler scheduler;
    auto fast = TestSupport::start(withTimeout(scheduler, 1s, valueAfter(scheduler, 500ms, 7)));
    auto slow = TestSupport::start(withTimeout(scheduler, 1s, valueAfter(scheduler, 5s, 8)));
    // At 1 s the first task has long finished with 7, while the second still has 4 s to sleep, so
    // its limit answers with an empty optional.
    scheduler.advance(1s);
    ASSERT_TRUE(fast.isReady());
    ASSERT_TRUE(slow.isReady());
    EXPECT_EQ(TestSupport::resultOf(fast), std::optional<int>(7));
    EXPECT_EQ(TestSupport::resultOf(slow), std::nullopt);
    // The abandoned task still runs to its end without harm.
    scheduler.advance(5s);
}

TEST(WithTimeout, PassesTheTaskErrorThrough)
{
    FakeScheduler scheduler;
    auto failing = TestSupport::start(withTimeout(scheduler, 1s, failAfter(scheduler, 10ms)));
    // The task fails at 10 ms, far inside the limit of 1 s, so the caller must get the error and
    // not the empty answer of a timeout.
    scheduler.advance(10ms);
    ASSERT_TRUE(failing.isReady());
    EXPECT_THROW(TestSupport::resultOf(failing), StateError);
}

TEST(SharedFuture, ManyAwaitersBeforeAndAfterTheValue)
{
    Promise<int> promise;
    auto await = [](SharedFuture<int> f) -> Task<int> { co_return co_await f; };
    auto first = TestSupport::start(await(promise.future()));
    auto second = TestSupport::start(await(promise.future()));
    EXPECT_FALSE(first.isReady());
    promise.setValue(5);
    promise.setValue(6); // a second value is ignored
    // Starts waiting only after the value is there, and must be answered without another setValue.
    auto late = TestSupport::start(await(promise.future()));
    EXPECT_EQ(TestSupport::resultOf(first), 5);
    EXPECT_EQ(TestSupport::resultOf(second), 5);
    EXPECT_EQ(TestSupport::resultOf(late), 5);
}

TEST(SharedFuture, AnEmptyOptionalIsAValueLikeAnyOther)
{
    // Set before anyone waits and after: both must see a ready, empty answer.
    Promise<std::optional<int>> early;
    early.setValue(std::nullopt);
    ASSERT_TRUE(early.isSet());
    auto await = [](SharedFuture<std::optional<int>> f) -> Task<std::optional<int>> { co_return co_await f; };
    auto onEarly = TestSupport::start(await(early.future()));
    ASSERT_TRUE(onEarly.isReady());
    EXPECT_EQ(TestSupport::resultOf(onEarly), std::nullopt);

    Promise<std::optional<int>> late;
    auto onLate = TestSupport::start(await(late.future()));
    late.setValue(std::nullopt);
    ASSERT_TRUE(onLate.isReady());
    EXPECT_EQ(TestSupport::resultOf(onLate), std::nullopt);
    late.setValue(3); // already answered
    // Looks into the shared state itself: the stored answer must still be the empty optional, not
    // the 3 that came too late.
    EXPECT_EQ(*late.future().state()->value, std::nullopt);
}

TEST(SharedRun, CallersInFlightShareOneRunAndALaterCallerStartsTheNext)
{
    int started = 0;
    Promise<void> gate;
    SharedRun run;
    const auto start = [&]() -> Task<> {
        ++started;
        co_await gate.future();
        // Checked after the gate, when the first run resumes with the count at 1 and fails. The
        // next run raises it to 2 and gets through.
        if (started == 1) {
            throw StateError(QStringLiteral("first run fails"));
        }
    };
    auto first = TestSupport::start(run.join(start));
    auto second = TestSupport::start(run.join(start));
    // The second join came while the first run was held at the gate, so it must not have called
    // start again.
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(run.isRunning());
    gate.setValue();
    // The failure reaches both waiters; the run that failed is not kept.
    EXPECT_THROW(TestSupport::resultOf(first), StateError);
    EXPECT_THROW(TestSupport::resultOf(second), StateError);
    EXPECT_FALSE(run.isRunning());
    // The gate stays set, so this run passes it at once and needs no further signal.
    auto third = TestSupport::start(run.join(start));
    EXPECT_EQ(started, 2);
    EXPECT_NO_THROW(TestSupport::resultOf(third));
}

TEST(UncaughtGuard, LogsInsteadOfEscaping)
{
    LogCapture log;
    runGuarded([] { throw StateError(QStringLiteral("slot failed")); });
    // An int carries no message, so the line falls back to a fixed text, with the given label in
    // front.
    runGuarded([] { throw 42; }, QStringLiteral("timer"));
    FakeScheduler scheduler;
    // Nobody awaits this task. Its error appears only when the advance wakes it, which is why it
    // comes last in the log.
    fireAndForget(failAfter(scheduler, 5ms));
    scheduler.advance(5ms);
    EXPECT_EQ(log.lines(),
        QStringList({QStringLiteral("[uncaught] slot failed"), QStringLiteral("[uncaught] timer: unknown error"),
            QStringLiteral("[uncaught] boom")}));
}

TEST(DebugPrint, OneLinePerCall)
{
    LogCapture log;
    debugPrint(QStringLiteral("[boot] first\nsecond"));
    // The doubled backslash stands for two characters, a backslash and an n: the line break is
    // written out, so the entry stays on one line.
    EXPECT_EQ(log.lines(), QStringList({QStringLiteral("[boot] first\\nsecond")}));
}
