// The AI panels' one state machine over a scripted source: the memory entry, the stored
// reading that comes later, previews, the failure sentences, and answers after the panel
// has gone.

#include "features/lexicon/application/lexeme_insight_panel_model.h"
#include "utils/errors.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// A source whose stored reading and generation finish when the test says.
struct ScriptedSource
{
    // Read when the model asks, not when source() is called, so a test sets it before start().
    std::optional<LexemeChartInsight> cached;
    // Left unset, this keeps the stored reading pending, which is how a test holds the model in
    // idle.
    Promise<std::optional<LexemeChartInsight>> stored;
    Promise<LexemeChartInsight> reply;
    std::function<void(const LexemeChartInsight &)> onPartial;
    int generations = 0;

    // The callbacks capture this, so each script is declared before its model and outlives it.
    LexemeInsightSource<LexemeChartInsight> source()
    {
        LexemeInsightSource<LexemeChartInsight> out;
        out.cached = [this] { return cached; };
        // The future is passed by value into a static coroutine, so the waiting frame owns its
        // copy and needs neither the lambda nor the script.
        out.persisted = [this]() -> Task<std::optional<LexemeChartInsight>> { return awaitStored(stored.future()); };
        out.generate = [this](std::function<void(const LexemeChartInsight &)> partial) -> Task<LexemeChartInsight> {
            ++generations;
            // Kept so that a test can send previews whenever it likes, even once the model has
            // been destroyed.
            onPartial = std::move(partial);
            return awaitReply(reply.future());
        };
        out.fallbackError = "Couldn't explain this chart — tap to retry.";
        return out;
    }

    static Task<std::optional<LexemeChartInsight>> awaitStored(SharedFuture<std::optional<LexemeChartInsight>> future)
    {
        co_return co_await future;
    }
    static Task<LexemeChartInsight> awaitReply(SharedFuture<LexemeChartInsight> future) { co_return co_await future; }
};

LexemeChartInsight reading(const QString &headline)
{
    return LexemeChartInsight{headline, {"a point"}, {}};
}

} // namespace

// No events are pumped here: a cached reading has to settle the phase inside start() itself.
TEST(LexemeInsightPanelModel, AMemoryEntryIsDoneAtOnceAndAskedForNoMore)
{
    ScriptedSource script;
    script.cached = reading("kept");
    LexemeInsightPanelModel<LexemeChartInsight> model(script.source());
    model.start();
    EXPECT_EQ(model.phase(), LexemeInsightPhase::done);
    EXPECT_EQ(model.shown()->headline, "kept");
    model.generate();
    EXPECT_EQ(script.generations, 0) << "done is final";
}

TEST(LexemeInsightPanelModel, PreviewsThenTheFinalReadingAndAStoredOneOnlyWhileThereIsNone)
{
    ScriptedSource script;
    int changes = 0;
    LexemeInsightPanelModel<LexemeChartInsight> model(script.source(), [&] { ++changes; });
    model.start();
    EXPECT_EQ(model.phase(), LexemeInsightPhase::idle);
    model.generate();
    model.generate();
    // The second generate() came while the first was still loading and must not reach the source.
    EXPECT_EQ(script.generations, 1) << "one reading at a time";
    EXPECT_EQ(model.phase(), LexemeInsightPhase::loading);
    EXPECT_FALSE(model.shown());
    script.onPartial(reading("par"));
    EXPECT_EQ(model.phase(), LexemeInsightPhase::streaming);
    EXPECT_EQ(model.shown()->headline, "par");
    script.reply.setValue(reading("final"));
    // The reply is awaited by a coroutine, so the events must run before the phase can change.
    TestSupport::pumpEvents();
    EXPECT_EQ(model.phase(), LexemeInsightPhase::done);
    EXPECT_EQ(model.shown()->headline, "final");
    EXPECT_FALSE(model.partial()) << "success clears the preview";
    // The stored reading arrives late: the final one stays.
    script.stored.setValue(reading("stored"));
    TestSupport::pumpEvents();
    EXPECT_EQ(model.result()->headline, "final");
    // Loading, streaming and done make three changes; the lower bound leaves room for further
    // notices.
    EXPECT_GE(changes, 3);

    // A second script, never asked to generate, shows the other order: the stored reading lands
    // while the model is idle and takes it straight to done.
    ScriptedSource idle;
    LexemeInsightPanelModel<LexemeChartInsight> waiting(idle.source());
    waiting.start();
    idle.stored.setValue(reading("stored"));
    TestSupport::pumpEvents();
    EXPECT_EQ(waiting.phase(), LexemeInsightPhase::done);
    EXPECT_EQ(waiting.result()->headline, "stored");
}

TEST(LexemeInsightPanelModel, FailuresShowTheirSentenceOrTheFallback)
{
    // A StateError carries a sentence meant for the reader, so its trimmed text is shown. One that
    // trims to nothing, or another type such as FormatError, gives the source's fallbackError.
    const struct
    {
        const char *name;
        std::exception_ptr error;
        QString shown;
    } cases[] = {
        {"a state error's own sentence, trimmed", std::make_exception_ptr(StateError("  Sign in to use AI analysis. ")),
            "Sign in to use AI analysis."},
        {"a blank state error", std::make_exception_ptr(StateError("   ")), "Couldn't explain this chart — tap to retry."},
        {"any other failure", std::make_exception_ptr(FormatError("bad json")), "Couldn't explain this chart — tap to retry."},
    };
    for (const auto &c : cases) {
        ScriptedSource script;
        LexemeInsightPanelModel<LexemeChartInsight> model(script.source());
        model.start();
        model.generate();
        // A preview is on show before the failure, so the empty shown() below proves that failing
        // takes it away.
        script.onPartial(reading("par"));
        script.reply.setException(c.error);
        TestSupport::pumpEvents();
        EXPECT_EQ(model.phase(), LexemeInsightPhase::failed) << c.name;
        EXPECT_EQ(model.error(), c.shown) << c.name;
        EXPECT_FALSE(model.shown()) << c.name;
        // "Retry" asks again.
        model.generate();
        // Only the count is checked, because the promise already holds its exception and the
        // second reading would fail the same way.
        EXPECT_EQ(script.generations, 2) << c.name;
    }
}

TEST(LexemeInsightPanelModel, AnswersAfterThePanelHasGoneAreDropped)
{
    ScriptedSource script;
    int changes = 0;
    {
        // The inner scope destroys the model while both the stored reading and the reply are still
        // pending.
        LexemeInsightPanelModel<LexemeChartInsight> model(script.source(), [&] { ++changes; });
        model.start();
        model.generate();
    }
    // Taken after the destructor, so changes made by start() and generate() don't count against
    // the late answers.
    const int before = changes;
    script.onPartial(reading("late preview"));
    script.reply.setValue(reading("late"));
    script.stored.setValue(reading("late stored"));
    TestSupport::pumpEvents();
    EXPECT_EQ(changes, before);
}
