// The assistant's library suggestions, empty state and insight chips: when a search runs
// and whose answer shows, the boxes in their order, where a tap leads, the starters, and
// which chips a reply gets and what they run.

#include "features/ai_chat/presentation/widgets/ai_chat_suggestions.h"

#include "constants/bible_theme_palettes.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/scripted_ai_chat_service_fixture.h"
#include "features/ai_chat/presentation/widgets/ai_chat_empty_state.h"
#include "features/ai_chat/presentation/widgets/ai_chat_input.h"
#include "features/ai_chat/presentation/widgets/ai_chat_insight_chips.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"
#include "features/analyze/presentation/screens/analyze_launch.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::pumpFrame;
using TestSupport::runTask;

namespace {

// This turns a future the test controls into the task that the search option must return. It stays
// suspended until the promise is settled, and an exception set there is rethrown to whoever awaits
// the task.
Task<AssistantSearchResults> suggestionsAnswerOf(SharedFuture<AssistantSearchResults> answer)
{
    co_return co_await answer;
}

// This fills the prewarm option with a task that finishes without doing any work, so only the
// searches affect a test.
Task<> suggestionsNoPrewarm()
{
    co_return;
}

// The push flag decides how a tap travels: true opens the route above the current page, so that
// popping returns to it, and false goes to the route directly.
AssistantSearchItem suggestionsItem(AssistantResultKind kind, const QString &title, const QString &route, bool push)
{
    AssistantSearchItem item;
    item.kind = kind;
    item.title = title;
    item.route = route;
    item.push = push;
    return item;
}

// Several tests compare a view's whole results with a fresh call of this function, so it has to
// give equal values each time.
AssistantSearchResults suggestionsVerseOnly()
{
    AssistantSearchResults results;
    results.verse = suggestionsItem(AssistantResultKind::bibleVerse, QStringLiteral("Open John 3:16 in the Bible"),
        QStringLiteral("/bible?book=john&chapter=3&verse=16"), false);
    return results;
}

// A release inside the view, delivered straight to it (the views act on release).
void suggestionsTap(QWidget *view)
{
    // The point lies one pixel off the exact centre, which is still inside any view more than two
    // pixels wide and high.
    const QPointF centre(view->width() / 2.0 + 1, view->height() / 2.0 + 1);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, view->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so the tap's handler has finished when this returns and a
    // test can check its effect on the next line.
    QCoreApplication::sendEvent(view, &release);
}

QStringList suggestionsBoxTitles(const AiChatSuggestions &view)
{
    return view.boxTitles();
}

// Every search asked for, answered by the test through its promise.
class AiChatSuggestionsTest : public ::testing::Test
{
protected:
    // Each search adds one entry to asked and one promise to answers, so the same index names a
    // query and its pending answer. The lists belong to the fixture and are shared by every view
    // built from these options.
    AiChatSuggestionsOptions options()
    {
        AiChatSuggestionsOptions options;
        options.scheduler = &scheduler;
        options.router = &router;
        options.prewarm = suggestionsNoPrewarm;
        options.search = [this](QString query) {
            asked.append(query);
            // The promise has to be in the list before its future is taken, because the test
            // settles it later through that list.
            answers.append(Promise<AssistantSearchResults>());
            return suggestionsAnswerOf(answers.last().future());
        };
        return options;
    }

    // The index must belong to a search that has already been asked, since the promise is created
    // only then. The frame pumped afterwards lets the waiting view resume and take the results.
    void answer(int index, const AssistantSearchResults &results)
    {
        answers[index].setValue(results);
        pumpFrame();
    }

    // Time moves only when a test advances this scheduler, so the typing delay can be checked to
    // the millisecond without real waiting.
    FakeScheduler scheduler;
    StackRouter router{QStringLiteral("/home")};
    QStringList asked;
    QList<Promise<AssistantSearchResults>> answers;
};

} // namespace

TEST_F(AiChatSuggestionsTest, ASearchRunsOnceTheTypingRestsAndOnlyForANewQuery)
{
    AiChatSuggestions view(options());
    view.setText(QStringLiteral("Gra"));
    // The delay is 350 ms, so this stops one millisecond short of the first search.
    scheduler.advance(349ms);
    EXPECT_TRUE(asked.isEmpty());
    view.setText(QStringLiteral("Grac"));
    scheduler.advance(349ms);
    EXPECT_TRUE(asked.isEmpty()); // every change waits again
    // The second change started a new 350 ms wait: 349 ms pass without a search although 698 ms
    // have gone by since the first change, and one more millisecond sets it off.
    scheduler.advance(1ms);
    // Only the last text was searched, and it arrives in lower case.
    ASSERT_EQ(asked, QStringList{"grac"});
    AssistantSearchResults hymns;
    hymns.hymns
        = {suggestionsItem(AssistantResultKind::hymn, QStringLiteral("Amazing Grace"), QStringLiteral("/now-playing?play=a"), true)};
    answer(0, hymns);
    EXPECT_TRUE(view.hasContent());
    EXPECT_EQ(suggestionsBoxTitles(view), QStringList{"Hymns"});

    // Letter case and outer blanks leave the query as it was.
    view.setText(QStringLiteral("  GRAC "));
    // A second is well over the delay, so a search would have run by now had the trimmed,
    // lower-cased query counted as new.
    scheduler.advance(1s);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(view.hasContent());

    // While a reply streams nothing shows; the results are kept for afterwards.
    view.setSearchEnabled(false);
    EXPECT_FALSE(view.hasContent());
    view.setSearchEnabled(true);
    EXPECT_TRUE(view.hasContent());

    // Clearing hides at once, with nothing pending.
    view.setText(QStringLiteral("gr"));
    view.setText(QString());
    EXPECT_FALSE(view.hasContent());
    EXPECT_TRUE(view.results().isEmpty());
    // The text gr had started a wait before it was cleared. Letting a second pass shows that the
    // wait was cancelled and not just hidden.
    scheduler.advance(1s);
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(AiChatSuggestionsTest, AnOlderAnswerArrivingLateIsDroppedAndAFailedOneKeepsWhatShows)
{
    AiChatSuggestions view(options());
    view.setText(QStringLiteral("gr"));
    scheduler.advance(350ms);
    view.setText(QStringLiteral("gra"));
    scheduler.advance(350ms);
    // Both searches are now open at once, which lets the test answer them in the wrong order.
    ASSERT_EQ(asked, (QStringList{"gr", "gra"}));
    // The newer query is answered first, and the older one's answer arrives after it. Showing
    // whichever came last would put Grief under the text gra.
    answer(1, suggestionsVerseOnly());
    AssistantSearchResults stale;
    stale.topics = {suggestionsItem(AssistantResultKind::topic, QStringLiteral("Grief"), QStringLiteral("/topics/t"), true)};
    answer(0, stale);
    EXPECT_EQ(view.results(), suggestionsVerseOnly());
    // A query that gives only the reader row shows the one box with one row.
    EXPECT_EQ(suggestionsBoxTitles(view), QStringList{"Bible"});
    EXPECT_EQ(view.boxes().value(0)->rows().size(), 1);

    view.setText(QStringLiteral("grac"));
    scheduler.advance(350ms);
    // This is the third search, so its promise has index 2. The exception travels through the
    // future into the view's own await.
    answers[2].setException(std::make_exception_ptr(StateError(QStringLiteral("offline"))));
    pumpFrame();
    // The failure leaves the earlier results as they were, so a lost connection does not empty the
    // boxes while someone types.
    EXPECT_EQ(view.results(), suggestionsVerseOnly());
    EXPECT_TRUE(view.hasContent());
}

TEST_F(AiChatSuggestionsTest, TheBoxesKeepTheirOrderAndTheCapKeepsTheInputInView)
{
    AiChatSuggestions view(options());
    view.setText(QStringLiteral("john 3:16"));
    scheduler.advance(350ms);
    AssistantSearchResults all = suggestionsVerseOnly();
    const auto one = [](AssistantResultKind kind, const char *title) {
        return QList<AssistantSearchItem>{suggestionsItem(kind, QString::fromLatin1(title), QStringLiteral("/x"), true)};
    };
    // The lists are filled in an order unlike the one expected below, so the order of the boxes
    // has to come from the view.
    all.topics = one(AssistantResultKind::topic, "Love");
    all.confessions = one(AssistantResultKind::confession, "Heidelberg");
    all.notes = one(AssistantResultKind::note, "Note");
    all.hymns = one(AssistantResultKind::hymn, "Hymn");
    all.commentaries = one(AssistantResultKind::commentary, "Henry");
    all.crossRefs = one(AssistantResultKind::crossRef, "Romans 5:8");
    answer(0, all);
    EXPECT_EQ(
        suggestionsBoxTitles(view), (QStringList{"Bible", "Cross-references", "Commentaries", "Hymns", "Study notes", "Creeds", "Topics"}));

    // The cap is 55 percent of the first argument less the second: 900 gives 495, and taking off
    // 300 leaves 195. With 450 taken off only 45 would remain, so a floor of 140 applies. For 200
    // the 55 percent is 110, already under the floor, and it is not raised.
    EXPECT_DOUBLE_EQ(AiChatSuggestions::heightCap(900, 0), 495);
    EXPECT_DOUBLE_EQ(AiChatSuggestions::heightCap(900, 300), 195);
    EXPECT_DOUBLE_EQ(AiChatSuggestions::heightCap(900, 450), 140);
    EXPECT_DOUBLE_EQ(AiChatSuggestions::heightCap(200, 0), 110); // a very short window
}

TEST_F(AiChatSuggestionsTest, AReaderRowClosesTheSheetAndLandsWithAFlashWhileOthersPush)
{
    NavigatorWindow root{QSize(900, 900)};
    // The route count before the sheet opens is the baseline: one more proves that the sheet is
    // up, and the same number later proves that it closed.
    const qsizetype pages = root.navigator.routes().size();
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    auto *view = new AiChatSuggestions(options(), holder);
    column->addWidget(view);
    SheetHost::open(root.page, holder, SheetHost::defaultOptions());
    pumpFrame();
    ASSERT_EQ(root.navigator.routes().size(), pages + 1);

    // The item is a bible row with push set to false. It is selected directly, so this checks
    // where the choice leads and not how the row takes a tap.
    view->select(*suggestionsVerseOnly().verse);
    pumpFrame();
    pumpFrame();
    EXPECT_EQ(root.navigator.routes().size(), pages);
    const QString landed = router.location();
    // The row's own route has no flash part; select adds it when landing on a verse. The value is
    // not fixed, so only the text before it is compared.
    EXPECT_TRUE(landed.startsWith(QStringLiteral("/bible?book=john&chapter=3&verse=16&flash="))) << landed.toStdString();

    // With the host's own close, that is called instead, and a hymn opens above the page.
    int closes = 0;
    AiChatSuggestionsOptions own = options();
    own.onClose = [&closes] { ++closes; };
    // This view sits in no sheet. Its onClose takes the place of closing a route, and is expected
    // exactly once for the selection.
    AiChatSuggestions docked(own);
    docked.select(suggestionsItem(AssistantResultKind::hymn, QStringLiteral("Hymn"), QStringLiteral("/now-playing?play=a%20b"), true));
    EXPECT_EQ(closes, 1);
    // The encoded space must survive as %20; decoding it on the way would change the address.
    EXPECT_EQ(router.location(), QStringLiteral("/now-playing?play=a%20b"));
    // Popping returns to the verse reached earlier, which shows that the hymn was pushed above it
    // and did not replace it.
    router.pop();
    EXPECT_EQ(router.location(), landed);
}

TEST(AiChatEmptyStateTest, AStarterHandsOverItsPrompt)
{
    QStringList picked;
    AiChatEmptyState empty([&picked](const QString &prompt) { picked.append(prompt); });
    ASSERT_EQ(empty.chips().size(), 3);
    // value returns a default entry when the index is out of range, so a shorter list fails the
    // comparison instead of aborting the run.
    EXPECT_EQ(AiChatEmptyState::starters().value(1).label, QStringLiteral("Explain a hard verse"));
    suggestionsTap(empty.chips()[2]);
    // The callback receives the full prompt that belongs to the chip, not its short label.
    EXPECT_EQ(picked, QStringList{"Do a Greek or Hebrew word study on a key term and show how it shapes the passage’s meaning."});
    EXPECT_EQ(empty.findChild<QLabel *>(QStringLiteral("EmptyStateInvitation"))->text(),
        QStringLiteral("Ask the study assistant anything — or start with:"));
}

namespace {

// The repository and preferences are declared before the store, which holds pointers to them, so
// the store is destroyed first. The launches write to ran and asked, which tells an analysis that
// ran from a question that was only put.
class AiChatInsightChipsTest : public ::testing::Test
{
protected:
    AiChatInsightChipsTest()
    {
        UserSession::setFromSupabaseUserId(std::nullopt);
        // As the key comes from UserSession, the session is set before this line; the flag has to
        // be stored before the store is initialised below.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        BibleStudyStoreDeps deps;
        deps.repository = &repository;
        deps.prefs = &prefs;
        store = std::make_unique<BibleStudyStore>(deps);
        runTask(store->initialize());
    }

    // Each launch leaves one line of text with its passages, so a test can check which analysis
    // ran, on what and in which order, without opening a sheet.
    AiChatInsightLaunches launches()
    {
        AiChatInsightLaunches launches;
        launches.interpretive = [this](QWidget *, PassageRef passage) { ran.append(QStringLiteral("weight ") + passage.label()); };
        launches.compare
            = [this](QWidget *, PassageRef a, PassageRef b) { ran.append(QStringLiteral("compare ") + a.label() + " " + b.label()); };
        launches.synthesis = [this](QWidget *, QList<PassageRef> passages) { ran.append(QStringLiteral("all %1").arg(passages.size())); };
        // The answer is read from yes at the moment of asking, so a test can change it between two
        // runs of the same chips.
        launches.confirm = [this](QWidget *, QString text) -> Task<bool> {
            asked.append(text);
            return answerOf(yes);
        };
        return launches;
    }

    static Task<bool> answerOf(bool value) { co_return value; }

    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    std::unique_ptr<BibleStudyStore> store;
    StackRouter router{QStringLiteral("/home")};
    QStringList ran;
    QStringList asked;
    bool yes = true;
};

} // namespace

TEST_F(AiChatInsightChipsTest, AnalysisChipsRunOnlyAfterYesAndTopicChipsLeaveThenOpen)
{
    // The topic is stored before the chips are built, because a topic chip appears only when the
    // reply names a topic from the store.
    Topic mine = runTask(store->addTopic(QStringLiteral("Atonement"), QStringLiteral("#00D4AA")));
    int leaves = 0;
    AiChatInsightChips chips(
        QStringLiteral("Atonement in John 3:16 and Romans 5:8."),
        [&] {
            // The callback checks the location while it runs: the router must still be at /home,
            // so the view is left before the topic opens and not after.
            ++leaves;
            EXPECT_EQ(router.location(), QStringLiteral("/home")); // leave comes first
        },
        launches(), store.get(), nullptr, &router);
    // Two verses give two analyses: the interpretive weight of the first one, and the comparison
    // of the pair at index 1, which is run below.
    ASSERT_EQ(chips.analysisChips().size(), 2);
    ASSERT_EQ(chips.topicChips().size(), 1);
    EXPECT_EQ(chips.topicChips()[0]->objectName(), QStringLiteral("bookmark"));
    const AnimatedGradientBorder::Options ring = chips.rings()[0]->options();
    EXPECT_DOUBLE_EQ(ring.width, 1.4);
    EXPECT_EQ(ring.period, 3600ms);
    ASSERT_TRUE(ring.colors);
    // The first and last of the eight colours are the same, so the gradient meets itself around
    // the ring without a visible seam.
    EXPECT_EQ(ring.colors->size(), 8u);
    EXPECT_EQ(ring.colors->front(), Color::rgb(0xD9534F));
    EXPECT_EQ(ring.colors->back(), Color::rgb(0xD9534F));

    // Refusing still records a question in asked, at index 0. That is why the accepted run's text
    // is read from index 1 further down.
    yes = false;
    chips.runAnalysis(chips.choice().analyses[1]);
    pumpFrame();
    EXPECT_TRUE(ran.isEmpty());
    yes = true;
    chips.runAnalysis(chips.choice().analyses[1]);
    pumpFrame();
    EXPECT_EQ(asked.value(1), QStringLiteral("Reference Weight: John 3:16 against Romans 5:8"));
    EXPECT_EQ(ran, QStringList{"compare John 3:16 Romans 5:8"});

    suggestionsTap(chips.topicChips()[0]);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(router.location(), QStringLiteral("/topics/") + mine.id);

    // A topic renamed elsewhere rebuilds the chips; a reply naming nothing shows none.
    runTask(store->updateTopic(mine.id, BibleStudyStore::TopicEdit{QStringLiteral("Propitiation"), {}, {}}));
    // The reply still says Atonement, but the store now knows the topic as Propitiation, so no
    // name matches. The view has to follow the store's change by itself, as nothing here tells it
    // to rebuild.
    EXPECT_TRUE(chips.topicChips().isEmpty());
    AiChatInsightChips none(QStringLiteral("Nothing here."), {}, launches(), store.get());
    EXPECT_TRUE(none.isHidden());
    // Without a launch its analysis is not offered.
    AiChatInsightChips unwired(QStringLiteral("John 3:16 and Romans 5:8."), {}, AiChatInsightLaunches{}, store.get());
    // The text holds two verses, which gave two chips when the launches were set. With empty
    // launches a chip would have nothing to run, so none is made.
    EXPECT_TRUE(unwired.analysisChips().isEmpty());
}

TEST_F(AiChatInsightChipsTest, TheConfirmationAsksAndADismissalRunsNothing)
{
    NavigatorWindow root{QSize(900, 900)};
    AiChatInsightLaunches wired = launches();
    wired.confirm = nullptr; // the real dialog
    // The chips are parented to the page inside the navigator, so the real dialog opens as part of
    // that navigator and can be found there.
    auto *chips = new AiChatInsightChips(QStringLiteral("See John 3:16."), {}, wired, store.get(), root.page, &router);
    chips->runAnalysis(chips->choice().analyses[0]);
    // The dialog's transition runs on the test's frames, so they are advanced by hand before it is
    // looked up.
    root.frames.advanceInFrames(400ms);
    QWidget *dialog = root.navigator.findChild<QWidget *>(QStringLiteral("RunAnalysisConfirmation"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("RunAnalysisText"))->text(), QStringLiteral("Interpretive Weight for John 3:16"));
    // Popping the route dismisses the dialog without pressing either answer. This has to count as
    // a no, so nothing may be added to ran.
    root.navigator.maybePop();
    root.frames.advanceInFrames(400ms);
    pumpFrame();
    EXPECT_TRUE(ran.isEmpty());

    chips->runAnalysis(chips->choice().analyses[0]);
    root.frames.advanceInFrames(400ms);
    // The dismissed dialog may still be among the navigator's children under the same name. The
    // loop therefore picks the visible one; clicking Yes in the old one would prove nothing.
    dialog = nullptr;
    for (QWidget *shown : root.navigator.findChildren<QWidget *>(QStringLiteral("RunAnalysisConfirmation"))) {
        dialog = shown->isVisible() ? shown : dialog;
    }
    ASSERT_TRUE(dialog);
    // Only the button is pressed here; the analysis may start after the dialog has closed, so
    // frames and queued work are run before ran is read.
    dialog->findChild<QAbstractButton *>(QStringLiteral("Yes"))->click();
    root.frames.advanceInFrames(400ms);
    pumpFrame();
    EXPECT_EQ(ran, QStringList{"weight John 3:16"});
}

namespace {

AssistantSearchItem suggestionsGrabItem(AssistantResultKind kind, const char *title, const char *subtitle, bool push = true)
{
    // The titles and subtitles are decoded as UTF-8 because some hold characters outside ASCII,
    // such as the middle dot between a writer and a hymnal.
    AssistantSearchItem item = suggestionsItem(kind, QString::fromUtf8(title), QStringLiteral("/x"), push);
    // A null subtitle leaves the field untouched, so the row is drawn without a second line and
    // not with an empty one.
    if (subtitle) {
        item.subtitle = QString::fromUtf8(subtitle);
    }
    return item;
}

// What a search of the two queries looks like, as rows of each kind.
AssistantSearchResults suggestionsGrabResults(const QString &query)
{
    AssistantSearchResults results;
    // Only a query starting with john gets the verse results; every other text falls through to
    // the word search below.
    if (query.startsWith(QStringLiteral("john"))) {
        results = suggestionsVerseOnly();
        results.crossRefs = {suggestionsGrabItem(AssistantResultKind::crossRef, "Romans 5:8", nullptr, false),
            suggestionsGrabItem(AssistantResultKind::crossRef, "1 John 4:9-10", nullptr, false)};
        results.commentaries = {suggestionsGrabItem(AssistantResultKind::commentary, "Matthew Henry", "Concise Commentary", false)};
        AssistantSearchItem hymn = suggestionsGrabItem(AssistantResultKind::hymn, "And Can It Be", "Charles Wesley · Open Hymnal");
        hymn.traditions = {QStringLiteral("anglican")};
        results.hymns = {hymn};
        results.confessions = {suggestionsGrabItem(AssistantResultKind::confession, "Heidelberg Catechism", "Q. 1")};
        results.topics = {suggestionsGrabItem(AssistantResultKind::topic, "Love of God", nullptr)};
        return results;
    }
    AssistantSearchItem amazing = suggestionsGrabItem(AssistantResultKind::hymn, "Newton", "John Newton");
    amazing.snippet = QStringLiteral("Amazing grace! how sweet the sound, that saved a wretch like me…");
    // The highlight is the query itself. For grace both snippets contain that word, so the grabs
    // show a marked match inside a longer text.
    amazing.highlight = query;
    amazing.traditions = {QStringLiteral("reformed")};
    results.hymns = {amazing, suggestionsGrabItem(AssistantResultKind::hymn, "Grace Greater than Our Sin", "Julia H. Johnston")};
    AssistantSearchItem note = suggestionsGrabItem(AssistantResultKind::note, "Ephesians 2", "Study note");
    note.snippet = QStringLiteral("…saved by grace through faith, and that not of yourselves: it is the gift of God…");
    note.highlight = query;
    results.notes = {note};
    results.topics = {suggestionsGrabItem(AssistantResultKind::topic, "Grace", nullptr)};
    return results;
}

// The query is a by-value parameter, so the coroutine keeps its own copy. Nothing has to be
// settled by the test: the answer is ready as soon as the task runs.
Task<AssistantSearchResults> suggestionsGrabSearch(QString query)
{
    co_return suggestionsGrabResults(query);
}

} // namespace

TEST_F(AiChatInsightChipsTest, GrabsOfThePanelWithBoxesEmptyStateAndReplyChips)
{
    // The topic is added once, outside the loops, because all four combinations of palette and
    // width share the fixture's store. Adding it inside would leave several topics of that name
    // and change the chip count.
    runTask(store->addTopic(QStringLiteral("Atonement"), QStringLiteral("#00D4AA")));
    for (const char *palette : {"light", "midnight"}) {
        // The palette is applied before the panel is built, so every widget takes its colours from
        // it at construction.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        for (const QSize size : {QSize(900, 900), QSize(420, 900)}) {
            const QString name = QStringLiteral("ai-chat-%1-%2").arg(QString::fromLatin1(palette)).arg(size.width());
            FakeClock clock;
            // Each round gets its own preferences and conversation store. A shared one would carry
            // over the earlier round's messages, and the panel would not open in its empty state.
            MemoryPreferenceStore chatPrefs;
            AiChatConversationsStore conversations{AiChatConversationsStoreDeps{&chatPrefs, &clock}};
            runTask(conversations.initialize());
            // The service is shared between the panel and the test, which needs it afterwards to
            // finish the reply by hand.
            auto service = std::make_shared<ScriptedAiChatService>();
            // Suggestions wait on this scheduler and animations run on the manual ticker, so each
            // picture is taken at a known moment.
            FakeScheduler debounce;
            ManualTickerProvider ticker;
            AiChatPanelOptions options;
            options.store = &conversations;
            options.service = service;
            options.ticker = &ticker;
            options.study = store.get();
            options.insights = launches();
            options.suggestions.scheduler = &debounce;
            options.suggestions.prewarm = suggestionsNoPrewarm;
            options.suggestions.search = suggestionsGrabSearch;
            AiChatPanel panel(std::move(options));
            panel.resize(size);
            panel.show();
            TestSupport::pumpEvents();
            ASSERT_TRUE(panel.emptyState());
            EXPECT_TRUE(panel.emptyState()->isVisible());
            TestSupport::grabBoth(&panel, name + QStringLiteral("-empty"));

            for (const char *query : {"john 3:16", "grace"}) {
                QTest::keyClicks(panel.input()->field(), QString::fromLatin1(query));
                // Typing alone shows no boxes: the 350 ms delay has to pass first, and the pumped
                // events then deliver the results.
                debounce.advance(350ms);
                TestSupport::pumpEvents();
                EXPECT_TRUE(panel.suggestions()->hasContent());
                // Only the first word goes into the picture's name, so john 3:16 becomes john and
                // the name has no blank or colon.
                TestSupport::grabBoth(&panel, name + QStringLiteral("-boxes-") + QString::fromLatin1(query).section(' ', 0, 0));
                // The field is emptied so that the next query is not typed onto the old one. The
                // suggestions are cleared as well, so the next round starts without the former
                // boxes.
                panel.input()->field()->clear();
                panel.suggestions()->setText(QString());
            }

            QTest::keyClicks(panel.input()->field(), QStringLiteral("Why does Paul connect these?"));
            // Return sends the question. The scripted service gives no answer until done is called
            // below.
            QTest::keyClick(panel.input()->field(), Qt::Key_Return);
            TestSupport::pumpEvents();
            service->done(
                QStringLiteral("The Atonement is the heart of John 3:16, and Paul echoes it in Romans 5:8 and 2 Corinthians 5:21."));
            TestSupport::pumpEvents();
            // The reply appears with an animation, so the ticker is moved on before the chips are
            // looked for and pictured.
            ticker.advanceInFrames(300ms);
            TestSupport::pumpEvents();
            auto *chips = panel.findChild<AiChatInsightChips *>();
            ASSERT_TRUE(chips);
            // Three verses bring all three analyses: one on the first verse, one on a pair, and
            // one on the whole set. The single topic chip comes from the name Atonement in the
            // reply.
            EXPECT_EQ(chips->analysisChips().size(), 3);
            EXPECT_EQ(chips->topicChips().size(), 1);
            TestSupport::grabBoth(&panel, name + QStringLiteral("-reply-chips"));
        }
    }
    AppColors::resetToInitial();

    NavigatorWindow root{QSize(900, 900)};
    AiChatInsightLaunches wired = launches();
    // Without a confirm function the chips show the built-in dialog, which is what this last
    // picture is for.
    wired.confirm = nullptr;
    auto *chips = new AiChatInsightChips(QStringLiteral("See John 3:16."), {}, wired, store.get(), root.page, &router);
    chips->runAnalysis(chips->choice().analyses[0]);
    root.frames.advanceInFrames(400ms);
    TestSupport::grabBoth(&root.navigator, QStringLiteral("ai-chat-run-analysis-dialog"));
}

// The app's panel with no launches of its own: each chip, confirmed, runs the Analyze tab's
// launch, which reads the passages over the generated KJV and opens its sheet with them.
TEST_F(AiChatInsightChipsTest, ThePanelsChipsRunTheAnalyzeLaunchesOnTheRepliesPassages)
{
    TestSupport::GeneratedKjvText kjv;
    // The launches read real verse text, so the test has nothing to work on without the generated
    // KJV.
    if (!kjv.available()) {
        GTEST_SKIP() << "the build generated no KJV";
    }
    FakeClock clock;
    MemoryPreferenceStore chatPrefs;
    AiChatConversationsStore conversations{AiChatConversationsStoreDeps{&chatPrefs, &clock}};
    runTask(conversations.initialize());
    TranslationStore translations{prefs};
    auto service = std::make_shared<ScriptedAiChatService>();
    ManualTickerProvider ticker;
    // These lists are filled by the opener lambdas through references, so they are declared before
    // the panel that ends up holding those lambdas.
    QList<InterpretiveSheetInputs> interpretive;
    QList<ReferenceWeightArgs> references;
    QList<MultiReferenceWeightArgs> syntheses;
    AiChatPanelOptions options;
    options.store = &conversations;
    options.service = service;
    options.ticker = &ticker;
    options.study = store.get();
    options.suggestions.prewarm = suggestionsNoPrewarm;
    options.suggestions.search = suggestionsGrabSearch;
    // Only the confirmation is taken from the fixture. The three launches stay empty here so that
    // the Analyze ones can fill them. The function captures the fixture and not the temporary
    // struct, so it stays valid.
    options.insights.confirm = launches().confirm;
    AnalyzeLaunchDeps analysis;
    analysis.store = store.get();
    analysis.translations = &translations;
    analysis.text = &kjv.text;
    // Each opener stores the arguments it would have shown and finishes at once. The co_return
    // makes the lambda a coroutine, which it must be to return a task.
    analysis.openInterpretive = [&](QWidget *, InterpretiveSheetInputs args, AnalysisPresenter) -> Task<> {
        interpretive.append(args);
        co_return;
    };
    analysis.openReference = [&](QWidget *, ReferenceWeightArgs args, AnalysisPresenter) -> Task<> {
        references.append(args);
        co_return;
    };
    analysis.openSynthesis = [&](QWidget *, MultiReferenceWeightArgs args, AnalysisPresenter) -> Task<> {
        syntheses.append(args);
        co_return;
    };
    // The confirmation is already in place when the insights are passed through, and the combined
    // set goes back into the options before they are moved into the panel. Adding the launches
    // after that move would not reach the chips.
    options.insights = withAnalyzeLaunches(std::move(options.insights), std::move(analysis));
    AiChatPanel panel(std::move(options));
    panel.resize(900, 900);
    panel.show();
    TestSupport::pumpEvents();
    QTest::keyClicks(panel.input()->field(), QStringLiteral("Where else is this love?"));
    QTest::keyClick(panel.input()->field(), Qt::Key_Return);
    TestSupport::pumpEvents();
    service->done(QStringLiteral("John 3:16 is echoed in Romans 5:8 and in 1 John 4:8."));
    TestSupport::pumpEvents();
    ticker.advanceInFrames(300ms);
    TestSupport::pumpEvents();
    auto *chips = panel.findChild<AiChatInsightChips *>();
    ASSERT_TRUE(chips);
    // The later checks expect one result from each kind of analysis, so the test stops here unless
    // all three chips exist.
    ASSERT_EQ(chips->analysisChips().size(), 3);

    // A refusal is tried first with the real launches wired, to show that they too are held back
    // by the question.
    yes = false;
    chips->runAnalysis(chips->choice().analyses[0]);
    TestSupport::pumpEvents();
    EXPECT_TRUE(interpretive.isEmpty());
    yes = true;
    for (const AssistantAnalysisChip &chip : chips->choice().analyses) {
        chips->runAnalysis(chip);
    }
    // The verses are read off the UI loop.
    EXPECT_TRUE(TestSupport::waitFor([&] { return interpretive.size() + references.size() + syntheses.size() == 3; }));
    // The wait above only counts results in total. Each list is checked for its own single entry
    // before it is indexed, since three results of one kind would satisfy the sum.
    ASSERT_EQ(interpretive.size(), 1);
    EXPECT_EQ(interpretive[0].referenceLabel, QStringLiteral("John 3:16"));
    EXPECT_EQ(interpretive[0].bookId, QStringLiteral("john"));
    EXPECT_EQ(interpretive[0].verse, 16);
    // The text comes from the generated KJV and not from the reply, which names the verse but
    // never quotes it.
    EXPECT_TRUE(interpretive[0].passageText.contains(QStringLiteral("For God so loved the world")));
    ASSERT_EQ(references.size(), 1);
    EXPECT_EQ(references[0].type, ReferenceType::related); // the thematic pair
    // The pair is made from the first two verses of the reply in the order they are named, so the
    // third, 1 John 4:8, plays no part in it.
    EXPECT_EQ(references[0].sourceRef, QStringLiteral("John 3:16"));
    EXPECT_EQ(references[0].targetRef, QStringLiteral("Romans 5:8"));
    EXPECT_TRUE(references[0].targetText.contains(QStringLiteral("God commendeth his love")));
    ASSERT_EQ(syntheses.size(), 1);
    EXPECT_EQ(syntheses[0].sourceRef, QStringLiteral("John 3:16"));
    // Of the three passages the first becomes the source and the other two the references, which
    // is why the list holds two entries and 1 John 4:8 sits at index 1.
    ASSERT_EQ(syntheses[0].refs.size(), 2);
    EXPECT_EQ(syntheses[0].refs[1].label, QStringLiteral("1 John 4:8"));
    // A numbered book's label and id differ: the label reads 1 John, while the id is written in
    // lower case with a hyphen.
    EXPECT_EQ(syntheses[0].refs[1].bookId, QStringLiteral("1-john"));
    EXPECT_EQ(syntheses[0].refs[1].type, ReferenceType::related);
}
