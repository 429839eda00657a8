// The desktop inspector beside the reading column.

#include "bootstrap/feature_views.h"
#include "features/bible/application/word_study/verse_text_word_selection.h"
#include "features/bible/presentation/screens/inspector/bible_screen_inspector.h"
#include "features/bible/presentation/screens/reader_screen_fixture.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study_sheets.h"
#include "features/bible/presentation/widgets/commentary/commentary_sheet_body.h"
#include "features/bible/presentation/widgets/inspector/desktop_inspector_panel.h"
#include "features/bible/presentation/widgets/reader_chrome/source_header_action.h"
#include "features/insights/presentation/screens/insights_screen.h"
#include "shared/widgets/persistent_sheet.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

// Drives one reader window on John 3 and checks which surface answers a request for word study,
// verse sources or book insights: the desktop panel beside the text, or a sheet when the window is
// too narrow. The three contents share that panel, so a test reads its scope, key and content
// widget to see what replaced what. A test opens the window, acts on the screen state, advances
// the hand-driven clock and pumps frames, and only then measures widths or scroll positions. Open
// and closed states change at once, while the geometry follows through animation.
class BibleScreenInspectorTest : public ::testing::Test
{
protected:
    BibleScreenInspectorTest()
        : motion(true)
    {
        installFeatureViews();
        TestSupport::loadReadingFonts();
    }
    // The colours are set back because they are shared across the process and would otherwise
    // carry over into the next test.
    ~BibleScreenInspectorTest() override { AppColors::resetToInitial(); }

    std::unique_ptr<ReaderWindow> open(QSize size)
    {
        // The route is set before the window is built, so the reader's first layout is already
        // John 3 in the KJV.
        router.go("/bible?book=john&chapter=3&translation=kjv");
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, size);
        window->settle();
        BibleScreenState &state = window->state();
        // The sheets read the reader's selection through this pointer. select() relies on it,
        // because its sync call takes no argument and has to find the chosen word by itself.
        state.wordStudySheets().setSelection(&state.verseTextReaderSelection());
        return window;
    }

    // Selects `word` of John 3:`verse`; without its prefetched number it opens the word actions.
    static void select(BibleScreenState &state, int verse, const QString &word)
    {
        // A word that is not in the verse gives an empty optional. The assertion then leaves only
        // this helper, and the calling test runs on.
        const std::optional<SelectedWord> selected = state.verseTextSelection().wordOf("kjv", "john", 3, verse, word);
        ASSERT_TRUE(selected.has_value());
        state.verseTextSelection().select({*selected});
        // Setting the selection is followed by an explicit sync, which compares the selection with
        // what is shown and opens or switches the word study.
        state.wordStudySheets().syncWordStudySheetForSelection();
    }

    void settleAnimations(ReaderWindow &window)
    {
        // The clock moves only when told to, so 400 ms must outlast the panel's slide. The frames
        // pumped afterwards let the layout take up the final width before a test measures it.
        frames.advanceInFrames(400ms);
        window.pumpFrames(3);
    }

    // The cast is unchecked: it holds only while the inspector column is a DesktopInspectorSide.
    static DesktopInspectorSide &side(BibleScreenState &state) { return *static_cast<DesktopInspectorSide *>(state.inspectorColumn()); }

    // These members outlive each window, which is a local of its test and holds references to the
    // text, stores, router and frames.
    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
};

} // namespace

TEST_F(BibleScreenInspectorTest, FromTheDesktopWidthWordsOpenInThePanelAndBelowItInASheet)
{
    // The words are looked up in generated text, so without it the test is skipped. The check
    // stands in the test body because a skip returns only from the function it is in.
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    {
        // One pixel below the desktop width of 1180. The inner block destroys this window before
        // the next one is opened on the same router and stores.
        auto window = open(QSize(1179, 800));
        BibleScreenState &state = window->state();
        select(state, 16, "world");
        EXPECT_TRUE(state.wordStudySheets().sheet());
        EXPECT_FALSE(state.desktopInspector().isOpen());
        state.wordStudySheets().closeWordStudySheet();
        settleAnimations(*window);
    }
    auto window = open(QSize(1180, 800));
    BibleScreenState &state = window->state();
    select(state, 16, "world");
    EXPECT_FALSE(state.wordStudySheets().sheet());
    ASSERT_EQ(state.desktopInspector().scope(), DesktopInspectorScope::wordStudy);
    EXPECT_TRUE(state.wordStudySheets().isWordStudySurfaceOpen());
    // The key names what the panel shows. It is kept here so that a later change of word can be
    // told from a repeat of the same one.
    const QString key = state.desktopInspector().key();
    EXPECT_TRUE(key.startsWith("word|") && key.contains("john:3:16")) << key.toStdString();
    settleAnimations(*window);
    EXPECT_EQ(side(state).width(), 452);
    // The side column takes 16 pixels more than the panel inside it, so 452 leaves 436 for the
    // panel.
    EXPECT_EQ(side(state).panel()->width(), 452 - 16);

    // The same word again changes nothing; another word switches the panel.
    QWidget *before = state.desktopInspector().content();
    state.wordStudySheets().syncWordStudySheetForSelection();
    // The same widget pointer shows that the content was kept, not rebuilt with an equal key.
    EXPECT_EQ(state.desktopInspector().content(), before);
    select(state, 16, "God");
    EXPECT_NE(state.desktopInspector().key(), key);
    EXPECT_NE(state.desktopInspector().content(), before);

    // Narrowing the window closes the panel after the frame, without a sheet.
    window->navigator.resize(1000, 800);
    window->pumpFrames(4);
    settleAnimations(*window);
    EXPECT_FALSE(state.desktopInspector().isOpen());
    EXPECT_FALSE(state.wordStudySheets().sheet());
    // The selection goes with the panel. A word left selected would still ask for a study surface
    // at the new width.
    EXPECT_TRUE(state.verseTextSelection().selectedWords().isEmpty());
}

TEST_F(BibleScreenInspectorTest, InsightsReplaceWordStudyAndCloseOnlyTheirOwnScope)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    auto window = open(QSize(1440, 900));
    BibleScreenState &state = window->state();
    BibleScreenInspector &inspector = state.desktopInspector();
    select(state, 16, "world");
    settleAnimations(*window);
    TestSupport::saveGrab(window->navigator.grab().toImage(), "bible_inspector_word");

    inspector.showInsights("john", 3);
    EXPECT_EQ(inspector.scope(), DesktopInspectorScope::insights);
    // Insights belong to a chapter and not to a word, so taking over the panel also drops the
    // selected word.
    EXPECT_TRUE(state.verseTextSelection().selectedWords().isEmpty());
    EXPECT_EQ(inspector.key(), "insights|john|3");
    auto *insights = qobject_cast<InsightsScreen *>(inspector.content());
    ASSERT_TRUE(insights);
    settleAnimations(*window);
    TestSupport::saveGrab(window->navigator.grab().toImage(), "bible_inspector_insights");

    // Its close acts only while the panel still shows insights.
    QPointer<InsightsScreen> earlier(insights);
    select(state, 16, "world");
    EXPECT_EQ(inspector.scope(), DesktopInspectorScope::wordStudy);
    if (earlier) {
        earlier->requestClose();
    }
    EXPECT_EQ(inspector.scope(), DesktopInspectorScope::wordStudy);
    inspector.showInsights("john");
    // Now insights own the panel again, so the same request does close it. The panel counts as
    // closed at once, but its width reaches 0 only after the animation.
    qobject_cast<InsightsScreen *>(inspector.content())->requestClose();
    EXPECT_FALSE(inspector.isOpen());
    settleAnimations(*window);
    EXPECT_EQ(side(state).width(), 0);
}

TEST_F(BibleScreenInspectorTest, ClosingThePanelKeepsTheVerseUnderTheEyes)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    // Large text and a narrow window, so that the panel leaves the column narrower than its
    // measure: closing the panel widens the column.
    stores.reading.setFontSize(24);
    auto window = open(QSize(1180, 800));
    BibleScreenState &state = window->state();
    select(state, 16, "world");
    settleAnimations(*window);
    // Scrolled well into the chapter, so there is text above the held verse whose height changes
    // when the column widens.
    window->list().jumpTo(600);
    window->pumpFrames(3);

    state.wordStudySheets().closeWordStudySheet();
    // Closing records the reading spot immediately, before any width changes. The next line
    // dereferences it, so a missing spot must end the test here.
    ASSERT_TRUE(state.inspectorSpotHold().spot());
    // A copy, because the hold is released by the time the animation ends, while the verse is
    // still needed for the comparison.
    const ReadingSpot held = *state.inspectorSpotHold().spot();
    const AnchorKey key = state.verseAnchorKey("john", 3, held.verse);
    // The verse's distance from the top of the view. For example, an anchor at 700 with the scroll
    // at 600 gives 100; if rewrapping moves the anchor to 560, the scroll must end near 460 to
    // keep that 100.
    const double below = *window->list().anchorOffset(key) - window->list().pixels();
    // Twenty steps of 16 ms cover 320 ms. Pumping a frame after each step lets the list lay out at
    // the widths in between, as it would on screen, instead of jumping straight to the last one.
    for (int i = 0; i < 20; ++i) {
        frames.advance(16ms);
        window->pumpFrames(1);
    }
    window->pumpFrames(4);
    EXPECT_FALSE(state.inspectorSpotHold().isHolding());
    EXPECT_EQ(window->screen->findChild<DesktopInspectorSide *>()->width(), 0);
    // The column widened and the verses moved up, but the held verse stands where it stood.
    const std::optional<double> top = window->list().anchorOffset(key);
    ASSERT_TRUE(top);
    EXPECT_NEAR(*top - window->list().pixels(), below, 1.0);
    // Guards the check above: had the column not rewrapped, the verse would have stayed in place
    // without any correction. A smaller scroll position shows that there was movement to make up
    // for.
    EXPECT_LT(window->list().pixels(), 600);
}

TEST_F(BibleScreenInspectorTest, VerseSourcesShowBesideTheColumnAndTheirCloseLetsTheVerseGo)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    auto window = open(QSize(1440, 900));
    BibleScreenState &state = window->state();
    BibleScreenInspector &inspector = state.desktopInspector();
    // Asks the panel anew on each call, since its content can be replaced between steps. It gives
    // null when the panel shows something other than verse sources.
    auto bodyNow = [&inspector] { return qobject_cast<CommentarySheetBody *>(inspector.content()); };

    // From word study: the panel switches to the verse, and no bottom sheet opens.
    select(state, 16, "world");
    settleAnimations(*window);
    const std::optional<SelectedWord> world = state.verseTextSelection().wordOf("kjv", "john", 3, 16, "world");
    ASSERT_TRUE(world);
    state.switchWordStudyToSources(*world, true);
    // No controller means no bottom sheet was made; the sources view lives in the panel alone.
    EXPECT_FALSE(state.sourcesSheetController());
    EXPECT_FALSE(state.wordStudySheets().sheet());
    ASSERT_EQ(inspector.scope(), DesktopInspectorScope::sources);
    EXPECT_EQ(inspector.key(), "sources|john:3:16");
    ASSERT_TRUE(bodyNow());
    // The body has its own key, with a "desktop:" prefix, apart from the panel's "sources|" key
    // for the same verse.
    EXPECT_EQ(bodyNow()->inputs().key, "desktop:john:3:16");
    settleAnimations(*window);
    EXPECT_EQ(side(state).width(), 452);
    TestSupport::saveGrab(window->navigator.grab().toImage(), "bible_inspector_sources");

    // The same verse again changes nothing; another verse switches the panel.
    CommentarySheetBody *first = bodyNow();
    state.openVerseSourcesSheet("john", 3, "kjv", 16, BibleScreenState::VerseSourcesOptions());
    EXPECT_EQ(bodyNow(), first);
    state.openVerseSourcesSheet("john", 3, "kjv", 17, BibleScreenState::VerseSourcesOptions());
    EXPECT_EQ(inspector.key(), "sources|john:3:17");
    EXPECT_NE(bodyNow(), first);
    settleAnimations(*window);

    // "Study this word" goes back to word study in the panel.
    BibleScreenState::VerseSourcesOptions fromWord;
    // The word the sources were reached from travels along in the options, so that the view's
    // button can lead back to the study of that same word.
    fromWord.sourceWord = WordStudySelection{world->id, "kjv", "john", 3, 16, "world", world->occurrence, world->tokenIndex};
    state.openVerseSourcesSheet("john", 3, "kjv", 16, fromWord);
    ASSERT_TRUE(bodyNow() && bodyNow()->studyWordButton());
    TestSupport::tapCentre(bodyNow()->studyWordButton());
    EXPECT_FALSE(state.sourcesSheetOpen());
    EXPECT_EQ(inspector.scope(), DesktopInspectorScope::wordStudy);
    settleAnimations(*window);

    // The view's own close: the panel closes and the verse's words are let go.
    state.openVerseSourcesSheet("john", 3, "kjv", 17, BibleScreenState::VerseSourcesOptions());
    ASSERT_TRUE(bodyNow());
    // Opening the sources of verse 17 selected words too. Checking this first gives meaning to the
    // empty selection expected after the close.
    EXPECT_FALSE(state.verseTextSelection().selectedWords().isEmpty());
    TestSupport::click(bodyNow()->closeButton(), QPointF(bodyNow()->closeButton()->rect().center()));
    EXPECT_FALSE(inspector.isOpen());
    EXPECT_FALSE(state.sourcesSheetOpen());
    EXPECT_FALSE(state.sourcesVerseId());
    EXPECT_TRUE(state.verseTextSelection().selectedWords().isEmpty());
    settleAnimations(*window);
    EXPECT_EQ(side(state).width(), 0);

    // Narrowed below the desktop width, the open view closes and no sheet takes its place.
    state.openVerseSourcesSheet("john", 3, "kjv", 17, BibleScreenState::VerseSourcesOptions());
    window->navigator.resize(1000, 800);
    window->pumpFrames(4);
    settleAnimations(*window);
    EXPECT_FALSE(inspector.isOpen());
    EXPECT_FALSE(state.sourcesSheetOpen());
    EXPECT_FALSE(state.sourcesSheetController());
}

TEST_F(BibleScreenInspectorTest, AnotherTranslationKeepsThePanelsVerseSheetAndItsTab)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    auto window = open(QSize(1440, 900));
    BibleScreenState &state = window->state();
    BibleScreenInspector &inspector = state.desktopInspector();
    state.openVerseSourcesSheet("john", 3, "kjv", 16, BibleScreenState::VerseSourcesOptions());
    settleAnimations(*window);
    // Kept to compare with the panel's content after the translation changes: the body must be
    // updated in place, since its chosen tab lives in its own state.
    QPointer<CommentarySheetBody> body = qobject_cast<CommentarySheetBody *>(inspector.content());
    ASSERT_TRUE(body);
    body->state().selectTab(CommentarySheetTab::topics);

    // Only the translation differs in this route; book and chapter stay, so the verse shown in the
    // panel is still valid.
    router.go("/bible?book=john&chapter=3&translation=web");
    ASSERT_TRUE(window->settle());
    settleAnimations(*window);
    ASSERT_EQ(inspector.content(), body.data());
    EXPECT_EQ(body->inputs().translationId, "web");
    EXPECT_EQ(body->state().tab(), CommentarySheetTab::topics);

    // Its copy reads the translation now shown, not the one it was opened in.
    QGuiApplication::clipboard()->clear();
    TestSupport::tapCentre(body->actionButton("Copy"));
    EXPECT_TRUE(TestSupport::waitFor([] { return !QGuiApplication::clipboard()->text().isEmpty(); }));
    // These words tell the two translations apart: the KJV has "only begotten Son" at this verse.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("only born Son")) << QGuiApplication::clipboard()->text().toStdString();
}

// Esc pressed inside the panel closes it and gives the keys back to the text, so the page
// keys scroll the reader again.
TEST_F(BibleScreenInspectorTest, EscInsideThePanelGivesTheKeysBackToTheText)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    auto window = open(QSize(1440, 900));
    BibleScreenState &state = window->state();
    select(state, 16, "world");
    settleAnimations(*window);
    ASSERT_TRUE(state.desktopInspector().isOpen());
    QWidget *inside = nullptr;
    // Takes the first visible child that accepts focus. Which one it is does not matter, only that
    // the key press starts inside the panel.
    for (QWidget *child : state.inspectorColumn()->findChildren<QWidget *>()) {
        if (child->isVisible() && child->focusPolicy() != Qt::NoFocus) {
            inside = child;
            break;
        }
    }
    ASSERT_TRUE(inside);
    inside->setFocus(Qt::MouseFocusReason);
    // Asks the window for its own focus widget, which Qt tracks even when the window is not the
    // active one.
    ASSERT_EQ(window->navigator.focusWidget(), inside);
    TestSupport::sendKey(inside, Qt::Key_Escape);
    settleAnimations(*window);
    EXPECT_FALSE(state.desktopInspector().isOpen());
    EXPECT_TRUE(TestSupport::waitFor([&] { return window->navigator.focusWidget() == &window->list(); }));
    const double before = window->list().pixels();
    // Sent to whichever widget holds the focus and not to the list by name, so the scroll also
    // depends on the focus having come back.
    TestSupport::sendKey(window->navigator.focusWidget(), Qt::Key_PageDown);
    frames.advanceInFrames(600ms);
    window->pumpFrames(2);
    EXPECT_GT(window->list().pixels(), before);
}

TEST_F(BibleScreenInspectorTest, EscClosesWhatThePanelShowsAndGivesTheColumnItsWidthBack)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    auto window = open(QSize(1440, 900));
    BibleScreenState &state = window->state();
    BibleScreenInspector &inspector = state.desktopInspector();
    // Measured before anything opens, as the width the column must return to after each case.
    const int fullWidth = state.readingColumn()->width();
    struct Case
    {
        const char *name;
        std::function<void()> open;
        DesktopInspectorScope scope;
    };
    // The cases run one after another in the same window, so each starts from the closed panel and
    // empty selection that the one before it left.
    const Case cases[] = {
        {"word study", [&] { select(state, 16, "world"); }, DesktopInspectorScope::wordStudy},
        {"verse sources", [&] { state.openVerseSourcesSheet("john", 3, "kjv", 17, BibleScreenState::VerseSourcesOptions()); },
            DesktopInspectorScope::sources},
        {"book insights", [&] { inspector.showInsights("john", 3); }, DesktopInspectorScope::insights},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        settleAnimations(*window);
        ASSERT_EQ(inspector.scope(), c.scope);
        // Shows that the panel really took room from the column; without this, the return to full
        // width would prove nothing.
        ASSERT_LT(state.readingColumn()->width(), fullWidth);
        // Wherever the keyboard is in the reader.
        window->list().setFocus();
        // The key goes to the text and not to the panel, so the reader itself has to pass it on to
        // whatever the panel shows.
        TestSupport::sendKey(&window->list(), Qt::Key_Escape);
        EXPECT_FALSE(inspector.isOpen());
        EXPECT_FALSE(state.sourcesSheetOpen());
        EXPECT_TRUE(state.verseTextSelection().selectedWords().isEmpty());
        settleAnimations(*window);
        EXPECT_EQ(side(state).width(), 0);
        EXPECT_EQ(state.readingColumn()->width(), fullWidth);
        // A second Esc has nothing left to close and leaves the reader where it is.
        TestSupport::sendKey(&window->list(), Qt::Key_Escape);
        // An unchanged route shows that the spare Esc was not taken as a step back out of the
        // reader.
        EXPECT_EQ(router.location(), QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
    }
}
