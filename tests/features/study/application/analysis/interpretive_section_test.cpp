// The interpretive analysis section against the local backend: where a result comes from
// (memory, the note, the device, a new analysis), requests and retries, the texts of its
// failures, and a section gone while its analysis runs.

#include "features/study/application/analysis/interpretive_section.h"

#include "analysis_service_fixture.h"
#include "utils/errors.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {

const QString kSectionJohn = QStringLiteral("John 3:16");
const QString kSectionText = QStringLiteral("For God so loved the world, that he gave his only begotten Son");

// Typological takes what Literal leaves, so the two add up to 100: 80 gives 80 and 20. Each test
// picks its own `literal` to tell which source a result came from.
Json sectionOutput(int literal = 70)
{
    return Json{{"primary_reading", "Literal"},
        {"senses",
            Json::array({{{"key", "literal"}, {"label", "Literal"}, {"percent", literal}, {"note", "God's love for the world."}},
                {{"key", "typological"}, {"label", "Typological"}, {"percent", 100 - literal}}})},
        {"highlights", Json::array({{{"text", "so loved the world"}, {"sense", "literal"}}})}};
}

// The memory cache is shared by the whole process, so it is emptied before and after each test.
// The preferences and the AI client come from the base fixture.
class InterpretiveSectionTest : public AnalysisServiceTest
{
protected:
    InterpretiveSectionTest() { InterpretiveWeightService::forgetMemoryForTesting(); }
    ~InterpretiveSectionTest() override { InterpretiveWeightService::forgetMemoryForTesting(); }

    // Builds a section without starting it, so a test can connect to its signals first. The two
    // callbacks count into the fixture, which outlives the section, so the counts can still be
    // read after a section is destroyed.
    std::unique_ptr<InterpretiveAnalysisSection> section(
        bool autoGenerate, std::optional<InterpretiveWeight> stored = std::nullopt, bool analysable = true)
    {
        InterpretiveAnalysisSection::Deps deps;
        deps.service = InterpretiveWeightDeps{&prefs, ai.get()};
        deps.reviewMoment = [this] { ++reviews; };
        auto made = std::make_unique<InterpretiveAnalysisSection>(InterpretiveAnalysisSection::Inputs{kSectionJohn, kSectionText,
                                                                      QStringLiteral("bsb"), autoGenerate, std::move(stored), analysable},
            std::move(deps));
        QObject::connect(made.get(), &InterpretiveAnalysisSection::resultReady, [this] { ++ready; });
        return made;
    }
    // Waiting for the end of loading is not enough: resultReady comes after the frame, so the
    // pending events are run once more before a test reads the counters.
    void settle(const InterpretiveAnalysisSection &s)
    {
        TestSupport::waitFor([&] { return !s.isLoading(); });
        QCoreApplication::processEvents();
    }

    // Both counters add up over all the sections made in one test; nothing sets them back in
    // between.
    int reviews = 0;
    int ready = 0;
};

// The output streamed in three pieces, the first ending inside the second sense.
QStringList sectionDeltas()
{
    const QString text = toJsonString(sectionOutput());
    // Five characters past the start of the second sense the text ends in {"key, so the first
    // piece holds one whole sense and a broken one. The search relies on JSON written without
    // spaces.
    const qsizetype cut = text.indexOf(QStringLiteral("{\"key\":\"typological\"")) + 5;
    return {text.left(cut), text.mid(cut, 10), text.mid(cut + 10)};
}

} // namespace

TEST_F(InterpretiveSectionTest, StartsFromMemoryTheNoteOrTheDeviceBeforeAskingAnew)
{
    // Literal is 60 here, 10 in the stored result further down and 80 on the device, so each check
    // can tell which source answered.
    const InterpretiveWeight canned = InterpretiveWeight::fromJson(sectionOutput(60));
    {
        // The note's result: seeded into memory, no request.
        auto s = section(true, canned);
        s->start();
        // The result is there as soon as start() returns, while the ready signal waits for the
        // events to be processed.
        EXPECT_EQ(s->result(), canned);
        EXPECT_EQ(InterpretiveWeightService::cachedFor(kSectionJohn, QStringLiteral("bsb")), canned);
        QCoreApplication::processEvents();
        EXPECT_EQ(ready, 1) << "after the frame";
    }
    {
        // Memory first, even over a stored result.
        auto s = section(true, InterpretiveWeight::fromJson(sectionOutput(10)));
        // The stored result says 10, but memory still holds the 60 that the block above put there.
        // The two blocks must stay in this order.
        s->start();
        EXPECT_EQ(s->result(), canned);
    }
    // Both sections were allowed to generate by themselves, so it was the result at hand that kept
    // them from asking.
    EXPECT_EQ(generations(), 0);

    // The device's copy once memory is empty.
    InterpretiveWeightService::forgetMemoryForTesting();
    scriptOutput(sectionOutput(80));
    // Generating through the service directly fills both caches. Emptying the memory afterwards
    // leaves the device's copy as the only source.
    TestSupport::runTask(
        InterpretiveWeightService(InterpretiveWeightDeps{&prefs, ai.get()}).generate({}, kSectionJohn, kSectionText, "bsb"));
    InterpretiveWeightService::forgetMemoryForTesting();
    auto persisted = section(true);
    persisted->start();
    EXPECT_EQ(persisted->result(), InterpretiveWeight::fromJson(sectionOutput(80)));
    // The one request is the direct call above; the section added none.
    EXPECT_EQ(generations(), 1);
}

TEST_F(InterpretiveSectionTest, AutoGenerateStreamsPreviewsAndOtherwiseWaitsForARequest)
{
    {
        scriptStream(sectionDeltas(), sectionOutput());
        auto s = section(true);
        int partials = 0;
        // Counts only the change signals sent while a preview is held, not those for loading or
        // for the final result.
        QObject::connect(s.get(), &InterpretiveAnalysisSection::changed, [&] { partials += s->partial() ? 1 : 0; });
        s->start();
        EXPECT_TRUE(s->isLoading());
        settle(*s);
        EXPECT_EQ(s->result(), InterpretiveWeight::fromJson(sectionOutput()));
        // The preview is dropped once the final result is in, so the two are not held together.
        EXPECT_FALSE(s->partial());
        EXPECT_GE(partials, 1);
        EXPECT_EQ(ready, 1);
        EXPECT_EQ(reviews, 1);
        EXPECT_EQ(generations(), 1);
        // With a result, requests are ignored.
        s->setGenerateRequests(1);
        // An accepted request would run only now. Without this step the count would stay at 1 even
        // if the section had taken it.
        QCoreApplication::processEvents();
        EXPECT_EQ(generations(), 1);
    }
    InterpretiveWeightService::forgetMemoryForTesting();
    // The first block left its result on the device as well as in memory. Both have to go, or the
    // next section would start with that result instead of waiting.
    prefs.clear();
    {
        auto s = section(false);
        s->start();
        EXPECT_FALSE(s->result());
        EXPECT_FALSE(s->isLoading());
        // Still the request of the first block, as the count runs over the whole test.
        EXPECT_EQ(generations(), 1);
        int taps = 0;
        s->onGenerateTap = [&] { ++taps; };
        scriptOutput(sectionOutput());
        s->setGenerateRequests(1);
        EXPECT_EQ(generations(), 1) << "after the frame, not at once";
        QCoreApplication::processEvents();
        EXPECT_TRUE(s->isLoading());
        // A request while loading is ignored.
        s->setGenerateRequests(2);
        QCoreApplication::processEvents();
        settle(*s);
        // The request made while loading is dropped completely: it sends nothing and does not
        // report a tap either.
        EXPECT_EQ(taps, 1);
        EXPECT_EQ(generations(), 2);
        EXPECT_TRUE(s->result());
    }
}

TEST_F(InterpretiveSectionTest, FailuresSayWhyAndRetryRunsAgain)
{
    // An output with an empty list of senses is a reply that arrived but counts as a failure. The
    // section shows the service's sentence with "Tap to retry." added.
    scriptOutput(Json{{"senses", Json::array()}});
    auto s = section(true);
    s->start();
    settle(*s);
    EXPECT_EQ(s->error(), QStringLiteral("Analysis unavailable for this passage. Tap to retry."));
    EXPECT_FALSE(s->result());

    scriptOutput(sectionOutput());
    // Called directly, generate() starts at once instead of after the frame, and it clears the old
    // error before the new answer is known.
    s->generate();
    EXPECT_TRUE(s->isLoading());
    EXPECT_FALSE(s->error());
    settle(*s);
    EXPECT_TRUE(s->result());

    // An exception that is no StateError gets the general sentence, so its technical text, here
    // "socket", is not shown.
    EXPECT_EQ(InterpretiveAnalysisSection::errorText(std::make_exception_ptr(std::runtime_error("socket"))),
        QStringLiteral("Couldn't generate the analysis — tap to retry."));
    // A StateError of blanks has nothing left after trimming and falls back to the general
    // sentence too.
    EXPECT_EQ(InterpretiveAnalysisSection::errorText(std::make_exception_ptr(StateError(QStringLiteral("  ")))),
        QStringLiteral("Couldn't generate the analysis — tap to retry."));
    // A StateError with words keeps them: the blanks at both ends go, and one space and "Tap to
    // retry." follow.
    EXPECT_EQ(InterpretiveAnalysisSection::errorText(std::make_exception_ptr(StateError(QStringLiteral(" Sign in to use AI analysis. ")))),
        QStringLiteral("Sign in to use AI analysis. Tap to retry."));
}

TEST_F(InterpretiveSectionTest, NoAnalysableTextFailsWithoutARequestAndAGoneSectionIsLeftAlone)
{
    {
        auto s = section(true, std::nullopt, false);
        // There is nothing to wait for: the section fails inside start(), without ever loading.
        s->start();
        EXPECT_FALSE(s->isLoading());
        EXPECT_EQ(s->error(), QStringLiteral("Couldn't generate the analysis — tap to retry."));
        EXPECT_EQ(generations(), 0);
    }
    // Destroyed while its analysis runs: the answer lands in the caches, not in the section.
    scriptStream(sectionDeltas(), sectionOutput());
    auto s = section(true);
    s->start();
    // If the section were not loading here, destroying it would prove nothing about an answer that
    // arrives late.
    ASSERT_TRUE(s->isLoading());
    s.reset();
    // The section can no longer be asked whether it is done, so the wait watches the memory cache
    // for the answer.
    TestSupport::waitFor([&] { return InterpretiveWeightService::cachedFor(kSectionJohn, QStringLiteral("bsb")).has_value(); });
    EXPECT_TRUE(InterpretiveWeightService::cachedFor(kSectionJohn, QStringLiteral("bsb")));
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(reviews, 1) << "the review moment counts, shown or not";
    // The identity is the translation and the passage id joined by a colon, so it changes when
    // either does.
    EXPECT_EQ(InterpretiveAnalysisSection::identity(QStringLiteral("bsb"), QStringLiteral("john_3_16")), QStringLiteral("bsb:john_3_16"));
}
