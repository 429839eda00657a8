#include "utils/value_stream.h"

#include "async_test_support.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

Task<int> lastOf(ValueStream<int> stream)
{
    int last = -1;
    while (const std::optional<int> value = co_await stream.next()) {
        last = *value;
    }
    co_return last;
}

Task<int> firstThenCancel(ValueStream<int> stream)
{
    const std::optional<int> first = co_await stream.next();
    stream.cancel();
    co_return first.value_or(-1);
}

} // namespace

TEST(ValueStream, DeliversValuesInOrderAndEnds)
{
    StreamSink<int> sink;
    ValueStream<int> stream = sink.stream();
    sink.add(1);
    sink.add(2);
    auto values = TestSupport::start(TestSupport::collectStream(stream));
    EXPECT_FALSE(values.isReady());
    sink.add(3);
    sink.close();
    sink.add(4);
    ASSERT_TRUE(values.isReady());
    EXPECT_EQ(TestSupport::resultOf(values), QList<int>({1, 2, 3}));
    EXPECT_TRUE(stream.isFinished());

    // The error comes after the values added before it.
    StreamSink<int> failing;
    failing.add(7);
    failing.fail(std::make_exception_ptr(StateError(QStringLiteral("gone"))));
    EXPECT_EQ(TestSupport::failureOf(TestSupport::collectStream(failing.stream())), "gone");
}

TEST(ValueStream, AListenerThatStopsOrGoesAwayCancelsTheProducer)
{
    StreamSink<int> sink;
    auto first = TestSupport::start(firstThenCancel(sink.stream()));
    EXPECT_FALSE(sink.isCancelled());
    sink.add(5);
    ASSERT_TRUE(first.isReady());
    EXPECT_EQ(TestSupport::resultOf(first), 5);
    EXPECT_TRUE(sink.isCancelled());

    StreamSink<int> dropped;
    {
        ValueStream<int> stream = dropped.stream();
        dropped.add(1);
    }
    EXPECT_TRUE(dropped.isCancelled());
}

TEST(ValueStream, ALazyProducerStartsAtTheFirstNextAndHearsTheCancel)
{
    int started = 0;
    int cancels = 0;
    {
        StreamSink<int> dropped;
        dropped.startOnFirstNext([&] { ++started; });
        ValueStream<int> stream = dropped.stream();
    }
    EXPECT_EQ(started, 0); // dropped before anyone listened

    StreamSink<int> sink;
    ValueStream<int> stream = sink.stream();
    sink.startOnFirstNext([&, sink] {
        ++started;
        sink.add(1);
    });
    sink.onCancel([&] { ++cancels; });
    auto first = TestSupport::start(firstThenCancel(stream));
    ASSERT_TRUE(first.isReady());
    EXPECT_EQ(TestSupport::resultOf(first), 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(cancels, 1);
    stream.cancel();
    EXPECT_EQ(cancels, 1);

    // A stream that closed hears no cancel.
    StreamSink<int> closed;
    closed.onCancel([&] { ++cancels; });
    closed.close();
    closed.stream().cancel();
    EXPECT_EQ(cancels, 1);
}

TEST(ValueStream, ACancelEndsAListenerWaitingInNextOnTheNextTurnOfTheLoop)
{
    // The owner cancels when it asks again; the producer then adds nothing more, so its old
    // listener would otherwise wait (and keep its frames) for good.
    StreamSink<int> sink;
    ValueStream<int> stream = sink.stream();
    auto listening = TestSupport::start(lastOf(stream));
    sink.add(3);
    EXPECT_FALSE(listening.isReady());
    stream.cancel();
    // Not inside the cancelling step itself.
    EXPECT_FALSE(listening.isReady());
    ASSERT_TRUE(TestSupport::waitFor([&] { return listening.isReady(); }));
    EXPECT_EQ(TestSupport::resultOf(listening), 3);
    EXPECT_TRUE(sink.isCancelled());
    // Whatever the producer does later reaches no one, and resumes nothing twice.
    sink.add(4);
    sink.close();
    TestSupport::pumpEvents();
    EXPECT_EQ(TestSupport::resultOf(listening), 3);

    // A producer that closes before the loop turns ends the cancelled listener at once,
    // and the turn after resumes nothing.
    StreamSink<int> closing;
    ValueStream<int> closed = closing.stream();
    auto ended = TestSupport::start(lastOf(closed));
    closing.add(8);
    closed.cancel();
    closing.close();
    ASSERT_TRUE(ended.isReady());
    EXPECT_EQ(TestSupport::resultOf(ended), 8);
    TestSupport::pumpEvents();
    EXPECT_EQ(TestSupport::resultOf(ended), 8);
}

TEST(ValueStream, AListenerWhoseProducerWentWithoutClosingIsDestroyedNotLeftWaiting)
{
    struct Mark
    {
        int *gone;
        ~Mark() { ++*gone; }
    };
    auto listen = [](ValueStream<int> stream, int *gone, int *after) -> Task<> {
        const Mark mark{gone};
        while (co_await stream.next()) { }
        ++*after;
    };
    int gone = 0;
    int after = 0;
    {
        StreamSink<int> sink;
        listen(sink.stream(), &gone, &after);
        sink.add(1);
        EXPECT_EQ(gone, 0);
    }
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(after, 0);
}
