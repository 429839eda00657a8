// The chapter summary screen against the local backend: what the route opens, the
// question before writing or writing at once, the meta line and copy once a summary is
// there, and the header's and the result's ways out.

#include "features/commentary_summary/presentation/screens/chapter_summary_screen.h"

#include "features/bible/application/commentary/consensus_passage.h"
#include "features/commentary_summary/domain/chapter_summary_text.h"
#include "features/commentary_summary/presentation/widgets/chapter_summary_header.h"
#include "features/commentary_summary/presentation/widgets/chapter_summary_panel.h"
#include "features/commentary_summary/presentation/widgets/chapter_summary_views.h"
#include "features/commentary_summary/presentation/widgets/chapter_voice_row.h"
#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"

#include "backend_test_fixture.h"
#include "consensus_replies.h"
#include "recording_navigator.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QClipboard>

using namespace std::chrono_literals;

namespace {

// In "Except a man be born again." start 16 and end 26 cover "born again", the same words as text.
// The 1234 words are chosen to show rounding in the meta line. The chapter here is 3, whatever
// chapter the page was opened on.
Json screenSummaryOutput()
{
    return Json::parse(R"({"commentator_id":"x","book_id":"john","chapter":3,"verses":4,"words":1234,"headline":"Born again.",
        "movements":[{"from":1,"to":8,"title":"The new birth","summary":"From above.","share":1.0,
            "quotes":[{"verse":3,"text":"born again","line":"Except a man be born again.","start":16,"end":26,"verified":true}]}]})");
}

// The tests script their own replies, since the constructor sets none. The service and the page
// share the fixture's scheduler, so a test can move both past a time limit without waiting for it.
class ChapterSummaryScreenTest : public BackendTest
{
protected:
    ChapterSummaryScreenTest()
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
        service = std::make_unique<ChapterSummaryService>(ChapterSummaryServiceDeps{&prefs, ai.get(), client.get(), &scheduler});
    }

    // With run false the page may stop to ask before writing; with run true it starts at once. The
    // commentator is "x" in both cases, an id with no directory entry set up here.
    std::unique_ptr<ChapterSummaryScreen> screen(const QString &book, int chapter, bool run)
    {
        ChapterSummaryScreen::Deps deps;
        deps.commentatorId = QStringLiteral("x");
        deps.bookId = book;
        deps.chapter = chapter;
        deps.run = run;
        deps.service = service.get();
        deps.scheduler = &scheduler;
        deps.navigator = &navigator;
        auto made = std::make_unique<ChapterSummaryScreen>(deps);
        made->resize(760, 900);
        made->show();
        return made;
    }
    // Finds the first descendant of type T that would be visible if root were, or null when there
    // is none. Skipping hidden ones matters because a plain findChild could return a widget from a
    // state the page has left.
    template<typename T>
    static T *shown(QWidget *root)
    {
        for (T *child : root->findChildren<T *>()) {
            if (child->isVisibleTo(root)) {
                return child;
            }
        }
        return nullptr;
    }
    // Clears first, so a reply left over from an earlier step cannot answer the next request.
    void script(const Json &replies)
    {
        emulator.clearFunctionScripts(QStringLiteral("ai-generate"));
        emulator.scriptFunction(QStringLiteral("ai-generate"), replies);
    }

    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<ChapterSummaryService> service;
    RecordingNavigator navigator;
};

} // namespace

TEST_F(ChapterSummaryScreenTest, AnUnknownCommentatorIsAskedFirstThenWrittenAndCopied)
{
    ScopedMotionPolicy still(false);
    auto page = screen(QStringLiteral("john"), 1, false);
    // run is false and no summary has been scripted, so the controller has to settle on asking.
    ASSERT_TRUE(TestSupport::waitFor([&] { return page->controller().phase() == ChapterSummaryPhase::needsConfirm; }, 5s));
    // The phase is read from the controller; the short pump gives the widgets time to follow it
    // before they are looked up.
    TestSupport::pumpEventsFor(20ms);
    auto *header = shown<ChapterSummaryHeader>(page.get());
    ASSERT_NE(header, nullptr);
    // No Bible loaded here: the book is named by its id.
    EXPECT_EQ(header->titleText(), QStringLiteral("on ") + consensusBookName(QStringLiteral("john")) + QStringLiteral(" 1"));
    // Both parts of the line are empty for this commentator, so just the separator is left.
    EXPECT_EQ(header->identityLine(), QStringLiteral(" · "));
    EXPECT_TRUE(header->metaText().isEmpty());
    // There is nothing to copy yet. The same call must return a button once the summary is done.
    EXPECT_EQ(header->copyButton(), nullptr);
    auto *panel = shown<ChapterSummaryPanel>(page.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title(), QStringLiteral("Not written yet"));
    TestSupport::tapCentre(header->nameLink());
    // Must stop the test on a wrong count, since the next line reads index 0.
    ASSERT_EQ(navigator.locations.size(), 1);
    EXPECT_EQ(navigator.locations[0], QStringLiteral("/theologian/x?book=john"));

    // Set before the tap, because the tap is what sends the request this answers.
    script(consensusJsonScript(200, Json{{"output", screenSummaryOutput()}}));
    TestSupport::tapCentre(panel->actionButton());
    ASSERT_TRUE(TestSupport::waitFor([&] { return page->controller().phase() == ChapterSummaryPhase::done; }, 5s));
    TestSupport::pumpEventsFor(20ms);
    // Looked up again rather than reusing the pointer from the asking state, as the page may have
    // rebuilt its header since.
    header = shown<ChapterSummaryHeader>(page.get());
    // 1234 words are shown as 1,200, rounded to the hundred. The 4 verses come from the reply's
    // own field, not from the movement's span of 1 to 8.
    EXPECT_EQ(header->metaText(), QStringLiteral("4 verses · 1,200 words · written once, kept for every reader"));
    ASSERT_NE(header->copyButton(), nullptr);
    TestSupport::tapCentre(header->copyButton());
    // chapterSummaryAsText takes no chapter argument, so the copied text carries the reply's
    // chapter 3 even though the page is on chapter 1.
    EXPECT_EQ(QApplication::clipboard()->text(),
        chapterSummaryAsText(
            ChapterSummary::fromJson(screenSummaryOutput()), consensusBookName(QStringLiteral("john")), QStringLiteral("x")));

    auto *result = shown<ChapterSummaryResult>(page.get());
    ASSERT_NE(result, nullptr);
    TestSupport::tapCentre(result->compareButton());
    // The compare link uses the page's chapter, 1. last() is used because the name link already
    // pushed a location.
    EXPECT_EQ(navigator.locations.last(), QStringLiteral("/commentary/compare/john/1?lead=x"));
}

TEST_F(ChapterSummaryScreenTest, RunOneWritesAtOnceAndAFailureSaysWhy)
{
    ScopedMotionPolicy still(false);
    // The stream sends one status event and then goes silent, which keeps the page in its
    // gathering state long enough to be seen.
    script(consensusStreamScript(Json::array({Json{{"type", "status"}, {"verses", 3}, {"words", 40}}}), Json::object(), "stall"));
    auto writing = screen(QStringLiteral("john"), 3, true);
    ASSERT_TRUE(TestSupport::waitFor([&] { return shown<ChapterSummaryGathering>(writing.get()) != nullptr; }, 5s));
    // The stalled stream gives up after 60 s of silence, so nothing is left in flight.
    ASSERT_TRUE(TestSupport::waitFor([&] { return writing->controller().run() && writing->controller().run()->status().value(); }, 5s));
    // One second past the limit, on the scheduler's clock rather than in real time.
    scheduler.advance(61s);
    ASSERT_TRUE(TestSupport::waitFor([&] { return writing->controller().phase() == ChapterSummaryPhase::failed; }, 5s));

    // Replaced only after the first run has failed, so the two runs cannot take each other's
    // replies. The second page also uses another chapter.
    script(consensusJsonScript(400, Json{{"error", "The local backend keeps canned summaries for Psalm 23 only."}}));
    auto failing = screen(QStringLiteral("john"), 4, true);
    ASSERT_TRUE(TestSupport::waitFor([&] { return failing->controller().phase() == ChapterSummaryPhase::failed; }, 5s));
    TestSupport::pumpEventsFor(20ms);
    auto *panel = shown<ChapterSummaryPanel>(failing.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title(), QStringLiteral("The summary did not come back"));
    // A failed run still offers a button, so the reader is not left without a next step.
    EXPECT_NE(panel->actionButton(), nullptr);
}

TEST_F(ChapterSummaryScreenTest, AVoiceRowOpensOrStartsTheSummary)
{
    CommentaryVoice voice;
    voice.author = QStringLiteral("John Gill");
    // A default standing means nothing is known of this voice on the chapter, which is what
    // disables the row.
    ChapterSummaryStanding nothing;
    int taps = 0;
    ChapterVoiceRow dimmed(voice, voice.author, nothing, [&] { ++taps; });
    EXPECT_FALSE(dimmed.isEnabled());
    EXPECT_EQ(dimmed.detailText(), QStringLiteral("Nothing of theirs on this chapter"));

    script(consensusStreamScript(Json::array({Json{{"type", "status"}, {"verses", 3}, {"words", 40}}}), Json::object(), "stall"));
    QWidget context;
    int started = 0;
    // Held as a pending task, not run to its end, because it waits on a stream that stays silent.
    // The context and counter are declared before it and so outlive it.
    auto first = TestSupport::start(openChapterRow(
        &context, QStringLiteral("john"), 3, QStringLiteral("gill"), [&] { ++started; }, service.get(), &navigator));
    // Checked with no wait in between: the callback and the push both happen before the task first
    // has to wait.
    EXPECT_EQ(started, 1);
    ASSERT_EQ(navigator.locations.size(), 1);
    EXPECT_EQ(navigator.locations[0], QStringLiteral("/commentary/summary/gill/john/3"));
    // Tapped again while it is being written: only the page.
    EXPECT_FALSE(
        TestSupport::runTask(openChapterRow(&context, QStringLiteral("john"), 3, QStringLiteral("gill"), {}, service.get(), &navigator)));
    EXPECT_EQ(navigator.locations.size(), 2);
    // One request must arrive first. The pump below then gives a wrongly sent second one time to
    // show before the count is checked again.
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")) == 1; }, 5s));
    TestSupport::pumpEventsFor(50ms);
    EXPECT_EQ(emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")), 1);
    // The page was pushed already, yet the task is open: it follows the writing, not the
    // navigation.
    EXPECT_FALSE(first.isReady());
    // The stalled stream gives up after 60 s of silence; the row's wait ends with it.
    scheduler.advance(61s);
    ASSERT_TRUE(TestSupport::waitUntilReady(first, 5s));
    // True although the stream gave up, where the second tap returned false. The result says that
    // this tap started the writing, not that a summary came of it.
    EXPECT_TRUE(TestSupport::resultOf(first));
}
