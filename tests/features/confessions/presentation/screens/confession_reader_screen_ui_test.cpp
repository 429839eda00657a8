// The confession reader screen over the generated documents: how it opens, loads (the
// cached document without a loading frame), fails, filters, saves and what leaving stops.

#include "features/confessions/presentation/screens/confession_reader_screen.h"

#include "features/confessions/application/confession_highlight_store.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/presentation/screens/confession_reader_pinned.h"
#include "features/confessions/presentation/widgets/confession_source_attribution.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/external_link.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/reader_scroll_view.h"

#include "confession_reader_screen_fixture.h"
#include "offline_confession_library.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Opens the reader on generated documents and reads its state at the moments that matter: straight
// after `open` for what must hold from the first frame, and after `settle` for what depends on the
// load. The fixture supplies fresh stores and a player for each test, while the document library
// is shared by all of them, so a document may already be cached when a test begins. Later tests
// act through the search field, buttons or the state's own actions and then look at the stores,
// the player or the opened addresses. Screens are destroyed by leaving their scope, which is also
// how leaving the page is tested.
TEST_F(ReaderScreenFixture, ModernWordingOpensOnForExactlyFourDocuments)
{
    const struct
    {
        const char *id;
        bool modern;
    } cases[] = {{"scots-confession", true}, {"first-helvetic-confession", true}, {"bcp-1662", true}, {"bcp-1662-collects", true},
        {"westminster-confession", false}, {"nicene-creed", false}};
    for (const auto &c : cases) {
        auto screen = open(request(c.id));
        EXPECT_EQ(screen->state().useModern(), c.modern) << c.id;
        settle(*screen);
    }
}

TEST_F(ReaderScreenFixture, ACachedDocumentShowsWithoutALoadingFrame)
{
    // Loads into the same library the screen uses, so the document is cached before the screen
    // asks for it.
    runTask(offline.library.loadDocument(QStringLiteral("nicene-creed")));
    auto screen = open(request("nicene-creed"));
    // There is no `settle` before this check on purpose: a document delivered on a later turn of
    // the loop would still be null here.
    ASSERT_NE(screen->state().document(), nullptr);
    EXPECT_EQ(screen->state().header()->title(), QStringLiteral("Nicene Creed"));
    EXPECT_EQ(screen->state().viewMode(), ConfessionViewMode::fullText);
    EXPECT_TRUE(screen->state().wholeDocument());
}

TEST_F(ReaderScreenFixture, AFailedLoadShowsTheFailurePageUnderTheBuiltInTitleOrCreeds)
{
    const struct
    {
        const char *id;
        QString title;
    } cases[] = {{"no-such-creed", QStringLiteral("Creeds")}, {"", QStringLiteral("Creeds")},
        // A built-in row whose text this build lacks keeps its own title.
        {"geneva-catechism", ConfessionLibraryService::bundledEntryById(QStringLiteral("geneva-catechism"))->title}};
    for (const auto &c : cases) {
        auto screen = open(request(c.id));
        settle(*screen);
        // `settle` stops on a failure as well as on a document, so a failed load doesn't use up
        // its ten seconds.
        EXPECT_TRUE(screen->state().failed()) << c.id;
        EXPECT_TRUE(screen->state().failureLabel()->isVisible()) << c.id;
        EXPECT_EQ(screen->state().failureLabel()->text(), QStringLiteral("Unable to load this document.")) << c.id;
        EXPECT_EQ(screen->state().header()->title(), c.title) << c.id;
    }
}

TEST_F(ReaderScreenFixture, ASectionOpensItsChapterInCardsAndTypingFiltersWithoutTheRelatedBlock)
{
    auto screen = open(request("westminster-confession", QStringLiteral("wcf-10.3")));
    settle(*screen);
    ConfessionReaderState &state = screen->state();
    ASSERT_NE(state.document(), nullptr);
    EXPECT_EQ(state.viewMode(), ConfessionViewMode::sections);
    // No chapter is set in the state although the page shows less than the whole document, so an
    // empty `chapter` alone doesn't mean that everything is shown.
    EXPECT_EQ(state.state().chapter, std::nullopt);
    EXPECT_FALSE(state.wholeDocument());
    EXPECT_TRUE(state.showsRelated());
    // Opening a link counts as reading the section, so it is recorded without a tap.
    EXPECT_EQ(store.recentSectionIdsForDocument(QStringLiteral("westminster-confession")), QStringList{"wcf-10.3"});

    // Taken before typing. The five letters of "grace" may add one build at most; building the
    // controls for each letter would put the field at risk of losing focus and text.
    const int controls = state.controlsBuilds();
    state.scrollView()->ensureLayout();
    ASSERT_TRUE(state.searchField()->isVisible());
    // The keys are sent to the field as a user would type them, so its own signals carry the text
    // into the state.
    state.searchField()->setFocus();
    QTest::keyClicks(state.searchField(), QStringLiteral("grace"));
    state.scrollView()->ensureLayout();
    EXPECT_EQ(state.state().query, QStringLiteral("grace"));
    EXPECT_FALSE(state.showsRelated());
    EXPECT_FALSE(state.wholeDocument());
    // The picker goes with the first letter; the field itself is kept with its text.
    EXPECT_LE(state.controlsBuilds(), controls + 1);
    EXPECT_EQ(state.searchField()->text(), QStringLiteral("grace"));
    EXPECT_TRUE(state.searchField()->isVisible());

    // Undoing the search takes separate steps: the field's text, the query in the state, and then
    // the chapter, where 0 gives the whole document.
    state.clearSearchField();
    state.setQuery(QString());
    state.chooseChapter(0);
    EXPECT_TRUE(state.wholeDocument());
}

TEST_F(ReaderScreenFixture, ASectionThatNamesNothingOpensTheWholeDocumentInCardsWithNothingSelected)
{
    ConfessionReaderRequest r = request("westminster-confession", QStringLiteral("wcf-99.9"));
    r.highlightQuery = QStringLiteral("grace");
    auto screen = open(r);
    settle(*screen);
    EXPECT_EQ(screen->state().viewMode(), ConfessionViewMode::sections);
    EXPECT_EQ(screen->state().state().activeSectionId, std::nullopt);
    EXPECT_TRUE(screen->state().wholeDocument());
    // The link carried words to mark, but they belong to the section it named. With no such
    // section there is nowhere to mark them and they are dropped.
    EXPECT_TRUE(screen->state().arrivalHighlight().isEmpty());
}

TEST_F(ReaderScreenFixture, TheBookmarkButtonSavesTheWholeDocument)
{
    auto screen = open(request("westminster-shorter-catechism"));
    settle(*screen);
    QAbstractButton *bookmark = nullptr;
    // The button is known by its tooltip, so a change to that text breaks this search. `inPage`
    // finishes the layout first, so that the page's widgets exist.
    for (QAbstractButton *button : inPage<QAbstractButton>(*screen)) {
        if (button->toolTip() == QStringLiteral("Bookmark"))
            bookmark = button;
    }
    ASSERT_NE(bookmark, nullptr);
    bookmark->click();
    // The click starts the save but doesn't wait for it, so the loop runs until the store has it,
    // for five seconds of real time at most.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!store.isDocumentBookmarked(QStringLiteral("westminster-shorter-catechism")) && std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(store.isDocumentBookmarked(QStringLiteral("westminster-shorter-catechism")));
}

TEST_F(ReaderScreenFixture, TheSourceLinkOpensOnlyWebAddresses)
{
    QList<QUrl> opened;
    // Takes the place of the system's opener, so no browser starts. The first function accepts
    // every address, which leaves any refusal to the widget under test; the second records what
    // was opened.
    ScopedExternalLinkOpener opener(ExternalLinkOpener{[](const QUrl &) { return true; },
        [&opened](const QUrl &url) {
            opened << url;
            return true;
        }});
    auto screen = open(request("bcp-1662-collects"));
    settle(*screen);
    const QList<_SourceAttribution *> sources = inPage<_SourceAttribution>(*screen);
    ASSERT_EQ(sources.size(), 1);
    EXPECT_TRUE(sources[0]->linksSource());
    sources[0]->openSource();
    // The opener may be reached on a later turn of the loop than the tap's.
    ASSERT_TRUE(TestSupport::waitFor([&opened] { return !opened.isEmpty(); }));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));

    // Built by hand with a `file` address, as a document can't be relied on to have one.
    _SourceAttribution local(ConfessionAttributionTexts{QStringLiteral("A file"), QStringLiteral("file:///etc/passwd"), {}, {}});
    local.openSource();
    // There is no event to wait for when nothing should happen, so the loop runs for a fixed time
    // in which a late opening would show up.
    TestSupport::pumpEventsFor(std::chrono::milliseconds(200));
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(ReaderScreenFixture, SelectingACardMakesItActiveAndRecordsItAsRecent)
{
    auto screen = open(request("westminster-shorter-catechism", QStringLiteral("wsc-1")));
    settle(*screen);
    // Both are copies, so they stay valid while selecting a section changes the state they came
    // from.
    const ConfessionDocument document = *screen->state().document();
    const ConfessionSection chosen = *document.sectionById(QStringLiteral("wsc-2"));
    // Runs the action to its end, so the recent list can be read at once without turning the loop.
    runTask(screen->state().actions()._selectSection(document, chosen));
    EXPECT_EQ(screen->state().activeSectionId(), QStringLiteral("wsc-2"));
    EXPECT_TRUE(store.recentSectionIdsForDocument(document.meta.id).contains(QStringLiteral("wsc-2")));
    // The link's own section was recorded after the first frame.
    EXPECT_TRUE(store.recentSectionIdsForDocument(document.meta.id).contains(QStringLiteral("wsc-1")));
}

TEST_F(ReaderScreenFixture, LeavingStopsAConfessionsNarrationButNotAHymn)
{
    // The track names the document opened below, so leaving that page is leaving what is being
    // read aloud.
    audio.setCurrentTrack(HymnTrack::confession(
        QStringLiteral("confession:nicene-creed"), QStringLiteral("Nicene Creed"), std::nullopt, std::nullopt, {QStringLiteral("a")}));
    {
        auto screen = open(request("nicene-creed"));
        settle(*screen);
    }
    // The screen has been destroyed by now, and its track must be gone from the player, not just
    // paused.
    EXPECT_FALSE(audio.currentTrack().has_value());

    // The same page is opened and left again with a hymn playing, so the kind of track is what
    // must decide whether it stops.
    HymnTrack hymn;
    hymn.id = QStringLiteral("hymn-1");
    hymn.kind = HymnTrack::kHymn;
    hymn.uri = QStringLiteral("a.mp3");
    audio.setCurrentTrack(hymn);
    {
        auto screen = open(request("nicene-creed"));
        settle(*screen);
    }
    ASSERT_TRUE(audio.currentTrack().has_value());
    EXPECT_EQ(audio.currentTrack()->id, QStringLiteral("hymn-1"));
}

TEST_F(ReaderScreenFixture, TheDesktopShellLeavesTheRailsRoomAndAPinnedNarrowTabShowsThePill)
{
    auto wide = open(request("westminster-confession", std::nullopt, true), QSize(1400, 900));
    settle(*wide);
    // The list keeps 264 pixels free on the right for the rail on the wide window, against 20 on
    // the narrow one.
    EXPECT_EQ(wide->state().listPadding().right, 264);
    EXPECT_FALSE(wide->state().hideBarPill()->isVisible());

    auto narrow = open(request("westminster-confession", std::nullopt, true), QSize(390, 844));
    settle(*narrow);
    EXPECT_EQ(narrow->state().listPadding().right, 20);
    EXPECT_TRUE(narrow->state().hideBarPill()->isVisible());

    auto unpinned = open(request("westminster-confession"), QSize(390, 844));
    settle(*unpinned);
    // A page that isn't pinned has no pill at all, so code that uses `hideBarPill` must allow for
    // null.
    EXPECT_EQ(unpinned->state().hideBarPill(), nullptr);
}

} // namespace
