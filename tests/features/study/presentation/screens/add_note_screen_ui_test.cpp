// The add-note page: its empty state, its close button back to the opener with the note
// kept, and grabs of a formatted note with a verse card, wide and 320 wide.

#include "features/study/presentation/screens/add_note_screen.h"

#include "features/study/application/inline_note_source.h"
#include "features/study/presentation/widgets/note_inline_editor_state.h"
#include "features/study/presentation/widgets/note_text_document.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/note_delta.h"
#include "services/study/study_note_migration.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/navigator_test_page.h"
#include "study_samples.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// Runs the page against a real store over in-memory data. The screens take pointers to the members
// here, so a screen must be gone before the fixture is.
class AddNoteScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setLogEcho(false);
        // Marks the note migration as done, and must come before initialize() so that the store
        // finds the mark when it starts.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        BibleStudySnapshot data;
        // The page is opened for this id, so the passage has to be in the repository before the
        // store loads it.
        data.passages = {StudySamples::passageAt(QStringLiteral("john_3_16"), QStringLiteral("john"), 3, 16)};
        repository.stored = data;
        runTask(store.initialize());
    }

    // Undoes what SetUp() switched off, so that tests which run later log as usual.
    void TearDown() override { setLogEcho(true); }

    // Builds a new set of dependencies on every call, but they all point at the same fixture
    // members. Two screens made from it therefore see the same store and the same saved note.
    AddNoteScreenDeps deps()
    {
        AddNoteScreenDeps d;
        d.editor.store = &store;
        d.editor.translations = &translations;
        d.editor.reading = &reading;
        d.editor.scheduler = &scheduler;
        d.editor.texts = &kjv.text;
        // An empty function and not a null one, so the editor can call it when a first note is
        // saved.
        d.editor.recordFirstNote = [] {};
        return d;
    }

    ScopedMotionPolicy motion{false};
    // The text, the scheduler and the preferences precede the stores, whose initialisers below use
    // them. Moving one of them under its user would hand over an object that is not yet built.
    TestSupport::GeneratedKjvText kjv;
    FakeScheduler scheduler;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text}};
    TranslationStore translations{prefs};
    ReadingPreferencesStore reading{prefs};
};

} // namespace

TEST_F(AddNoteScreenTest, WithoutAPassageItSaysHowToGetOneAndShowsNoEditor)
{
    // A missing id and an empty one must both lead to the empty page.
    for (const std::optional<QString> &id : {std::optional<QString>(), std::optional<QString>(QString())}) {
        AddNoteScreen screen(id, deps());
        screen.resize(800, 600);
        screen.show();
        ASSERT_NE(screen.emptyLine(), nullptr);
        EXPECT_EQ(screen.emptyLine()->text(), QStringLiteral("Open a passage to take notes on it."));
        EXPECT_EQ(screen.editor(), nullptr);
        // Looks for text fields in the whole page, in case one was created without being returned
        // by editor().
        EXPECT_TRUE(screen.findChildren<QTextEdit *>().isEmpty());
    }
}

TEST_F(AddNoteScreenTest, TheCloseButtonReturnsToTheOpenerAndTheNoteIsKept)
{
    NavigatorWindow root(QSize(900, 700));
    AddNoteScreenDeps d = deps();
    // The dependencies are captured by value, since the page is built when the navigator calls
    // this function, not here.
    auto *route = new PageRoute([d](PageRoute &) { return new AddNoteScreen(QStringLiteral("john_3_16"), d); });
    root.navigator.push(route);
    TestSupport::pumpFrame();
    auto *screen = root.navigator.findChild<AddNoteScreen *>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->editor(), nullptr);
    EXPECT_FALSE(screen->editor()->isReading());
    // The expand button and the edit switch are absent on this page: it is already the large view
    // and opens ready for typing, as the check above shows.
    EXPECT_EQ(screen->editor()->state().expandButton(), nullptr);
    EXPECT_EQ(screen->editor()->state().editSwitch(), nullptr);
    // The text is typed and not saved by hand, so whatever the store holds at the end was put
    // there by the editor.
    QTest::keyClicks(screen->editor()->textEdit(), QStringLiteral("Whoever believes"));
    screen->closeButton()->click();
    // The route leaves the list before its widget is destroyed, so this wait shows the return to
    // the opener but not yet the save.
    ASSERT_TRUE(TestSupport::waitFor([&] { return root.navigator.routes().size() == 1; }));
    EXPECT_EQ(root.top(), root.navigator.routes().first());
    // The page goes once its exit has run, and its editor saves as it goes.
    QPointer<AddNoteScreen> leaving(screen);
    root.frames.advanceInFrames(1s);
    ASSERT_TRUE(TestSupport::waitFor([&] {
        // Deferred deletions are sent explicitly, because a nested event loop does not carry out
        // those that were posted outside it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return leaving.isNull();
    }));
    // Read after the editor has gone, as the save happens on its way out; reading earlier could
    // find no note.
    const std::optional<StudyNote> note = store.getNoteForPassage(QStringLiteral("john_3_16"));
    ASSERT_TRUE(note);
    EXPECT_EQ(plainTextProjection(note->content).trimmed(), QStringLiteral("Whoever believes"));
    // No title was entered, so the title comes from the text of the note.
    EXPECT_EQ(note->title, QStringLiteral("Whoever believes"));
}

TEST_F(AddNoteScreenTest, AFormattedNoteWithAVerseCardIsGrabbedWideAndNarrow)
{
    // The verse card needs the generated text, so without it the test is skipped and not failed.
    if (!kjv.available()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    TestSupport::loadReadingFonts();
    // The translation must be loaded first, because the verse for the card is looked up in it on
    // the next line.
    runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
    const std::optional<NoteBlock> verse = runTask(resolveBibleEmbed(&kjv.text, QStringLiteral("john"), 3, 16, 16, QStringLiteral("kjv")));
    ASSERT_TRUE(verse);
    const Json line = Json{{"insert", "\n"}};
    // In this format a line's style sits on the newline that ends it, not on its words: "God so
    // loved" becomes a heading through the header attribute of the newline after it. Styles such
    // as bold or a link sit on the words themselves. Moving a newline would therefore restyle the
    // wrong line.
    const Json ops = Json::array({
        {{"insert", "God so loved"}},
        {{"insert", "\n"}, {"attributes", {{"header", 1}}}},
        {{"insert", "The verse everyone knows, and what it says about "}},
        {{"insert", "love"}, {"attributes", {{"bold", true}}}},
        {{"insert", " and "}},
        {{"insert", "belief"}, {"attributes", {{"italic", true}, {"background", "#f59e0b"}}}},
        {{"insert", "."}},
        line,
        {{"insert", {{"note_embed", ss(encodeNoteEmbed(*verse))}}}},
        line,
        {{"insert", "Given, not earned"}},
        {{"insert", "\n"}, {"attributes", {{"list", "bullet"}}}},
        {{"insert", "For the whole world"}},
        {{"insert", "\n"}, {"attributes", {{"list", "bullet"}}}},
        {{"insert", "Read John 3 in full"}},
        {{"insert", "\n"}, {"attributes", {{"list", "checked"}}}},
        {{"insert", "Compare 1 John 4:9"}},
        {{"insert", "\n"}, {"attributes", {{"list", "unchecked"}}}},
        {{"insert", "God is love."}},
        {{"insert", "\n"}, {"attributes", {{"blockquote", true}}}},
        {{"insert", "See the "}},
        {{"insert", "study guide"}, {"attributes", {{"link", "https://example.org/john-3"}}}},
        {{"insert", " for more."}},
        line,
    });
    QTextDocument document;
    // The content is passed through a text document and back before it is saved, so the stored
    // note has the form that the editor's own conversion gives it.
    fillNoteTextDocument(document, ops);
    runTask(store.saveOrCreatePassageNote(contentFromEditorDocument(document), QStringLiteral("john_3_16")));

    for (const QSize size : {QSize(1400, 900), QSize(320, 640)}) {
        // A fresh page for each size, so the narrow layout is not just what is left after
        // shrinking the wide one.
        AddNoteScreen screen(QStringLiteral("john_3_16"), deps());
        screen.resize(size);
        screen.show();
        TestSupport::pumpEventsFor(50ms);
        ASSERT_NE(screen.editor(), nullptr);
        // An embed occupies one object replacement character in the text, so a count of one shows
        // that the verse card was loaded as a card and was neither lost nor doubled.
        EXPECT_EQ(screen.editor()->state().plainText().count(QChar::ObjectReplacementCharacter), 1);
        for (NoteToolButton *button : screen.editor()->state().toolButtons()) {
            // The two widths lie on either side of 400: at 320 the tool buttons must be compact,
            // at 1400 they must not.
            EXPECT_EQ(button->isCompact(), size.width() < 400) << size.width();
        }
        TestSupport::saveGrab(TestSupport::renderWidget(&screen), QStringLiteral("add_note_%1").arg(size.width()));
    }
}
