// The debounce's runs for patterns of triggers: once after a pause, and with a longest
// wait at least that often while the triggers never pause.

#include "utils/debounced_call.h"

#include "utils/scheduler.h"

#include <QList>

#include <gtest/gtest.h>

#include <optional>

using namespace std::chrono_literals;

TEST(DebouncedCallTest, RunsAfterThePauseAndWithALongestWaitWhileTriggersGoOn)
{
    struct Case
    {
        const char *name;
        std::optional<std::chrono::milliseconds> maxWait;
        // When each trigger comes, in milliseconds from the start.
        QList<qint64> triggers;
        // When the action runs.
        QList<qint64> runs;
    };
    QList<qint64> everyTenth;
    // Triggers at 0, 100 and so on up to 2900 ms. Without a longest wait the single run therefore
    // comes at 2900 + 600 = 3500.
    for (qint64 at = 0; at < 3000; at += 100) {
        everyTenth.append(at);
    }
    // The longest wait counts from the first trigger of a burst. In the last case the burst begun
    // at 0 runs at 1000, the trigger at 1000 opens a new one, and that runs at 2000, before 1900 +
    // 600 = 2500.
    const Case cases[] = {
        {"a pause runs it once, 600 ms after the last", std::nullopt, {0, 100, 250}, {850}},
        {"without a longest wait, triggers that never pause never run it", std::nullopt, everyTenth, {3500}},
        {"with one, they run it every second meanwhile", 1000ms, everyTenth, {1000, 2000, 3000}},
        {"a pause within the longest wait is a plain pause", 1000ms, {0, 100}, {700}},
        {"a burst after a run waits its own second", 1000ms, {0, 500, 900, 1000, 1500, 1900}, {1000, 2000}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeScheduler scheduler;
        QList<qint64> runs;
        const qint64 origin = scheduler.clock().monotonicMs();
        const auto action = [&] { runs.append(scheduler.clock().monotonicMs() - origin); };
        DebouncedCall call = c.maxWait ? DebouncedCall(scheduler, 600ms, *c.maxWait, action) : DebouncedCall(scheduler, 600ms, action);
        qint64 now = 0;
        for (const qint64 at : c.triggers) {
            // Runs due by this moment happen first, then the trigger arrives; a trigger at 1000
            // thus falls after the run at 1000 and starts the next burst.
            scheduler.advance(std::chrono::milliseconds(at - now));
            now = at;
            call.trigger();
        }
        // Longer than either wait, so a run still pending after the last trigger is recorded too.
        scheduler.advance(5s);
        EXPECT_EQ(runs, c.runs);
    }
}

TEST(DebouncedCallTest, CancelDropsTheRunAndTheNextTriggerStartsAFreshBurst)
{
    FakeScheduler scheduler;
    int runs = 0;
    DebouncedCall call(scheduler, 600ms, 1000ms, [&] { ++runs; });
    call.trigger();
    scheduler.advance(500ms);
    call.trigger();
    scheduler.advance(400ms);
    call.cancel();
    EXPECT_FALSE(call.isPending());
    // At 900 ms. The dropped burst would have run at 1000, inside the next advance, which ends at
    // 1499; the new one is due at 900 + 600 = 1500.
    call.trigger();
    scheduler.advance(599ms);
    EXPECT_EQ(runs, 0) << "the cancelled burst's second does not carry over";
    scheduler.advance(1ms);
    EXPECT_EQ(runs, 1);
}
