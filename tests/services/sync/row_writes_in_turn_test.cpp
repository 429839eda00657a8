/*
 * Checks that RowWritesInTurn runs the writes of one row strictly one after another while other
 * rows go ahead. Each write logs its start and end and waits on a promise in between, so the log
 * shows the order.
 */
#include "services/sync/row_writes_in_turn.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// A write that ends when the test says so, noting when it starts.
Task<> heldRowWrite(QStringList *log, QString name, SharedFuture<void> release)
{
    // The name and the future are taken by value because the coroutine outlives the call that
    // started it. The log is a pointer and must live until the end line is written.
    log->append(name + QStringLiteral(" start"));
    co_await release;
    log->append(name + QStringLiteral(" end"));
}

} // namespace

TEST(RowWritesInTurnTest, OneRowsWritesGoOutInOrderAndOtherRowsDoNotWait)
{
    QStringList log;
    Promise<void> first;
    Promise<void> second;
    Promise<void> other;
    {
        // The inner scope ends the queue's life before the promises and the log that its writes
        // use.
        RowWritesInTurn writes;
        writes.send(QStringLiteral("a"), [&] { return heldRowWrite(&log, QStringLiteral("a1"), first.future()); });
        writes.send(QStringLiteral("a"), [&] { return heldRowWrite(&log, QStringLiteral("a2"), second.future()); });
        writes.send(QStringLiteral("b"), [&] { return heldRowWrite(&log, QStringLiteral("b1"), other.future()); });
        TestSupport::pumpEventsFor(std::chrono::milliseconds(10));
        EXPECT_EQ(log, QStringList({"a1 start", "b1 start"}));
        // The release of a2 comes before that of a1, but a2 has not started yet. Once a1 ends, a2
        // starts and runs straight through.
        second.setValue();
        other.setValue();
        first.setValue();
        ASSERT_TRUE(TestSupport::waitFor([&] { return log.size() == 6; }));
        EXPECT_EQ(log, QStringList({"a1 start", "b1 start", "b1 end", "a1 end", "a2 start", "a2 end"}));

        // A row whose writes all answered starts its next one at once.
        writes.send(QStringLiteral("a"), [&] { return heldRowWrite(&log, QStringLiteral("a3"), first.future()); });
        // The promise behind a3 is already fulfilled, so the write starts and ends inside send,
        // with no event loop turn needed.
        EXPECT_EQ(log.last(), "a3 end");
    }
}
