/*
 * Runs single boot steps on a fake clock and checks their result, log lines and diagnostics. A
 * step is started with a body, a shared BootDeadline and its own limit, and then the test advances
 * the clock to let the body finish, throw or run out of time. The smaller of the step's limit and
 * the remaining budget decides when it times out. Failures gather in one BootDiagnostics in the
 * order they happen, so the tests can find them by index.
 */
#include "bootstrap/boot_step.h"

#include "test_support.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A body that finishes `after` later on the fake scheduler, or throws then.
Task<> finishLater(FakeScheduler *scheduler, std::chrono::milliseconds after, bool *finished, bool fail)
{
    // The arguments are pointers and plain values, so the frame holds its own copies across this
    // wait. What the pointers lead to must still exist when the clock reaches the end of the
    // sleep.
    co_await scheduler->sleep(after);
    if (fail) {
        throw StateError(QStringLiteral("late trouble"));
    }
    *finished = true;
}

} // namespace

TEST(BootStep, TimingsLogFromHalfASecondAndFailuresAreDescribedByKind)
{
    struct Case
    {
        const char *name;
        std::chrono::milliseconds takes;
        bool fails;
        bool critical;
        bool expected;
        QStringList lines;
    };
    // Half a second is the first time that gets logged: 499 ms gives no line, 500 ms does. The
    // last case takes 6 s against a limit of 5 s, so it times out first. The 25 s budget plays no
    // part in these cases.
    const QList<Case> cases = {
        {"fast", 499ms, false, false, true, {}},
        {"slow", 500ms, false, false, true, {QStringLiteral("[boot] x took 500ms")}},
        {"slower", 1250ms, false, false, true, {QStringLiteral("[boot] x took 1250ms")}},
        {"throws later", 200ms, true, false, false, {QStringLiteral("[boot] x failed: late trouble")}},
        {"critical throw", 0ms, true, true, false, {QStringLiteral("[boot] CRITICAL x failed: late trouble")}},
        {"too slow", 6s, false, false, false, {QStringLiteral("[boot] x timed out")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeScheduler scheduler;
        BootDeadline deadline(25s, scheduler);
        BootDiagnostics diagnostics;
        LogCapture log;
        bool finished = false;
        auto running = TestSupport::start(bootStep(
            QStringLiteral("x"), [&] { return finishLater(&scheduler, c.takes, &finished, c.fails); }, deadline, diagnostics,
            BootStepOptions{5s, c.critical}));
        scheduler.advance(c.takes);
        // Takes the clock past the 5 s limit even for quick steps, for example to 5.5 s for
        // "slow". A timeout still firing after the step had ended would show up as an extra log
        // line.
        scheduler.advance(5s);
        ASSERT_TRUE(running.isReady());
        EXPECT_EQ(TestSupport::resultOf(running), c.expected);
        EXPECT_EQ(log.linesStartingWith(QStringLiteral("[boot]")), c.lines);
        // Comparing with the flag alone works because the one case marked critical also fails; a
        // critical step that succeeded would need a different check.
        EXPECT_EQ(diagnostics.hasCriticalFailure(), c.critical);
        // A timing is kept for each step that succeeds, including "fast", which logs nothing.
        // Steps that throw or time out leave none.
        EXPECT_EQ(diagnostics.timings().contains(QStringLiteral("x")), c.expected);
    }
}

TEST(BootStep, ASpentBudgetSkipsTheBodyAndALongLimitEndsWithTheBudget)
{
    FakeScheduler scheduler;
    BootDeadline deadline(25s, scheduler);
    BootDiagnostics diagnostics;
    LogCapture log;

    // 20 s of the budget go; a step allowed 10 s times out when the last 5 s are spent,
    // and its body still finishes afterwards.
    scheduler.advance(20s);
    // The body writes to this flag after its step has already timed out, so the flag must outlive
    // the body and not just the step.
    bool finished = false;
    auto slow = TestSupport::start(bootStep(
        QStringLiteral("slow"), [&] { return finishLater(&scheduler, 8s, &finished, false); }, deadline, diagnostics,
        BootStepOptions{10s, false}));
    scheduler.advance(4999ms);
    EXPECT_FALSE(slow.isReady());
    // The clock now stands at 25 s, which is 5 s after the step began: the rest of the budget
    // ended it, not its own 10 s.
    scheduler.advance(1ms);
    ASSERT_TRUE(slow.isReady());
    EXPECT_FALSE(TestSupport::resultOf(slow));
    EXPECT_EQ(deadline.remaining(), 0ms);
    // Brings the clock to 28 s, when the body started at 20 s ends its 8 s sleep.
    scheduler.advance(3s);
    EXPECT_TRUE(finished) << "a timed-out body keeps running";

    bool ran = false;
    auto skipped = TestSupport::start(bootStep(
        QStringLiteral("router"),
        [&ran]() -> Task<> {
            ran = true;
            co_return;
        },
        deadline, diagnostics, BootStepOptions{5s, true}));
    // Ready without moving the clock, because a spent budget is noticed before the body is called.
    ASSERT_TRUE(skipped.isReady());
    EXPECT_FALSE(TestSupport::resultOf(skipped));
    EXPECT_FALSE(ran);
    ASSERT_EQ(diagnostics.failures().size(), 2);
    EXPECT_EQ(diagnostics.failures()[1].kind, BootFailureKind::skipped);
    EXPECT_TRUE(diagnostics.hasCriticalFailure());
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[boot]")),
        (QStringList{QStringLiteral("[boot] slow timed out"), QStringLiteral("[boot] CRITICAL router skipped (boot budget spent)")}));
    // The summary leaves out the "[boot]" and "CRITICAL" marks of the log and joins the failures
    // with line breaks.
    EXPECT_EQ(diagnostics.summary(), QStringLiteral("slow timed out\nrouter skipped (boot budget spent)"));
}

TEST(BootStep, ABodyThatThrowsBeforeReturningIsRecordedAsThrown)
{
    FakeScheduler scheduler;
    BootDeadline deadline(25s, scheduler);
    BootDiagnostics diagnostics;
    // With no co_await or co_return this lambda is an ordinary function, so it throws before any
    // Task exists. The step must therefore guard the call itself as well as the wait.
    const BootStepBody throwsAtOnce = []() -> Task<> { throw ArgumentError(QStringLiteral("bad\nsecond line")); };
    auto step
        = TestSupport::start(bootStep(QStringLiteral("onboardingFlag"), throwsAtOnce, deadline, diagnostics, BootStepOptions{5s, true}));
    ASSERT_TRUE(step.isReady());
    EXPECT_FALSE(TestSupport::resultOf(step));
    ASSERT_EQ(diagnostics.failures().size(), 1);
    EXPECT_EQ(diagnostics.failures()[0].kind, BootFailureKind::threw);
    EXPECT_EQ(diagnostics.failures()[0].describe(), QStringLiteral("onboardingFlag failed: bad\nsecond line"));

    // syncStep turns a plain function into a step body; its exception has to end up in the
    // diagnostics the same way.
    const BootStepBody syncThrow = syncStep([] { throw StateError(QStringLiteral("no database")); });
    auto second = TestSupport::start(bootStep(QStringLiteral("authStore"), syncThrow, deadline, diagnostics));
    ASSERT_TRUE(second.isReady());
    EXPECT_FALSE(TestSupport::resultOf(second));
    EXPECT_EQ(diagnostics.failures()[1].describe(), QStringLiteral("authStore failed: no database"));
    // No options were passed for this step, so this pins the default: a step is not critical
    // unless it says so.
    EXPECT_FALSE(diagnostics.failures()[1].critical);
}
