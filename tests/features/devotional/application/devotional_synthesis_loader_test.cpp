/*
 * Loads game boards through the real loader, with the verse text from the generated KJV and a
 * scripted analysis in place of the live one. A load looks up the verse, asks the analysis, passes
 * partial results on as previews and turns the weights into a short list of senses. Loads with the
 * same key share one run and its cached result, while failed ones are forgotten. The script logs
 * each request, so the tests can tell a cached board from a new analysis and see when caches were
 * bypassed.
 */
#include "features/devotional/application/devotional_synthesis_loader.h"

#include "features/devotional/synthesis_weight_fixture.h"
#include "generated_kjv_text.h"
#include "test_support.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

namespace {

// John 3:16 in the KJV: "For God so loved the world, that he gave his only begotten Son, …"
// An analysis whose replies the test writes: each call takes the next reply (the last one
// repeats), shows its partial first when asked, and waits for `release` when held.
struct ScriptedSynthesisAnalysis
{
    // What the loader asked for. The force flag tells a repeated request that bypasses the caches
    // from a first one.
    struct Call
    {
        QString reference;
        QString text;
        QString translation;
        bool force = false;
    };

    QList<InterpretiveWeight> replies;
    // Sent before the wait on release, so a test can see a preview while the final answer is still
    // outstanding.
    std::optional<InterpretiveWeight> partial;
    std::optional<QString> failure;
    bool held = false;
    // With held set, the test must fulfil this promise or the load never finishes.
    Promise<void> release;
    QList<Call> calls;

    // A static coroutine that takes its data by value: the copies live in the coroutine's frame,
    // so they stay valid across the wait even if the test changes the script. Only self is a
    // pointer, and it must outlive the task.
    static Task<InterpretiveWeight> answer(ScriptedSynthesisAnalysis *self,
        std::function<void(const InterpretiveWeight &)> onPartial, InterpretiveWeight reply, std::optional<QString> failure)
    {
        if (self->partial && onPartial) {
            onPartial(*self->partial);
        }
        if (self->held) {
            co_await self->release.future();
        }
        // Thrown after the wait, so the error reaches the loader through the task and not from the
        // call that started it.
        if (failure) {
            throw StateError(*failure);
        }
        co_return reply;
    }

    DevotionalSynthesisLoaderDeps deps(BibleJsonService *bible)
    {
        DevotionalSynthesisLoaderDeps deps;
        deps.bible = bible;
        // Captures this, so the script must outlive the loader. The fixture owns the script, and
        // each test makes its loader as a local.
        deps.generate = [this](std::function<void(const InterpretiveWeight &)> onPartial, QString reference, QString text,
                            QString translationId, bool force) {
            // Logged before the reply is chosen, so failing requests are counted too and the log's
            // size gives the reply's index.
            calls.append(Call{reference, text, translationId, force});
            // With two replies, call 1 takes index 0, call 2 takes index 1, and call 3 stays at 1.
            // An empty script answers with a default weight, which has no senses.
            const InterpretiveWeight reply
                = replies.isEmpty() ? InterpretiveWeight{} : replies.at(std::min<qsizetype>(calls.size() - 1, replies.size() - 1));
            return answer(this, std::move(onPartial), reply, failure);
        };
        return deps;
    }
};

class DevotionalSynthesisLoaderTest : public ::testing::Test
{
protected:
    // The passages come from the generated text, so without it the tests are skipped instead of
    // failing on missing verses.
    void SetUp() override
    {
        if (!kjv.available()) {
            GTEST_SKIP() << "the generated KJV is missing";
        }
    }

    DevotionalSynthesisData loaded(DevotionalSynthesisLoader &loader, bool hard = false, int verse = 16)
    {
        // The lambda captures nothing and gets its values as parameters, which are copied into the
        // coroutine's frame; captures would belong to the temporary lambda instead.
        return TestSupport::runTask([](DevotionalSynthesisLoader *l, bool h, int v) -> Task<DevotionalSynthesisData> {
            SharedFuture<DevotionalSynthesisData> future = l->load(QStringLiteral("john"), 3, h, QStringLiteral("kjv"), v);
            co_return co_await future;
        }(&loader, hard, verse));
    }

    // Returns the error's message, or a marker no real message equals, so that an unexpected
    // success shows up as a plain text mismatch.
    QString failure(DevotionalSynthesisLoader &loader, int verse = 16)
    {
        try {
            loaded(loader, false, verse);
        } catch (const VellumarError &error) {
            return error.message();
        }
        return QStringLiteral("<no failure>");
    }

    TestSupport::GeneratedKjvText kjv;
    ScriptedSynthesisAnalysis analysis;
};

} // namespace

// The five parts decide which loads share a run; the hard flag is spelled as a word at the end.
TEST(DevotionalSynthesisLoaderKey, SpellsTranslationBookChapterVerseAndHard)
{
    EXPECT_EQ(DevotionalSynthesisLoader::loadKey(QStringLiteral("kjv"), QStringLiteral("john"), 3, 16, false),
        QStringLiteral("kjv|john|3|16|false"));
    EXPECT_EQ(DevotionalSynthesisLoader::loadKey(QStringLiteral("bsb"), QStringLiteral("romans"), 8, 28, true),
        QStringLiteral("bsb|romans|8|28|true"));
}

TEST_F(DevotionalSynthesisLoaderTest, WarmThenLoadRunOneAnalysisAndTheLateListenerGetsThePreview)
{
    analysis.replies = {synthesisFixtureWeight({{"literal", "God so loved"}, {"typological", "only begotten Son"}})};
    analysis.partial = synthesisFixtureWeight({{"literal", "God so loved"}});
    analysis.held = true;
    DevotionalSynthesisLoader loader(analysis.deps(&kjv.json));

    loader.warm(QStringLiteral("john"), 3, false, QStringLiteral("kjv"), 16);
    // Waits until the warm-up has reached the analysis, so that the load below joins a run already
    // under way.
    ASSERT_TRUE(TestSupport::waitFor([&] { return analysis.calls.size() == 1; }));
    QList<SynthesisPreview> heard;
    SharedFuture<DevotionalSynthesisData> future = loader.load(
        QStringLiteral("john"), 3, false, QStringLiteral("kjv"), 16, [&heard](const SynthesisPreview &p) { heard.append(p); });
    // Checked before the answer is released: the preview was shown before this listener existed,
    // so the loader must have kept it and replayed it on joining.
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard.first().passageRef, QStringLiteral("John 3:16"));
    EXPECT_EQ(heard.first().senses.size(), 1);

    analysis.release.setValue();
    ASSERT_TRUE(TestSupport::waitUntilReady(future, std::chrono::seconds(5)));
    const DevotionalSynthesisData data = TestSupport::resultOf(future);
    EXPECT_EQ(analysis.calls.size(), 1);
    EXPECT_EQ(analysis.calls.first().reference, QStringLiteral("John 3:16"));
    EXPECT_TRUE(analysis.calls.first().text.startsWith(QStringLiteral("For God so loved the world")));
    EXPECT_EQ(data.passageReference, QStringLiteral("John 3:16"));
    EXPECT_EQ(data.senses.size(), 2);
    EXPECT_EQ(devotionalSynthesisHighlights(data).size(), 2);
    // The listener holds a reference to a local list, so it has to be gone once the load has
    // settled.
    EXPECT_EQ(loader.previews().listenerCount(QStringLiteral("kjv|john|3|16|false")), 0);

    loaded(loader);
    EXPECT_EQ(analysis.calls.size(), 1) << "a settled board stays cached";
}

TEST_F(DevotionalSynthesisLoaderTest, HardAndNotHardAreTwoLoads)
{
    analysis.replies = {synthesisFixtureWeight({{"literal", "God so loved"}, {"typological", "only begotten Son"}})};
    DevotionalSynthesisLoader loader(analysis.deps(&kjv.json));
    loaded(loader, false);
    // Same verse, same scripted reply, but the hard flag changes the key, so nothing is shared.
    loaded(loader, true);
    EXPECT_EQ(analysis.calls.size(), 2);
    EXPECT_EQ(loader.cachedCount(), 2);
}

TEST_F(DevotionalSynthesisLoaderTest, BoardKeepsTheAnalysisOrderAndAtMostThreeColours)
{
    // Five passages over four senses: literal appears twice but takes one place, and poetic, the
    // fourth sense, is left off.
    analysis.replies = {synthesisFixtureWeight({{"symbolic", "the world"}, {"literal", "God so loved"}, {"literal", "he gave"},
        {"typological", "only begotten Son"}, {"poetic", "everlasting life"}})};
    DevotionalSynthesisLoader loader(analysis.deps(&kjv.json));
    const DevotionalSynthesisData data = loaded(loader);
    QStringList keys;
    for (const DevotionalSenseItem &sense : data.senses) {
        keys.append(sense.key);
    }
    EXPECT_EQ(keys, (QStringList{"symbolic", "literal", "typological"}));
}

TEST_F(DevotionalSynthesisLoaderTest, FailuresAreTheirSentencesAndAreForgotten)
{
    DevotionalSynthesisLoader loader(analysis.deps(&kjv.json));

    // A one-sense board is asked once more with the caches bypassed, then given up.
    analysis.replies = {synthesisFixtureWeight({{"literal", "God so loved"}})};
    EXPECT_EQ(failure(loader), DevotionalSynthesisLoader::kUnmatched);
    ASSERT_EQ(analysis.calls.size(), 2);
    EXPECT_FALSE(analysis.calls.at(0).force);
    EXPECT_TRUE(analysis.calls.at(1).force);

    // After the failure the next load starts afresh, and a good second answer is played.
    analysis.calls.clear();
    analysis.replies = {synthesisFixtureWeight({{"literal", "God so loved"}}),
        synthesisFixtureWeight({{"literal", "God so loved"}, {"symbolic", "the world"}})};
    EXPECT_EQ(loaded(loader).senses.size(), 2);
    EXPECT_EQ(analysis.calls.size(), 2);

    // No senses at all.
    analysis.calls.clear();
    analysis.replies = {InterpretiveWeight{}};
    // Verse 17, because 16 now has a cached board and would not reach the analysis again.
    EXPECT_EQ(failure(loader, 17), QStringLiteral("No interpretive senses found for John 3:17 — check your connection and try again."));

    // The analysis's own sentence passes through.
    analysis.replies.clear();
    // Stays set to the end of the test. Verse 99 still reports its own sentence, since its load
    // fails before the analysis is asked.
    analysis.failure = QStringLiteral("Sign in to use AI analysis.");
    EXPECT_EQ(failure(loader, 18), QStringLiteral("Sign in to use AI analysis."));

    // A verse the chapter lacks never reaches the analysis.
    analysis.calls.clear();
    EXPECT_EQ(failure(loader, 99), QStringLiteral("The passage text for John 3:99 could not be loaded."));
    EXPECT_TRUE(analysis.calls.isEmpty());
    // That board is verse 16; the failed loads of 17, 18 and 99 left no entry behind.
    EXPECT_EQ(loader.cachedCount(), 1) << "only the good board stays";
}
