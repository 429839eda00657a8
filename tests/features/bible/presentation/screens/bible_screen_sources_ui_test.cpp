// The verse sources sheet and the word actions of the reader over the generated KJV and WEB.

#include "bootstrap/feature_views.h"
#include "features/atlas/presentation/widgets/isbe_article_card.h"
#include "features/bible/presentation/screens/inspector/bible_screen_inspector.h"
#include "features/bible/presentation/screens/marks/bible_screen_verse_marks.h"
#include "features/bible/presentation/screens/words/bible_screen_word_actions.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study_sheets.h"
#include "features/bible/presentation/widgets/commentary/commentary_sheet_body.h"
#include "features/bible/presentation/widgets/marks/mark_picker_panel.h"
#include "features/bible/presentation/widgets/marks/verse_mark_picker.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_action_button.h"
#include "features/bible/presentation/widgets/reader_chrome/source_header_action.h"
#include "features/bible/presentation/widgets/reading_surface/selection_handles.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "features/bible/presentation/widgets/verse_sheet/range_sources_sheet_body.h"
#include "reader_screen_fixture.h"
#include "services/study/bible_study_store.h"
#include "shared/state/foldable_state.h"
#include "shared/widgets/persistent_sheet.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/snack_host.h"
#include "utils/log.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

// Runs the real reader on generated text and checks how the verse sources sheet, the word
// selection, the marks and the word actions change one another. Tests act through the screen's
// state or by tapping, then read back the selection, the open sheet and the counts kept in
// telemetry. Two clocks are moved by hand: the ticker carries animations, and the scheduler in the
// stores carries delayed work such as the snack bar's end. Neither moves the other, so a test has
// to advance the one its effect hangs on.
class ReaderSourcesTest : public ::testing::Test
{
protected:
    ReaderSourcesTest()
        : motion(false)
    {
        installFeatureViews();
        TestSupport::loadReadingFonts();
    }

    // Below the desktop width the verse sources are a bottom sheet (beside the column from
    // there up: the inspector's own tests).
    std::unique_ptr<ReaderWindow> open(const QString &location, QSize size = QSize(1100, 800))
    {
        router.go(location);
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, size);
        window->settle();
        return window;
    }

    // Lets a sheet rise or sink and the frames after it run.
    void animate(ReaderWindow &window)
    {
        // Only the ticker moves here. Work waiting on the scheduler stays due until a test
        // advances that clock itself.
        frames.advanceInFrames(400ms);
        window.pumpFrames(3);
    }

    static WordSelectionModel &selection(ReaderWindow &window) { return window.state().wordStudy().selection(); }

    // Folds the selected words into one entry for each verse and translation, such as
    // "kjv/john:3:5". A fully selected verse gives a single entry, and a stray word of another
    // verse or translation shows up as a second one.
    static QSet<QString> selectedVerses(ReaderWindow &window)
    {
        QSet<QString> verses;
        for (const WordStudySelection &s : selection(window).wordSelections()) {
            verses.insert(s.translationId + "/" + buildVerseInteractionId(s.bookId, s.chapter, s.verse));
        }
        return verses;
    }

    // Finds a word of John 3 as a tap would name it, in the translation on show. The answer is
    // empty when the verse has no selection scope or the word is not in it; of several equal words
    // the first is taken, and case counts.
    static std::optional<WordStudySelection> wordOf(ReaderWindow &window, int verse, const QString &word)
    {
        const QString verseId = buildVerseInteractionId("john", 3, verse);
        const VisibleVerseSelectionScope *scope = selection(window).verseScope(verseId);
        if (!scope) {
            return std::nullopt;
        }
        for (int i = 0; i < scope->tokens.size(); ++i) {
            // Tokens that cannot be tapped are passed over but still counted, since the index in
            // the selection is the position among all tokens of the verse.
            if (scope->tokens[i].interactive && scope->tokens[i].text == word) {
                return WordStudySelection{
                    buildWordInteractionId(verseId, i), scope->translationId, "john", 3, verse, word, scope->tokens[i].occurrence, i};
            }
        }
        return std::nullopt;
    }

    // A kind the day's record does not hold yet counts as 0, so a test can also check that nothing
    // was opened.
    int sheetCount(const char *kind) const
    {
        const Json &sheets = stores.telemetry.day().sheets;
        return sheets.contains(kind) ? sheets[kind].get<int>() : 0;
    }
    int actionCount(const char *name) const
    {
        const Json &actions = stores.telemetry.day().actions;
        return actions.contains(name) ? actions[name].get<int>() : 0;
    }

    // One set of stores serves a whole test, so marks, preferences and counts carry over from one
    // window to the next within it.
    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
};

} // namespace

// Three openings in a row: a first one, the same verse again, and another verse. The controller's
// address and the telemetry count tell whether a sheet was kept or replaced.
TEST_F(ReaderSourcesTest, OpeningBandsTheVerseAndOpeningItAgainOnlyChoosesTheMark)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();

    // From the verse (or its number): every word selected, the first one offered back.
    state.openVerseSourcesSheet("john", 3, "kjv", 5, BibleScreenState::VerseSourcesOptions());
    window->pumpFrames(2);
    ASSERT_TRUE(state.sourcesSheetOpen());
    EXPECT_EQ(state.sourcesVerseId(), QString("john:3:5"));
    EXPECT_EQ(state.sourcesVerse(), (VerseReference{"john", 3, 5}));
    EXPECT_EQ(selectedVerses(*window), QSet<QString>{"kjv/john:3:5"});
    // Far more than one word, so the whole verse was selected and not just the word offered back.
    EXPECT_GT(selection(*window).wordSelections().size(), 10);
    ASSERT_TRUE(state.sourcesSourceWord());
    EXPECT_EQ(state.sourcesSourceWord()->word, "Jesus");
    EXPECT_EQ(sheetCount("verse"), 1);
    // Kept to compare with later: the same pointer means the sheet was left standing.
    PersistentSheetController *sheet = state.sourcesSheetController();
    ASSERT_TRUE(sheet);
    auto *body = qobject_cast<CommentarySheetBody *>(sheet->content());
    ASSERT_TRUE(body);
    // The button is there because a source word is; the sheet opened without one further down has
    // none.
    EXPECT_TRUE(body->studyWordButton());

    // A word of verse 5 tapped while its sources show: only the selected mark changes.
    BibleStudyStore::ReaderMarkInput input;
    input.bookId = "john";
    input.chapter = 3;
    input.color = "#E0951F";
    input.selection.verseIndex = 5;
    input.translationId = "kjv";
    const Markup mark = TestSupport::runTask(stores.study.addReaderMark(input));
    // Cleared first, so that the mark found selected afterwards can only have come from the tap.
    state.verseMarks().setSelectedMark(std::nullopt);
    BibleScreenState::VerseSourcesOptions tap;
    tap.sourceWord = wordOf(*window, 5, "Verily");
    tap.initialMarkId = mark.id;
    state.openVerseSourcesSheet("john", 3, "kjv", 5, tap);
    EXPECT_EQ(state.verseMarks().selectedMarkId(), mark.id);
    EXPECT_EQ(state.sourcesSheetController(), sheet);
    // The tap named "Verily", yet the word offered back stays the one the sheet was opened with,
    // and no second opening is counted.
    EXPECT_EQ(state.sourcesSourceWord()->word, "Jesus");
    EXPECT_EQ(sheetCount("verse"), 1);

    // Another verse replaces the sheet; from word study without the word, none is offered.
    const SelectedWord born{
        wordOf(*window, 7, "born")->interactionId, "kjv", "john", 3, 7, "born", 0, wordOf(*window, 7, "born")->tokenIndex};
    // The false leaves the word out of the switch. It is counted as a move from word to verse and
    // also as a second verse sheet.
    state.switchWordStudyToSources(born, false);
    // Runs the old sheet's closing to its end, so a dismissal passed on from it would already have
    // emptied the state checked below.
    animate(*window);
    EXPECT_EQ(state.sourcesVerseId(), QString("john:3:7"));
    EXPECT_FALSE(state.sourcesSourceWord());
    EXPECT_EQ(actionCount("word_to_verse"), 1);
    EXPECT_EQ(sheetCount("verse"), 2);
    ASSERT_TRUE(state.sourcesSheetController());
    EXPECT_NE(state.sourcesSheetController(), sheet);
    EXPECT_FALSE(qobject_cast<CommentarySheetBody *>(state.sourcesSheetController()->content())->studyWordButton());
    // The replaced sheet's closing dismissed nothing.
    EXPECT_TRUE(state.sourcesSheetOpen());
    EXPECT_EQ(selectedVerses(*window), QSet<QString>{"kjv/john:3:7"});
}

// Three ways for the sheet to go, each with its own effect on the selection: dismissed it is
// emptied, closed through the state it is kept, and left for word study it shrinks to one word.
TEST_F(ReaderSourcesTest, DismissingClearsTheSelectionAndStudyingTheWordKeepsIt)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();

    // The sheet dragged away: no band, no selection.
    state.openVerseSourcesSheet("john", 3, "kjv", 16, BibleScreenState::VerseSourcesOptions());
    animate(*window);
    ASSERT_TRUE(state.sourcesSheetController());
    // This closes the sheet itself and goes around the screen's state, which is how a dismissal by
    // the user arrives.
    state.sourcesSheetController()->close();
    animate(*window);
    EXPECT_FALSE(state.sourcesSheetOpen());
    EXPECT_FALSE(state.sourcesVerseId());
    EXPECT_FALSE(state.sourcesVerse());
    EXPECT_TRUE(selection(*window).wordSelections().isEmpty());

    // Closed by the reader: the selection stays for whoever closed it.
    state.openVerseSourcesSheet("john", 3, "kjv", 16, BibleScreenState::VerseSourcesOptions());
    animate(*window);
    // The same sheet closed through the state, which leaves the selection alone.
    state.closeSourcesSheet();
    animate(*window);
    EXPECT_FALSE(state.sourcesSheetOpen());
    EXPECT_EQ(selectedVerses(*window), QSet<QString>{"kjv/john:3:16"});

    // "Study this word": the word alone is selected and word study follows it.
    BibleScreenState::VerseSourcesOptions fromWord;
    fromWord.sourceWord = wordOf(*window, 16, "loved");
    state.openVerseSourcesSheet("john", 3, "kjv", 16, fromWord);
    animate(*window);
    auto *body = qobject_cast<CommentarySheetBody *>(state.sourcesSheetController()->content());
    ASSERT_TRUE(body && body->studyWordButton());
    TestSupport::tapCentre(body->studyWordButton());
    animate(*window);
    EXPECT_FALSE(state.sourcesSheetOpen());
    // Opening had selected the whole verse; only the word offered back may be left.
    ASSERT_EQ(selection(*window).wordSelections().size(), 1);
    EXPECT_EQ(selection(*window).wordSelections().first().word, "loved");
    EXPECT_EQ(actionCount("verse_to_word"), 1);
    // Word study has to have decided for a surface, and in a window this narrow that surface is a
    // sheet.
    EXPECT_NE(state.wordStudySheets().lastDecision().kind, WordStudySurfaceDecision::Kind::close);
    EXPECT_TRUE(state.wordStudySheets().sheet());
}

TEST_F(ReaderSourcesTest, TheVerseStaysSelectedAcrossATranslationAndClosesWithItsChapter)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    state.openVerseSourcesSheet("john", 3, "kjv", 16, BibleScreenState::VerseSourcesOptions());
    animate(*window);
    ASSERT_EQ(selectedVerses(*window), QSet<QString>{"kjv/john:3:16"});
    // Looks the body up anew at each call, since a change of translation puts another sheet in
    // place. Null when no sheet is open.
    const auto shownBody = [&state]() -> CommentarySheetBody * {
        PersistentSheetController *sheet = state.sourcesSheetController();
        return sheet ? qobject_cast<CommentarySheetBody *>(sheet->content()) : nullptr;
    };
    // The old body may be deleted when its sheet is replaced. A QPointer then turns null, so the
    // comparison further down never holds a dangling address.
    QPointer<CommentarySheetBody> kjvBody = shownBody();
    ASSERT_TRUE(kjvBody);
    // Any tab but the first would do: it makes the return to the first tab visible.
    kjvBody->state().selectTab(CommentarySheetTab::topics);

    // Another translation: a fresh sheet of the same verse in it, on its first tab again.
    router.go("/bible?book=john&chapter=3&translation=web");
    // The new text has to be in before the sheet can be opened on it, so the window settles first
    // and the sheet's animation runs after.
    ASSERT_TRUE(window->settle());
    animate(*window);
    EXPECT_TRUE(state.sourcesSheetOpen());
    EXPECT_EQ(state.sourcesVerseId(), QString("john:3:16"));
    EXPECT_EQ(selectedVerses(*window), QSet<QString>{"web/john:3:16"});
    CommentarySheetBody *webBody = shownBody();
    ASSERT_TRUE(webBody);
    EXPECT_NE(webBody, kjvBody.data());
    // The key holds the translation along with the verse, so the two translations have different
    // keys for the same verse.
    EXPECT_EQ(webBody->inputs().key, "mobile:web:john:3:16");
    EXPECT_EQ(webBody->state().tab(), CommentarySheetTab::commentaries);
    // Emptied first, because the wait below ends at the first text it finds and would accept one
    // left from before.
    QGuiApplication::clipboard()->clear();
    TestSupport::tapCentre(webBody->actionButton("Copy"));
    // The copy reads the translation now shown.
    EXPECT_TRUE(TestSupport::waitFor([] { return !QGuiApplication::clipboard()->text().isEmpty(); }));
    // These words are the WEB's; the KJV has "only begotten Son", so a copy from the old
    // translation would fail here.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("only born Son")) << QGuiApplication::clipboard()->text().toStdString();

    // Unlike a new translation, a new chapter takes the verse off the page, so the sheet and the
    // selection both go.
    router.go("/bible?book=john&chapter=4&translation=web");
    ASSERT_TRUE(window->settle());
    animate(*window);
    EXPECT_FALSE(state.sourcesSheetOpen());
    EXPECT_FALSE(state.sourcesSheetController());
    EXPECT_TRUE(selection(*window).wordSelections().isEmpty());
}

// Unlike a change of translation, a change of the hinge has to keep the tab, so a tab other than
// the first is chosen before the device folds.
TEST_F(ReaderSourcesTest, AFoldOfTheDeviceMovesTheOpenSheetOnItsLastTab)
{
    REQUIRE_GENERATED_TEXT();
    // The notifier is one instance for the whole program. Its value is kept here and put back
    // below, so that later tests start with the device as it was.
    const FoldableState flat = FoldableStateNotifier::instance().value();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    state.openVerseSourcesSheet("john", 3, "kjv", 16, BibleScreenState::VerseSourcesOptions());
    animate(*window);
    QPointer<CommentarySheetBody> before = qobject_cast<CommentarySheetBody *>(state.sourcesSheetController()->content());
    ASSERT_TRUE(before);
    EXPECT_FALSE(before->sideTabsLayout());
    before->state().selectTab(CommentarySheetTab::letters);

    // The hinge opens: the sheet comes back for the same verse, split by the hinge, on the
    // tab shown last.
    FoldableState hinged = flat;
    hinged.hinge = FoldableHinge::PartiallyOpen;
    FoldableStateNotifier::instance().setValue(hinged);
    window->pumpFrames(4);
    animate(*window);
    // Put back before the assertions, since a failing one leaves the test at once. No frames are
    // pumped after it, so the sheet checked below is still the one laid out for the hinge.
    FoldableStateNotifier::instance().setValue(flat);
    ASSERT_TRUE(state.sourcesSheetOpen());
    auto *after = qobject_cast<CommentarySheetBody *>(state.sourcesSheetController()->content());
    ASSERT_TRUE(after);
    EXPECT_NE(after, before.data());
    EXPECT_TRUE(after->sideTabsLayout());
    EXPECT_EQ(after->state().tab(), CommentarySheetTab::letters);
    EXPECT_EQ(state.sourcesVerseId(), QString("john:3:16"));
    EXPECT_EQ(selectedVerses(*window), QSet<QString>{"kjv/john:3:16"});
}

// No translation "zzz" is loaded, so the opening has to stop before a sheet, a verse or a count
// exists; the log line is the only trace it leaves.
TEST_F(ReaderSourcesTest, AnUnloadedIndexOpensNoSheetAndIsLogged)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    // Made before the call, so that the message falls within the capture.
    LogCapture log;
    state.openVerseSourcesSheet("john", 3, "zzz", 16, BibleScreenState::VerseSourcesOptions());
    window->pumpFrames(2);
    EXPECT_FALSE(state.sourcesSheetOpen());
    EXPECT_FALSE(state.sourcesSheetController());
    EXPECT_TRUE(log.contains("[BibleScreen] verse sources for john 3:16 not opened: Bible index not loaded for zzz"));
    EXPECT_EQ(sheetCount("verse"), 0);
}

// Follows the three word actions through their edge cases: the copy and its message, the question
// to the assistant with and without a loaded chapter, and a new study that is refused, completed
// or abandoned.
TEST_F(ReaderSourcesTest, WordActionsCopyAskAndStartAStudy)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    BibleScreenWordActions &actions = state.wordActions();
    SnackHost &snacks = SnackHost::of(window->screen);
    // Puts the message's timer on the test's scheduler, so its end can be stepped to exactly.
    snacks.setScheduler(&stores.scheduler);

    actions.copyWordToClipboard(window->screen, "grace");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "grace");
    EXPECT_EQ(snacks.currentText(), "Copied \"grace\"");
    // 1999 ms still shows the message and one more hides it, which pins its time at 2000 ms.
    stores.scheduler.advance(1999ms);
    EXPECT_TRUE(snacks.isShowing());
    stores.scheduler.advance(1ms);
    EXPECT_FALSE(snacks.isShowing());

    // The assistant: the text between curly quotes, the verse only while its chapter is loaded.
    QList<std::pair<ScreenChatContext, QString>> asked;
    // Records the question in place of opening the assistant, so the context and the prompt can be
    // read afterwards.
    actions.openAssistant = [&asked](QWidget *, const ScreenChatContext &chat, const QString &prompt) { asked.append({chat, prompt}); };
    // The spaces around the phrase are deliberate: the prompt and the label are expected without
    // them.
    const SelectedWord phrase{"merged|john:3:16|2|6", "kjv", "john", 3, 16, " so loved the ", 0, 2};
    actions.askAssistantAboutSelection(window->screen, phrase);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].second.startsWith("Exegete “so loved the” in John 3:16. My lexicon"));
    EXPECT_EQ(asked[0].first.label, "so loved the · John 3:16");
    EXPECT_TRUE(asked[0].first.summary.contains("KJV: \"For God so loved the world"));
    // John has no chapter 40, so no verse text can be found, and the word is empty, so the prompt
    // has to fall back on the bare reference.
    const SelectedWord unloaded{"john:40:1|0", "kjv", "john", 40, 1, "", 0, 0};
    actions.askAssistantAboutSelection(window->screen, unloaded);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[1].second.startsWith("Exegete John 40:1. Give me"));
    EXPECT_EQ(asked[1].first.label, "John 40:1");
    EXPECT_FALSE(asked[1].first.summary.contains("KJV:"));
    EXPECT_EQ(actionCount("ask_assistant"), 2);

    // A new study of words in two chapters is refused.
    WordSelectionModel &words = selection(*window);
    const WordStudySelection god = *wordOf(*window, 16, "God");
    // Built by hand from a real word, as wordOf() only looks in chapter 3. Chapter and id are
    // moved together so that they agree.
    WordStudySelection elsewhere = god;
    elsewhere.chapter = 4;
    elsewhere.interactionId = "john:4:16|2";
    words.replaceAllWordSelections({god, elsewhere});
    window->pumpFrames(1);
    // Stands for the page the action is started from. It is declared after the window and so is
    // destroyed before it.
    QWidget page(window->screen);
    TestSupport::runTask(actions.startNewStudyFromSelection(&page));
    EXPECT_EQ(snacks.currentText(), "Studies must stay within one chapter.");
    // Taken away so that the next check cannot read this message again.
    snacks.hideCurrent();

    // A translation that is not loaded cannot give a passage.
    WordStudySelection foreign = god;
    // The word and verse are real; only the translation is unknown, so the refusal can come from
    // nothing else.
    foreign.translationId = "zzz";
    words.replaceAllWordSelections({foreign});
    window->pumpFrames(1);
    TestSupport::runTask(actions.startNewStudyFromSelection(&page));
    EXPECT_EQ(snacks.currentText(), "Could not create study for this passage.");
    snacks.hideCurrent();

    // The study opens after the connect sheet, unless the page went meanwhile.
    words.replaceAllWordSelections({god, *wordOf(*window, 17, "God")});
    window->pumpFrames(1);
    // Stands for the connect sheet: the action hangs on it until the test sets a value.
    Promise<void> connected;
    QString connectedFor;
    actions.showConnectSheet = [&connected, &connectedFor](QWidget *, QString passageId) -> Task<> {
        connectedFor = passageId;
        // The future is passed as a parameter because a coroutine keeps its parameters alive in
        // its frame. A capture would live in the lambda object, which is a temporary and gone once
        // the call returns.
        return [](SharedFuture<void> done) -> Task<> { co_await done; }(connected.future());
    };
    const QString before = router.location();
    // Started without being run to its end, since it cannot finish before the promise is kept.
    auto study = TestSupport::start(actions.startNewStudyFromSelection(&page));
    TestSupport::waitFor([&connectedFor] { return !connectedFor.isEmpty(); });
    EXPECT_EQ(connectedFor, "john_3_16-17");
    // The location must not change while the connect sheet is still open.
    EXPECT_EQ(router.location(), before);
    connected.setValue();
    ASSERT_TRUE(TestSupport::waitUntilReady(study, 5s));
    TestSupport::resultOf(study);
    EXPECT_EQ(router.location(), "/diagram/john_3_16-17");
    EXPECT_TRUE(stores.study.getPassageById("john_3_16-17"));

    // The finished study has moved the router to the diagram, so the test goes back to the reader
    // before the next run.
    router.go("/bible?book=john&chapter=3&translation=kjv");
    window->settle();
    words.replaceAllWordSelections({god});
    window->pumpFrames(1);
    Promise<void> later;
    // Emptied so that the wait below ends with this run's call and not with the id left from the
    // last one.
    connectedFor.clear();
    actions.showConnectSheet = [&later, &connectedFor](QWidget *, QString passageId) -> Task<> {
        connectedFor = passageId;
        return [](SharedFuture<void> done) -> Task<> { co_await done; }(later.future());
    };
    // On the heap, so that it can be deleted while the action is still waiting.
    auto *gone = new QWidget(window->screen);
    auto abandoned = TestSupport::start(actions.startNewStudyFromSelection(gone));
    TestSupport::waitFor([&connectedFor] { return !connectedFor.isEmpty(); });
    const QString stay = router.location();
    // The order matters: the page has to be gone before the promise is kept, so that the action
    // resumes without it.
    delete gone;
    later.setValue();
    ASSERT_TRUE(TestSupport::waitUntilReady(abandoned, 5s));
    TestSupport::resultOf(abandoned);
    EXPECT_EQ(router.location(), stay);
    // All four attempts are counted, the two refused ones and the abandoned one included.
    EXPECT_EQ(actionCount("new_study"), 4);
}

// Builds the bodies directly, without showing them in a sheet or panel, and compares what the same
// phrase and range give for each surface. The unique pointers own them, as no parent is given.
TEST_F(ReaderSourcesTest, TheBottomSheetShowsTheRangeSheetAndTheInspectorTheActionsWithShare)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenWordActions &actions = window->state().wordActions();
    const SelectedWord phrase{"merged|john:3:16|2|2", "kjv", "john", 3, 16, "God so loved the world, that he gave", 0, 2};
    const StudyRange range{"kjv", "john", 3, 16, 17};

    std::unique_ptr<QWidget> sheet(actions.buildSheetContent(phrase, true, false, range, [] {}));
    auto *rangeSheet = qobject_cast<RangeSourcesSheetBody *>(sheet.get());
    ASSERT_TRUE(rangeSheet);
    EXPECT_EQ(rangeSheet->range(), range);
    EXPECT_EQ(rangeSheet->label(), QString::fromUtf8("John 3:16–17"));
    QStringList rangeLabels;
    // Read in the order of the header, where Share stands before Copy; in the panel's actions it
    // is the other way round.
    for (SourceHeaderAction *button : rangeSheet->headerActions()) {
        rangeLabels.append(button->toolTip());
    }
    EXPECT_EQ(rangeLabels, (QStringList{"Mark", "Share", "Copy"}));

    std::unique_ptr<QWidget> inspector(actions.buildDesktopInspectorBody(phrase, true, false, range, [] {}));
    auto *body = qobject_cast<WordActionsSheetBody *>(inspector.get());
    ASSERT_TRUE(body);
    EXPECT_EQ(body->objectName(), "actions:merged|john:3:16|2|2");
    EXPECT_EQ(body->actionLabels(), (QStringList{"Mark", "Copy", "Share"}));
    EXPECT_TRUE(body->topRow());
    EXPECT_FALSE(body->chromeRow());

    // One verse in a bottom sheet: the toggle, whose "Verse" opens the verse with the word offered back.
    std::unique_ptr<QWidget> single(actions.buildSheetContent(phrase, true, true, std::nullopt, [] {}));
    auto *oneVerse = qobject_cast<WordActionsSheetBody *>(single.get());
    ASSERT_TRUE(oneVerse && oneVerse->toggle());
    EXPECT_EQ(oneVerse->actionLabels(), (QStringList{"Mark", "Copy"}));
    // Called directly, since this body was built outside the window. The verse sources it opens
    // appear in the window's own state.
    oneVerse->inputs().onVerseToggle();
    window->pumpFrames(2);
    EXPECT_EQ(window->state().sourcesVerseId(), QString("john:3:16"));
    ASSERT_TRUE(window->state().sourcesSourceWord());
    EXPECT_EQ(window->state().sourcesSourceWord()->word, phrase.word);
}

namespace {

// The reader's reference index: what the word study and the word actions both read.
class CountingReferences final : public WordStudyReferenceIndex
{
public:
    // One line for each article or dictionary lookup, in the order they were made. The other calls
    // leave no line.
    QStringList asked;

    // This and the next answer true whatever the word, so neither gives a reason to leave out a
    // lookup.
    Task<bool> hasArticle(QString) override { co_return true; }
    Task<bool> hasEntry(QString, QString) override { co_return true; }
    // The same article comes back for any word; only the recorded line tells what was asked for.
    Task<std::optional<IsbeArticle>> article(QString word) override
    {
        asked.append("article " + word);
        co_return IsbeArticle{"world", "World", "The earth and its peoples.", std::nullopt};
    }
    Task<std::optional<DictionaryResult>> dictionaryEntry(QString language, QString word) override
    {
        asked.append("entry " + language + " " + word);
        co_return DictionaryResult{
            word, {DictionaryEntry{"world-n", "world", QString("noun"), {}, {}, "everything that exists", "WordNet 3.0"}}};
    }
    // The Latin lookups find nothing, as the word under test is English.
    Task<QList<LexiconEntryRecord>> latinEntriesForForm(QString) override { co_return QList<LexiconEntryRecord>(); }
    Task<std::optional<LatinLemmaStats>> latinStats(QString) override { co_return std::nullopt; }
};

} // namespace

TEST_F(ReaderSourcesTest, TheWordActionsPanelsReadTheReadersReferenceIndex)
{
    REQUIRE_GENERATED_TEXT();
    // Declared before the window, which is given its address, and so destroyed after it.
    CountingReferences references;
    router.go("/bible?book=john&chapter=3&translation=kjv");
    auto window = std::make_unique<ReaderWindow>(
        text, stores, router, frames, QSize(1280, 800), [&references](BibleScreenDeps &deps) { deps.wordStudyReferences = &references; });
    const SelectedWord world{"john:3:16|7", "kjv", "john", 3, 16, "world", 0, 7};

    std::unique_ptr<QWidget> sheet(window->state().wordActions().buildSheetContent(world, true, true, std::nullopt, [] {}));
    auto *body = qobject_cast<WordActionsSheetBody *>(sheet.get());
    ASSERT_TRUE(body);
    // The two panels load on their own, so the wait lasts until both have a result.
    ASSERT_TRUE(TestSupport::waitFor([body] { return body->dictionaryPanel()->hasResult() && body->encyclopediaPanel()->hasResult(); }));
    EXPECT_EQ(body->dictionaryPanel()->card()->headwordLine(), "world");
    EXPECT_EQ(qobject_cast<IsbeArticleCard *>(body->encyclopediaPanel()->card())->headwordLine(), "World");
    // An exact list: each panel asks once, the dictionary first, and with the language only where
    // an entry is sought.
    EXPECT_EQ(references.asked, (QStringList{"entry en world", "article world"}));
}

// Works through the revision of the handle rectangles, which grows when they are placed again.
// Only the scheduler is moved while listening, so the times found are those of its timers.
TEST_F(ReaderSourcesTest, TheHandlesFindTheVerseAgainAsTheSheetRisesAndOnceAfterItCloses)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    SelectionHandleRects &rects = state.wordStudy().handleRects();
    // The times, in steps of 10 ms from now, at which the handles were placed again.
    auto bumpsWithin = [this, &rects](int span) {
        QList<int> bumps;
        // The count starts from the revision of this moment, so a placement made before the call,
        // such as the one at once on opening, is not in the list.
        int seen = rects.revision();
        for (int t = 10; t <= span; t += 10) {
            stores.scheduler.advance(10ms);
            // Several placements within one step give a single entry, under the time at which the
            // step ended.
            if (rects.revision() != seen) {
                bumps.append(t);
                seen = rects.revision();
            }
        }
        return bumps;
    };

    state.openVerseSourcesSheet("john", 3, "kjv", 5, BibleScreenState::VerseSourcesOptions());
    const QList<int> rising = bumpsWithin(1000);
    // Selecting the whole verse (at once and at 250 ms) and the sheet (150 and 400 ms), nothing later.
    EXPECT_TRUE(rising.contains(150)) << rising.size();
    EXPECT_TRUE(rising.contains(250));
    EXPECT_TRUE(rising.contains(400));
    ASSERT_FALSE(rising.isEmpty());
    // The listening goes on to 1000 ms, so this also shows that nothing follows in the remaining
    // 600.
    EXPECT_EQ(rising.last(), 400);

    state.closeSourcesSheet();
    // The ticker runs the sheet out without touching the scheduler, so the timers set by the
    // closing are still due when the listening starts.
    animate(*window);
    const QList<int> closing = bumpsWithin(1000);
    ASSERT_FALSE(closing.isEmpty());
    // One short delay after the closing and then rest: the late placements at 150, 250 and 400 ms
    // belong to the opening.
    EXPECT_EQ(closing.last(), 50);
}

TEST_F(ReaderSourcesTest, AMarkMadeFromTheVerseSourcesIsMadeInsideTheSheet)
{
    REQUIRE_GENERATED_TEXT();
    const struct
    {
        const char *surface;
        QSize size;
    } cases[] = {{"bottom sheet", QSize(1100, 800)}, {"inspector panel", QSize(1440, 900)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.surface);
        // Both cases share the stores, so without this the second would find the first one's mark
        // as well and count two.
        stores.study.clear();
        auto window = open("/bible?book=john&chapter=3&translation=kjv", c.size);
        BibleScreenState &state = window->state();
        // The body is in the panel from 1180 px up: 1100 gives the sheet and 1440 the panel, and
        // the checks below expect exactly one of the two.
        const bool panel = c.size.width() >= 1180;
        // Verse 16 in view, clear of the buttons at the foot of the text.
        window->list().jumpTo(300);
        window->pumpFrames(2);

        // As a tap on "loved" opens them: the verse banded, the word offered back.
        BibleScreenState::VerseSourcesOptions fromWord;
        fromWord.sourceWord = wordOf(*window, 16, "loved");
        state.openVerseSourcesSheet("john", 3, "kjv", 16, fromWord);
        animate(*window);
        EXPECT_EQ(state.desktopInspector().isOpen(), panel);
        EXPECT_EQ(state.sourcesSheetController() != nullptr, !panel);
        QWidget *content = panel ? state.desktopInspector().content() : state.sourcesSheetController()->content();
        auto *body = qobject_cast<CommentarySheetBody *>(content);
        ASSERT_TRUE(body);
        ASSERT_FALSE(selection(*window).wordSelections().isEmpty());
        ASSERT_TRUE(body->actionButton("Mark"));

        // "Mark" puts the mark page in the tab's place: the sheet and its verse stay.
        TestSupport::tapCentre(body->actionButton("Mark"));
        animate(*window);
        EXPECT_TRUE(state.sourcesSheetOpen());
        // The sheet stays open and only its inside changes, which is why the body found above can
        // still be used for the picker.
        EXPECT_TRUE(body->state().markPanelOpen());
        auto *picker = body->findChild<VerseMarkPicker *>();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->reference(), "John 3:16");
        picker->panel()->selectColor("#5C8A2B");
        // Saving has two effects to check: the mark reaches the store in the chosen colour, and
        // the picker gives its place back to the tabs.
        picker->panel()->saveButton()->click();
        animate(*window);

        const QList<Markup> saved = stores.study.getReaderMarksForChapter("john", 3);
        ASSERT_EQ(saved.size(), 1);
        EXPECT_EQ(saved.first().color, "#5C8A2B");
        // Finished: the tabs are back, on the verse the sheet was opened on.
        EXPECT_FALSE(body->state().markPanelOpen());
        EXPECT_TRUE(state.sourcesSheetOpen());
        EXPECT_TRUE(body->commentaryTab());
    }
}

// The header names the verse at the top of the text (the last to start on its top line):
// a verse whose sources open, tapped wherever it stood, is brought to that line, so the
// header names it and not the verse whose end stands above it on the screen.
TEST_F(ReaderSourcesTest, TheVerseWhoseSourcesOpenIsTheOneTheHeaderNames)
{
    REQUIRE_GENERATED_TEXT();
    // Rows mix the ways a verse is drawn, scrolled and surrounded, since each can shift the text
    // differently when the sources open. The first arrives by a jump; the others by reading down
    // to the verse.
    const struct
    {
        const char *name;
        const char *location;
        QString verseId;
        bool prose;
        bool continuous;
        QSize size;
    } cases[] = {
        {"a jump, prose, the panel beside the column", "/bible?book=romans&chapter=8&verse=32&translation=kjv&flash=1", "romans:8:32", true,
            true, QSize(1280, 800)},
        {"prose, a bottom sheet", "/bible?book=john&chapter=3&translation=kjv", "john:3:16", true, true, QSize(1100, 800)},
        {"prose, the panel beside the column", "/bible?book=john&chapter=3&translation=kjv", "john:3:16", true, false, QSize(1280, 800)},
        {"tiles, a bottom sheet", "/bible?book=john&chapter=3&translation=kjv", "john:3:16", false, false, QSize(1100, 800)},
        {"tiles, the panel beside the column", "/bible?book=romans&chapter=8&translation=kjv", "romans:8:32", false, true,
            QSize(1280, 800)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The stored setting is the opposite of the row's: it asks for verse by verse, so prose is
        // false there.
        stores.prefs.setBool(ReadingPreferencesStore::kVerseByVerseKey, !c.prose);
        stores.prefs.setBool(ReadingPreferencesStore::kContinuousScrollKey, c.continuous);
        // The preferences are written behind the reading store's back, so it is initialized again
        // before the window that uses them is built.
        stores.reading.initialize();
        auto window = open(c.location, c.size);
        animate(*window);
        BibleScreenState &state = window->state();
        ReaderScrollView &list = window->list();
        // "romans:8:32" splits into the book, chapter 8 and verse 32.
        const QStringList parts = c.verseId.split(':');
        const int chapter = parts[1].toInt();
        const int verse = parts[2].toInt();
        // Read on until the verse stands low on the screen, unless a jump brought it up.
        if (!QString(c.location).contains("verse=")) {
            std::optional<double> top = list.anchorOffset(state.verseAnchorKey(parts[0], chapter, verse));
            // An empty offset means the list has no anchor for the verse yet. It is read down one
            // viewport at a time, at most 20 times, until there is one.
            for (int step = 0; step < 20 && !top; ++step) {
                list.jumpTo(list.pixels() + list.viewportHeight());
                animate(*window);
                top = list.anchorOffset(state.verseAnchorKey(parts[0], chapter, verse));
            }
            ASSERT_TRUE(top);
            // Puts the verse's start half a viewport below the top, so that bringing it to the top
            // line is a real move.
            list.jumpTo(*top - list.viewportHeight() / 2);
            animate(*window);
        }

        // A tap on a word in the middle of the verse.
        const auto rect = state.wordStudy().registry().wordTokenGlobalRect(c.verseId, 4);
        ASSERT_TRUE(rect);
        QWidget *viewport = list.viewport();
        // The word's rectangle is in global coordinates and the tap is given to the viewport, so
        // its centre is mapped there first.
        TestSupport::tapAt(viewport, viewport->mapFromGlobal(rect->center()));
        // Both clocks move in turn, 600 ms in all on the scheduler, so that the delayed work and
        // the animations it sets off have run before the header is read.
        for (int i = 0; i < 4; ++i) {
            stores.scheduler.advance(150ms);
            animate(*window);
        }
        ASSERT_TRUE(state.sourcesSheetOpen());
        ASSERT_EQ(state.sourcesVerseId(), c.verseId);

        const std::optional<BibleScreenState::ShownVerse> shown = state.topVerseShown();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->chapter, chapter);
        EXPECT_EQ(shown->verse, verse);
        const std::optional<double> top = list.anchorOffset(state.verseAnchorKey(parts[0], chapter, verse));
        const std::optional<double> target = list.anchorOffset(state.targetVerseKey());
        // The verse may be anchored under its own key or under the jump's target key, so either
        // one will do; its own is preferred below.
        ASSERT_TRUE(top || target);
        // The verse counts as the top one once its start is at or above this line, so the offset
        // may be less than the line but not more.
        EXPECT_LE(top.value_or(target.value_or(0.0)), list.pixels() + kTopVerseLineOffset);
        // The header keeps naming it while the list stays, after every late reflow.
        animate(*window);
        EXPECT_EQ(state.topVerseShown(), shown);
    }
}
