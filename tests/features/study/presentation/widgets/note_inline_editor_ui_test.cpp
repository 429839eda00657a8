// The inline note editor over the generated KJV and fake time: typed references becoming
// verse cards, the debounced save and the save on closing, range notes with and without a
// stored passage, the starting mode, expanding, and the toolbar's width rule.

#include "features/study/presentation/widgets/note_inline_editor.h"

#include "features/study/application/inline_note_source.h"
#include "features/study/application/note_image_moderation.h"
#include "features/study/presentation/widgets/note_format_bar.h"
#include "features/study/presentation/widgets/note_inline_editor_state.h"
#include "features/study/presentation/widgets/note_text_document.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/snack_host.h"
#include "study_samples.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// Types and clicks in a real inline note editor and checks what reaches a study store kept in
// memory. A test calls load() to fill the store, open() to show an editor on a passage or range,
// and then advances a fake scheduler, so the save delays pass without real waiting. Saving and
// verse lookup are asynchronous, so waitFor gives them time to finish after the fake clock has
// moved. The coroutines at the top take the place of work the editor awaits: a lookup held back by
// a gate, a chosen card, a refused image and a host's expanded view. The store outlives the
// editors, which is how a reopened one can show what an earlier one saved.
Task<std::optional<NoteBlock>> noteEditorGatedResolve(SharedFuture<std::optional<NoteBlock>> gate)
{
    // Suspends until the test sets the gate, which leaves it free to type while the lookup is
    // pending.
    co_return co_await gate;
}

// The block is taken by value, so the coroutine keeps its own copy after the caller's temporary is
// gone.
Task<std::optional<NoteBlock>> noteEditorChosenBlock(NoteBlock block)
{
    co_return block;
}

Task<std::optional<NoteBlock>> noteEditorRefusedImage(QWidget *)
{
    throw NoteImageBlockedException(NoteImageMessages::kSignIn);
    // Not reached, but its co_return makes this a coroutine, so the exception travels in the task
    // and surfaces where that is awaited, not at the call.
    co_return std::nullopt;
}

// The host's expanded view: it finds the note saved, writes its own, and returns when
// the gate opens.
Task<> noteEditorWriteElsewhere(
    BibleStudyStore *store, QString passageId, QString content, QString *seenBefore, SharedFuture<void> gate)
{
    // Read before writing, because afterwards the note would hold the host's own words. The test
    // also waits for *seenBefore to become non-empty as the sign that the host has started.
    const std::optional<StudyNote> note = store->getNoteForPassage(passageId);
    *seenBefore = note ? note->content : QString();
    auto saving = store->saveOrCreatePassageNote(content, passageId);
    co_await saving;
    // The write is finished before this wait, so a test can inspect the store while the host is
    // still showing.
    co_await gate;
}

// Holds the store, the preferences and the fake time that a test's editors point to. The editors
// are locals of the test body, so they are gone before these members are.
class NoteInlineEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kjv.available()) {
            // Skipping here keeps the test body from running; TearDown is still called.
            GTEST_SKIP() << "the KJV was not generated";
        }
        setLogEcho(false);
        runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        // Set before load() initializes the store, so that the note migration counts as already
        // done.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
    }

    void TearDown() override { setLogEcho(true); }

    void load(const BibleStudySnapshot &data)
    {
        repository.stored = data;
        runTask(store.initialize());
        // Reset after initialize(), so the tests count just the saves that follow. load() can be
        // called again in a test to start over with other data.
        repository.saves = 0;
    }

    // Gives the editor pointers to the fixture's members. Tests that need another lookup,
    // reference picker or image picker change the returned copy and pass it to open().
    NoteInlineEditorDeps deps()
    {
        NoteInlineEditorDeps d;
        d.store = &store;
        d.translations = &translations;
        d.reading = &reading;
        d.scheduler = &scheduler;
        d.texts = &kjv.text;
        d.recordFirstNote = [this] { ++firstNotes; };
        return d;
    }

    std::unique_ptr<NoteInlineEditor> open(std::shared_ptr<const InlineNoteSource> source, NoteInlineEditorOptions options = {},
        std::optional<NoteInlineEditorDeps> given = std::nullopt)
    {
        // The source argument replaces whatever source the options carried, so one options value
        // can serve several editors.
        options.source = std::move(source);
        auto editor = std::make_unique<NoteInlineEditor>(std::move(options), given.value_or(deps()));
        editor->resize(600, 400);
        editor->show();
        // The editor is shown and its text focused, so that simulated keys can be typed straight
        // away.
        editor->textEdit()->setFocus();
        return editor;
    }

    static std::shared_ptr<const InlineNoteSource> passage(const QString &id = QStringLiteral("john_3_16"))
    {
        return std::make_shared<PassageNoteSource>(id);
    }

    // Sends one key event per character, as real typing does; the reference detection reacts to
    // the key that ends a reference.
    static void type(NoteInlineEditor &editor, const QString &text) { QTest::keyClicks(editor.textEdit(), text); }

    QString noteContent(const QString &passageId = QStringLiteral("john_3_16")) const
    {
        const std::optional<StudyNote> note = store.getNoteForPassage(passageId);
        return note ? note->content : QStringLiteral("<none>");
    }

    static QList<NoteBlock> blocksOf(const QString &content) { return NoteDocument::decode(content).blocks; }

    TestSupport::GeneratedKjvText kjv;
    FakeScheduler scheduler;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    FakeClock clock;
    // Declared after the repository, clock, preferences and text it points to, so they are built
    // before it and destroyed after it.
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, &clock, nullptr, &prefs, &kjv.text}};
    TranslationStore translations{prefs};
    ReadingPreferencesStore reading{prefs};
    int firstNotes = 0;
};

} // namespace

TEST_F(NoteInlineEditorTest, ATypedReferenceBecomesAVerseCardAndTheNoteSavesOnce600msLater)
{
    load({});
    auto editor = open(passage());
    // Without a character to end it the reference stays text, since "3:16" might still grow to
    // "3:161". The space typed next starts the lookup.
    type(*editor, QStringLiteral("John 3:16"));
    EXPECT_TRUE(editor->state().isDirty());
    type(*editor, QStringLiteral(" "));
    // U+FFFC is the single character that holds an embedded card's place. It replaces the
    // reference and the space together, so the caret then stands at 1.
    ASSERT_TRUE(TestSupport::waitFor([&] { return editor->state().plainText() == QStringLiteral("\uFFFC\n"); }))
        << editor->state().plainText().toStdString();
    EXPECT_EQ(editor->textEdit()->textCursor().position(), 1);
    EXPECT_EQ(noteEmbedPayloadAt(*editor->state().document(), 0).has_value(), true);

    // Fake time has not moved during the typing and the lookup, so 599 ms stop just short of the
    // delay and one more reaches it.
    scheduler.advance(599ms);
    EXPECT_EQ(repository.saves, 0);
    scheduler.advance(1ms);
    ASSERT_TRUE(TestSupport::waitFor([&] { return repository.saves == 1; }));
    const QList<NoteBlock> blocks = blocksOf(noteContent());
    ASSERT_FALSE(blocks.isEmpty()) << noteContent().toStdString();
    EXPECT_EQ(blocks.first().source, NoteEmbedSource::bible);
    EXPECT_EQ(blocks.first().label, QStringLiteral("John 3:16 (KJV)"));
    EXPECT_TRUE(blocks.first().snapshot.startsWith(QStringLiteral("For God so loved the world"))) << blocks.first().snapshot.toStdString();
    // Five more seconds show that the typing and the card's insertion did not queue a second save.
    scheduler.advance(5s);
    EXPECT_EQ(repository.saves, 1) << "one save for the burst";
    EXPECT_FALSE(editor->state().isDirty());

    // Text typed after the card goes on after it; deleting never detects.
    type(*editor, QStringLiteral("Rom 8:28 x"));
    // The two presses take away the x and the space and leave the caret right behind a complete
    // reference. After 50 ms of events it is still text.
    QTest::keyClick(editor->textEdit(), Qt::Key_Backspace);
    QTest::keyClick(editor->textEdit(), Qt::Key_Backspace);
    TestSupport::pumpEventsFor(50ms);
    EXPECT_EQ(editor->state().plainText(), QStringLiteral("\uFFFCRom 8:28\n"));
    // Shift+Enter starts a new line as Enter does (here after a reference, which it ends).
    type(*editor, QStringLiteral("!"));
    QTest::keyClick(editor->textEdit(), Qt::Key_Return, Qt::ShiftModifier);
    // Two blocks mean a real paragraph break. By default a QTextEdit inserts a line separator
    // (U+2028) for this key, which stays within one block.
    EXPECT_EQ(editor->state().document()->blockCount(), 2) << editor->state().plainText().toStdString();
    EXPECT_FALSE(editor->state().plainText().contains(QChar::LineSeparator));
}

// The lookup's answer belongs to the text as it was when asked. Once that has moved on, the answer
// is dropped, or it would overwrite what was typed since.
TEST_F(NoteInlineEditorTest, TypingOnBeforeTheReferenceResolvesKeepsTheTypedText)
{
    load({});
    Promise<std::optional<NoteBlock>> gate;
    NoteInlineEditorDeps d = deps();
    int asked = 0;
    d.resolveBible = [&gate, &asked](BibleTextSource *, QString, int, int, int, QString) {
        ++asked;
        return noteEditorGatedResolve(gate.future());
    };
    auto editor = open(passage(), {}, d);
    type(*editor, QStringLiteral("John 3:16 "));
    // Makes sure the lookup is under way before the x is typed; otherwise the test could pass
    // without any lookup.
    ASSERT_TRUE(TestSupport::waitFor([&] { return asked == 1; }));
    type(*editor, QStringLiteral("x"));
    gate.setValue(NoteBlock::embed(NoteEmbedSource::bible, Json::object(), QStringLiteral("John 3:16 (KJV)"), QStringLiteral("For God")));
    TestSupport::pumpEventsFor(50ms);
    EXPECT_EQ(editor->state().plainText(), QStringLiteral("John 3:16 x\n"));
    scheduler.advance(600ms);
    EXPECT_TRUE(TestSupport::waitFor([&] { return noteContent() != QStringLiteral("<none>"); }));
    // Trimmed because the document's closing newline is of no interest here.
    EXPECT_EQ(plainTextProjection(noteContent()).trimmed(), QStringLiteral("John 3:16 x"));
}

// An emptied document means there should be no note: a stored one is removed, and for a range
// without a passage neither passage nor note is made.
TEST_F(NoteInlineEditorTest, ClearingANoteRemovesItAndARangeNoteMakesItsPassageOnlyForWords)
{
    // A passage note cleared and left 600 ms is removed.
    BibleStudySnapshot data;
    data.passages = {StudySamples::passage(QStringLiteral("john_3_16"))};
    StudyNote note;
    note.id = QStringLiteral("note-1");
    note.passageId = QStringLiteral("john_3_16");
    note.title = QStringLiteral("Old");
    note.content = QStringLiteral("Old words");
    data.notes = {note};
    load(data);
    {
        auto editor = open(passage());
        EXPECT_EQ(editor->state().plainText(), QStringLiteral("Old words\n"));
        QTest::keyClick(editor->textEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor->textEdit(), Qt::Key_Delete);
        scheduler.advance(600ms);
        // The removal reaches the repository as one save, at the same 600 ms as an edit.
        ASSERT_TRUE(TestSupport::waitFor([&] { return repository.saves == 1; }));
        EXPECT_FALSE(store.getNoteForPassage(QStringLiteral("john_3_16")));
    }

    // A range without a stored passage: typing and clearing again creates nothing.
    load({});
    const auto range = std::make_shared<RangeNoteSource>(QStringLiteral("john"), 3, 16, 17, QStringLiteral("web"), &kjv.text);
    // The source names the "web" translation, so its text is loaded before an editor opens on it.
    runTask(kjv.text.loadBibleData(QStringLiteral("web")));
    {
        auto editor = open(range);
        // The document has changed and changed back, so the delay runs out on an empty note and
        // nothing is written.
        type(*editor, QStringLiteral("a"));
        QTest::keyClick(editor->textEdit(), Qt::Key_Backspace);
        scheduler.advance(600ms);
        TestSupport::pumpEventsFor(50ms);
        EXPECT_EQ(repository.saves, 0);
        EXPECT_TRUE(store.currentSnapshot().passages.isEmpty());
        EXPECT_TRUE(store.currentSnapshot().notes.isEmpty());

        // The first words create the passage in the range's translation, then its note.
        type(*editor, QStringLiteral("Love"));
        scheduler.advance(600ms);
        // Waits for the note rather than the passage, because the note is written last; the
        // passage can then be looked up at once.
        ASSERT_TRUE(TestSupport::waitFor([&] { return !store.currentSnapshot().notes.isEmpty(); }));
        const std::optional<BiblePassage> made = store.getPassageById(QStringLiteral("john_3_16-17"));
        ASSERT_TRUE(made);
        // Taken from the range's source, although the KJV was loaded as well.
        EXPECT_EQ(made->translationId, QStringLiteral("web"));
        EXPECT_EQ(plainTextProjection(noteContent(QStringLiteral("john_3_16-17"))).trimmed(), QStringLiteral("Love"));
    }
    // The reopened range note shows what was written.
    auto reopened = open(range);
    EXPECT_EQ(reopened->state().plainText(), QStringLiteral("Love\n"));
}

// Destroying the editor must not lose typing that is still waiting for its delay, and must not
// leave a timer behind that fires later.
TEST_F(NoteInlineEditorTest, ClosingSoonAfterTheLastKeystrokeSavesTheLastStateAndRecordsTheFirstNote)
{
    load({});
    auto editor = open(passage());
    type(*editor, QStringLiteral("Hello there"));
    // 100 of the 600 ms have passed, so the save found below can come only from closing.
    scheduler.advance(100ms);
    EXPECT_EQ(repository.saves, 0);
    // The checks that follow use no waitFor: the store and the repository must both have the text
    // by the time the destructor returns.
    editor.reset();
    // The store's memory and its repository hold it as the editor goes.
    EXPECT_EQ(plainTextProjection(noteContent()).trimmed(), QStringLiteral("Hello there"));
    EXPECT_EQ(repository.saves, 1);
    EXPECT_EQ(firstNotes, 1);
    scheduler.advance(5s);
    EXPECT_EQ(repository.saves, 1) << "the pending timer went with the editor";

    // An editor closed without a change saves nothing and records nothing.
    auto untouched = open(passage());
    // Opening alone does not count as a change, so both counters stay at 1.
    untouched.reset();
    EXPECT_EQ(repository.saves, 1);
    EXPECT_EQ(firstNotes, 1);
}

// Typing that never pauses long enough for the debounce still reaches the store within
// a second of each unsaved key: a crash in the middle of it loses at most the last second.
TEST_F(NoteInlineEditorTest, TypingWithoutAPauseIsSavedAtLeastEverySecond)
{
    load({});
    auto editor = open(passage());
    QString typed;
    for (int key = 0; key < 30; ++key) {
        // The alphabet starts again after 26 letters, so the 30 keys type a to z and then a to d.
        const QString letter(QChar(u'a' + key % 26));
        type(*editor, letter);
        typed += letter;
        // A key every 250 ms: never the 600 ms of quiet the debounce waits for.
        scheduler.advance(250ms);
        // The fake clock fires the timer, but the save itself needs the event loop to run.
        TestSupport::pumpEventsFor(1ms);
        if (key == 4) {
            // 1.25 s in: what was typed by the first second is kept.
            ASSERT_TRUE(TestSupport::waitFor([&] { return repository.saves >= 1; }));
            // The stored text may lag behind, but it must be a beginning of what was typed, with
            // no letter lost or out of order. The keys at 0, 250, 500 and 750 ms make the minimum
            // of four.
            EXPECT_TRUE(typed.startsWith(plainTextProjection(noteContent()).trimmed()));
            EXPECT_GE(plainTextProjection(noteContent()).trimmed().size(), 4);
        }
    }
    // Six instead of seven leaves room for a save that slips past its second.
    EXPECT_GE(repository.saves, 6) << "about one save a second for 7.5 s of typing";
    // Once the typing stops, the remaining letters must follow.
    scheduler.advance(5s);
    ASSERT_TRUE(TestSupport::waitFor([&] { return plainTextProjection(noteContent()).trimmed() == typed; }));
}

TEST_F(NoteInlineEditorTest, TheStartingModeFollowsTheEditToggleAndTheToggleSwitchesIt)
{
    load({});
    struct Case
    {
        const char *what;
        bool showEditToggle;
        // Left empty, the mode follows the toggle: reading when there is one, editing when there
        // is none. A given value wins over that.
        std::optional<bool> initialReading;
        bool reading;
    };
    for (const Case &c : {Case{"no toggle", false, std::nullopt, false}, Case{"toggle", true, std::nullopt, true},
             Case{"toggle, editing", true, false, false}, Case{"no toggle, reading", false, true, true}}) {
        NoteInlineEditorOptions options;
        options.showEditToggle = c.showEditToggle;
        options.initialReading = c.initialReading;
        auto editor = open(passage(), options);
        EXPECT_EQ(editor->isReading(), c.reading) << c.what;
        EXPECT_EQ(editor->textEdit()->isReadOnly(), c.reading) << c.what;
        // While reading there is no format bar at all, whereas the insert button exists and is
        // merely hidden.
        EXPECT_EQ(editor->formatBar() != nullptr, !c.reading) << c.what;
        // isVisibleTo asks about the button relative to the editor, so the answer does not depend
        // on whether the window itself is on screen.
        EXPECT_EQ(editor->state().insertButton()->isVisibleTo(editor.get()), !c.reading) << c.what;
        EXPECT_EQ(editor->state().editSwitch() != nullptr, c.showEditToggle) << c.what;
    }

    // The switch: editing, typing, then reading saves at once and tells the host.
    QList<bool> told;
    NoteInlineEditorOptions options;
    options.showEditToggle = true;
    options.initialReading = false;
    options.onReadingChanged = [&told](bool reading) { told.append(reading); };
    auto editor = open(passage(), options);
    type(*editor, QStringLiteral("Draft"));
    // The fake clock is not advanced after typing "Draft", so the save seen below comes from the
    // switch and not from the delay.
    TestSupport::tapCentre(editor->state().editSwitch());
    ASSERT_TRUE(TestSupport::waitFor([&] { return editor->isReading(); }));
    EXPECT_EQ(told, QList<bool>{true});
    EXPECT_TRUE(TestSupport::waitFor([&] { return repository.saves == 1; }));
    EXPECT_EQ(plainTextProjection(noteContent()).trimmed(), QStringLiteral("Draft"));
    // The keys are still delivered to the text edit; being read-only, it ignores them.
    type(*editor, QStringLiteral("more"));
    EXPECT_EQ(editor->state().plainText(), QStringLiteral("Draft\n")) << "nothing is typed while reading";
    TestSupport::tapCentre(editor->state().editSwitch());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !editor->isReading(); }));
    EXPECT_EQ(told, (QList<bool>{true, false}));
}

TEST_F(NoteInlineEditorTest, ExpandSavesFirstAndShowsWhatTheHostWroteOnItsReturn)
{
    load({});
    // This and the gate are captured by reference in onExpand, so they are declared before the
    // editor and outlive it.
    QString seenByHost;
    Promise<void> hostReturns;
    NoteInlineEditorOptions options;
    BibleStudyStore *study = &store;
    options.onExpand = [study, &seenByHost, &hostReturns] {
        return noteEditorWriteElsewhere(
            study, QStringLiteral("john_3_16"), QStringLiteral("Written on the full page"), &seenByHost, hostReturns.future());
    };
    auto editor = open(passage(), options);
    ASSERT_NE(editor->state().expandButton(), nullptr);
    EXPECT_EQ(editor->state().expandButton()->text(), QStringLiteral("Expand"));
    type(*editor, QStringLiteral("Mine"));
    editor->state().expandButton()->click();
    // A non-empty value shows that the host has read the note; an empty one would mean it had not
    // started or had found nothing.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !seenByHost.isEmpty(); }));
    // The typing's timer falls due while the host shows the note: it writes nothing over the
    // host's words.
    scheduler.advance(1s);
    EXPECT_EQ(noteContent(), QStringLiteral("Written on the full page"));
    // Completes the host's task. The editor then reads the note from the store again and replaces
    // its own "Mine".
    hostReturns.setValue();
    ASSERT_TRUE(TestSupport::waitFor([&] { return editor->state().plainText() == QStringLiteral("Written on the full page\n"); }))
        << editor->state().plainText().toStdString();
    EXPECT_EQ(plainTextProjection(seenByHost).trimmed(), QStringLiteral("Mine")) << "saved before the host expanded";
    // The reloaded document is the store's, and typing goes on in it.
    scheduler.advance(1s);
    // Loading the host's words is not an edit by the user, and the old text must not come back
    // when a further second has passed.
    EXPECT_EQ(plainTextProjection(noteContent()).trimmed(), QStringLiteral("Written on the full page"));
    type(*editor, QStringLiteral("!"));
    EXPECT_TRUE(editor->state().isDirty());

    NoteInlineEditorOptions expanded = options;
    // The same callback is used for both directions; with this flag the button reads "Collapse".
    expanded.expanded = true;
    auto collapse = open(passage(), expanded);
    EXPECT_EQ(collapse->state().expandButton()->text(), QStringLiteral("Collapse"));
}

TEST_F(NoteInlineEditorTest, ToolButtonsShowLabelsFrom324PixelsAndInsertPutsTheCardAtTheCaret)
{
    load({});
    NoteInlineEditorDeps d = deps();
    // The chooser is replaced by one that answers at once. It puts the translation id it was given
    // into the card's label.
    d.insertReference = [](QWidget *, QString translationId, std::optional<NoteVerseContext>) {
        return noteEditorChosenBlock(NoteBlock::embed(NoteEmbedSource::bible, Json::object(),
            QStringLiteral("Psalm 23:1 (") + translationId.toUpper() + QStringLiteral(")"), QStringLiteral("The LORD")));
    };
    auto editor = open(passage(), {}, d);
    // 323 and 324 lie on either side of the limit, and 600 is the width open() uses.
    for (const auto &[width, compact] : {std::pair{323, true}, std::pair{324, false}, std::pair{600, false}}) {
        editor->resize(width, 400);
        TestSupport::pumpEventsFor(10ms);
        for (NoteToolButton *button : editor->state().toolButtons()) {
            EXPECT_EQ(button->isCompact(), compact) << width;
            // A tooltip stands in for the label, so it is there just when the label is not.
            EXPECT_EQ(button->toolTip().isEmpty(), !compact) << width;
        }
    }

    type(*editor, QStringLiteral("AB"));
    // Left moves the caret to 1, between A and B. The card takes that position and the caret moves
    // behind it to 2, so typing would continue after the card.
    QTest::keyClick(editor->textEdit(), Qt::Key_Left);
    editor->state().insertButton()->click();
    ASSERT_TRUE(TestSupport::waitFor([&] { return editor->state().plainText() == QStringLiteral("A\uFFFCB\n"); }))
        << editor->state().plainText().toStdString();
    EXPECT_EQ(editor->textEdit()->textCursor().position(), 2);
}

// The picker's exception has to end as a message in the editor's snack host, with the text left as
// it was.
TEST_F(NoteInlineEditorTest, ARefusedImageShowsItsSentenceAndInsertsNothing)
{
    load({});
    NoteInlineEditorDeps d = deps();
    d.pickImage = noteEditorRefusedImage;
    auto editor = open(passage(), {}, d);
    type(*editor, QStringLiteral("Picture:"));
    editor->state().imageButton()->click();
    ASSERT_TRUE(TestSupport::waitFor([&] { return SnackHost::of(editor.get()).currentText() == NoteImageMessages::kSignIn; }));
    EXPECT_EQ(editor->state().plainText(), QStringLiteral("Picture:\n"));
}

// A note larger than the backend keeps is saved on the device all the same, and the editor
// says it will not sync until it is shorter; an editor opened on such a note says so at once.
TEST_F(NoteInlineEditorTest, ANoteTooLargeToSyncIsKeptAndTheEditorSaysSo)
{
    load({});
    auto editor = open(passage());
    EXPECT_FALSE(editor->saysTooLargeToSync());
    // 29 characters repeated 40000 times make 1,160,000.
    const QString large = QStringLiteral("Grace upon grace, and truth.\n").repeated(40000);
    // Replaces the text in one step instead of by keys; the change starts the save delay all the
    // same.
    editor->textEdit()->setPlainText(large);
    scheduler.advance(NoteInlineEditor::kSaveDelay);
    ASSERT_TRUE(TestSupport::waitFor([&] { return repository.saves == 1; }));
    EXPECT_TRUE(editor->saysTooLargeToSync());
    // The stored form is longer than the plain text it encodes, so a smaller size would mean that
    // something had been cut off.
    EXPECT_GT(noteContent().size(), large.size()) << "the whole text stays on the device";
    editor.reset();
    // The message must show on opening, before any edit or save by this editor.
    auto reopened = open(passage());
    EXPECT_TRUE(reopened->saysTooLargeToSync());

    reopened->textEdit()->setPlainText(QStringLiteral("Grace upon grace."));
    scheduler.advance(NoteInlineEditor::kSaveDelay);
    // The second save is the shortened text, so closing and reopening the large note have added
    // none. The message goes once a note that fits has been saved.
    ASSERT_TRUE(TestSupport::waitFor([&] { return repository.saves == 2; }));
    EXPECT_FALSE(reopened->saysTooLargeToSync());
}
