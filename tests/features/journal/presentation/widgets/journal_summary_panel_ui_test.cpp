// The summary tab: the starting mode, the Edit round trip through the inline editor, the
// bars above the notes, the read view's title, contents entries and embed cards.

#include "features/journal/presentation/widgets/journal_summary_panel.h"

#include "bootstrap/feature_views.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/widgets/journal_audio_play_bar.h"
#include "features/journal/presentation/widgets/journal_youtube_link_bar.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/note_inline_editor_state.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/feature_views/letter_views.h"
#include "shared/widgets/feature_views/study_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/view_factory.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <QLabel>
#include <QTextEdit>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Wraps text operations as one block. The list is moved in, so the caller's copy is left alone
// only because it was passed by value.
Json summaryTextBlock(Json ops)
{
    return Json{{"type", "text"}, {"ops", std::move(ops)}};
}

// The shape of the ref depends on the source: a passage has a book, chapter and verses, a hymn has
// an id. An empty snapshot is the default, for cards whose stored text does not matter to the
// test.
Json summaryEmbed(const char *source, Json ref, const char *label, const char *snapshot = "")
{
    return Json{{"type", "embed"}, {"source", source}, {"ref", std::move(ref)}, {"label", label}, {"snapshot", snapshot}};
}

// An entry's content is a string, so the block list is serialised together with its version
// number, 1.
QString summaryDocument(Json blocks)
{
    return toJsonString(Json{{"v", 1}, {"blocks", std::move(blocks)}});
}

// Two headings, a paragraph, a bullet and three embeds.
QString summaryRichNote()
{
    // Text and line ends are separate inserts. Bold sits on the text itself, while the bullet
    // attribute sits on the newline that ends its line. The four lines become read items 0 to 3:
    // title, paragraph, bullet and heading.
    const Json ops = Json::array({
        Json{{"insert", "Born of the Spirit"}, {"attributes", {{"bold", true}}}},
        Json{{"insert", "\n"}},
        Json{{"insert", "Nicodemus came by night."}},
        Json{{"insert", "\n"}},
        Json{{"insert", "The wind bloweth where it listeth"}},
        Json{{"insert", "\n"}, {"attributes", {{"list", "bullet"}}}},
        Json{{"insert", "Lifted up"}, {"attributes", {{"bold", true}}}},
        Json{{"insert", "\n"}},
    });
    // The embeds follow as items 4 to 7, which makes eight items in all. The last one has a
    // chapter but neither a book nor a verse, so its card is shown with nothing to open.
    return summaryDocument(Json::array({
        summaryTextBlock(ops),
        summaryEmbed("bible", Json{{"bookId", "JHN"}, {"chapter", 3}, {"verseStart", 16}, {"verseEnd", 17}}, "John 3:16-17 (KJV)",
            "For God so loved the world"),
        summaryEmbed("analysis", Json{{"kind", "words"}}, "Word map"),
        summaryEmbed("hymn", Json{{"hymnId", "h1"}}, "Amazing Grace"),
        summaryEmbed("bible", Json{{"chapter", 3}}, "Broken (KJV)"),
    }));
}

// Makes an entry whose source fits its kind: a web link for a video, a storage path for a
// recording, and none for a plain note. The fixed id is what the editor's object name is checked
// against.
JournalEntry summaryEntry(JournalEntryKind kind, std::optional<QString> content)
{
    JournalEntry entry;
    entry.id = QStringLiteral("journal-42");
    entry.kind = kind;
    entry.title = QStringLiteral("Notes on John 3");
    entry.content = std::move(content);
    if (kind == JournalEntryKind::youtube)
        entry.sourceUrl = QStringLiteral("https://youtu.be/dQw4w9WgXcQ");
    if (kind == JournalEntryKind::recordAudio)
        entry.sourceUrl = QStringLiteral("user-1/journal-42.m4a");
    return entry;
}

// Holds the stores and the window that a panel needs. Members are destroyed in reverse order, so
// the window goes first and takes its child panels with it while the journal and the player they
// refer to still exist.
class JournalSummaryPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The view factories are global and one test below replaces two of them, so they are
        // installed afresh before each test.
        installFeatureViews();
        window.resize(430, 800);
        window.show();
    }

    // Stores the entry, then shows a panel over it that fills the window. The panel belongs to the
    // window, so a test need not delete it. One frame is pumped so that the starting mode and the
    // layout are in place when it returns.
    JournalSummaryPanel *makePanel(const JournalEntry &entry, bool hasAudio = false)
    {
        // The entry goes into the store before the panel exists, so that an edit made in the panel
        // has a stored entry to be saved to.
        runTask(journal.addEntry(entry));
        auto *panel
            = new JournalSummaryPanel(journal, entry, hasAudio, {.audio = &audio, .reading = nullptr, .translations = nullptr}, &window);
        panel->setGeometry(window.rect());
        panel->show();
        TestSupport::pumpFrame();
        return panel;
    }

    MemoryPreferenceStore prefs;
    FakeClock clock;
    // Built from the addresses of the preferences and the clock, which therefore have to be
    // declared above it.
    JournalStore journal{&prefs, nullptr, &clock};
    HymnAudioPlaybackStore audio;
    QWidget window;
};

} // namespace

TEST_F(JournalSummaryPanelTest, ABlankNoteOpensInTheEditorAndTheSwitchRoundTripShowsTheSavedText)
{
    // Two spaces count as blank, so the note opens straight in the editor instead of an empty read
    // view.
    JournalSummaryPanel *panel = makePanel(summaryEntry(JournalEntryKind::note, QStringLiteral("  ")));
    ASSERT_TRUE(panel->isEditing());
    auto *editor = qobject_cast<NoteInlineEditor *>(panel->editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), QStringLiteral("journal-note-journal-42"));
    EXPECT_FALSE(editor->isReading());

    editor->textEdit()->setPlainText(QStringLiteral("Ye must be born again."));
    // Switching the editor's state to reading is what ends the edit. The panel then changes over
    // on its own, which is why the result is waited for.
    editor->state().setReading(true);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !panel->isEditing(); }));
    ASSERT_NE(panel->readView(), nullptr);
    // Plain text without line breaks comes back as a single item. Finding the typed words in it
    // shows that the read view was built from the new content and not from the blank one.
    ASSERT_EQ(panel->readView()->items().size(), 1);
    EXPECT_EQ(journalReadPlainText(panel->readView()->items().first()), QStringLiteral("Ye must be born again."));
    ASSERT_NE(panel->editSwitch(), nullptr);
    EXPECT_FALSE(panel->editSwitch()->value());

    // And back: the header's switch opens the editor again.
    TestSupport::tapCentre(panel->editSwitch());
    EXPECT_TRUE(TestSupport::waitFor([&] { return panel->isEditing() && panel->editor(); }));
}

TEST_F(JournalSummaryPanelTest, TheBarsAboveTheNotesFollowTheKind)
{
    // One row per kind: the entry's kind, whether audio is present, and which of the two bars is
    // expected.
    struct Case
    {
        JournalEntryKind kind;
        bool hasAudio;
        bool linkBar;
        bool playBar;
    };
    const Case cases[] = {
        {JournalEntryKind::youtube, false, true, false},
        {JournalEntryKind::recordAudio, true, false, true},
        {JournalEntryKind::note, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        // The content is not blank, so each kind starts in the read view, where the edit switch
        // can be found.
        JournalSummaryPanel *panel = makePanel(summaryEntry(c.kind, QStringLiteral("Some words.")), c.hasAudio);
        EXPECT_FALSE(panel->isEditing());
        EXPECT_EQ(panel->linkBar() != nullptr, c.linkBar);
        EXPECT_EQ(panel->playBar() != nullptr, c.playBar);
        ASSERT_NE(panel->editSwitch(), nullptr);
        // All the cases share one window, so each panel is removed before the next is laid over
        // the same area.
        delete panel;
    }
}

TEST_F(JournalSummaryPanelTest, TheReadViewsTitleContentsAndCards)
{
    // Written by the two replaced sheets below, so a tap can be checked without a real sheet
    // opening.
    QList<std::pair<LetterScriptureRef, QString>> previews;
    QStringList maps;
    ViewFactory<LetterScripturePreviewSheetView>::install([&](QWidget *, LetterScriptureRef ref, QString translation) -> Task<> {
        previews.append({ref, translation});
        // The outer lambda is not a coroutine itself: it records the call at once and returns a
        // task that is already able to finish. The inner coroutine captures nothing, so it cannot
        // outlive something it refers to.
        return []() -> Task<> { co_return; }();
    });
    ViewFactory<StoredAnalysisMapSheetView>::install([&](QWidget *, NoteBlock block) -> Task<> {
        maps.append(block.label);
        return []() -> Task<> { co_return; }();
    });

    JournalSummaryPanel *panel = makePanel(summaryEntry(JournalEntryKind::note, summaryRichNote()));
    JournalSummaryReadView *view = panel->readView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->items().size(), 8);
    EXPECT_EQ(journalReadItemRole(view->items(), 0), JournalReadTextRole::title);
    EXPECT_EQ(journalReadItemRole(view->items(), 3), JournalReadTextRole::heading);
    // Title and heading sizes scale from a body size of 17: 17 * 1.32 is 22.44 and 17 * 1.12 is
    // 19.04.
    EXPECT_NEAR(fontPxOf(view->fonts().title), 17 * 1.32, 0.01);
    EXPECT_NEAR(fontPxOf(view->fonts().heading), 17 * 1.12, 0.01);

    QStringList labels;
    for (const JournalReadAnchor &anchor : view->anchors())
        labels.append(anchor.label);
    // Headings and Bible cards become contents entries, the latter without the translation in
    // brackets. The paragraph, the bullet, the word map and the hymn get none. A Bible card with
    // an incomplete ref is still listed.
    EXPECT_EQ(labels,
        (QStringList{
            QStringLiteral("Born of the Spirit"), QStringLiteral("Lifted up"), QStringLiteral("John 3:16-17"), QStringLiteral("Broken")}));
    EXPECT_TRUE(view->showsContentsButton());
    ASSERT_NE(view->pageAids(), nullptr);
    QWidget *contents = view->pageAids()->findChild<QWidget *>(QStringLiteral("letterIndexFab"));
    ASSERT_NE(contents, nullptr);
    TestSupport::pumpFrame();
    EXPECT_TRUE(contents->isVisible());
    // Being visible is not enough, as the button could sit outside the panel. Its centre is mapped
    // into the view's coordinates to check that a reader can reach it.
    EXPECT_TRUE(view->rect().contains(contents->mapTo(view, contents->rect().center())))
        << contents->geometry().y() << " " << view->height() << " " << view->pageAids()->geometry().height();
    EXPECT_NE(view->pageAids()->findChild<QWidget *>(QStringLiteral("letterQuickScroller")), nullptr);
    // Rows need a finished layout before their keys can be asked whether they are mounted. An
    // anchor whose row is not mounted would give the contents list nowhere to jump to.
    view->scrollView()->ensureLayout();
    for (const JournalReadAnchor &anchor : view->anchors())
        EXPECT_TRUE(view->_keyFor(anchor.itemIndex).isMounted()) << anchor.label.toStdString();

    // Taps a point near the row's top left and lets the resulting task run. The ASSERT leaves only
    // this lambda, so the checks after each call still have to look at the recorded lists.
    const auto tapItem = [&](int index) {
        ReaderRow *row = view->rowAt(index);
        ASSERT_NE(row, nullptr);
        const bool action = row->hasActionAt(QPointF(60, 10));
        row->tap(QPointF(60, 10));
        TestSupport::pumpEvents();
        (void)action;
    };
    // Item 4 is the first card after the four text lines. The verses have to arrive as the numbers
    // 16 and 17 from the ref.
    tapItem(4);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews.first().first.bookId, QStringLiteral("JHN"));
    EXPECT_EQ(previews.first().first.verseStart, 16);
    EXPECT_EQ(previews.first().first.verseEnd, 17);
    EXPECT_EQ(previews.first().second, QStringLiteral("kjv"));
    tapItem(5);
    EXPECT_EQ(maps, QStringList{QStringLiteral("Word map")});
    // A hymn card has no action; a Bible card without a chapter's verse does nothing.
    EXPECT_FALSE(view->rowAt(6)->hasActionAt(QPointF(60, 10)));
    tapItem(7);
    // Still the one preview from item 4, so tapping the incomplete card opened no sheet.
    EXPECT_EQ(previews.size(), 1);

    // One anchor: no contents button.
    view->setContent(summaryDocument(Json::array(
        {summaryTextBlock(Json::array({Json{{"insert", "Only"}, {"attributes", {{"bold", true}}}}, Json{{"insert", "\nText\n"}}}))})));
    // The newline inside the second insert ends the bold line, so "Only" becomes an anchor and
    // "Text" an ordinary paragraph. A single entry is not worth a contents list, yet the page aids
    // themselves remain.
    EXPECT_EQ(view->anchors().size(), 1);
    EXPECT_FALSE(view->showsContentsButton());
    ASSERT_NE(view->pageAids(), nullptr);
    EXPECT_EQ(view->pageAids()->findChild<QWidget *>(QStringLiteral("letterIndexFab")), nullptr);
    // Puts the usual factories back, because the two installed above refer to this test's local
    // lists.
    installFeatureViews();
}

TEST_F(JournalSummaryPanelTest, EmptyContentAndMissingImages)
{
    // A recording with blank content starts in the read view and shows the hint, whereas the blank
    // note above opened in the editor.
    JournalSummaryPanel *panel = makePanel(summaryEntry(JournalEntryKind::recordAudio, QStringLiteral("   ")));
    ASSERT_NE(panel->readView(), nullptr);
    EXPECT_TRUE(panel->readView()->emptyLabel()->isVisible());
    EXPECT_EQ(panel->readView()->emptyLabel()->text(), QStringLiteral("Nothing here yet — switch to Edit to write."));

    // Both cards share ownership of one set of fonts.
    const auto fonts = std::make_shared<JournalReadFonts>();
    // A synced path outside this device's note images is never read.
    JournalReadEmbedCard foreign(
        NoteBlock::embed(NoteEmbedSource::image, Json{{"path", "/etc/hostname"}}, QStringLiteral("Sketch"), {}), fonts, 12, {});
    EXPECT_FALSE(foreign.showsImage());
    EXPECT_EQ(foreign._imageFallbackText(), QStringLiteral("Sketch"));
    // With neither a path nor a label, the card falls back to a general text instead of showing an
    // empty box.
    JournalReadEmbedCard missing(NoteBlock::embed(NoteEmbedSource::image, Json::object(), {}, {}), fonts, 12, {});
    EXPECT_FALSE(missing.showsImage());
    EXPECT_EQ(missing._imageFallbackText(), QStringLiteral("Attached image"));
    EXPECT_GT(missing.layout(400), 12);
}
