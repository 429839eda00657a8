/*
 * Drives a LexiconComputation through its states by hand: an input object supplies the value and
 * the change signal, and each run waits on a promise that the test fulfils or fails when it
 * chooses. Runs are addressed by start order, so an index into the held promises is valid only
 * after the read or change that starts that run. The later tests chain one computation to another
 * and feed one from a stream.
 */
#include "features/lexicon/application/lexicon_computation.h"

#include "services/asset_packs/asset_packs.h"
#include "test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A notifying input with a value; any notifier serves.
struct ComputationInput
{
    int value = 1;
    AssetPackChanges notifier;
    void set(int v)
    {
        value = v;
        notifier.notify();
    }
};

// Runs that answer when the test says so, one promise per run.
struct HeldRuns
{
    QList<Promise<int>> runs;
    QList<int> inputs;

    // The future is taken by value, so the coroutine frame keeps its own copy and does not point
    // into runs, whose elements may move when the list grows.
    static Task<int> run(SharedFuture<int> answer)
    {
        co_return co_await answer;
    }
    Task<int> next(int input)
    {
        inputs.append(input);
        runs.append(Promise<int>());
        return run(runs.last().future());
    }
};

// Awaiting rethrows a failed upstream's exception here, which is how the dependent ends with the
// same error message.
Task<int> computationDoubled(SharedFuture<int> upstream)
{
    co_return 2 * co_await upstream;
}

} // namespace

TEST(LexiconComputation, StartsOnItsFirstReadAndRecomputesOnlyWhenItsInputsChange)
{
    ComputationInput input;
    HeldRuns held;
    LexiconComputation<int> computation([&input] { return QVariantList{input.value}; }, [&] { return held.next(input.value); });
    computation.watch(&input.notifier, &AssetPackChanges::changed);
    input.set(2);
    // A watched change before the first read starts no run. The value is already 2 by then, so the
    // recorded inputs later begin with 2 and not 1.
    EXPECT_TRUE(held.runs.isEmpty());

    QSignalSpy changes(&computation, &LexiconComputationBase::changed);
    // This read starts the first run; held.runs[0] does not exist before it.
    EXPECT_EQ(computation.state(), LexiconComputationState::loading);
    held.runs[0].setValue(20);
    EXPECT_EQ(computation.state(), LexiconComputationState::value);
    EXPECT_EQ(computation.value(), 20);
    EXPECT_EQ(changes.count(), 1);

    // The same inputs (a notification that changed nothing, or its own) start nothing.
    input.set(2);
    Q_EMIT computation.changed();
    EXPECT_EQ(held.runs.size(), 1);

    // A newer run wins; the older one's late answer is dropped.
    input.set(3);
    input.set(4);
    EXPECT_EQ(held.inputs, QList<int>({2, 3, 4}));
    EXPECT_EQ(computation.state(), LexiconComputationState::loading);
    // While a newer run is pending the earlier answer 20 is no longer offered as the value.
    EXPECT_EQ(computation.value(), std::nullopt);
    // Answered out of order on purpose: runs[2] belongs to input 4 and runs[1] to input 3, so the
    // 30 that arrives last must not replace 40.
    held.runs[2].setValue(40);
    held.runs[1].setValue(30);
    EXPECT_EQ(computation.value(), 40);
    EXPECT_EQ(TestSupport::resultOf(computation.future()), 40);

    // A failed run is the error state; the next change tries again.
    input.set(5);
    held.runs[3].setException(std::make_exception_ptr(StateError("index broken")));
    EXPECT_EQ(computation.state(), LexiconComputationState::error);
    EXPECT_EQ(computation.errorMessage(), "index broken");
    input.set(6);
    held.runs[4].setValue(60);
    EXPECT_EQ(computation.state(), LexiconComputationState::value);
    EXPECT_TRUE(computation.errorMessage().isEmpty());
}

TEST(LexiconComputation, ADependentRunsOnceForItsUpstreamsRunAndFollowsItsErrors)
{
    ComputationInput input;
    HeldRuns held;
    LexiconComputation<int> upstream([&input] { return QVariantList{input.value}; }, [&] { return held.next(input.value); });
    upstream.watch(&input.notifier, &AssetPackChanges::changed);
    int dependentRuns = 0;
    // The upstream's revision is the dependent's sole input. It has to move when the upstream
    // starts a new run and stay put when that run answers, or dependentRuns would be 2 after the
    // answer 5.
    LexiconComputation<int> dependent([&upstream] { return QVariantList{upstream.revision()}; }, [&] {
        ++dependentRuns;
        return computationDoubled(upstream.future());
    });
    dependent.watch(upstream);

    // Reading the dependent starts the upstream; its answer does not start the dependent
    // again.
    EXPECT_EQ(dependent.state(), LexiconComputationState::loading);
    held.runs[0].setValue(5);
    EXPECT_EQ(dependent.value(), 10);
    EXPECT_EQ(dependentRuns, 1);

    input.set(7);
    EXPECT_EQ(dependentRuns, 2);
    held.runs[1].setException(std::make_exception_ptr(StateError("no lexicon")));
    EXPECT_EQ(dependent.state(), LexiconComputationState::error);
    EXPECT_EQ(dependent.errorMessage(), "no lexicon");
    EXPECT_EQ(dependentRuns, 2);
}

TEST(LexiconComputation, AStreamShowsEachStageAndSettlesWithTheLast)
{
    StreamSink<int> sink;
    // The input list is constant and nothing is watched, so the stream is the one source of
    // change.
    LexiconComputation<int> computation([] { return QVariantList{}; }, LexiconComputation<int>::ComputeStream([&sink] { return sink.stream(); }));
    QSignalSpy changes(&computation, &LexiconComputationBase::changed);
    // Taking the future starts the computation before the first item is added. It stays pending
    // through the stages and settles when the sink closes.
    const SharedFuture<int> last = computation.future();
    sink.add(1);
    TestSupport::pumpEvents();
    EXPECT_EQ(computation.value(), 1);
    EXPECT_EQ(computation.state(), LexiconComputationState::value);
    EXPECT_FALSE(last.isReady());
    sink.add(2);
    sink.close();
    EXPECT_EQ(TestSupport::resultOf(last), 2);
    EXPECT_EQ(computation.value(), 2);
    // One change for each of the two items; closing the stream adds none.
    EXPECT_EQ(changes.count(), 2);
}
