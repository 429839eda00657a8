// The verse sheet's "Notes" and "Studies" tabs and the range sheet's notes over a study
// store in memory and the generated KJV: the note written in place and kept across
// expanding, the studies with "New", and the other notes of a range.

#include "features/bible/presentation/widgets/verse_sheet/verse_notes_tabs.h"

#include "../verse_sheet_tab_fixture.h"
#include "features/bible/application/verse_sheet/verse_sheet_state.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/note_inline_editor_state.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/note_document.h"
#include "services/study/study_note_migration.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/reading_preferences_store.h"
#include "study_samples.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/async.h"
#include "utils/scheduler.h"

#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Takes the place of the connect sheet: it notes the passage id and finishes without awaiting
// anything, so no dialog has to be answered. The id comes by value, so the coroutine frame owns
// its copy, while `seen` must outlive the task.
Task<> notesTabConnected(QStringList *seen, QString passageId)
{
    seen->append(passageId);
    co_return;
}

// Wraps the text in a one-block document and encodes it, because a note's content is held in
// encoded form and not as bare text.
QString notesTabContent(const QString &text)
{
    NoteDocument document;
    document.blocks.append(NoteBlock::plainText(text));
    return document.encode();
}

// Members are built in the order they are declared and destroyed in reverse. The store, router and
// state are handed out as raw pointers or references, so `window` stands last: it goes first and
// takes the child views with it while everything they point to still exists.
class VerseNotesTabsTest : public ::testing::Test
{
protected:
    // GTEST_SKIP returns from SetUp and the test body is not run, so the tests can rely on the KJV
    // without checking for it again.
    void SetUp() override
    {
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        // With 20 px margins on both sides, the 452 px window leaves a view 412 px of width.
        window.resize(452, 620);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(20, 20, 20, 20);
        window.show();
        // Activated now, so that the window's first focus does not land in an editor.
        TestSupport::pumpEvents();
    }

    // Fills the store from the given snapshot. The flag that marks the note migration as done and
    // the stored data must be in place before initialize() runs. The save counter is reset last,
    // so a test counts just the saves made after loading.
    void load(const BibleStudySnapshot &data)
    {
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        repository.stored = data;
        runTask(store.initialize());
        repository.saves = 0;
    }

    // Points the editor at the fixture's own objects. With the fake scheduler, a delay set by the
    // editor ends when a test advances the clock, not with real time.
    NoteInlineEditorDeps editorDeps()
    {
        NoteInlineEditorDeps deps;
        deps.store = &store;
        deps.translations = &translations;
        deps.reading = &reading;
        deps.scheduler = &scheduler;
        deps.texts = &kjv.text;
        deps.recordFirstNote = [] {};
        return deps;
    }

    VerseSheetTabInputs inputs()
    {
        VerseSheetTabInputs inputs;
        inputs.bookId = QStringLiteral("john");
        inputs.bookName = QStringLiteral("John");
        inputs.chapter = 3;
        inputs.verse = 16;
        inputs.translationId = QStringLiteral("kjv");
        // The toggle is queued, so it runs after the focus handler that asked for it has returned.
        // A test therefore has to process events before it sees the new state. With the window as
        // context object, a toggle still waiting when the window goes is dropped.
        inputs.onToggleExpanded = [this] {
            QMetaObject::invokeMethod(&window, [this] { state.toggleExpanded(); }, Qt::QueuedConnection);
        };
        inputs.store = &store;
        inputs.router = &router;
        inputs.text = &kjv.text;
        inputs.noteEditor = editorDeps();
        return inputs;
    }

    RangeNotesList::Inputs rangeInputs(StudyRange range, const QString &bookName)
    {
        RangeNotesList::Inputs inputs;
        inputs.range = std::move(range);
        inputs.bookName = bookName;
        inputs.store = &store;
        inputs.router = &router;
        inputs.editor = editorDeps();
        return inputs;
    }

    // Parents the view to the window, which then owns it, and lets events and one frame pass so
    // that the layout is settled before a test taps or reads it.
    template<typename T>
    T *show(T *view)
    {
        view->setParent(&window);
        window.layout()->addWidget(view);
        view->show();
        TestSupport::pumpEvents();
        TestSupport::pumpFrame();
        return view;
    }

    // Sends one key click per character, so the text takes the same path through the editor as
    // real typing.
    static void typeInto(NoteInlineEditor *editor, const QString &text) { QTest::keyClicks(editor->textEdit(), text); }

    // Declared first, so the motion policy is set before the first widget is built and lifted
    // after the last one is gone.
    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    FakeScheduler scheduler;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    // Keeps the addresses of `repository`, `prefs` and `kjv`, which is why these are declared
    // above it.
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text}};
    TranslationStore translations{prefs};
    ReadingPreferencesStore reading{prefs};
    StackRouter router{QStringLiteral("/bible")};
    VerseSheetState state{VerseSheetTabFixture::onJohn316(CommentarySheetTab::verseNotes), VerseSheetTabFixture::quietDeps()};
    TestSupport::PalettePage window;
};

} // namespace

TEST_F(VerseNotesTabsTest, TheVerseNoteIsWrittenInPlaceAndExpandingKeepsItsEditor)
{
    load({});
    VerseNotesTab *tab = show(new VerseNotesTab(inputs(), state));
    NoteInlineEditor *editor = tab->editor();
    EXPECT_EQ(editor->objectName(), QStringLiteral("verse-note:john:3:16"));
    // No note is stored for the verse, so the editor opens ready for writing and not in its
    // reading mode.
    EXPECT_FALSE(editor->isReading());
    ASSERT_TRUE(editor->state().expandButton());
    EXPECT_EQ(editor->state().expandButton()->text(), QStringLiteral("Expand"));

    // Taking the focus expands the sheet; the editor and what is typed stay.
    editor->textEdit()->setFocus();
    ASSERT_TRUE(waitFor([this] { return state.expanded(); }));
    TestSupport::pumpEvents();
    // The same pointer proves that the editor was not rebuilt; a new one would lose the focus and
    // the text being typed.
    EXPECT_EQ(tab->editor(), editor);
    EXPECT_EQ(editor->state().expandButton()->text(), QStringLiteral("Collapse"));
    typeInto(editor, QStringLiteral("God so loved"));
    // Typing alone stores nothing yet: the fake clock has to pass the editor's delay first. The
    // save then ends asynchronously, hence the wait on the snapshot.
    scheduler.advance(600ms);
    ASSERT_TRUE(waitFor([this] { return !store.currentSnapshot().verseNotes.isEmpty(); }));
    // The stored content is an encoded document, so it is projected to plain text, and trimmed
    // because the document's text ends in a line break, as the editor's own text below shows.
    EXPECT_EQ(plainTextProjection(store.currentSnapshot().verseNotes[0].content).trimmed(), QStringLiteral("God so loved"));
    // A verse note is kept in its own list; writing one must not create a study passage.
    EXPECT_TRUE(store.currentSnapshot().passages.isEmpty());
    TestSupport::grabBoth(&window, QStringLiteral("verse-notes-written"));

    ASSERT_TRUE(state.expanded());
    state.toggleExpanded();
    EXPECT_FALSE(state.expanded());
    EXPECT_EQ(editor->state().expandButton()->text(), QStringLiteral("Expand"));
    TestSupport::pumpEvents();
    // Looked at a second time once the queue has run: a queued toggle set off by the editor's
    // focus would have expanded the sheet again by now.
    EXPECT_FALSE(state.expanded());
    EXPECT_EQ(editor->state().expandButton()->text(), QStringLiteral("Expand"));
    EXPECT_EQ(editor->state().plainText(), QStringLiteral("God so loved\n"));

    // Clearing the text removes the verse note.
    QTest::keyClick(editor->textEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor->textEdit(), Qt::Key_Delete);
    scheduler.advance(600ms);
    // An emptied note is deleted, not kept with blank content, and this too happens after the
    // delay.
    ASSERT_TRUE(waitFor([this] { return store.currentSnapshot().verseNotes.isEmpty(); }));
}

TEST_F(VerseNotesTabsTest, StudiesListTheVersesPassagesAndNewMakesOneConnectsAndOpensIt)
{
    load({});
    QStringList connected;
    VerseStudiesTab::Deps deps;
    // The lambda is no coroutine itself, it just calls one, so no suspended frame depends on the
    // lambda's captures. `connected` lives until the end of the test, past the navigation waited
    // for below.
    deps.connectSheet = [&connected](QWidget *, QString passageId, BibleStudyStore *) { return notesTabConnected(&connected, passageId); };
    VerseStudiesTab *tab = show(new VerseStudiesTab(inputs(), false, deps));
    EXPECT_EQ(tab->header()->title(), QStringLiteral("Studies"));
    ASSERT_TRUE(tab->emptyLabel());
    EXPECT_EQ(tab->emptyLabel()->text(), QStringLiteral("No studies for this verse yet."));

    // A study of a range holding the verse is listed as soon as it is stored.
    runTask(store.ensurePassageForRange(QStringLiteral("john"), 3, 15, 17, QStringLiteral("kjv")));
    TestSupport::pumpEvents();
    // Verse 16 lies within 15-17, so the range's study counts as one of this verse's. The tab
    // follows the store by itself; nothing here asks it to reload.
    ASSERT_EQ(tab->cards().size(), 1);
    EXPECT_FALSE(tab->emptyLabel());
    ASSERT_TRUE(tab->cards()[0]->view());
    EXPECT_EQ(tab->cards()[0]->view()->referenceText(), QStringLiteral("John 3:15-17"));

    tab->startNewStudy();
    // The steps run asynchronously and the change of route comes last, so once the location
    // differs the connect step has already recorded its id.
    ASSERT_TRUE(waitFor([this] { return router.location() != QStringLiteral("/bible"); }));
    EXPECT_EQ(connected, QStringList{"john_3_16"});
    EXPECT_EQ(router.location(), QStringLiteral("/diagram/john_3_16"));
    TestSupport::pumpEvents();
    // The study of 3:15-17 did not stand in for one of 3:16 alone: "New" made a second passage,
    // and both are listed.
    EXPECT_EQ(tab->cards().size(), 2);
}

TEST_F(VerseNotesTabsTest, ARangesNotesTabStoresNothingUntilWrittenAndListsTheOtherNotesWhileCollapsed)
{
    BibleStudySnapshot data;
    // Both passages touch the range 4:7-9 opened below, one by enclosing it (1-21) and one by
    // lying inside it (8). Each note finds its passage through the id given last.
    data.passages = {VerseSheetTabFixture::passage("1-john_4_1-21", "1 John", 4, 1, 21, "Beloved, let us love one another."), VerseSheetTabFixture::passage("1-john_4_8", "1 John", 4, 8, 8, "He that loveth not knoweth not God.")};
    data.notes = {StudySamples::note("n-chapter", notesTabContent("Love is of God"), 1, "1-john_4_1-21"),
        StudySamples::note("n-8", QString(), 1, "1-john_4_8")};
    load(data);

    {
        RangeNotesList *list = show(new RangeNotesList(rangeInputs({QStringLiteral("kjv"), QStringLiteral("1-john"), 4, 7, 9}, "1 John")));
        EXPECT_EQ(list->editor()->objectName(), QStringLiteral("range-note:1-john:4:7-9"));
        EXPECT_EQ(list->header()->title(), QStringLiteral("Notes"));
        ASSERT_EQ(list->rows().size(), 2);
        EXPECT_EQ(list->rows()[0]->title(), QStringLiteral("1 John 4:1-21"));
        EXPECT_EQ(list->rows()[0]->text(), QStringLiteral("Love is of God"));
        EXPECT_EQ(list->rows()[1]->title(), QStringLiteral("1 John 4:8"));
        EXPECT_EQ(list->rows()[1]->text(), QString()) << "an empty note shows its reference only";
        TestSupport::tapCentre(list->rows()[0]);
        // A tap leads to the study that the note belongs to, opened in its notes mode, and not to
        // the range shown here.
        EXPECT_EQ(router.location(), QStringLiteral("/diagram/1-john_4_1-21?mode=notes"));

        // Expanded, the rows give the editor the room; the editor stays.
        NoteInlineEditor *editor = list->editor();
        list->setExpanded(true);
        EXPECT_TRUE(list->rows().isEmpty());
        EXPECT_EQ(list->editor(), editor);
        list->setExpanded(false);
        EXPECT_EQ(list->rows().size(), 2);
        // Deleted by hand, and events pumped after it, so that a save made while the editor is
        // torn down would show in the count below.
        delete list;
    }
    TestSupport::pumpEvents();
    // load() reset the counter, so zero means that neither opening the tab, expanding it nor
    // closing it wrote a passage or a note for 4:7-9.
    EXPECT_EQ(repository.saves, 0) << "opened and left without typing";
    EXPECT_EQ(store.currentSnapshot().passages.size(), 2);

    // A row whose study is gone is titled "Study".
    const RangeNoteRow orphan(StudySamples::note("n-gone", notesTabContent("Kept words"), 1, "gone_1_1"), std::nullopt, {});
    EXPECT_EQ(orphan.title(), QStringLiteral("Study"));
    EXPECT_EQ(orphan.text(), QStringLiteral("Kept words"));
}
