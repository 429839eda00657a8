/*
 * Drives the whole verse sheet on John 3:16 through its inputs, taps and state. The harness
 * supplies callbacks that either record what the sheet asked for or hand out a future which the
 * test settles later, and the window puts the sheet on a navigator page and moves its animations
 * with a hand-driven frame clock. A typical test sets the harness fields, builds the window,
 * answers the pending lookup, taps something, lets the sheet settle and then reads its tabs,
 * chrome and state. The lookup can only be answered once the sheet exists, because building the
 * sheet is what asks for it. The harness must outlive the window, as the callbacks point back into
 * it.
 */
#include "features/bible/presentation/widgets/commentary/commentary_sheet_body.h"

#include "features/bible/presentation/widgets/commentary/commentary_consensus_button.h"
#include "features/bible/presentation/widgets/commentary/commentary_tab.h"
#include "features/bible/presentation/widgets/commentary/commentary_voice_card.h"
#include "features/bible/presentation/widgets/commentary/net_bible_notes_card.h"
#include "features/bible/presentation/widgets/reader_chrome/source_header_action.h"
#include "features/bible/presentation/widgets/reading_surface/rainbow_header_pill.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_audio_action.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_references_tab.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/study/application/analysis/interpretive_section.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_panel.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_section.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/note_inline_editor_state.h"
#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/snack_host.h"
#include "study_samples.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/async.h"
#include "../verse_sheet_tab_fixture.h"
#include "../verse_sources_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Turns a future held by the test into the task that the sheet awaits. The future is taken by
// value so that the suspended coroutine keeps its own copy; the temporary passed by the caller is
// gone long before the answer comes.
Task<OnlineVerseCommentary> sheetBodyAwaitLookup(SharedFuture<OnlineVerseCommentary> answer)
{
    co_return co_await answer;
}

// Answers at once with no matches, for the tests in which the creeds play no part.
Task<QList<ConfessionDocumentMatch>> sheetBodyNoCreeds()
{
    co_return QList<ConfessionDocumentMatch>();
}

// The same bridge for yes-or-no answers, used both for launching a link and for playing a clip.
Task<bool> sheetBodyAnswer(SharedFuture<bool> answer)
{
    co_return co_await answer;
}

// The id joins author, category number and the first eight characters of the text, for example
// "Matthew Henry-0-For God ". Entries that agree in all three share an id, so a second entry by
// one author needs another category or another opening.
CommentaryEntry sheetBodyEntry(const QString &author, CommentaryCategory category, const QString &text)
{
    CommentaryEntry entry;
    entry.id = author + QStringLiteral("-") + QString::number(int(category)) + QStringLiteral("-") + text.left(8);
    entry.author = author;
    entry.category = category;
    entry.text = text;
    entry.book = QStringLiteral("John");
    entry.chapter = 3;
    entry.verse = 16;
    // Period and author reappear in the citation added to a copied text, which the copying test
    // checks.
    entry.period = QStringLiteral("1662-1714");
    entry.work = QStringLiteral("Commentary on the Whole Bible");
    return entry;
}

// Gives entries by different authors, going round twelve names and four categories. Since twelve
// is a multiple of four, entry 12 equals entry 0 in author, category and text, so a count above
// twelve adds no new voice.
QList<CommentaryEntry> sheetBodyVoices(int count)
{
    static const QStringList authors{"Matthew Henry", "John Gill", "Adam Clarke", "Albert Barnes", "John Calvin", "Augustine", "Chrysostom",
        "C. H. Spurgeon", "John Wesley", "Jamieson", "Scofield", "Thomas Watson"};
    QList<CommentaryEntry> entries;
    for (int i = 0; i < count; ++i) {
        entries.append(sheetBodyEntry(authors[i % authors.size()], CommentaryCategory(i % 4),
            QStringLiteral("For God so loved the world: the love of God is the spring of our salvation, given freely to all who "
                           "believe, that they should not perish but have everlasting life.")));
    }
    return entries;
}

// A sheet on John 3:16 with the online lookup held by the test.
struct SheetBodyHarness
{
    // One promise is added for each lookup the sheet starts, so the size tells how often it looked
    // and the last one is the lookup still to be answered.
    QList<Promise<OnlineVerseCommentary>> lookups;
    // Read each time the sheet asks, not once at the start. A test may change it before answering
    // the lookup, and the sheet then shows the new entries.
    QList<CommentaryEntry> installed;
    // Names of the counted actions in the order they came in.
    QStringList counted;
    QStringList shown;
    QList<QPair<ScreenChatContext, QString>> asked;
    QList<Promise<bool>> launches;
    QList<Promise<bool>> plays;
    bool online = true;
    // Copied into the inputs when inputs() is called, so it has to be set before that.
    std::optional<bool> hinge = false;
    VerseSourcesFixture::Rig sources;

    // Builds inputs whose callbacks capture this harness by pointer: it must stay where it is
    // while a sheet uses them. The entries and the online flag are read when a callback runs,
    // whereas the hinge is fixed at this call.
    CommentarySheetInputs inputs(InspectorSurfaceMode surface = InspectorSurfaceMode::bottomSheet)
    {
        CommentarySheetInputs inputs;
        inputs.surface = surface;
        inputs.bookId = QStringLiteral("john");
        inputs.bookName = QStringLiteral("John");
        inputs.chapter = 3;
        inputs.verse = 16;
        inputs.translationId = QStringLiteral("kjv");
        inputs.hinge = hinge;
        // The promise is stored first and its future taken from the stored one, so that setting a
        // value on lookups.last() later reaches the sheet that is waiting.
        inputs.model.onlineLookup = [this](QString, QString, int, int) {
            lookups.append(Promise<OnlineVerseCommentary>());
            return sheetBodyAwaitLookup(lookups.last().future());
        };
        inputs.model.installedEntries = [this](const QString &, int, int) { return installed; };
        inputs.model.panelShown = [this](const QString &kind) { shown.append(kind); };
        inputs.model.panelHidden = [] {};
        inputs.model.countAction = [this](const QString &name) { counted.append(name); };
        inputs.model.confessionLookup = [](QString, int, int) { return sheetBodyNoCreeds(); };
        inputs.sources = sources.deps();
        inputs.openAssistant = [this](QWidget *, const ScreenChatContext &chat, const QString &prompt) { asked.append({chat, prompt}); };
        inputs.verseText = [] { return std::optional<QString>(QStringLiteral("For God so loved the world")); };
        // The launch stays undecided until the test settles it, which leaves room to do something
        // in between, such as paging away.
        inputs.launch = [this](QUrl) {
            launches.append(Promise<bool>());
            return sheetBodyAnswer(launches.last().future());
        };
        inputs.listen.play = [this](QString, int, bool, QString, int) {
            plays.append(Promise<bool>());
            return sheetBodyAnswer(plays.last().future());
        };
        inputs.listen.stop = [] {};
        // Asked when the sheet needs to know, for instance to choose the message after a clip
        // failed to play.
        inputs.listen.isOnline = [this] { return online; };
        inputs.markPicker = [](const VerseMarkPickerInputs &) {
            auto *picker = new QWidget;
            // The name is how a test recognises that the mark page has taken the tab's place.
            picker->setObjectName(QStringLiteral("TestMarkPicker"));
            return picker;
        };
        return inputs;
    }

    // Settles the newest lookup and pumps the loop, so that the waiting coroutine and the update
    // it causes have run on return. At least one lookup must have been started, and one that is
    // answered cannot be answered again; a retry adds a new one.
    void answer(QList<CommentaryEntry> entries, bool failed = false)
    {
        OnlineVerseCommentary result;
        result.entries = std::move(entries);
        result.failed = failed;
        lookups.last().setValue(result);
        TestSupport::pumpEvents();
    }
};

// The body on a navigator page, at a phone's size.
struct SheetBodyWindow
{
    // Replaces the ticker of the inputs with the window's own clock before handing them over, so
    // the sheet's motion advances only when a test moves that clock. The layout makes the page the
    // parent of the body, which is therefore deleted with the window and not through the pointer
    // kept here.
    explicit SheetBodyWindow(CommentarySheetInputs inputs, QSize size = QSize(452, 800))
        : window(size)
    {
        inputs.ticker = &window.frames;
        body = new CommentarySheetBody(std::move(inputs));
        auto *layout = new QVBoxLayout(window.page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(body);
        settle();
    }

    // Brings the sheet to rest after a tap or a change of state.
    void settle()
    {
        // Taps that rebuild the sheet run on the next turn of the loop, then the motion.
        for (int round = 0; round < 2; ++round) {
            TestSupport::pumpEvents();
            window.frames.advanceInFrames(400ms);
            for (int i = 0; i < 4; ++i) {
                TestSupport::pumpFrame();
            }
        }
    }

    // Reads the message from the snack host of the page the sheet is on.
    QString snack() { return SnackHost::of(window.page).currentText(); }

    NavigatorWindow window;
    CommentarySheetBody *body = nullptr;
};

// Gives the labels in button order, or only those of the active buttons. Comparing the active ones
// with a list of one label also shows that no second button is active.
QStringList sheetBodyLabels(const QList<CommentarySheetTabButton *> &buttons, bool activeOnly = false)
{
    QStringList labels;
    for (CommentarySheetTabButton *button : buttons) {
        if (!activeOnly || button->isActive()) {
            labels.append(button->label());
        }
    }
    return labels;
}

} // namespace

// Goes through the sheet's controls in one sitting: the header's actions, the grid of groups, the
// strip of a group's members, the mark page and the assistant.
TEST(CommentarySheetBodyTest, ChromeActionsAndTabBars)
{
    ScopedMotionPolicy motion(true);
    SheetBodyHarness harness;
    CommentarySheetInputs inputs = harness.inputs();
    // Starts on a member deep inside a group, so that both bars have something to mark: the group
    // in the grid and the member in the strip.
    inputs.initialTab = CommentarySheetTab::letters;
    SheetBodyWindow sheet(inputs);
    CommentarySheetBody &body = *sheet.body;

    // Opening the sheet reports the tab it starts on once, without a tap.
    EXPECT_EQ(harness.shown, QStringList{QStringLiteral("letters")});
    QStringList actions;
    for (SourceHeaderAction *action : body.actionButtons()) {
        actions.append(action->toolTip());
    }
    EXPECT_EQ(actions, (QStringList{"Share", "Mark", "Copy"}));
    EXPECT_EQ(body.askButton()->toolTip(), QStringLiteral("Exegete this passage"));
    EXPECT_EQ(body.closeButton()->toolTip(), QStringLiteral("Close"));
    EXPECT_FALSE(body.studyWordButton());

    // Letters: "References" active, its members in the strip with "Letters" active.
    EXPECT_EQ(sheetBodyLabels(body.tabBars()->gridButtons(), true), QStringList{"References"});
    EXPECT_EQ(sheetBodyLabels(body.tabBars()->stripButtons()), (QStringList{"Passages", "Creeds", "Hymns", "Letters"}));
    EXPECT_EQ(sheetBodyLabels(body.tabBars()->stripButtons(), true), QStringList{"Letters"});
    EXPECT_TRUE(body.tabContent()->inherits("VerseLettersTab"));

    // Tapping the group shown changes nothing; the strip's "Studies" of the notes group selects.
    TestSupport::tapCentre(body.tabBars()->gridButtons()[1]);
    sheet.settle();
    EXPECT_EQ(body.state().tab(), CommentarySheetTab::letters);
    // Button 5 is "Notes", and opening that group lands on the verse's own notes.
    TestSupport::tapCentre(body.tabBars()->gridButtons()[5]);
    sheet.settle();
    EXPECT_EQ(body.state().tab(), CommentarySheetTab::verseNotes);
    TestSupport::tapCentre(body.tabBars()->stripButtons()[1]);
    sheet.settle();
    // The names differ between screen and code: the tab called notes here is labelled "Studies",
    // while the "Notes" button of the grid opened verseNotes.
    EXPECT_EQ(body.state().tab(), CommentarySheetTab::notes);
    EXPECT_EQ(sheetBodyLabels(body.tabBars()->gridButtons(), true), QStringList{"Notes"});
    EXPECT_EQ(sheetBodyLabels(body.tabBars()->stripButtons(), true), QStringList{"Studies"});

    // The row's actions are counted before they run; "Mark" puts the mark page in the
    // tab's place and folds the chrome away.
    TestSupport::tapCentre(body.actionButton(QStringLiteral("Mark")));
    sheet.settle();
    EXPECT_EQ(harness.counted.last(), QStringLiteral("mark_open"));
    EXPECT_TRUE(body.state().markPanelOpen());
    EXPECT_EQ(body.tabContent()->objectName(), QStringLiteral("TestMarkPicker"));
    // Height 0 means fully folded, once settle() has let the motion run out.
    EXPECT_EQ(body.chromeHeight(), 0);
    // The mark page is left through the state rather than by a tap, and the chrome has to unfold
    // again.
    body.state().finishMarkPanel();
    sheet.settle();
    EXPECT_GT(body.chromeHeight(), 100);

    TestSupport::tapCentre(body.askButton());
    ASSERT_EQ(harness.asked.size(), 1);
    // The context is put together from the reference, the translation id in capitals and the text
    // given by the verseText callback.
    EXPECT_EQ(harness.asked[0].first.summary, QStringLiteral("John 3:16 (KJV): \"For God so loved the world\""));
    // Only the beginning of the prompt is pinned, so the rest of its wording may change.
    EXPECT_TRUE(harness.asked[0].second.startsWith(QStringLiteral("Exegete John 3:16.")));
    EXPECT_EQ(harness.counted.last(), QStringLiteral("ask_assistant"));
}

// Choosing a group adds its strip under the grid: the chrome must grow to hold it rather
// than squeeze the grid's rows into one another, and give the room back when it goes.
TEST(CommentarySheetBodyTest, TheChromeGrowsAndShrinksWithTheGroupStrip)
{
    ScopedMotionPolicy motion(true);
    SheetBodyHarness harness;
    CommentarySheetInputs inputs = harness.inputs();
    inputs.initialTab = CommentarySheetTab::commentaries;
    SheetBodyWindow sheet(inputs);
    CommentarySheetBody &body = *sheet.body;
    // Takes every button of both bars and asks for at least its size hint in height. Rows squeezed
    // to make room for a new strip would fall below it. The text passed in names the stage in a
    // failure message.
    const auto expectWhole = [&body](const char *where) {
        CommentarySheetTabBars *bars = body.tabBars();
        EXPECT_GE(bars->height(), bars->sizeHint().height()) << where;
        QList<CommentarySheetTabButton *> buttons = bars->gridButtons() + bars->stripButtons();
        for (CommentarySheetTabButton *button : buttons) {
            EXPECT_GE(button->height(), button->sizeHint().height()) << where << " " << button->label().toStdString();
        }
    };
    expectWhole("commentaries");
    // The height without a strip, which the sheet must exceed with one and return to exactly
    // afterwards.
    const int without = body.chromeHeight();

    TestSupport::tapCentre(body.tabBars()->gridButtons()[1]);
    sheet.settle();
    ASSERT_EQ(body.state().tab(), CommentarySheetTab::references);
    // Makes sure that there is a strip at all; without one the growth below would prove nothing.
    ASSERT_FALSE(body.tabBars()->stripButtons().isEmpty());
    expectWhole("references");
    EXPECT_GT(body.chromeHeight(), without);

    TestSupport::tapCentre(body.tabBars()->gridButtons()[0]);
    sheet.settle();
    ASSERT_EQ(body.state().tab(), CommentarySheetTab::commentaries);
    expectWhole("back to commentaries");
    EXPECT_EQ(body.chromeHeight(), without);
}

// Expands the sheet from within the note editor and watches the chrome at the start, in the middle
// and at the end of its folding.
TEST(CommentarySheetBodyTest, ExpandingFoldsTheChromeAndVerseNotesGrowTheSheet)
{
    ScopedMotionPolicy motion(true);
    SheetBodyHarness harness;
    CommentarySheetInputs inputs = harness.inputs();
    inputs.initialTab = CommentarySheetTab::verseNotes;
    SheetBodyWindow sheet(inputs);
    CommentarySheetBody &body = *sheet.body;
    const int unfolded = body.chromeHeight();
    EXPECT_GT(unfolded, 100);

    // The note's own editor asks; it stays through the expansion, with its text.
    auto *editor = body.tabContent()->findChild<NoteInlineEditor *>();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->state().expandButton());
    editor->state().expandButton()->click();
    // Runs the queued expansion first, because the motion has to have begun before the clock can
    // carry it forward.
    TestSupport::pumpEvents();
    // A single step that stops inside the motion, so the height must lie strictly between 0 and
    // the full one. A chrome that jumped shut would fail here although its final height is right.
    sheet.window.frames.advance(140ms);
    const int halfway = body.chromeHeight();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, unfolded);
    sheet.settle();
    EXPECT_EQ(body.chromeHeight(), 0);
    EXPECT_EQ(harness.counted, QStringList{QStringLiteral("expand")});
    EXPECT_DOUBLE_EQ(body.state().heightFactor(), 0.85);
    // Compares the pointers: an editor built anew would have lost what was being typed.
    EXPECT_EQ(body.tabContent()->findChild<NoteInlineEditor *>(), editor);
    EXPECT_EQ(editor->state().expandButton()->text(), QStringLiteral("Collapse"));
}

// Walks from the list of passages to a single weighing and back. All the while the tab must remain
// the same widget, and only what it shows and the chrome around it may change.
TEST(CommentarySheetBodyTest, ThePassagesTabKeepsItsListWhileATickExpandsTheSheetAndAWeighingFoldsTheChrome)
{
    ScopedMotionPolicy motion(false);
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs});
    // Marks the note migration as done under the session's key before the store starts, so that
    // initialize() finds nothing to migrate.
    prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
    // The repository is filled before initialize(), which is when the store reads it. The
    // reference links the two passages, as the key "rw:john:3:16:romans_5_8" shows further down.
    repository.stored.passages = {VerseSheetTabFixture::passage("john_3_16", "John", 3, 16, 16, "For God so loved the world."),
        VerseSheetTabFixture::passage("romans_5_8", "Romans", 5, 8, 8, "But God commendeth his love toward us.")};
    repository.stored.references = {StudySamples::reference(QStringLiteral("r1"))};
    // Runs to its end before the sheet is built, because the card of the reference is expected
    // right after that.
    TestSupport::runTask(store.initialize());

    SheetBodyHarness harness;
    CommentarySheetInputs inputs = harness.inputs();
    inputs.initialTab = CommentarySheetTab::references;
    // The sheet is given a bare pointer. The store is declared before the window and so is still
    // there when the sheet goes.
    inputs.study = &store;
    SheetBodyWindow sheet(inputs);
    CommentarySheetBody &body = *sheet.body;
    auto *tab = qobject_cast<VerseReferencesTab *>(body.tabContent());
    ASSERT_TRUE(tab);
    ASSERT_TRUE(tab->list());
    ASSERT_EQ(tab->list()->cards().size(), 1);
    EXPECT_GT(body.chromeHeight(), 100);
    TestSupport::grabBoth(sheet.window.navigator.window(), QStringLiteral("verse-sheet-passages"));

    // The tick expands the sheet around the same tab.
    TestSupport::tapCentre(tab->list()->cards()[0]->card());
    sheet.settle();
    EXPECT_TRUE(body.state().expanded());
    EXPECT_EQ(body.tabContent(), tab);
    EXPECT_EQ(body.chromeHeight(), 0);
    ASSERT_TRUE(tab->list()->selectionBar());

    // With one card ticked, the bar's action opens the weighing of that reference. The state then
    // holds its id, and the tab switches its content by key.
    TestSupport::tapCentre(tab->list()->selectionBar()->actionButton());
    sheet.settle();
    EXPECT_EQ(body.state().referenceTarget(), QStringLiteral("r1"));
    EXPECT_EQ(tab->shownKey(), QStringLiteral("rw:john:3:16:romans_5_8"));
    EXPECT_EQ(body.tabContent(), tab);
    // Clearing the target leads back to the list, and the chrome that the tick had folded is open
    // again.
    body.state().clearReferenceTarget();
    sheet.settle();
    EXPECT_EQ(tab->shownKey(), QStringLiteral("ref-list"));
    EXPECT_GT(body.chromeHeight(), 100);
}

// One tap on "Generate analysis" in the collapsed Analyze tab both starts the analysis and
// expands the sheet: the tab follows the sheet in place, so the analysis the tap started is
// the one on screen.
TEST(CommentarySheetBodyTest, OneTapOnGenerateAnalysisStartsItAndExpandsTheSheet)
{
    // The whole test depends on one click being enough, so nothing else may expand the sheet
    // before it; the check ahead of the click makes sure of that.
    ScopedMotionPolicy motion(false);
    SheetBodyHarness harness;
    CommentarySheetInputs inputs = harness.inputs();
    inputs.initialTab = CommentarySheetTab::interpretiveWeight;
    SheetBodyWindow sheet(inputs);
    CommentarySheetBody &body = *sheet.body;
    InterpretiveWeightPanel *panel = nullptr;
    // The panel need not be there as soon as the window is, so its pointer is fetched within the
    // wait and kept for the later comparison.
    ASSERT_TRUE(TestSupport::waitFor([&] { return (panel = body.tabContent()->findChild<InterpretiveWeightPanel *>()) != nullptr; }));
    QPushButton *generate = nullptr;
    // The clock has to be moved inside the wait, since nothing else advances it. The button counts
    // only when it is visible, as a click on a hidden one would not test what a reader can do.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        sheet.settle();
        generate = panel->findChild<QPushButton *>(QStringLiteral("InterpretiveGenerateButton"));
        return generate && generate->isVisible();
    }));
    ASSERT_FALSE(body.state().expanded());

    QTest::mouseClick(generate, Qt::LeftButton, {}, generate->rect().center());
    sheet.settle();
    EXPECT_TRUE(body.state().expanded());
    EXPECT_EQ(body.tabContent()->findChild<InterpretiveWeightPanel *>(), panel) << "the same panel, not a new one";
    const InterpretiveAnalysisSection *analysis = panel->section()->state();
    // Either the run is still going or it has already ended with an error. Both show that it was
    // started, and the test does not depend on how it turns out.
    EXPECT_TRUE(analysis->isLoading() || analysis->error().has_value()) << "the tap started the analysis";
    ASSERT_TRUE(panel->expandButton());
    EXPECT_EQ(panel->expandButton()->toolTip(), QStringLiteral("Collapse"));
}

// The pager holds one page per voice and the notes card as its last. Three voices make four pages
// and one voice makes two, which is what the footer counts.
TEST(CommentarySheetBodyTest, TheCommentaryPagerAndItsFooter)
{
    SheetBodyHarness harness;
    harness.installed = sheetBodyVoices(3);
    SheetBodyWindow sheet(harness.inputs());
    CommentarySheetBody &body = *sheet.body;

    // Still looking online: three voices, the footer counts with "loading more".
    ASSERT_TRUE(body.commentaryTab() && body.commentaryTab()->pager());
    CommentaryVoicePager *pager = body.commentaryTab()->pager();
    EXPECT_EQ(pager->pages()->count(), 4);
    // The lookup has not been answered, so the total may still grow and the counter says so.
    EXPECT_EQ(pager->footer()->positionText(), QStringLiteral("1 / 4 \u00B7 loading more"));
    // Only the page in view and its neighbour are built until asked for.
    EXPECT_TRUE(pager->pages()->isBuilt(1));
    EXPECT_FALSE(pager->pages()->isBuilt(3));
    EXPECT_TRUE(qobject_cast<NetBibleNotesCard *>(pager->pages()->page(3)));
    auto *compare = qobject_cast<CommentaryConsensusButton *>(body.commentaryTab()->compareButton());
    ASSERT_TRUE(compare);
    // Compare is already in place during the lookup but only shows that voices are being gathered.
    EXPECT_TRUE(compare->isGathering());

    // One voice when the lookup ends: two pages, the footer's own counter, no Compare.
    harness.installed = sheetBodyVoices(1);
    harness.answer({});
    // Fetched again because the end of the lookup rebuilds the tab's content.
    pager = body.commentaryTab()->pager();
    EXPECT_EQ(pager->pages()->count(), 2);
    EXPECT_EQ(pager->footer()->positionText(), QStringLiteral("1 / 2"));
    EXPECT_TRUE(pager->footer()->isVisible());
    EXPECT_FALSE(body.commentaryTab()->compareButton());

    // Paging goes back to the sheet and survives a rebuild.
    pager->footer()->nextButton()->click();
    sheet.settle();
    // The state counts pages from 0 and the footer from 1, so page 1 is shown as "2 / 2".
    EXPECT_EQ(body.state().voicePage(), 1);
    EXPECT_EQ(pager->footer()->positionText(), QStringLiteral("2 / 2"));
    // On the last page the button may be missing or disabled; either way there is no going
    // further.
    EXPECT_EQ(pager->footer()->nextButton() ? pager->footer()->nextButton()->isEnabled() : false, false);
}

// Takes the tab through loading, empty, failed and loading again. Each lookup adds one promise to
// the harness, which makes the retries countable.
TEST(CommentarySheetBodyTest, EmptyAndFailedStates)
{
    SheetBodyHarness harness;
    SheetBodyWindow sheet(harness.inputs());
    CommentarySheetBody &body = *sheet.body;
    // Loading with nothing yet: the gathering Compare and a progress indicator, no pager.
    ASSERT_TRUE(body.commentaryTab());
    EXPECT_TRUE(body.commentaryTab()->progress());
    EXPECT_FALSE(body.commentaryTab()->pager());

    harness.answer({});
    ASSERT_TRUE(body.commentaryTab()->emptyText());
    EXPECT_EQ(qobject_cast<QLabel *>(body.commentaryTab()->emptyText())->text(), QStringLiteral("No commentaries found for this verse."));
    // Without voices the pager still has the notes card as its one page, and with a single page
    // there is nothing for the footer to count.
    EXPECT_EQ(body.commentaryTab()->pager()->pages()->count(), 1);
    EXPECT_FALSE(body.commentaryTab()->pager()->footer()->isVisible());

    // A failed lookup offers a retry; the retry looks again.
    body.state().retryOnline();
    // Also without entries, but flagged as failed: this flag is what makes the difference between
    // the plain empty text and the notice with a retry.
    harness.answer({}, true);
    ASSERT_TRUE(body.commentaryTab()->notice());
    TestSupport::tapCentre(body.commentaryTab()->notice()->retryButton());
    TestSupport::pumpEvents();
    // The first look, the retry through the state and the tapped one make three. The third is
    // unanswered, so the sheet must be loading again.
    EXPECT_EQ(harness.lookups.size(), 3);
    EXPECT_TRUE(body.state().onlineLoading());
}

// Covers the card's address, its badge at small heights, and what becomes of a failed launch with
// the card in view or paged away.
TEST(CommentarySheetBodyTest, TheNotesCard)
{
    SheetBodyHarness harness;
    SheetBodyWindow sheet(harness.inputs());
    harness.installed = sheetBodyVoices(1);
    harness.answer({});
    CommentarySheetBody &body = *sheet.body;
    CommentaryVoicePager *pager = body.commentaryTab()->pager();
    // With one voice on page 0, the notes card is page 1.
    auto *notes = qobject_cast<NetBibleNotesCard *>(pager->pages()->page(1));
    ASSERT_TRUE(notes);
    // The host is taken from the card itself, so the check is on the path: the space between book
    // and chapter has to become a plus sign.
    EXPECT_EQ(notes->address().toString(QUrl::FullyEncoded), QStringLiteral("https://%1/bible/John+3:16").arg(notes->host()));

    // Tall enough for the badge; under 190 px it is left out.
    pager->footer()->nextButton()->click();
    sheet.settle();
    ASSERT_TRUE(notes->isVisible());
    // One pixel below the limit. Asking for visibility relative to the card leaves out whether its
    // ancestors happen to be shown.
    notes->resize(400, 189);
    EXPECT_FALSE(notes->badge()->isVisibleTo(notes));
    notes->resize(400, 300);
    EXPECT_TRUE(notes->badge()->isVisibleTo(notes));

    // A failed launch while the card is shown says so.
    notes->open();
    harness.launches.last().setValue(false);
    TestSupport::pumpEvents();
    EXPECT_EQ(sheet.snack(), QStringLiteral("Couldn't open %1.").arg(notes->host()));
    // Takes the first message away, as it would otherwise still be showing when the test checks
    // that no second one appears.
    SnackHost::hideCurrent(sheet.window.page);
    TestSupport::pumpEvents();

    // After paging away it says nothing.
    notes->open();
    // Pages away while the launch is still undecided, so its failure arrives when the card is out
    // of view.
    pager->footer()->previousButton()->click();
    sheet.settle();
    harness.launches.last().setValue(false);
    TestSupport::pumpEvents();
    EXPECT_FALSE(SnackHost::of(sheet.window.page).isShowing());
}

// Copies the first voice and reads the clipboard: the text comes first, then a citation of author
// and period. The message on screen names the verse as well.
TEST(CommentarySheetBodyTest, CopyingAVoice)
{
    SheetBodyHarness harness;
    harness.installed = sheetBodyVoices(2);
    SheetBodyWindow sheet(harness.inputs());
    harness.answer({});
    auto *header = sheet.body->commentaryTab()->pager()->pages()->page(0)->findChild<CommentaryVoiceHeader *>();
    ASSERT_TRUE(header && header->copyButton());
    TestSupport::tapCentre(header->copyButton());
    TestSupport::pumpEvents();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("For God so loved the world")));
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("\u2014 Matthew Henry (1662-1714)")));
    EXPECT_EQ(sheet.snack(), QStringLiteral("Copied Matthew Henry on John 3:16"));
}

// Lets the clip fail once offline and once online. The player gives the same false both times, so
// the message has to come from asking whether the device is online.
TEST(CommentarySheetBodyTest, ListeningWithoutATimedClip)
{
    for (bool online : {false, true}) {
        // A new harness for each round keeps the plays and counted actions apart, which the checks
        // for exactly one of each rely on.
        SheetBodyHarness harness;
        harness.online = online;
        SheetBodyWindow sheet(harness.inputs());
        sheet.body->listen();
        ASSERT_EQ(harness.plays.size(), 1);
        harness.plays.last().setValue(false);
        TestSupport::pumpEvents();
        if (online) {
            EXPECT_EQ(
                sheet.snack(), QStringLiteral("This chapter's audio isn't timed verse by verse, so John 3:16 can't play on its own."));
        } else {
            EXPECT_EQ(sheet.snack(), QStringLiteral("Can't play John 3:16 while offline."));
        }
        // Listening is counted once, whether or not a clip could be played.
        EXPECT_EQ(harness.counted, QStringList{QStringLiteral("listen_verse")});
    }
}

// In the side panel the comparison opens within the commentary tab, under a header with a way
// back. Opening it expands the sheet and folds the chrome, and going back undoes both.
TEST(CommentarySheetBodyTest, TheInspectorComparesInline)
{
    SheetBodyHarness harness;
    harness.installed = sheetBodyVoices(3);
    // A fourth entry by an author already among the three. Grouping by name alone would leave
    // three voices.
    harness.installed.append(sheetBodyEntry(QStringLiteral("Matthew Henry"), CommentaryCategory::earlyFathers, QStringLiteral("Again.")));
    SheetBodyWindow sheet(harness.inputs(InspectorSurfaceMode::desktopPanel), QSize(520, 900));
    harness.answer({});
    CommentarySheetBody &body = *sheet.body;
    // The same author in two categories is two voices.
    EXPECT_EQ(body.commentaryTab()->pager()->voiceCount(), 4);
    auto *compare = qobject_cast<CommentaryConsensusButton *>(body.commentaryTab()->compareButton());
    ASSERT_TRUE(compare);
    // Taps the part of the pill that takes the press rather than the button widget around it.
    TestSupport::tapCentre(compare->pill()->bounce());
    sheet.settle();
    EXPECT_TRUE(body.state().consensusOpen());
    EXPECT_TRUE(body.state().expanded());
    ASSERT_TRUE(body.commentaryTab()->comparison());
    EXPECT_EQ(body.commentaryTab()->header()->title(), QStringLiteral("Comparison"));
    EXPECT_EQ(body.chromeHeight(), 0);
    TestSupport::grabBoth(sheet.window.page, QStringLiteral("verse_sheet_inspector_comparison"));
    TestSupport::tapCentre(body.commentaryTab()->backPill());
    sheet.settle();
    EXPECT_FALSE(body.state().consensusOpen());
    EXPECT_FALSE(body.state().expanded());
    EXPECT_TRUE(body.commentaryTab()->pager());
}

// Shows that the side tabs need both a hinge and a bottom sheet: the second window has the same
// hinge and size and differs only in its surface.
TEST(CommentarySheetBodyTest, SideTabsOnlyOnABottomSheetAcrossAHinge)
{
    SheetBodyHarness harness;
    // Set before inputs() is called, because that call copies it.
    harness.hinge = true;
    harness.installed = sheetBodyVoices(3);
    SheetBodyWindow sheet(harness.inputs(), QSize(900, 700));
    harness.answer({});
    EXPECT_TRUE(sheet.body->sideTabsLayout());
    ASSERT_TRUE(sheet.body->sideTabs());
    EXPECT_FALSE(sheet.body->tabBars());
    QStringList labels;
    for (CommentarySheetTabButton *button : sheet.body->sideTabs()->buttons()) {
        labels.append(button->label());
    }
    EXPECT_EQ(labels, (QStringList{"Commentaries", "References", "Interlinear", "Analyze", "Topics", "Notes"}));
    TestSupport::grabBoth(sheet.window.page, QStringLiteral("verse_sheet_side_tabs"));

    // Shares the harness with the first window and adds a lookup of its own, which is left open
    // since only the layout matters here.
    SheetBodyWindow panel(harness.inputs(InspectorSurfaceMode::desktopPanel), QSize(900, 700));
    EXPECT_FALSE(panel.body->sideTabsLayout());
}

// Leaves the creeds tab and returns to it, expands the sheet, and then changes the verse. Only the
// change of verse may cause another lookup.
TEST(CommentarySheetBodyTest, TheCreedsLookupRunsOncePerVerseWhateverTheTabs)
{
    ScopedMotionPolicy motion(false);
    SheetBodyHarness harness;
    CommentarySheetInputs inputs = harness.inputs();
    QStringList asked;
    // Replaces the harness's lookup with one that writes down each verse asked for, as "john
    // 3:16", so that a repeated lookup shows up as a second entry.
    inputs.model.confessionLookup = [&asked](QString bookId, int chapter, int verse) {
        asked.append(QStringLiteral("%1 %2:%3").arg(bookId).arg(chapter).arg(verse));
        return sheetBodyNoCreeds();
    };
    SheetBodyWindow sheet(inputs);
    CommentarySheetBody &body = *sheet.body;
    body.state().selectTab(CommentarySheetTab::confessions);
    sheet.settle();
    EXPECT_TRUE(body.tabContent()->inherits("VerseCreedsTab"));
    body.state().selectTab(CommentarySheetTab::additionalSources);
    sheet.settle();
    EXPECT_TRUE(body.tabContent()->inherits("VerseHymnsTab"));
    // The hymns tab has taken the place of the creeds tab in between, so the answer has to be kept
    // outside the tab for the list to stay at one.
    body.state().selectTab(CommentarySheetTab::confessions);
    sheet.settle();
    EXPECT_EQ(asked, QStringList{QStringLiteral("john 3:16")});

    // Expanding keeps the tab shown, its lookups with it.
    QWidget *creeds = body.tabContent();
    body.state().toggleExpanded();
    sheet.settle();
    EXPECT_EQ(body.tabContent(), creeds);

    CommentarySheetInputs next = harness.inputs();
    next.verse = 17;
    // Keeps the recording lookup for the new verse. The window was given a copy of the first
    // inputs, so their model is still intact here.
    next.model = inputs.model;
    body.setInputs(std::move(next));
    sheet.settle();
    // The creeds tab is still the one selected, so the new verse is looked up straight away and
    // exactly once.
    EXPECT_EQ(asked, (QStringList{"john 3:16", "john 3:17"}));
}
