/*
 * Drives the Bible reader screen through a test window and checks what it shows, what it asks the
 * text source for and what it stores. A test usually prepares the fake text source and the stores,
 * sends a route to the router, opens a window and lets it settle, then reads the screen state, the
 * rows of its list, the telemetry counts or the saved preferences. Time moves only where a test
 * moves it: the frame provider drives animations, while the stores' scheduler drives delayed work,
 * so the two are advanced separately. Failures and empty chapters must be set before the window
 * opens or the route changes, because loading starts there.
 */
#include "reader_screen_fixture.h"
#include "shared/widgets/persistent_sheet.h"

#include "app/lifecycle_flush.h"
#include "constants/bible_theme_palettes.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_tabs.h"
#include "features/bible/presentation/widgets/reading_surface/chapter_unavailable_notice.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/session/user_session.h"
#include "shared/state/app_colors.h"
#include "shared/state/reader_pinch_signal.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWheelEvent>

#include "features/bible/presentation/screens/inspector/bible_screen_inspector.h"
#include "features/bible/presentation/widgets/commentary/commentary_sheet_body.h"
#include "features/bible/presentation/widgets/reader_chrome/bible_reader_control_bar.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_header_reference.h"
#include "features/bible/presentation/widgets/reading_surface/reader_tail_rows.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "features/bible/presentation/widgets/translation/translation_pill.h"
#include "features/bible/presentation/widgets/word_study/concordance_trail_views.h"

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

// Owns what the windows of a test borrow: text source, stores, router and frame provider. Windows
// are locals of the test bodies, so they are gone before these members are destroyed. A second
// window opened in the same test sees the preferences and counts the first one left behind.
class BibleScreenTest : public ::testing::Test
{
protected:
    BibleScreenTest()
        : motion(true)
    {
        TestSupport::loadReadingFonts();
    }

    // The route is set before the window is built, so the first build already reads it. The result
    // of settling is dropped here; a test that depends on it checks the section or page it
    // expects. The adjust function is handed to the window so that a test can swap a dependency,
    // as the restart test does with the location store.
    std::unique_ptr<ReaderWindow> open(
        const QString &location, QSize size = QSize(1280, 800), const std::function<void(BibleScreenDeps &)> &adjust = {})
    {
        router.go(location);
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, size, adjust);
        window->settle();
        return window;
    }

    // Where verse `verse`'s tile stands below the top of the list's viewport.
    static std::optional<double> tileTop(ReaderWindow &window, int verse)
    {
        // Only rows the list has built are searched, so an empty result means the verse has no
        // tile at the moment, not that the chapter lacks it. Rows of other kinds fail the cast and
        // are passed over.
        for (const RowSlot &slot : window.list().builtRows()) {
            if (auto *tile = dynamic_cast<VerseTileRow *>(slot.row); tile && tile->verse() == verse) {
                return slot.top;
            }
        }
        return std::nullopt;
    }

    QList<int> chaptersAskedOf(const QString &bookId) const
    {
        // Chapters stay in the order they were asked for, repeats included and whatever the
        // translation, so a comparison with a plain list also catches a chapter that was read
        // twice.
        QList<int> chapters;
        for (const ChapterAsk &ask : text.text.asks) {
            if (ask.bookId == bookId) {
                chapters.append(ask.chapter);
            }
        }
        return chapters;
    }

    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
};

} // namespace

TEST_F(BibleScreenTest, ARouteToAVerseShowsItsPlaceJumpsToItAndRecordsTheProgress)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&verse=16&translation=kjv&flash=1");
    BibleScreenState &state = window->state();
    ASSERT_EQ(state.section(), BibleScreenState::Section::verses);
    // The header names the verse at the top, the route's while the reader lands on it.
    EXPECT_EQ(state.headerReference()->shownText(), "John 3:16");
    EXPECT_EQ(state.pill()->label(), "KJV");

    // The header was checked before any animation time passed, so it had to take its verse from
    // the route. The tile is measured only now, after the jump had 450 ms of frames to finish.
    frames.advanceInFrames(450ms);
    window->pumpFrames(4);
    const std::optional<double> top = tileTop(*window, 16);
    ASSERT_TRUE(top.has_value());
    // Zero is the top edge of the viewport; one pixel of slack covers rounding of the scroll
    // position.
    EXPECT_NEAR(*top, 0.0, 1.0);
    EXPECT_EQ(state.lastJumpKey(), QStringLiteral("john|3|16"));

    // Dropping the shown chapter leaves the ones read ahead. The list is not sorted, so chapter 2
    // has to be asked for before chapter 4, and each of them once.
    QList<int> neighbours = chaptersAskedOf("john");
    neighbours.removeAll(3);
    EXPECT_EQ(neighbours, (QList<int>{2, 4}));

    const Json progress = parseJson(*stores.prefs.getString("reading_progress_user_1"));
    EXPECT_EQ(progress["translationId"], "kjv");
    EXPECT_EQ(progress["bookId"], "john");
    EXPECT_EQ(progress["chapter"], 3);
    EXPECT_EQ(progress["verse"], 16);

    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "bible_screen_john_3_16");
}

// The verse kept as the place read is one of the chapter's: past its end, the last; and
// while the chapter's verses cannot be read (an online text here), none, never the raw
// number of the link.
TEST_F(BibleScreenTest, TheProgressKeepsOnlyAVerseHeldToItsChapter)
{
    REQUIRE_GENERATED_TEXT();
    struct Case
    {
        const char *translation;
        bool chapterReads;
        std::optional<int> kept;
    };
    // John 3 has 36 verses, so the link's verse 1000 is kept as 36 where the chapter reads. Both
    // passes share one set of preferences, so the second also proves that the 36 of the first is
    // not left standing in the record.
    const Case cases[] = {{"kjv", true, 36}, {"web", false, std::nullopt}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.translation);
        // The text source outlives the pass, so a failure set for one case has to be taken out
        // before the next. The new one is added before the window opens, since opening reads the
        // chapter.
        text.text.failingChapters.clear();
        if (!c.chapterReads) {
            text.text.failingChapters.insert(CountingTextSource::key("john", 3, QString::fromLatin1(c.translation)));
        }
        auto window = open(QStringLiteral("/bible?book=john&chapter=3&verse=1000&translation=%1").arg(QString::fromLatin1(c.translation)));
        frames.advanceInFrames(450ms);
        window->pumpFrames(4);
        const Json progress = parseJson(*stores.prefs.getString("reading_progress_user_1"));
        EXPECT_EQ(progress["translationId"], c.translation);
        EXPECT_EQ(progress["bookId"], "john");
        EXPECT_EQ(progress["chapter"], 3);
        if (c.kept) {
            EXPECT_EQ(progress["verse"], *c.kept);
        } else {
            // A missing key and an explicit null both count as no verse; the record is printed if
            // neither holds.
            EXPECT_TRUE(!progress.contains("verse") || progress["verse"].is_null()) << progress.dump();
        }
    }
}

TEST_F(BibleScreenTest, ThePlaceFallsBackToWhatTheRouteCanOffer)
{
    REQUIRE_GENERATED_TEXT();
    struct Case
    {
        const char *location;
        const char *shown;
        const char *pill;
        // The chapters of the shown book asked for besides the shown one.
        QList<int> neighbours;
        bool notice;
    };
    // A chapter past the end is held to the last one, so 999 becomes John 21 with only chapter 20
    // beside it, and chapter 0 becomes 1. A well-formed but unlisted book keeps the chapter of the
    // link (Genesis 2), while a malformed book id loses it too: chapter 5 is asked for and Genesis
    // 1 is shown. The translation "KJV%2F.." decodes to "KJV/.." and ends up as KJV.
    const Case cases[] = {
        // A cold start with no progress: the first chapter of the Bible.
        {"/bible", "Genesis 1", "KJV", {2}, false},
        {"/bible?book=john&chapter=999&translation=kjv", "John 21", "KJV", {20}, false},
        // A book the index does not list: the index's first book, with the notice.
        {"/bible?book=tobit&chapter=2&translation=kjv", "Genesis 2", "KJV", {1, 3}, true},
        {"/bible?book=../x&chapter=5", "Genesis 1", "KJV", {2}, false},
        {"/bible?book=john&chapter=0", "John 1", "KJV", {2}, false},
        {"/bible?book=john&chapter=3&translation=KJV%2F..", "John 3", "KJV", {2, 4}, false},
        {"/bible?book=john&chapter=3&translation=web", "John 3", "WEB", {2, 4}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.location);
        // New stores per case, because the progress recorded by one case would become the starting
        // place of the next route that names no book. A new text source keeps the recorded asks to
        // this case alone.
        ReaderStores fresh;
        TextServices texts;
        router.go(QString::fromLatin1(c.location));
        ReaderWindow window(texts, fresh, router, frames);
        ASSERT_TRUE(window.settle());
        BibleScreenState &state = window.state();
        ASSERT_EQ(state.section(), BibleScreenState::Section::verses);
        // None of these routes names a verse, so the header reads verse 1 of the chapter shown.
        EXPECT_EQ(state.headerReference()->shownText(), QString::fromLatin1(c.shown) + QStringLiteral(":1"));
        EXPECT_EQ(state.pill()->label(), c.pill);
        QList<int> asked;
        // The state's requested book and chapter are those it settled on, not the raw ones of the
        // link: for tobit the asks compared are those of Genesis, with chapter 2 left out.
        for (const ChapterAsk &ask : texts.text.asks) {
            if (ask.bookId == *state.requestedBookId() && ask.chapter != *state.requestedChapter()) {
                asked.append(ask.chapter);
            }
        }
        // Sorting makes the order of the asks irrelevant here; a chapter asked for twice would
        // still fail the comparison.
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(asked, c.neighbours);
        // The offset is far beyond any chapter's length, which brings the list to its end. The
        // notice is looked for in the last built row, and that row exists only once the end has
        // been reached and laid out.
        window.list().jumpTo(1e7);
        window.pumpFrames(2);
        const QList<RowSlot> rows = window.list().builtRows();
        const bool notice = !rows.isEmpty() && dynamic_cast<ApocryphaNoticeRow *>(rows.last().row);
        EXPECT_EQ(notice, c.notice);
    }
}

TEST_F(BibleScreenTest, ATranslationThatFailsToLoadOffersARetryThatLoadsAgain)
{
    REQUIRE_GENERATED_TEXT();
    text.text.failing.insert("web");
    auto window = open("/bible?book=john&chapter=3&translation=web");
    BibleScreenState &state = window->state();
    ASSERT_EQ(state.page(), BibleScreenState::Page::loadError);
    EXPECT_EQ(state.loadErrorText()->text(),
        "Couldn't load this translation — it needs an internet connection, or download it from the translation menu.");
    // A single load shows that the screen does not try again by itself; the second entry further
    // down comes from the button.
    EXPECT_EQ(text.text.loads, QStringList{"web"});

    // The failure is lifted before the click, so the same translation loads this time. The second
    // "web" in the list shows that the retry goes back to the source instead of reusing the failed
    // result.
    text.text.failing.clear();
    state.loadErrorRetry()->click();
    ASSERT_TRUE(window->settle());
    EXPECT_EQ(text.text.loads, (QStringList{"web", "web"}));
    EXPECT_EQ(state.page(), BibleScreenState::Page::content);
    EXPECT_EQ(state.pill()->label(), "WEB");

    // An index without books has no chapter to show either.
    text.text.withoutBooks.insert("bsb");
    // The open window is sent on to another translation, so the error page has to come back from a
    // reader that was showing content.
    router.go("/bible?book=john&chapter=3&translation=bsb");
    ASSERT_TRUE(window->settle());
    EXPECT_EQ(state.page(), BibleScreenState::Page::loadError);
}

TEST_F(BibleScreenTest, AnEmptyChapterOfARouteTranslationRetriesInThatTranslation)
{
    REQUIRE_GENERATED_TEXT();
    // The stored choice must differ from the route's translation, or a retry that wrongly used the
    // stored one would go unnoticed.
    ASSERT_EQ(stores.translations.translationId(), "kjv");
    text.text.emptyChapters.insert(CountingTextSource::key("john", 3, "web"));
    auto window = open("/bible?book=john&chapter=3&translation=web");
    BibleScreenState &state = window->state();
    ASSERT_EQ(state.section(), BibleScreenState::Section::unavailable);
    EXPECT_EQ(state.unavailableNotice()->title(), "Chapter unavailable");

    // Forgetting the earlier asks leaves only those made by the retry. Exactly one is expected:
    // the shown chapter in the route's translation, with no neighbour read again.
    text.text.asks.clear();
    text.text.emptyChapters.clear();
    state.unavailableNotice()->retryButton()->click();
    ASSERT_TRUE(window->settle());
    ASSERT_EQ(text.text.asks.size(), 1);
    EXPECT_EQ(text.text.asks.first(), (ChapterAsk{"john", 3, "web"}));
    EXPECT_EQ(state.section(), BibleScreenState::Section::verses);
    EXPECT_EQ(state.pill()->label(), "WEB");
}

TEST_F(BibleScreenTest, AScrolledChapterOpensAtTheSameOffsetAfterTheAppWasLeft)
{
    REQUIRE_GENERATED_TEXT();
    // The flush is tied to the location store before any scrolling, so that the change to inactive
    // below can write an offset that is still waiting.
    AppLifecycle lifecycle;
    installLifecycleFlush(lifecycle, stores.location);
    // One wheel notch is 120 units, and a negative vertical delta moves down the text; five
    // notches send -600. The event goes straight to the viewport at its centre.
    auto wheel = [](ReaderWindow &window, int notches) {
        QWidget *viewport = window.list().viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent event(
            at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
    };

    double scrolled = 0;
    double topLine = 0;
    QString header;
    {
        auto window = open("/bible?book=john&chapter=3&translation=kjv");
        // A first scroll settles and is written; a second one within 3 s waits.
        wheel(*window, 5);
        // Frames carry the scroll animation to its end, then the scheduler runs the delayed write.
        // Advancing only one of them would leave the scroll unfinished or the offset unwritten.
        frames.advanceInFrames(300ms);
        stores.scheduler.advance(200ms);
        wheel(*window, 3);
        frames.advanceInFrames(300ms);
        stores.scheduler.advance(200ms);
        scrolled = window->list().pixels();
        ASSERT_GT(scrolled, 400.0);
        // The line the header reads its verse from; the wheel may have left it cut at the top.
        const std::optional<double> line = window->list().lineTopAt(scrolled + kTopVerseLineOffset);
        ASSERT_TRUE(line.has_value());
        topLine = *line;
        header = window->state().headerReference()->shownText();
        const Json written = parseJson(*stores.prefs.getString("bible_scroll_offset_user_1"));
        // The stored offset is still that of the first scroll, which proves that the second one is
        // waiting. Without this check the test could pass with nothing left to flush.
        EXPECT_LT(written["offset"].get<double>(), scrolled);

        lifecycle.setState(AppLifecycleState::inactive);
    }
    // Read again after the app went inactive: the stored offset has caught up with the second
    // scroll, although the scheduler was not advanced any further.
    const Json flushed = parseJson(*stores.prefs.getString("bible_scroll_offset_user_1"));
    EXPECT_NEAR(flushed["offset"].get<double>(), scrolled, 1.0);

    // A new run: the location comes from the reading progress, the offset from the store.
    BibleLocationStore restarted({&stores.prefs, &stores.clock, &stores.progress});
    restarted.initialize();
    auto window = open("/bible", QSize(1280, 800), [&restarted](BibleScreenDeps &deps) { deps.location = &restarted; });
    EXPECT_TRUE(window->state().headerReference()->shownText().startsWith("John 3:"));
    // The offset comes back with the line that was at the top whole below the header: within
    // a line of the offset kept, the header naming the same verse.
    EXPECT_LT(std::abs(topLine - scrolled), stores.reading.fontSize() * 1.62);
    // The comparison is with the top of the line, not with the raw offset: a line cut by the wheel
    // comes back whole. At a font size of 18 the two may differ by less than 18 * 1.62 = 29.16.
    EXPECT_NEAR(window->list().pixels(), topLine, 1.0);
    EXPECT_EQ(window->state().headerReference()->shownText(), header);
}

TEST_F(BibleScreenTest, TheChapterBarStepsAcrossBooksAndCountsItsSteps)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=malachi&chapter=4&translation=kjv");
    // The reference is kept across the route changes below, so the test also relies on the screen
    // keeping one control bar while its chapters change.
    BibleReaderControlBar &bar = *window->state().controlBar();
    EXPECT_EQ(bar.nextButton()->toolTip(), "Matthew 1");
    EXPECT_TRUE(bar.previousButton()->isEnabled());
    // Within a book no label is given.
    EXPECT_EQ(bar.previousButton()->toolTip(), "");

    bar.nextButton()->click();
    EXPECT_EQ(router.location(), "/bible?book=matthew&chapter=1&translation=kjv");
    ASSERT_TRUE(window->settle());
    EXPECT_EQ(window->state().headerReference()->shownText(), "Matthew 1:1");
    EXPECT_EQ(bar.previousButton()->toolTip(), "Malachi 4");

    router.go("/bible?book=genesis&chapter=1&translation=kjv");
    ASSERT_TRUE(window->settle());
    EXPECT_FALSE(bar.previousButton()->isEnabled());
    EXPECT_EQ(bar.previousButton()->toolTip(), "");
    // A click on a disabled button does nothing in Qt, so at the first chapter of the Bible
    // neither the route nor the count may move.
    bar.previousButton()->click();
    EXPECT_EQ(router.location(), "/bible?book=genesis&chapter=1&translation=kjv");
    bar.nextButton()->click();
    EXPECT_EQ(router.location(), "/bible?book=genesis&chapter=2&translation=kjv");
    ASSERT_TRUE(window->settle());
    bar.previousButton()->click();
    EXPECT_EQ(router.location(), "/bible?book=genesis&chapter=1&translation=kjv");

    const Json &actions = stores.telemetry.day().actions;
    // Next was taken twice, from Malachi 4 to Matthew 1 and from Genesis 1 to 2. Previous counts
    // once, from Genesis 2 to 1: the click on the disabled button and the routes set directly add
    // nothing.
    EXPECT_EQ(actions.value("chapter_next", 0), 2);
    EXPECT_EQ(actions.value("chapter_prev", 0), 1);
}

TEST_F(BibleScreenTest, TheChapterBarNeverStandsOverTheText)
{
    REQUIRE_GENERATED_TEXT();
    // Narrow windows put the arrows over the column, wide ones clear them; the centred
    // lexicon and listen buttons stand over it at every width.
    const QSize sizes[] = {QSize(1000, 700), QSize(760, 900), QSize(1440, 900), QSize(1920, 1080)};
    for (const QSize &size : sizes) {
        SCOPED_TRACE(size.width());
        auto window = open("/bible?book=john&chapter=3&translation=kjv", size);
        BibleScreenState &state = window->state();
        QWidget *surface = state.readingSurface();
        const ReaderScrollView &list = window->list();
        // List, arrows and button group have different parents, so their edges are mapped to the
        // reading surface before they are compared.
        const int listBottom = list.mapTo(surface, QPoint(0, list.height())).y();
        QWidget *previous = state.controlBar()->previousButton();
        const int arrowsTop = previous->mapTo(surface, QPoint(0, 0)).y();
        const int groupTop = state.controlBar()->mapTo(surface, state.controlBar()->groupRect().topLeft()).y();
        ASSERT_FALSE(state.controlBar()->groupRect().isEmpty());
        // Y grows downward, so the smaller of the two tops is the higher edge, the one the text
        // would reach first. The next check limits the empty strip above it to 24 pixels.
        EXPECT_LE(listBottom, std::min(arrowsTop, groupTop)) << "the text stops above the bar's buttons";
        EXPECT_GE(listBottom, std::min(arrowsTop, groupTop) - 24) << "and not far above them";
        // At the end of the chapter its last line stands clear of them either way.
        window->list().jumpTo(1e7);
        window->pumpFrames(2);
        // The lowest bottom edge among the verse tiles in view. Other rows, such as the space
        // after the chapter, are left out because they may lie behind the buttons.
        double lastText = 0.0;
        for (const RowSlot &slot : window->list().rowsInViewport()) {
            if (dynamic_cast<VerseTileRow *>(slot.row)) {
                lastText = std::max(lastText, slot.top + slot.height);
            }
        }
        EXPECT_LE(list.mapTo(surface, QPoint(0, int(lastText))).y(), arrowsTop);
    }
}

TEST_F(BibleScreenTest, TheChapterBarDocksAboveTheBottomAndFollowsTheBottomBar)
{
    REQUIRE_GENERATED_TEXT();
    // Gives the distance from the widget's lower edge to the bottom of the reading surface. The
    // widget's own y is used unmapped, so it has to be placed in the surface's coordinates.
    auto bottomOf = [](ReaderWindow &window, QWidget *widget) {
        return window.state().readingSurface()->height() - (widget->y() + widget->height());
    };
    {
        auto window = open("/bible?book=john&chapter=3&translation=kjv");
        EXPECT_EQ(bottomOf(*window, window->state().controlBar()), 24);
        // The tabs stand 64 above the lower edge of the bar in both layouts: 88 - 24 here and 160
        // - 96 with the bottom bar attached.
        EXPECT_EQ(bottomOf(*window, window->state().tabsColumn()), 88);
        EXPECT_EQ(window->state().tabsColumn()->width(), ReaderEdgeTabs::kColumnWidth) << "room for a pulled tab";
        EXPECT_EQ(window->state().tabsColumn()->y(), 8);
        // On the desktop shell the bottom bar's moves change nothing.
        stores.readingMode.setReadingMode(true);
        window->pumpFrames(2);
        frames.advanceInFrames(500ms);
        EXPECT_EQ(bottomOf(*window, window->state().controlBar()), 24);
        // The stores are shared with the window opened next, which has to start with reading mode
        // off to show its bar at 96.
        stores.readingMode.setReadingMode(false);
    }

    stores.navigation.setBottomBarAttachedToEdge(true);
    auto window = open("/bible?book=john&chapter=3&translation=kjv", QSize(900, 800));
    BibleScreenState &state = window->state();
    EXPECT_EQ(bottomOf(*window, state.controlBar()), 96);
    EXPECT_EQ(bottomOf(*window, state.tabsColumn()), 160);

    stores.readingMode.setReadingMode(true);
    window->pumpFrames(2);
    // Partway through the move from 96 down to 10, so the offset must lie strictly between them.
    // After 420 ms in total it has arrived.
    frames.advanceInFrames(200ms);
    EXPECT_GT(state.dockOffset(), 10.0);
    EXPECT_LT(state.dockOffset(), 96.0);
    frames.advanceInFrames(220ms);
    EXPECT_EQ(bottomOf(*window, state.controlBar()), 10);
    // The tabs stay where they were.
    EXPECT_EQ(bottomOf(*window, state.tabsColumn()), 160);

    // Back up, over 600 ms.
    stores.readingMode.setReadingMode(false);
    window->pumpFrames(2);
    // The same 420 ms that completed the way down must not complete the way up. At 420 + 220 = 640
    // ms the 600 ms are over and the bar is back at 96.
    frames.advanceInFrames(420ms);
    EXPECT_LT(state.dockOffset(), 96.0);
    frames.advanceInFrames(220ms);
    EXPECT_EQ(bottomOf(*window, state.controlBar()), 96);
}

TEST_F(BibleScreenTest, AnOpenTrailDocksBesideTheColumnOnTheDesktopShellAndIsABarElsewhere)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    struct Case
    {
        QSize size;
        bool docked;
    };
    // One window is resized through the cases, alternating between the two forms, so leftovers of
    // one would show in the other. A docked case has to come first: the check after closing reads
    // the panel without a null test, and the panel may not exist before it was first docked.
    const Case cases[] = {{QSize(1280, 800), true}, {QSize(1100, 800), false}, {QSize(1920, 1080), true}, {QSize(800, 900), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size.width());
        window->navigator.resize(c.size);
        ASSERT_TRUE(window->settle());
        // Measured after the resize but before the trail starts, as the width the column must keep
        // beside the bar, lose in part to the panel and regain on closing.
        const int fullWidth = state.readingColumn()->width();
        stores.trail.start(ConcordanceTrail{QStringLiteral("agapē"), QStringLiteral("G26")},
            {ConcordanceTrailVerse{"john", "John", 3, 16, {}}, ConcordanceTrailVerse{"romans", "Romans", 5, 8, {}}});
        ASSERT_TRUE(window->settle());
        EXPECT_EQ(state.trailPanel() && !state.trailPanel()->isHidden(), c.docked);
        EXPECT_EQ(state.trailBar()->showsTrail(), !c.docked) << "the bar only while the panel is not docked";
        if (c.docked) {
            EXPECT_EQ(state.trailPanel()->width(), ConcordanceTrailPanel::kWidth);
            EXPECT_EQ(state.readingColumn()->width(), fullWidth - ConcordanceTrailPanel::kWidth);
            EXPECT_EQ(state.trailPanel()->list()->header()->title(), "agapē · G26");
        } else {
            EXPECT_EQ(state.readingColumn()->width(), fullWidth);
            // The line gives the verse the trail stands on and its place among the verses: the
            // first of the two passed in.
            EXPECT_EQ(state.trailBar()->lines()->line(), "John 3:16 · 1 of 2");
        }
        if (c.size.width() == 1280 || c.size.width() == 800) {
            TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator),
                QStringLiteral("reader_trail_%1").arg(c.docked ? QStringLiteral("docked_1280") : QStringLiteral("bar_800")));
        }
        // Closing from either clears the trail and gives the column back.
        if (c.docked) {
            TestSupport::tapCentre(state.trailPanel()->list()->closeButton());
        } else {
            TestSupport::tapCentre(state.trailBar()->closeButton());
        }
        ASSERT_TRUE(window->settle());
        EXPECT_FALSE(stores.trail.trail());
        EXPECT_TRUE(state.trailPanel()->isHidden());
        EXPECT_FALSE(state.trailBar()->showsTrail());
        EXPECT_EQ(state.readingColumn()->width(), fullWidth);
    }
}

TEST_F(BibleScreenTest, TheReaderCountsOneOpenPerStateAndLeavesOnce)
{
    REQUIRE_GENERATED_TEXT();
    {
        auto first = open("/bible?book=john&chapter=3&translation=kjv");
        EXPECT_EQ(BibleScreenState::activeReader(), &first->state());
        auto second = open("/bible?book=john&chapter=3&translation=kjv");
        EXPECT_EQ(BibleScreenState::activeReader(), &second->state());
        EXPECT_EQ(stores.telemetry.day().opens, 2);
        // The older reader leaves while the newer one is still open. Its teardown must clear the
        // active reader only if that is itself.
        first.reset();
        // The second reader stays the active one.
        EXPECT_EQ(BibleScreenState::activeReader(), &second->state());
        // Leaving sends at once: the day is stored without waiting for the delay.
        EXPECT_TRUE(TestSupport::waitFor([this] { return stores.prefs.getString(UserSession::key(BibleTelemetry::kDayKey)).has_value(); }));
    }
    // The second reader ended with the block, so none is active now. The count stays at two:
    // leaving a reader adds no open.
    EXPECT_EQ(BibleScreenState::activeReader(), nullptr);
    EXPECT_EQ(stores.telemetry.day().opens, 2);
}

TEST_F(BibleScreenTest, WordSheetsAreCountedByWhatTheSelectionHolds)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    const WordStudySelection loved{.translationId = "kjv", .bookId = "john", .chapter = 3, .verse = 16, .tokenIndex = 4};
    const WordStudySelection world{.translationId = "kjv", .bookId = "john", .chapter = 3, .verse = 16, .tokenIndex = 8};
    const WordStudySelection condemn{.translationId = "kjv", .bookId = "john", .chapter = 3, .verse = 17, .tokenIndex = 10};
    struct Case
    {
        QList<WordStudySelection> selections;
        bool lexical;
        bool sameVerse;
        bool alreadyOpen;
        const char *counted;
    };
    // One lexical word counts as "word"; one word without a lexical entry, or several in the same
    // verse, as "word_actions"; words from verses 16 and 17 as "range". A null name means that no
    // counter may move.
    const Case cases[] = {
        {{loved}, true, true, false, "word"},
        {{loved}, false, true, false, "word_actions"},
        {{loved, world}, true, true, false, "word_actions"},
        {{loved, condemn}, true, false, false, "range"},
        // Replacing the selection while the sheet is open only changes its content.
        {{loved}, true, true, true, nullptr},
        {{}, true, true, false, nullptr},
    };
    for (const Case &c : cases) {
        const Json before = stores.telemetry.day().sheets;
        // Both questions are answered by the case instead of the chapter's text, so the counting
        // rule is tested apart from what the tokens really hold.
        state.isLexicalSelection = [&c](const WordStudySelection &) { return c.lexical; };
        state.allSelectionsInSameVerse = [&c](const QList<WordStudySelection> &) { return c.sameVerse; };
        state.countWordSheetOpen(c.selections, c.alreadyOpen);
        // The whole set of counters is compared, so a case also fails if some other counter moves
        // along with the expected one.
        Json expected = before;
        if (c.counted) {
            expected[c.counted] = expected.value(c.counted, 0) + 1;
        }
        EXPECT_EQ(stores.telemetry.day().sheets, expected) << (c.counted ? c.counted : "nothing");
    }
}

TEST_F(BibleScreenTest, TheKeyboardReachesListHeaderPillAndBarInOrder)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    window->pumpFrames(2);
    state.list()->setFocus();
    // From the text the first stop is the header.
    QList<QWidget *> order{state.list()};
    for (int i = 0; i < 3; ++i) {
        QWidget *next = order.last()->nextInFocusChain();
        // Skips what Tab would skip: hidden or disabled widgets and those that take no focus by
        // Tab. The focus chain is a ring, so the walk continues until it meets a widget that
        // qualifies.
        while (next && (!next->isVisible() || !next->isEnabled() || !(next->focusPolicy() & Qt::TabFocus))) {
            next = next->nextInFocusChain();
        }
        order.append(next);
    }
    EXPECT_EQ(order, (QList<QWidget *>{state.list(), state.headerReference(), state.pill(), state.controlBar()->previousButton()}));

    // Enter on the header opens the passage picker.
    TestSupport::sendKey(state.headerReference(), Qt::Key_Return);
    EXPECT_EQ(stores.telemetry.day().actions.value("passage_picker", 0), 1);
}

TEST_F(BibleScreenTest, TheKeysScrollTheTextWithoutAClickAtStartAndWhenTheReaderComesBack)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    ReaderScrollView &list = window->list();
    // The window's focus child: the keys go there once the window is active.
    ASSERT_TRUE(TestSupport::waitFor([&] { return window->navigator.focusWidget() == &list; }));
    // Handed over by the reader itself, the focus shows no ring; the keys still move the text.
    EXPECT_FALSE(list.showsFocusRing());
    struct Case
    {
        int key;
        bool down;
    };
    // The downward keys come first and finish at the end of the chapter, which gives the upward
    // keys room to move. Home comes last, since nothing could scroll up after it.
    const Case keys[] = {{Qt::Key_Down, true}, {Qt::Key_PageDown, true}, {Qt::Key_End, true}, {Qt::Key_Up, false}, {Qt::Key_PageUp, false},
        {Qt::Key_Home, false}};
    for (const Case &c : keys) {
        SCOPED_TRACE(c.key);
        const double before = list.pixels();
        TestSupport::sendKey(window->navigator.focusWidget(), c.key);
        // The scroll has to be over before the next key's starting position is read, or leftover
        // movement would be taken for the effect of that key.
        frames.advanceInFrames(600ms);
        window->pumpFrames(2);
        EXPECT_TRUE(c.down ? list.pixels() > before : list.pixels() < before) << before << " -> " << list.pixels();
    }

    // Another tab had the keyboard; the reader shown again takes it back.
    state.pill()->setFocus(Qt::TabFocusReason);
    window->screen->hide();
    window->pumpFrames(2);
    window->screen->show();
    EXPECT_TRUE(TestSupport::waitFor([&] { return window->navigator.focusWidget() == &list; }));

    // Reached with Tab, the list shows where the keys go.
    state.pill()->setFocus(Qt::TabFocusReason);
    list.setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(list.showsFocusRing());
}

TEST_F(BibleScreenTest, GrabsOfTheReaderInLightAndDarkAtBothScales)
{
    REQUIRE_GENERATED_TEXT();
    struct Case
    {
        const char *palette;
        QSize size;
        qreal ratio;
        const char *name;
    };
    const Case cases[] = {
        {"dark", QSize(1280, 800), 1.0, "bible_screen_dark"},
        {"light", QSize(1280, 800), 2.0, "bible_screen_light_x2"},
        {"light", QSize(900, 800), 1.0, "bible_screen_light_narrow"},
    };
    for (const Case &c : cases) {
        // The palette is shared by the whole application and is set before the window is built, so
        // its first painting already uses these colours.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(c.palette)));
        auto window = open("/bible?book=john&chapter=3&translation=kjv", c.size);
        const QImage grab = TestSupport::renderWidget(&window->navigator, c.ratio);
        // The background is the palette's, and the text column is drawn on it.
        const QImage scaled = grab.scaled(c.size);
        // The grab was scaled back to the window's size, so one position serves both pixel ratios:
        // (640, 6) in a window 1280 wide, near the top edge and above the text.
        EXPECT_EQ(scaled.pixelColor(c.size.width() / 2, 6), toQColor(AppColors::background()));
        TestSupport::saveGrab(grab, QString::fromLatin1(c.name));
    }
    // Later tests in the same process would otherwise inherit the light palette of the last case.
    AppColors::resetToInitial();
}

TEST_F(BibleScreenTest, ARouteWithTheDrawerOpenShowsTheVersesSheetOnceAfterAPause)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&verse=16&drawer=open&tab=notes&translation=kjv");
    BibleScreenState &state = window->state();
    EXPECT_FALSE(state.sourcesSheetOpen());
    // 349 ms is one short of the pause; the single millisecond after it completes 350 and opens
    // the sheet.
    stores.scheduler.advance(349ms);
    EXPECT_FALSE(state.sourcesSheetOpen());
    stores.scheduler.advance(1ms);
    EXPECT_TRUE(state.sourcesSheetOpen());
    // The window is wide enough for the inspector: the verse shows beside the column.
    EXPECT_FALSE(state.sourcesSheetController());
    ASSERT_EQ(state.desktopInspector().scope(), DesktopInspectorScope::sources);
    auto *body = qobject_cast<CommentarySheetBody *>(state.desktopInspector().content());
    ASSERT_TRUE(body);
    EXPECT_EQ(body->inputs().verse, 16);
    // The inputs show that "tab=notes" in the route was understood, and the body's own state shows
    // that the tab was really selected.
    EXPECT_EQ(body->inputs().initialTab, CommentarySheetTab::verseNotes);
    EXPECT_EQ(body->state().tab(), CommentarySheetTab::verseNotes);

    // Closing it and rebuilding the same route opens nothing again.
    TestSupport::click(body->closeButton(), QPointF(body->closeButton()->rect().center()));
    frames.advanceInFrames(400ms);
    window->pumpFrames(3);
    EXPECT_FALSE(state.sourcesSheetOpen());
    // A new font size makes the reader rebuild while the route stays the same, drawer request
    // included. The full second that follows is well past the 350 ms pause, so a repeated request
    // would have opened the sheet by then.
    stores.reading.setFontSize(18);
    ASSERT_TRUE(window->settle());
    stores.scheduler.advance(1s);
    EXPECT_FALSE(state.sourcesSheetOpen());
    EXPECT_FALSE(state.desktopInspector().isOpen());

    // Without a verse there is nothing to open the sheet for.
    router.go("/bible?book=john&chapter=4&drawer=open&translation=kjv");
    ASSERT_TRUE(window->settle());
    stores.scheduler.advance(1s);
    EXPECT_FALSE(state.sourcesSheetOpen());
}

TEST_F(BibleScreenTest, ATapOnAVerseOpensItsSheetAndTheListMakesRoomForIt)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    BibleScreenState &state = window->state();
    // Measures the last row, which is the empty space after the chapter. The list must be at its
    // end for that row to be built, and it goes back to the top afterwards so that verse 2 is in
    // view for the next tap.
    auto spacer = [&window]() -> double {
        window->list().jumpTo(1e7);
        window->pumpFrames(2);
        const RowSlot last = window->list().builtRows().last();
        window->list().jumpTo(0);
        window->pumpFrames(2);
        return last.height;
    };
    // Dock 110 (the bottom bar is not attached), 56, the list's bottom padding 16.
    EXPECT_NEAR(spacer(), 110 + 56 + 16, 0.5);

    auto tapVerse = [&window](int verse) {
        for (const RowSlot &slot : window->list().rowsInViewport()) {
            if (auto *tile = dynamic_cast<VerseTileRow *>(slot.row); tile && tile->verse() == verse) {
                // The content rectangle is in the tile's coordinates; adding the row's top turns
                // its centre into a point of the viewport, which receives the mouse events.
                const QPointF at = tile->contentRect().center() + QPointF(0, slot.top);
                QWidget *viewport = window->list().viewport();
                TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, at);
                TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, at);
                return true;
            }
        }
        return false;
    };

    // While two fingers are down a tap does nothing.
    ReaderPinchSignal::instance().beginMultiTouch();
    // The assertion shows that the tap was really sent, so the sheet staying closed is due to the
    // two fingers and not to a verse out of view.
    ASSERT_TRUE(tapVerse(2));
    window->pumpFrames(2);
    EXPECT_FALSE(state.sourcesSheetOpen());
    // The signal is one shared instance, so it has to be ended here or the next tap would be
    // ignored as well.
    ReaderPinchSignal::instance().endMultiTouch();

    ASSERT_TRUE(tapVerse(2));
    window->pumpFrames(3);
    EXPECT_TRUE(state.sourcesSheetOpen());
    // The open sheet adds 0.62 of the window's height of 800, which is 496, to the 182 measured
    // before: 678 in all. That lets the last verses scroll clear of the sheet.
    EXPECT_NEAR(spacer(), 110 + 56 + 16 + 0.62 * 800, 0.5);

    // Going elsewhere closes it.
    router.go("/bible?book=john&chapter=4&translation=kjv");
    ASSERT_TRUE(window->settle());
    frames.advanceInFrames(400ms);
    window->pumpFrames(3);
    EXPECT_FALSE(state.sourcesSheetOpen());
    EXPECT_FALSE(state.sourcesSheetController());
}

TEST_F(BibleScreenTest, StateChangesDuringALayoutWaitForTheFrameAndNotForAGoneReader)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    bool applied = false;
    {
        // The layout lasts as long as this object. A change made inside it must not run at once,
        // and leaving the block does not run it either; the next frames do.
        FrameScheduler::LayoutScope layout(FrameScheduler::instance());
        window->state().updateState([&applied] { applied = true; });
    }
    EXPECT_FALSE(applied);
    window->pumpFrames(2);
    EXPECT_TRUE(applied);

    applied = false;
    {
        FrameScheduler::LayoutScope layout(FrameScheduler::instance());
        window->state().updateState([&applied] { applied = true; });
    }
    // The reader goes away while its change is still waiting. Frames are then pumped without a
    // window, and the change must be dropped, since it would run for a state that no longer
    // exists.
    window.reset();
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    EXPECT_FALSE(applied);
}

TEST_F(BibleScreenTest, OpeningTheReaderStopsNarrationLeftPlayingAndBringsTheUnderlinesBack)
{
    REQUIRE_GENERATED_TEXT();
    // The pin is the user's own setting and the narration only suspends it. At the end the
    // suspension must be gone and the pin still set.
    stores.underlines.setPinned(true);
    // Narration of the chapter the reader opens on, as listening left it.
    stores.listen.setListening(true);
    stores.audio.setCurrentTrack(HymnTrack::bibleChapter("bible:kjv:john", "John", "KJV", "john", {}, 3));
    stores.underlines.setAudioActive(true);
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    // The player is polled because the track may be cleared after the window has settled. The
    // listening and underline checks come after it, once the narration has ended.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !stores.audio.currentTrack().has_value(); }));
    EXPECT_FALSE(stores.listen.isListening());
    EXPECT_FALSE(stores.underlines.isSuspendedByAudio());
    EXPECT_TRUE(stores.underlines.isPinned());
}
