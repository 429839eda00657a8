// An entry's page: the live progress while it is processed, the failed and refused views,
// the quiz tab written through the local backend and its player, the tab grid's thumb on a
// manual clock, and the page's choice of body by lock, status and kind.

#include "features/journal/presentation/screens/journal_entry_detail_screen.h"

#include "backend_test_fixture.h"
#include "bootstrap/feature_views.h"
#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_ingest_service.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/widgets/journal_entry_page_views.h"
#include "features/journal/presentation/widgets/journal_quiz_view.h"
#include "features/journal/presentation/widgets/journal_recording_tabs.h"
#include "features/journal/presentation/widgets/journal_tab_grid.h"
#include "scripted_bible_text.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/press_bounce.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// These small coroutines finish at once with a fixed answer. The value is taken by copy, so the
// coroutine holds its own and does not depend on the caller's variable.
Task<bool> pageAnswer(bool value)
{
    co_return value;
}

Task<> pageNothing()
{
    co_return;
}

Task<std::optional<QList<RemoteJournalEntry>>> pageNoPull()
{
    co_return std::nullopt;
}

Task<std::optional<JournalTranscripts>> pageNoTranscripts()
{
    co_return std::nullopt;
}

// Collects the text of every label below the root at any depth, hidden ones included. A match
// therefore proves that the label exists, not that it can be seen.
QStringList labelTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    return texts;
}

// The answer is an index into the options as written here, not the place at which the player shows
// them.
JournalQuizQuestion pageQuestion(const QString &text, int options, int answer)
{
    JournalQuizQuestion question;
    question.question = text;
    for (int i = 0; i < options; ++i) {
        question.options.append(QStringLiteral("Option %1").arg(i));
    }
    question.answer = answer;
    question.explanation = QStringLiteral("Because it is written.");
    question.ref = QStringLiteral("John 3:16");
    return question;
}

JournalQuiz pageQuiz(int questions)
{
    JournalQuiz quiz;
    for (int i = 0; i < questions; ++i) {
        // The right answer moves with the question: five questions have the answers 0, 1, 2, 3 and
        // 0, so a player that favours one index cannot pass.
        quiz.questions.append(pageQuestion(QStringLiteral("Question text %1").arg(i), 4, i % 4));
    }
    return quiz;
}

// The shown place of the right (or a wrong) option of the current question.
int placeOf(const JournalQuizPlayerState &state, bool right)
{
    // Each place of the shown order holds the index of the option written there. With the order 2,
    // 0, 3, 1 and the answer 0, the right option is at place 1 and the first wrong one at place 0.
    const QList<int> &order = state.shownOrder();
    for (int place = 0; place < order.size(); ++place) {
        if ((order[place] == state.question().answer) == right) {
            return place;
        }
    }
    return 0;
}

// Runs the pages on a real store and ingest service, with the client, the emulator and the clock
// of BackendTest. The services hold plain pointers to one another and to the stores, so the
// declaration order matters: the window comes last and is destroyed first, taking its screens away
// while everything they point to still exists.
class JournalEntryPageTest : public BackendTest
{
protected:
    JournalEntryPageTest()
    {
        installFeatureViews();
        signInAsServiceClient();
        // The store takes a copy of these calls, so they are filled in before it is built.
        JournalSyncCalls calls;
        // The backend mirror is the sync's own test; here it answers and records nothing.
        calls.upsert = [](JournalEntry) { return pageAnswer(true); };
        calls.pushAll = [](QList<JournalEntry>) { return pageNothing(); };
        calls.fetchAll = [] { return pageNoPull(); };
        calls.softDelete = [](QString) { return pageNothing(); };
        calls.fetchTranscript = [](QString) { return pageNoTranscripts(); };
        store = std::make_unique<JournalStore>(JournalStoreDeps{&prefs, &clock, calls});
        // The store is loaded before any test adds entries to it.
        runTask(store->load());
        audio = std::make_unique<JournalAudioService>(JournalAudioService::Deps{client.get(), &clock});
        // The audio service has to exist by now, since the ingest service is given its raw
        // pointer.
        service = std::make_unique<JournalIngestService>(JournalIngestDeps{client.get(), audio.get(), &progress, &review, &texts, &clock});
        // The screens from open() are put in this layout. Without margins they get the page's full
        // area.
        window.page->setLayout(new QVBoxLayout);
        window.page->layout()->setContentsMargins(0, 0, 0, 0);
    }

    // The returned entry is the one handed to the store, not a live view of it. After change() a
    // test has to read the entry again with byId().
    JournalEntry add(const QString &id, JournalEntryKind kind, JournalIngestStatus status = JournalIngestStatus::ready)
    {
        JournalEntry entry;
        entry.id = id;
        entry.kind = kind;
        entry.title = QStringLiteral("Born again");
        entry.status = status;
        entry.createdAt = JournalTime::now(clock);
        entry.updatedAt = entry.createdAt;
        runTask(store->addEntry(entry));
        return entry;
    }

    // Edits a copy and writes it back through the store, so open pages are told of the change as
    // they would be in the app. The id must exist, because the result of byId() is dereferenced
    // unchecked.
    void change(const QString &id, const std::function<void(JournalEntry &)> &edit)
    {
        JournalEntry entry = *store->byId(id);
        edit(entry);
        runTask(store->updateEntry(entry));
    }

    // Adds a new page to the window without removing earlier ones, so several can be open together
    // and all listen to the same store. The window owns the page; a test deletes it when it wants
    // it gone earlier.
    JournalEntryDetailScreen *open(const QString &id)
    {
        JournalEntryDetailDeps deps;
        deps.journal = store.get();
        deps.ingest = service.get();
        deps.progress = &progress;
        // The actions are copied here, so a test must fill in `auth` before it opens the page.
        deps.actions = auth;
        deps.ticker = &window.frames;
        deps.documents = documents.path();
        deps.summary.audio = &playback;
        deps.transcript.audio = &playback;
        deps.transcript.ticker = &window.frames;
        // The request for a transcript is only noted, so a test can count how often a page asked
        // for one.
        deps.ensureTranscript = [this](JournalStore &, QString id) { ensured.append(id); };
        // Leaving the page is counted, not carried out: the screen stays in the window afterwards
        // and can still be examined.
        deps.pop = [this] { ++pops; };
        auto *screen = new JournalEntryDetailScreen(id, deps);
        window.page->layout()->addWidget(screen);
        TestSupport::pumpFrame();
        return screen;
    }

    // The store's change reaches the page on the next turn.
    void settle()
    {
        TestSupport::pumpFrame();
        // The first pump lets the page rebuild; the 400 ms then carry the animations it may have
        // started, and the second pump handles what those frames caused.
        window.frames.advance(std::chrono::milliseconds(400));
        TestSupport::pumpFrame();
    }

    // The reply is scripted for a single call, so a test that generates twice scripts twice.
    void scriptQuiz(const Json &reply) { emulator.scriptFunction(QStringLiteral("journal-ingest"), Json{{"times", 1}, {"reply", reply}}); }

    MemoryPreferenceStore prefs;
    ScriptedBibleText texts;
    AppReviewService review;
    JournalIngestProgressStore progress;
    HymnAudioPlaybackStore playback;
    std::unique_ptr<JournalStore> store;
    std::unique_ptr<JournalAudioService> audio;
    std::unique_ptr<JournalIngestService> service;
    // Empty unless a test sets it; open() copies it into each page.
    JournalEntryActionDeps auth;
    QTemporaryDir documents;
    QStringList ensured;
    int pops = 0;
    NavigatorWindow window{QSize(1400, 900)};
};

} // namespace

TEST_F(JournalEntryPageTest, TheStreamViewShowsWhatTheIngestHasDoneSoFar)
{
    // Each case starts from the initial progress and names just the fields that differ.
    const JournalIngestProgress base = JournalIngestProgress::initial();
    const struct
    {
        const char *what;
        JournalIngestProgress progress;
        // The rows are compared in full and in order by object name, while the texts need only be
        // among those shown.
        QStringList rows;
        QStringList texts;
    } cases[] = {
        {"an empty source", base.copyWith({.phase = JournalIngestPhase::transcript}), {QStringLiteral("JournalIngestStatusRow")},
            {QStringLiteral("Transcribing the audio…")}},
        {"a video's transcript, 2500 words",
            base.copyWith({.phase = JournalIngestPhase::transcript, .source = QStringLiteral("youtube"), .transcriptWords = 2500}),
            {QStringLiteral("JournalIngestStatusRow")},
            {QStringLiteral("Fetching the transcript…"), QStringLiteral("2500 words transcribed")}},
        {"one reference", base.copyWith({.phase = JournalIngestPhase::gate, .referenceCount = 1}),
            {QStringLiteral("JournalIngestStatusRow"), QStringLiteral("JournalReferencesFoundRow")},
            {QStringLiteral("1 Scripture reference found")}},
        {"two references", base.copyWith({.phase = JournalIngestPhase::gate, .referenceCount = 2}),
            {QStringLiteral("JournalIngestStatusRow"), QStringLiteral("JournalReferencesFoundRow")},
            {QStringLiteral("2 Scripture references found")}},
        {"a preview only", base.copyWith({.phase = JournalIngestPhase::transcript, .transcriptPreview = QStringLiteral("There was a man")}),
            {QStringLiteral("JournalIngestStatusRow"), QStringLiteral("JournalTranscriptPreviewCard")}, {}},
        {"the summary's parts in order",
            base.copyWith({.phase = JournalIngestPhase::summary,
                .transcriptPreview = QStringLiteral("There was a man"),
                .title = QStringLiteral("Born again"),
                .overview = QStringLiteral("Jesus and Nicodemus."),
                .keyPoints = QStringList{QStringLiteral("Water"), QStringLiteral("Spirit")},
                .referenceCount = 3}),
            {QStringLiteral("JournalIngestStatusRow"), QStringLiteral("JournalReferencesFoundRow"), QStringLiteral("JournalProgressTitle"),
                QStringLiteral("JournalProgressOverview"), QStringLiteral("JournalKeyPointRow"), QStringLiteral("JournalKeyPointRow"),
                QStringLiteral("JournalTranscriptPreviewCard")},
            {QStringLiteral("Writing the summary…"), QStringLiteral("3 Scripture references found"), QStringLiteral("Water")}},
    };
    // Nothing is known about this entry yet, so the view begins with the plain message.
    JournalProcessingStreamView view(QStringLiteral("journal-1"), &progress);
    EXPECT_TRUE(view.plainView());
    EXPECT_TRUE(labelTexts(&view).contains(QStringLiteral("Transcribing & summarizing…")));
    // All cases go through the same view, so a row left over from the case before would also fail
    // the comparison.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        progress.update(QStringLiteral("journal-1"), c.progress);
        EXPECT_FALSE(view.plainView());
        QStringList rows;
        for (QWidget *row : view.rows()) {
            rows.append(row->objectName());
        }
        EXPECT_EQ(rows, c.rows);
        const QStringList shown = labelTexts(&view);
        for (const QString &text : c.texts) {
            EXPECT_TRUE(shown.contains(text)) << text.toStdString();
        }
        // Cases without a word count must leave the words line out instead of showing a zero.
        EXPECT_FALSE(shown.contains(QStringLiteral("0 words transcribed")));
    }
    // A later count changes the words line in place.
    const QList<QWidget *> before = view.rows();
    // Continues from the last case, which had a preview but no word count. The same row widgets
    // must remain, so the line is updated inside its row and the list is not rebuilt.
    progress.update(QStringLiteral("journal-1"), progress.progressFor(QStringLiteral("journal-1"))->copyWith({.transcriptWords = 40}));
    EXPECT_EQ(view.rows(), before);
    EXPECT_TRUE(labelTexts(&view).contains(QStringLiteral("40 words transcribed")));
    // Another entry's progress redraws nothing here; clearing this one's brings the plain view back.
    progress.update(QStringLiteral("journal-2"), base);
    // The seven rows of the last case are still there: status, references, title, overview, two
    // key points and the preview.
    EXPECT_EQ(view.rows().size(), 7);
    progress.clear(QStringLiteral("journal-1"));
    EXPECT_TRUE(view.plainView());
}

TEST_F(JournalEntryPageTest, TheFailedViewSaysWhyAndOffersRetryOnlyWithAStoredSource)
{
    const struct
    {
        const char *what;
        JournalEntryKind kind;
        // Decides about Retry: without a stored source there is nothing to process again, and the
        // message then asks for a new recording or upload.
        std::optional<QString> source;
        // When empty, the view falls back to its general message.
        std::optional<QString> reason;
        QString message;
        bool retry;
        // The video link is expected for the YouTube entry with a source, not for the recording,
        // although that has a source too.
        bool watch;
    } cases[] = {
        {"an upload that never reached the storage", JournalEntryKind::recordAudio, std::nullopt,
            QStringLiteral("Sign in to upload audio."),
            QStringLiteral("Sign in to upload audio. The audio wasn't saved — please record or upload it again."), false, false},
        {"a video without reason", JournalEntryKind::youtube, QStringLiteral("https://youtu.be/dQw4w9WgXcQ"), std::nullopt,
            QStringLiteral("Something went wrong."), true, true},
        {"a recording with its path", JournalEntryKind::recordAudio, QStringLiteral("user-1/journal-1.m4a"), QStringLiteral("Quota"),
            QStringLiteral("Quota"), true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        JournalEntry entry;
        entry.kind = c.kind;
        entry.status = JournalIngestStatus::failed;
        entry.sourceUrl = c.source;
        entry.moderationReason = c.reason;
        int retried = 0;
        int deleted = 0;
        // The view is built directly from an entry that is in no store; the two callbacks just
        // count their clicks.
        JournalFailedView view(
            entry, [&] { ++retried; }, [&] { ++deleted; });
        EXPECT_EQ(view.titleLabel()->text(), QStringLiteral("Couldn't summarize this"));
        EXPECT_EQ(view.messageLabel()->text(), c.message);
        // A view without Retry has no such button at all, so the getter gives null and the test
        // must ask before clicking.
        EXPECT_EQ(view.retryButton() != nullptr, c.retry);
        EXPECT_EQ(view.findChild<JournalWatchInstead *>() != nullptr, c.watch);
        ASSERT_TRUE(view.deleteButton());
        view.deleteButton()->click();
        if (view.retryButton()) {
            view.retryButton()->click();
        }
        EXPECT_EQ(deleted, 1);
        // Delete was clicked first and Retry after it, so separate counts show that neither button
        // runs the other's action.
        EXPECT_EQ(retried, c.retry ? 1 : 0);
    }
}

TEST_F(JournalEntryPageTest, ThePlayerScoresARoundGivesItsVerdictAndRetakesWithTheNextSeeds)
{
    const struct
    {
        // How many questions, counted from the first, are answered rightly; the rest are answered
        // wrongly on purpose.
        int right;
        QString verdict;
    } rounds[] = {
        {3, QStringLiteral("Solid recall. Review the ones you missed.")},
        {2, QStringLiteral("Worth another listen — then try again.")},
        {5, QStringLiteral("Perfect — well remembered.")},
    };
    for (const auto &round : rounds) {
        SCOPED_TRACE(round.right);
        JournalQuizPlayer player(pageQuiz(5));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(player.headerLabel()->text(), QStringLiteral("Question %1 of 5").arg(i + 1));
            // The place is looked up for each question, since the options are shown in a shuffled
            // order. In the round with 3 right, questions 0 to 2 get the right tile and 3 and 4 a
            // wrong one.
            const int place = placeOf(player.state(), i < round.right);
            player.tiles()[place]->click();
            ASSERT_TRUE(player.whyPanel());
            EXPECT_EQ(player.whyPanel()->verdictLabel()->text(), i < round.right ? QStringLiteral("Correct") : QStringLiteral("Not quite"));
            // A second tap after the pick changes nothing.
            player.tiles()[(place + 1) % 4]->click();
            // With 3 right answers the score goes 1, 2, 3, 3, 3: it grows with the questions until
            // it meets the round's number.
            EXPECT_EQ(player.state().score(), std::min(i + 1, round.right));
            EXPECT_EQ(player.nextButton()->text(), i == 4 ? QStringLiteral("See results") : QStringLiteral("Next"));
            player.nextButton()->click();
        }
        ASSERT_TRUE(player.results());
        EXPECT_EQ(player.results()->scoreLabel()->text(), QStringLiteral("%1 / 5").arg(round.right));
        EXPECT_EQ(player.results()->verdictLabel()->text(), round.verdict);
    }

    // One question: "See results" right after the pick. A retake draws with seed i + 7919.
    JournalQuizPlayer single(pageQuiz(1));
    // There is no way on before an option is picked.
    EXPECT_FALSE(single.nextButton());
    single.tiles()[0]->click();
    EXPECT_EQ(single.nextButton()->text(), QStringLiteral("See results"));
    // The spoken name begins with the shown place counted from one, so place 0 reads as 1
    // whichever option stands there.
    EXPECT_EQ(single.tiles()[0]->accessibleName().left(4), QStringLiteral("1.  "));
    single.nextButton()->click();
    single.results()->retakeButton()->click();
    EXPECT_EQ(single.state().retakes(), 1);
    // Four options, question 0, first retake: the order is a plain function of these, so the test
    // can work it out without the player.
    EXPECT_EQ(single.state().shownOrder(), journalQuizOptionOrder(4, 0, 1));
    EXPECT_FALSE(single.state().picked());
    EXPECT_EQ(single.state().score(), 0);
    JournalQuizPlayer again(pageQuiz(1));
    // A retake needs no finished round. Another player over an equal quiz must come to the same
    // order, which shows that the shuffle uses no chance or shared state.
    again.retake();
    EXPECT_EQ(again.state().shownOrder(), single.state().shownOrder());
}

TEST_F(JournalEntryPageTest, TheQuizTabWritesAQuizThroughTheBackendAndPlaysIt)
{
    JournalEntry entry = add(QStringLiteral("journal-1"), JournalEntryKind::recordAudio);
    change(entry.id, [](JournalEntry &e) {
        e.transcript = QStringLiteral("For God so loved the world");
        // Not one valid question: counts as no quiz.
        e.quiz = QStringLiteral(R"({"questions":[{"question":"?"}]})");
    });
    // Read again because add() returned the entry as it was before the transcript and the quiz
    // were written.
    entry = *store->byId(entry.id);
    // Kept to show below that writing a quiz does not count as an edit of the entry.
    const JournalTime stamped = entry.updatedAt;
    JournalQuizView view(*store, entry, service.get());
    // A stored text that yields no valid question is treated like a missing quiz, so the tab
    // offers to write one and does not open an empty player.
    EXPECT_EQ(view.state(), JournalQuizTabState::offer);
    ASSERT_TRUE(view.generateButton());
    EXPECT_EQ(view.generateButton()->text(), QStringLiteral("Generate quiz"));

    // A refusal shows its reason in the error colour; the button stays for another try.
    scriptQuiz(Json{{"mode", "json"}, {"status", 422}, {"body", {{"reason", "Not a sermon."}}}});
    // Calling the step directly and running it to its end gives the test a moment at which the
    // reply has been handled; a click would leave it to wait.
    runTask(view._generate());
    EXPECT_FALSE(view.isGenerating());
    EXPECT_EQ(view.errorText(), QStringLiteral("Not a sermon."));
    ASSERT_TRUE(view.errorLabel());
    EXPECT_EQ(view.errorLabel()->text(), QStringLiteral("Not a sermon."));
    EXPECT_TRUE(view.generateButton());

    // Two options and an answer index inside them make this a valid question, unlike the one
    // stored at the start.
    const Json question{{"question", "Who so loved the world?"}, {"options", {"God", "Nicodemus"}}, {"answer", 0}};
    scriptQuiz(Json{{"mode", "json"}, {"body", {{"output", {{"questions", Json::array({question})}}}}}});
    // The second try goes through the same view, so it also shows that a refusal does not block
    // later ones.
    runTask(view._generate());
    // Read from the store, not from the view, to prove that the quiz was saved.
    const JournalEntry stored = *store->byId(entry.id);
    ASSERT_TRUE(JournalQuiz::decode(stored.quiz));
    EXPECT_EQ(JournalQuiz::decode(stored.quiz)->questions.size(), 1);
    EXPECT_EQ(stored.updatedAt, stamped);
    ASSERT_TRUE(view.player());
    EXPECT_EQ(view.playerKey(), QStringLiteral("journal-quiz-journal-1"));
    // The reason from the refused try must be gone once a quiz has arrived.
    EXPECT_TRUE(view.errorText().isEmpty());

    // A blank transcript cannot be quizzed here.
    JournalEntry blank = entry;
    // Spaces alone count as no transcript. The change is made to a copy, so the stored entry keeps
    // its text and its new quiz.
    blank.transcript = QStringLiteral("  ");
    blank.quiz.reset();
    JournalQuizView unavailable(*store, blank, service.get());
    EXPECT_EQ(unavailable.titleLabel()->text(), QStringLiteral("Quiz unavailable here"));
    EXPECT_FALSE(unavailable.generateButton());
}

TEST_F(JournalEntryPageTest, AQuizForAnEntryDeletedMeanwhileIsDropped)
{
    JournalEntry entry = add(QStringLiteral("journal-1"), JournalEntryKind::recordAudio);
    change(entry.id, [](JournalEntry &e) { e.transcript = QStringLiteral("For God so loved the world"); });
    const Json question{{"question", "Who so loved the world?"}, {"options", {"God", "Nicodemus"}}, {"answer", 0}};
    // The reply is held back for 200 ms, which leaves time to remove the entry while the request
    // is under way.
    scriptQuiz(Json{{"mode", "json"}, {"delay_ms", 200}, {"body", {{"output", {{"questions", Json::array({question})}}}}}});
    JournalQuizView view(*store, *store->byId(entry.id), service.get());
    // Starts the task without waiting for its end, so the test can look at the view half-way.
    auto generating = TestSupport::start(view._generate());
    // The view is already marked as generating when the start returns, before the event loop has
    // run again.
    EXPECT_TRUE(view.isGenerating());
    EXPECT_EQ(view.titleLabel()->text(), QStringLiteral("Writing your quiz…"));
    // The entry goes while the view still holds its own copy of it.
    runTask(store->removeEntry(entry.id));
    ASSERT_TRUE(TestSupport::waitUntilReady(generating, std::chrono::seconds(5)));
    // Writing the late quiz back must not bring the deleted entry into the store again.
    EXPECT_FALSE(store->byId(entry.id));
    EXPECT_TRUE(store->entries().isEmpty());
    // The view also has to leave its waiting state when the result is dropped.
    EXPECT_FALSE(view.isGenerating());
}

TEST_F(JournalEntryPageTest, TheGridsThumbFollowsTheControllerFrameByFrame)
{
    // Time moves in this test only when the ticker is advanced, so each frame can be checked by
    // itself.
    ManualTickerProvider ticker;
    JournalTabController controller(ticker);
    JournalSegmentedGrid grid(controller);
    grid.resize(400, grid.sizeHint().height());
    grid.show();
    TestSupport::pumpFrame();
    // The expected cells are computed from the grid's width less the inset on both sides, by the
    // same geometry type the grid's cells are compared with.
    const JournalTabGridGeometry cells{double(grid.width() - 2 * JournalSegmentedGrid::kInset)};

    // At rest on References.
    controller.setOffsetValue(2);
    EXPECT_EQ(grid.thumbRect(), cells.cell(2));
    EXPECT_DOUBLE_EQ(grid.tile(2)->emphasis(), 1);
    EXPECT_TRUE(grid.tile(2)->labelIsBold());
    EXPECT_TRUE(grid.tile(2)->selected());
    for (int i : {0, 1, 3}) {
        EXPECT_DOUBLE_EQ(grid.tile(i)->emphasis(), 0);
    }

    // Dragged half-way from Summary to Transcript.
    controller.setOffsetValue(0);
    // Going back to 0 first makes this a drag between neighbours and not a move from References.
    controller.setOffsetValue(0.5);
    // Half-way in offset is half-way between the left edges of the two cells.
    EXPECT_DOUBLE_EQ(grid.thumbRect().left(), (cells.cell(0).left() + cells.cell(1).left()) / 2);
    // The thumb is slightly smaller between two tabs.
    EXPECT_DOUBLE_EQ(grid.frame().thumbScale, 0.95);
    // The emphasis is shared by the two tabs, half each, and at a half neither label is bold.
    EXPECT_DOUBLE_EQ(grid.tile(0)->emphasis(), 0.5);
    EXPECT_DOUBLE_EQ(grid.tile(1)->emphasis(), 0.5);
    EXPECT_FALSE(grid.tile(0)->labelIsBold());
    EXPECT_FALSE(grid.tile(1)->labelIsBold());

    // A tap from Summary to Quiz crosses diagonally; Transcript and References stay dark.
    controller.setOffsetValue(0);
    // Taken before the tap, so that the count after the animation shows whether a frame measured
    // text again.
    const int measured = grid.measureCount();
    TestSupport::tapCentre(grid.tileButton(3));
    // The index is the target at once, while the thumb still has to travel.
    EXPECT_EQ(controller.index(), 3);
    // 25 frames of 16 ms make 400 ms, after which the thumb must rest exactly on the Quiz cell.
    for (int frame = 0; frame < 25; ++frame) {
        ticker.advance(std::chrono::milliseconds(16));
        // Transcript and References have indexes between 0 and 3, but the tap goes straight from
        // Summary to Quiz and must not light them on the way.
        EXPECT_DOUBLE_EQ(grid.tile(1)->emphasis(), 0);
        EXPECT_DOUBLE_EQ(grid.tile(2)->emphasis(), 0);
        const QRectF thumb = grid.thumbRect();
        // The part of the horizontal way already covered. The vertical part must be equal in every
        // frame, for instance 0.3 and 0.3, which keeps the thumb on the straight diagonal.
        const double share = (thumb.left() - cells.cell(0).left()) / (cells.cell(3).left() - cells.cell(0).left());
        EXPECT_NEAR((thumb.top() - cells.cell(0).top()) / (cells.cell(3).top() - cells.cell(0).top()), share, 1e-9);
    }
    EXPECT_EQ(grid.thumbRect(), cells.cell(3));
    // No frame measured a label.
    EXPECT_EQ(grid.measureCount(), measured);
    EXPECT_EQ(grid.tileButton(3)->accessibleName(), QStringLiteral("Quiz"));

    // A larger text widens every tile's content alike; a narrow cell scales the label down.
    const double normal = grid._contentWidth();
    grid.setTextScale(1.5);
    EXPECT_GT(grid._contentWidth(), normal);
    for (int i = 0; i < 4; ++i) {
        // All four tiles share one content width, so a longer label does not give its own tile a
        // different layout.
        EXPECT_DOUBLE_EQ(grid.tile(i)->contentWidth(), grid._contentWidth());
    }
    // Half the former width leaves too little room for the enlarged label, so it has to shrink
    // below its full scale.
    grid.resize(200, grid.height());
    TestSupport::pumpFrame();
    EXPECT_LT(grid.tile(2)->labelScale(), 1);
}

TEST_F(JournalEntryPageTest, ThePageChoosesItsBodyByLockStatusAndKind)
{
    // An empty id and an unknown id both lead to the same body.
    EXPECT_EQ(open(QString())->body(), JournalEntryDetailScreen::Body::notFound);
    JournalEntryDetailScreen *missing = open(QStringLiteral("nothing"));
    EXPECT_EQ(missing->body(), JournalEntryDetailScreen::Body::notFound);
    EXPECT_FALSE(missing->header());
    EXPECT_TRUE(labelTexts(missing).contains(QStringLiteral("Entry not found.")));

    // Adds the entry as ready and then edits it, so each line below gives only what makes its
    // entry special.
    const auto edit = [this](const QString &id, JournalEntryKind kind, std::function<void(JournalEntry &)> more) {
        add(id, kind);
        change(id, std::move(more));
    };
    // A recording with a transcript gets the tabs.
    edit(QStringLiteral("rec-tabbed"), JournalEntryKind::recordAudio, [](JournalEntry &e) {
        e.sourceUrl = QStringLiteral("user-1/rec.m4a");
        e.transcript = QStringLiteral("For God so loved the world");
    });
    // Spaces are not a transcript, so this recording stays with the plain summary.
    edit(QStringLiteral("rec-bare"), JournalEntryKind::recordAudio, [](JournalEntry &e) { e.transcript = QStringLiteral("   "); });
    // A note keeps the summary body even with a transcript and offers the transcript from its
    // header instead.
    edit(QStringLiteral("note"), JournalEntryKind::note, [](JournalEntry &e) { e.transcript = QStringLiteral("Spoken words"); });
    edit(QStringLiteral("drawing"), JournalEntryKind::drawing, [](JournalEntry &) {});
    // The path lies outside the documents folder given to the page. Having a source is enough to
    // choose the drawing body, but not to show the file.
    edit(QStringLiteral("drawing-gone"), JournalEntryKind::drawing, [](JournalEntry &e) { e.sourceUrl = QStringLiteral("/etc/passwd"); });
    // Has neither link nor reason, so the refused view must use its default text.
    edit(QStringLiteral("rejected"), JournalEntryKind::youtube, [](JournalEntry &e) { e.status = JournalIngestStatus::rejected; });
    edit(QStringLiteral("rejected-link"), JournalEntryKind::youtube, [](JournalEntry &e) {
        e.status = JournalIngestStatus::rejected;
        e.sourceUrl = QStringLiteral("https://youtu.be/dQw4w9WgXcQ");
        e.moderationReason = QStringLiteral("A cooking show.");
    });

    const struct
    {
        const char *id;
        JournalEntryDetailScreen::Body body;
        bool transcriptAction;
    } cases[] = {
        {"rec-tabbed", JournalEntryDetailScreen::Body::tabs, false},
        {"rec-bare", JournalEntryDetailScreen::Body::summary, false},
        {"note", JournalEntryDetailScreen::Body::summary, true},
        {"drawing", JournalEntryDetailScreen::Body::summary, false},
        {"drawing-gone", JournalEntryDetailScreen::Body::drawing, false},
        {"rejected", JournalEntryDetailScreen::Body::rejected, false},
        {"rejected-link", JournalEntryDetailScreen::Body::rejected, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        JournalEntryDetailScreen *screen = open(QString::fromLatin1(c.id));
        EXPECT_EQ(screen->body(), c.body);
        ASSERT_TRUE(screen->header());
        EXPECT_EQ(screen->header()->title(), QStringLiteral("Born again"));
        // The header action is the transcript button and exists for the note alone; the tabs
        // already hold the transcript.
        EXPECT_EQ(screen->headerAction() != nullptr, c.transcriptAction);
        // Each page is removed before the next opens, so the pages do not share the layout or go
        // on listening to later changes.
        delete screen;
    }
    // The tabbed recording was opened once and must have asked for its transcript once.
    EXPECT_EQ(ensured.count(QStringLiteral("rec-tabbed")), 1);

    // The drawing outside this device's folder is never read.
    JournalEntryDetailScreen *drawing = open(QStringLiteral("drawing-gone"));
    auto *view = drawing->findChild<JournalDrawingView *>();
    ASSERT_TRUE(view);
    // The drawing view is there, but it holds no picture.
    EXPECT_FALSE(view->showsDrawing());
    delete drawing;

    // Refused: the default text and only Delete without a link; Retry and the reason with one.
    JournalEntryDetailScreen *rejected = open(QStringLiteral("rejected"));
    auto *message = rejected->findChild<JournalMessageView *>();
    EXPECT_EQ(message->titleLabel()->text(), QStringLiteral("Not added"));
    EXPECT_EQ(message->messageLabel()->text(), QStringLiteral("This didn't look like Christian teaching or theological content."));
    EXPECT_FALSE(message->retryButton());
    delete rejected;
    JournalEntryDetailScreen *linked = open(QStringLiteral("rejected-link"));
    message = linked->findChild<JournalMessageView *>();
    EXPECT_EQ(message->messageLabel()->text(), QStringLiteral("A cooking show."));
    EXPECT_TRUE(message->retryButton());
    delete linked;

    // A recording without transcript switches to the tabs by itself when one arrives.
    JournalEntryDetailScreen *bare = open(QStringLiteral("rec-bare"));
    change(QStringLiteral("rec-bare"), [](JournalEntry &e) { e.transcript = QStringLiteral("Ye must be born again"); });
    // The change is shown after the page has had its turn, not when the store is written.
    settle();
    EXPECT_EQ(bare->body(), JournalEntryDetailScreen::Body::tabs);
    // The tab survives a rebuild of the page; only Summary and its neighbour are built.
    bare->tabs()->controller().animateTo(2);
    // Lets the move to tab 2 finish before the page is rebuilt, so the index below is a settled
    // one.
    window.frames.advance(std::chrono::milliseconds(400));
    change(QStringLiteral("rec-bare"), [](JournalEntry &e) { e.title = QStringLiteral("Renamed"); });
    settle();
    // The new title proves that the page did take up the change; otherwise the kept tab would
    // prove nothing.
    EXPECT_EQ(bare->header()->title(), QStringLiteral("Renamed"));
    EXPECT_EQ(bare->tabs()->controller().index(), 2);
    EXPECT_FALSE(bare->tabs()->builtPage(3) == nullptr && bare->tabs()->pages()->currentPage() == 3);

    // An entry that finishes processing switches from the stream view.
    add(QStringLiteral("busy"), JournalEntryKind::youtube, JournalIngestStatus::processing);
    JournalEntryDetailScreen *busy = open(QStringLiteral("busy"));
    EXPECT_EQ(busy->body(), JournalEntryDetailScreen::Body::processing);
    // Status and link are written in one change, so the failed view finds the link when it is
    // first built.
    change(QStringLiteral("busy"), [](JournalEntry &e) {
        e.status = JournalIngestStatus::failed;
        e.sourceUrl = QStringLiteral("https://youtu.be/dQw4w9WgXcQ");
    });
    settle();
    EXPECT_EQ(busy->body(), JournalEntryDetailScreen::Body::failed);
    // A failed video with a link can still be watched.
    EXPECT_TRUE(busy->findChild<JournalWatchInstead *>());
    // Removed elsewhere: "Entry not found." and no header.
    runTask(store->removeEntry(QStringLiteral("busy")));
    settle();
    EXPECT_EQ(busy->body(), JournalEntryDetailScreen::Body::notFound);
    EXPECT_FALSE(busy->header());
}

TEST_F(JournalEntryPageTest, ALockedEntryUnlocksForThePageOnlyAndDeleteAsksFirst)
{
    add(QStringLiteral("secret"), JournalEntryKind::note);
    change(QStringLiteral("secret"), [](JournalEntry &e) {
        e.locked = true;
        e.transcript = QStringLiteral("Spoken words");
    });
    // The answer is held by reference, so the test can turn a refusal into a success while the
    // page is open, although open() has copied the actions.
    bool allow = false;
    // Set before the first open(), which passes them on to the page.
    auth.authAvailable = [] { return pageAnswer(true); };
    auth.authenticate = [&allow](QString) { return pageAnswer(allow); };

    JournalEntryDetailScreen *screen = open(QStringLiteral("secret"));
    EXPECT_EQ(screen->body(), JournalEntryDetailScreen::Body::locked);
    EXPECT_EQ(screen->header()->title(), QStringLiteral("Locked"));
    // A locked page offers no transcript, although this note has one, and its header shows a
    // neutral title in place of the entry's.
    EXPECT_FALSE(screen->headerAction());
    auto *locked = screen->findChild<JournalLockedView *>();
    ASSERT_TRUE(locked);
    EXPECT_TRUE(labelTexts(locked).contains(QStringLiteral("This entry is locked.")));
    // The first try is refused, and the page must stay locked.
    locked->unlockButton()->click();
    settle();
    EXPECT_EQ(screen->body(), JournalEntryDetailScreen::Body::locked);
    allow = true;
    // The locked view is looked up again because the page may have rebuilt its body since the
    // first try.
    screen->findChild<JournalLockedView *>()->unlockButton()->click();
    settle();
    EXPECT_TRUE(screen->unlocked());
    EXPECT_EQ(screen->body(), JournalEntryDetailScreen::Body::summary);
    // The entry's own title and the transcript action come back once the page is unlocked.
    EXPECT_EQ(screen->header()->title(), QStringLiteral("Born again"));
    EXPECT_TRUE(screen->headerAction());
    delete screen;
    // Unlocking is remembered by the page and not written to the entry, so a new page for the same
    // entry starts locked.
    EXPECT_TRUE(store->byId(QStringLiteral("secret"))->locked);
    JournalEntryDetailScreen *again = open(QStringLiteral("secret"));
    EXPECT_EQ(again->body(), JournalEntryDetailScreen::Body::locked);
    delete again;

    // Delete: Cancel keeps the entry and the page; Delete removes it and leaves the page.
    add(QStringLiteral("gone"), JournalEntryKind::recordAudio, JournalIngestStatus::failed);
    JournalEntryDetailScreen *failed = open(QStringLiteral("gone"));
    // Waits for the dialog to appear, presses the button with the given object name and waits
    // again for the answer to take effect.
    const auto answerDialog = [this](const QString &button) {
        settle();
        for (QWidget *dialog : window.navigator.findChildren<QWidget *>(QStringLiteral("JournalDeleteDialog"))) {
            // A dialog answered earlier may still be among the window's children, so just a
            // visible one is pressed.
            if (dialog->isVisible()) {
                dialog->findChild<QPushButton *>(button)->click();
            }
        }
        settle();
    };
    failed->findChild<JournalFailedView *>()->deleteButton()->click();
    answerDialog(QStringLiteral("Cancel"));
    EXPECT_TRUE(store->byId(QStringLiteral("gone")));
    // Cancel must neither delete nor leave: the count of pops stays at zero.
    EXPECT_EQ(pops, 0);
    // The dialog is asked for a second time from the same page, which shows that a cancelled one
    // does not block the next.
    failed->findChild<JournalFailedView *>()->deleteButton()->click();
    answerDialog(QStringLiteral("Delete"));
    EXPECT_FALSE(store->byId(QStringLiteral("gone")));
    // The page is left once and after the removal, even though the store's change also reaches the
    // page while it is open.
    EXPECT_EQ(pops, 1);
}
