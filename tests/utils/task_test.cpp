/*
 * Checks how long Task coroutines live, by counting frames destroyed and coroutines that got past
 * their await. A dropped Task whose wait can still end runs to completion, while one whose promise
 * or timer goes without firing is destroyed together with the coroutines awaiting it. The helpers
 * build chains of awaits on a SharedFuture or a Scheduler, and the tests then drop, move or keep
 * the outer Task. The two counters live in the test, outside the frames, so they can be read after
 * the frames are gone.
 */
#include "utils/async.h"
#include "utils/scheduler.h"
#include "utils/task.h"
#include "utils/value_stream.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Counts the frames that went: a local of each coroutine under test.
struct FrameMark
{
    int *gone;
    explicit FrameMark(int *count)
        : gone(count)
    { }
    // A copy would count the same frame twice.
    FrameMark(const FrameMark &) = delete;
    FrameMark &operator=(const FrameMark &) = delete;
    ~FrameMark() { ++*gone; }
};

// `depth` coroutines, each awaiting the next; the innermost awaits `future`. `after` counts
// the coroutines that went on past their await.
Task<int> chain(int depth, SharedFuture<int> future, int *gone, int *after)
{
    // Declared before the await, so it is counted whether the coroutine returns or is destroyed
    // while suspended.
    const FrameMark mark(gone);
    const int value = depth > 1 ? co_await chain(depth - 1, future, gone, after) : co_await future;
    ++*after;
    // Each level adds one, so a chain of depth 3 over a future set to 1 returns 4.
    co_return value + 1;
}

Task<int> sleeper(Scheduler &scheduler, int *gone, int *after)
{
    const FrameMark mark(gone);
    co_await scheduler.sleep(50ms);
    ++*after;
    co_return 7;
}

// Takes the inner Task by value, so this frame owns it across the suspension.
Task<int> outer(Task<int> inner, int *gone, int *after)
{
    const FrameMark mark(gone);
    const int value = co_await inner;
    ++*after;
    co_return value;
}

Task<int> thrower()
{
    // Gives up a turn first, so the exception is thrown after a suspension and not during the
    // initial call.
    co_await nextEventLoopTurn();
    throw std::runtime_error("no verse");
}

Task<QList<int>> braced()
{
    // Compiles only if the coroutine's promise can build the list from empty braces.
    co_return {};
}

} // namespace

TEST(Task, RunsEagerlyReturnsItsValueRethrowsAndFreesADroppedRunningFrameAtItsEnd)
{
    EXPECT_EQ(TestSupport::runTask(braced()), QList<int>());
    EXPECT_THROW(TestSupport::runTask(thrower()), std::runtime_error);

    // Dropped while it waits: it still runs to its end, then its frame goes.
    Promise<int> promise;
    int gone = 0;
    int after = 0;
    // The returned Task is a temporary and is gone at the end of this statement, while all three
    // coroutines still wait.
    chain(3, promise.future(), &gone, &after);
    EXPECT_EQ(gone, 0);
    // Resumes the chain before returning, as the counts are checked with no event loop turn in
    // between.
    promise.setValue(1);
    EXPECT_EQ(after, 3);
    EXPECT_EQ(gone, 3);

    // Moved between owners while it waits (a vector growing), then awaited.
    Promise<int> second;
    std::vector<Task<int>> tasks;
    tasks.push_back(chain(1, second.future(), &gone, &after));
    // Growing the storage moves the waiting Task, which must not disturb its suspended coroutine.
    tasks.reserve(16);
    Task<int> moved = std::move(tasks.front());
    EXPECT_FALSE(moved.isReady());
    second.setValue(4);
    EXPECT_TRUE(moved.isReady());
    EXPECT_EQ(TestSupport::runTask(std::move(moved)), 5);
}

TEST(Task, AWaitThatCanNeverEndDestroysTheWaitingChainWithoutRunningWhatFollows)
{
    struct Case
    {
        const char *name;
        int depth;
        bool keepTask;
    };
    const Case cases[] = {
        {"one coroutine, dropped", 1, false},
        {"four coroutines, dropped", 4, false},
        {"four coroutines, the outermost Task kept", 4, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int gone = 0;
        int after = 0;
        // Declared outside the inner block so that a kept Task outlives the promise.
        std::optional<Task<int>> kept;
        {
            Promise<int> promise;
            Task<int> task = chain(c.depth, promise.future(), &gone, &after);
            if (c.keepTask) {
                kept = std::move(task);
            }
            EXPECT_EQ(gone, 0);
        }
        // The promise went without a value, so the whole chain is destroyed, even where the
        // outermost Task is still held.
        EXPECT_EQ(gone, c.depth);
        EXPECT_EQ(after, 0);
        if (kept) {
            EXPECT_FALSE(kept->isReady());
        }
    }
}

TEST(Task, ASleepWhoseTimerGoesUnfiredDestroysItsChainAndOneThatFiresResumes)
{
    int gone = 0;
    int after = 0;
    {
        FakeScheduler scheduler;
        auto sleeping = TestSupport::start(outer(sleeper(scheduler, &gone, &after), &gone, &after));
        scheduler.advance(50ms);
        EXPECT_EQ(TestSupport::resultOf(sleeping), 7);
        EXPECT_EQ(after, 2);
        EXPECT_EQ(gone, 2);

        // This pair is never advanced. Its timer goes with the scheduler at the end of the block,
        // which brings gone from 2 to 4 and leaves after at 2.
        outer(sleeper(scheduler, &gone, &after), &gone, &after);
        EXPECT_EQ(scheduler.pendingCount(), 1);
    }
    EXPECT_EQ(gone, 4);
    EXPECT_EQ(after, 2);
}

TEST(Task, DroppingAQtSchedulersPendingTimersDestroysTheChainsAsleepOnThemAndLeavesItUsable)
{
    // The end of a run drops what the process-wide scheduler still holds, so that its sleepers
    // and time limits go while the application is there rather than after main.
    const struct
    {
        const char *what;
        bool system;
    } cases[] = {{"own scheduler", false}, {"process-wide scheduler", true}};
    for (const auto &c : cases) {
        QtScheduler own;
        Scheduler &scheduler = c.system ? Scheduler::system() : own;
        int gone = 0;
        int after = 0;
        outer(sleeper(scheduler, &gone, &after), &gone, &after);
        auto held = std::make_shared<int>(0);
        const std::weak_ptr<int> watch = held;
        bool ran = false;
        scheduler.schedule(60s, [held, &ran] { ran = true; });
        // The callback now holds the last reference, so the weak pointer expires only when the
        // callback itself is destroyed.
        held.reset();
        if (c.system) {
            Scheduler::dropSystemPending();
        } else {
            own.dropPending();
        }
        EXPECT_EQ(gone, 2) << c.what;
        EXPECT_EQ(after, 0) << c.what;
        EXPECT_TRUE(watch.expired()) << c.what;
        EXPECT_FALSE(ran) << c.what;

        bool later = false;
        // A scheduler that has dropped its timers must still accept and fire new ones.
        scheduler.schedule(0ms, [&later] { later = true; });
        EXPECT_TRUE(TestSupport::waitFor([&] { return later; })) << c.what;
    }
}

TEST(Task, AwaitingATaskWhoseWaitWasCancelledDestroysTheAwaiterOnTheNextTurn)
{
    int gone = 0;
    int after = 0;
    std::optional<Promise<int>> promise(std::in_place);
    Task<int> inner = chain(2, promise->future(), &gone, &after);
    // Ends the promise without a value, which destroys both waiting frames and leaves inner empty.
    promise.reset();
    EXPECT_EQ(gone, 2);

    // A Task left empty by the cancel never finishes: whoever awaits it waits for good,
    // and goes as well.
    outer(std::move(inner), &gone, &after);
    // The awaiter is not destroyed at once; its frame goes when the event loop next turns.
    EXPECT_EQ(gone, 2);
    TestSupport::pumpEvents();
    EXPECT_EQ(gone, 3);
    EXPECT_EQ(after, 0);
}

TEST(Task, AFutureSetBeforeItsPromiseGoesStillResumesEveryWaiter)
{
    int gone = 0;
    int after = 0;
    SharedFuture<int> future;
    {
        Promise<int> promise;
        future = promise.future();
        chain(2, future, &gone, &after);
        chain(1, future, &gone, &after);
        // Two chains of 2 and 1 coroutines share the future, and all three resume. The promise's
        // end just after must not cancel them or take the value from the future.
        promise.setValue(1);
    }
    EXPECT_EQ(after, 3);
    EXPECT_EQ(gone, 3);
    EXPECT_EQ(TestSupport::resultOf(future), 1);
}
