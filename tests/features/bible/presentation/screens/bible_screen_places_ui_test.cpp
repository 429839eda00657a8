/*
 * Tests the saved places of the reader: bookmarks as painted on verse numbers and drop caps, and
 * the tabs at the page's edge. Each test seeds the stores, opens a window on a route and then acts
 * through the router, a widget's callbacks or real mouse events, comparing the stores, the router
 * and rendered pixels. The stores outlive the windows, so a test can open several on the same
 * data. Animation frames and delayed work move only when a test advances their clocks, so the
 * order of advancing and settling matters.
 */
#include "reader_screen_fixture.h"

#include "constants/bible_theme_palettes.h"
#include "features/bible/application/translation/translation_tips.h"
#include "features/bible/domain/marks/bookmark_colors.h"
#include "features/bible/presentation/widgets/marks/verse_bookmark_action.h"
#include "features/bible/presentation/widgets/passage_picker/bible_passage_picker.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_buttons.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_tab.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_tabs.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_page_leave.h"
#include "features/bible/presentation/widgets/reading_surface/prose_block_row.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "features/bible/presentation/widgets/translation/translation_tips_link.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

const QString kJohn3 = QStringLiteral("/bible?book=john&chapter=3&translation=kjv");

class BibleScreenPlacesTest : public ::testing::Test
{
protected:
    BibleScreenPlacesTest()
        : motion(true)
    {
        // Fonts come first, so that text is laid out with them in windows opened later.
        TestSupport::loadReadingFonts();
        UserRowSyncRefresh::clearForTesting();
        // Runs the loading of the places to its end, so tests can seed tabs and bookmarks straight
        // away.
        TestSupport::runTask(stores.places.initialize());
    }
    ~BibleScreenPlacesTest() override
    {
        // The palette and layout direction belong to the whole process, so they are put back here,
        // even when an assert ended the test early. Otherwise a later test would start in a dark
        // or right-to-left reader.
        AppColors::resetToInitial();
        QApplication::setLayoutDirection(Qt::LeftToRight);
        UserRowSyncRefresh::clearForTesting();
    }

    std::unique_ptr<ReaderWindow> open(const QString &location)
    {
        router.go(location);
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, QSize(1000, 760));
        window->settle();
        return window;
    }

    // Finds the built tile of a verse and reports its offset in the list's viewport through top.
    // It returns null, leaving top untouched, when the verse has no built row or the reader is
    // showing prose rows.
    static VerseTileRow *tile(ReaderWindow &window, int verse, double *top)
    {
        for (const RowSlot &slot : window.list().builtRows()) {
            if (auto *row = dynamic_cast<VerseTileRow *>(slot.row); row && row->verse() == verse) {
                *top = slot.top;
                return row;
            }
        }
        return nullptr;
    }

    ReaderTabStore &tabs() { return stores.places.readerTabs(); }
    VerseBookmarkStore &bookmarks() { return stores.places.bookmarks(); }

    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
};

TEST_F(BibleScreenPlacesTest, ABookmarkedVerseNumberCarriesItsRibbonInEveryPaletteAndDirection)
{
    REQUIRE_GENERATED_TEXT();
    bookmarks().bookmark(QStringLiteral("john"), 3, 3, 3, QStringLiteral("kjv"));
    // The first three arguments are the place being left and the last three the new one. Starting
    // with no tabs, this call leaves two.
    ASSERT_TRUE(tabs().openNew(QStringLiteral("john"), 3, 1, QStringLiteral("genesis"), 1, 1));
    // Puts the John tab in front, so the active tab agrees with the route opened below.
    tabs().activate(tabs().tabs().first().id);
    const struct
    {
        const char *palette;
        Qt::LayoutDirection direction;
        const char *grab;
    } cases[] = {
        {"light", Qt::LeftToRight, "bible_screen_bookmark_light"},
        {"dark", Qt::LeftToRight, "bible_screen_bookmark_dark"},
        {"light", Qt::RightToLeft, "bible_screen_bookmark_rtl"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.grab);
        // Palette and direction are set before the window opens, so its first layout already uses
        // them.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(c.palette)));
        QApplication::setLayoutDirection(c.direction);
        auto window = open(kJohn3);
        ASSERT_TRUE(window->state().edgeTabs());
        EXPECT_EQ(window->state().edgeTabs()->tabViews().size(), 2) << "two open places show as edge tabs";
        double top = 0;
        // Only the presence of both tiles matters here. The second call overwrites top, and the
        // counting below finds its own offset.
        ASSERT_TRUE(tile(*window, 3, &top) && tile(*window, 4, &top));
        const QImage grab = TestSupport::renderWidget(&window->navigator);
        TestSupport::saveGrab(grab, QString::fromLatin1(c.grab));

        // The ribbon's shade fills the number's box of verse 3 and no other.
        const QColor shade = toQColor(bookmarkFlagColorOn(3, AppColors::background()));
        // Counts pixels of exactly the ribbon's shade in a band 40 pixels high at the top of the
        // verse's content. A verse with no built row gives -1, which fails both the check for more
        // than 40 and the check for 0, so a missing row can't pass as an unmarked one.
        const auto countShade = [&](const QImage &image, int verse) {
            double rowTop = 0;
            VerseTileRow *row = tile(*window, verse, &rowTop);
            if (!row) {
                return -1;
            }
            // The picture covers the navigator while row offsets are relative to the list's
            // viewport, so the viewport's origin is added to the row's top. With an origin at y 60
            // and a row at 100, the row is found at y 160 in the picture.
            const QPoint origin = window->list().viewport()->mapTo(&window->navigator, QPoint(0, 0));
            const QRectF content = row->contentRect().translated(origin + QPointF(0, rowTop));
            int n = 0;
            for (int y = int(content.top()); y < int(content.top()) + 40; ++y) {
                for (int x = int(content.left()); x < int(content.right()); ++x) {
                    n += image.pixelColor(x, y) == shade ? 1 : 0;
                }
            }
            return n;
        };
        EXPECT_GT(countShade(grab, 3), 40);
        EXPECT_EQ(countShade(grab, 4), 0);

        // Removing the bookmark repaints the number without building the rows again.
        const int rebuilds = window->state().listRebuilds();
        // The key is book, chapter and verse joined by dots.
        bookmarks().remove(QStringLiteral("john.3.3"));
        window->pumpFrames(2);
        EXPECT_EQ(window->state().listRebuilds(), rebuilds);
        EXPECT_EQ(countShade(TestSupport::renderWidget(&window->navigator), 3), 0);
        // The next palette's window uses the same store, so the bookmark must be back before the
        // loop goes round.
        bookmarks().bookmark(QStringLiteral("john"), 3, 3, 3, QStringLiteral("kjv"));
    }
}

TEST_F(BibleScreenPlacesTest, TheVerseSheetHeaderHoldsTheBookmarkButton)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open(QStringLiteral("/bible?book=john&chapter=3&verse=16&drawer=open&translation=kjv"));
    // The sheet's opening waits on the scheduler, which stands still until advanced; the frames
    // below then play its entrance.
    stores.scheduler.advance(350ms);
    ASSERT_TRUE(window->state().sourcesSheetOpen());
    frames.advanceInFrames(600ms);
    window->pumpFrames(3);
    auto *button = window->navigator.findChild<VerseBookmarkAction *>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Bookmark"));
    // Sends the menu's choice directly, with no pointer needed. The 3 is the colour's index, read
    // back from the store on the next line.
    emit button->openMenu()->chosen(3);
    EXPECT_EQ(bookmarks().colorOf(QStringLiteral("john"), 3, 16), 3);
    EXPECT_EQ(bookmarks().bookmarks().first().translationId, QStringLiteral("kjv"));
    EXPECT_EQ(stores.telemetry.day().actions["bookmark_add"], 1);
}

TEST_F(BibleScreenPlacesTest, TheVerseSheetOffersTheTranslatorsNotesOnlyWhereTheirSiteIsSet)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open(QStringLiteral("/bible?book=john&chapter=3&verse=16&drawer=open&translation=kjv"));
    stores.scheduler.advance(350ms);
    ASSERT_TRUE(window->state().sourcesSheetOpen());
    // No site has been stored yet, so the open sheet must have no link at all, not merely a hidden
    // one.
    EXPECT_EQ(window->navigator.findChild<TranslationTipsLink *>(), nullptr);

    // The preference changes while the window stays open. Moving on to verse 17 then checks that
    // the sheet picks up both the new site and the new verse.
    stores.prefs.setString(TranslationTips::kSiteKey, QStringLiteral("https://notes.test"));
    router.go(QStringLiteral("/bible?book=john&chapter=3&verse=17&drawer=open&translation=kjv"));
    window->settle();
    stores.scheduler.advance(350ms);
    frames.advanceInFrames(600ms);
    TranslationTipsLink *link = nullptr;
    ASSERT_TRUE(TestSupport::waitFor([&] {
        link = window->navigator.findChild<TranslationTipsLink *>();
        // Being found is not enough: the link may exist before it is shown.
        return link && link->isVisible();
    }));
    EXPECT_EQ(link->inputs().bookName, QStringLiteral("John"));
    EXPECT_EQ(link->inputs().verse, 17);
    EXPECT_EQ(link->inputs().site.host(), QStringLiteral("notes.test"));
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "reader_verse_sheet_tips_link");
}

TEST_F(BibleScreenPlacesTest, InProseABookmarkedOpeningVerseFlagsTheDropCap)
{
    REQUIRE_GENERATED_TEXT();
    // Switches the list from verse tiles to prose blocks, the rows that can carry a drop cap. It
    // must precede opening the window.
    stores.reading.setVerseByVerse(false);
    const QColor shade = toQColor(bookmarkFlagColorOn(3, AppColors::background()));
    // Shaded pixels beside the numeral, where its flag hangs.
    const auto flagPixels = [&](ReaderWindow &window) {
        for (const RowSlot &slot : window.list().builtRows()) {
            auto *row = dynamic_cast<ProseBlockRow *>(slot.row);
            // Only a block with a drop cap has a numeral to measure, so the search passes over the
            // others. With none built the result is -1, which satisfies neither expectation below.
            if (!row || !row->content().dropCap) {
                continue;
            }
            const QImage grab = TestSupport::renderWidget(&window.navigator);
            const QPoint origin = window.list().viewport()->mapTo(&window.navigator, QPoint(0, 0));
            // The numeral's rectangle is relative to the row's content, so three offsets are
            // added: the content's place in the row, the row's top in the viewport and the
            // viewport's place in the picture.
            const QRectF numeral = row->numeralRect().translated(row->contentRect().topLeft() + origin + QPointF(0, slot.top));
            int n = 0;
            for (int y = int(numeral.top()); y < int(numeral.top()) + 24; ++y) {
                // Looks at the 12 columns left of the numeral over 24 rows, 288 pixels in all. The
                // flag must fill more than 20 of them.
                for (int x = int(numeral.left()) - 12; x < int(numeral.left()); ++x) {
                    n += grab.pixelColor(x, y) == shade ? 1 : 0;
                }
            }
            return n;
        }
        return -1;
    };
    {
        // Verse 2 bookmarked: a ribbon on its number, no flag.
        bookmarks().bookmark(QStringLiteral("john"), 3, 2, 3, QStringLiteral("kjv"));
        auto window = open(kJohn3);
        EXPECT_EQ(flagPixels(*window), 0);
    }
    // The bookmark on verse 2 is still stored, so the flag seen now can only come from verse 1.
    bookmarks().bookmark(QStringLiteral("john"), 3, 1, 3, QStringLiteral("kjv"));
    auto window = open(kJohn3);
    EXPECT_GT(flagPixels(*window), 20);
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "bible_screen_bookmark_prose_drop_cap");
}

TEST_F(BibleScreenPlacesTest, TheReaderMovesItsTabAndTabTapsNavigate)
{
    REQUIRE_GENERATED_TEXT();
    ASSERT_TRUE(tabs().openNew(QStringLiteral("genesis"), 1, 1, QStringLiteral("john"), 3, 1));
    // These are copies, so their ids and places stay usable after the store's list changes.
    const ReaderTab genesis = tabs().tabs()[0];
    const ReaderTab john = tabs().tabs()[1];
    auto window = open(kJohn3);
    ASSERT_EQ(tabs().activeId(), john.id);

    // The active tab on screen: a tap does nothing, not even telemetry.
    window->state().edgeTabs()->inputs().select(john);
    EXPECT_EQ(router.location(), kJohn3);
    EXPECT_FALSE(stores.telemetry.day().actions.contains("tab_switch"));

    // Another tab at verse 1 opens without a verse, at the chapter's top.
    window->state().edgeTabs()->inputs().select(genesis);
    // Compare the close further down, where a tab at verse 7 does put its verse in the route.
    EXPECT_EQ(router.location(), QStringLiteral("/bible?book=genesis&chapter=1&translation=kjv"));
    EXPECT_EQ(stores.telemetry.day().actions["tab_switch"], 1);
    // The active tab is checked only after the page has settled, since the switch is completed by
    // the chapter load and not by the tap alone.
    window->settle();
    EXPECT_EQ(tabs().activeId(), genesis.id);

    // Closing a tab that is not on screen never navigates.
    ASSERT_TRUE(tabs().openNew(QStringLiteral("genesis"), 1, 1, QStringLiteral("ruth"), 1, 4));
    tabs().activate(genesis.id);
    const ReaderTab ruth = tabs().tabs().last();
    // The store goes from three tabs to two here, and Genesis, the one on screen, stays where it
    // is.
    window->state().edgeTabs()->inputs().close(ruth);
    EXPECT_EQ(router.location(), QStringLiteral("/bible?book=genesis&chapter=1&translation=kjv"));
    // Closing the one on screen goes to the tab the store picks, at its verse.
    ASSERT_TRUE(tabs().openNew(QStringLiteral("genesis"), 1, 1, QStringLiteral("ruth"), 2, 7));
    tabs().activate(genesis.id);
    // Closed in the store and not through the screen, so telemetry doesn't count it. Genesis and
    // Ruth are left, and closing Genesis can then lead only to Ruth.
    tabs().close(john.id);
    ASSERT_EQ(tabs().tabs().size(), 2);
    window->state().edgeTabs()->inputs().close(genesis);
    EXPECT_EQ(router.location(), QStringLiteral("/bible?book=ruth&chapter=2&verse=7&translation=kjv"));
    // Closing Genesis would leave Ruth alone, and a single tab is dropped as well, so the list
    // goes from two to none.
    EXPECT_TRUE(tabs().tabs().isEmpty()) << "one tab alone is no tab bar";
    // Two closes went through the screen's callback: Ruth first, then Genesis.
    EXPECT_EQ(stores.telemetry.day().actions["tab_close"], 2);
}

TEST_F(BibleScreenPlacesTest, ClosingTheTabOnScreenFoldsThePageIntoIt)
{
    REQUIRE_GENERATED_TEXT();
    ASSERT_TRUE(tabs().openNew(QStringLiteral("genesis"), 1, 1, QStringLiteral("john"), 3, 1));
    auto window = open(kJohn3);
    ReaderEdgeTabs *edge = window->state().edgeTabs();
    ASSERT_TRUE(edge);
    ASSERT_EQ(edge->tabViews().size(), 2);
    // The leave effect is found from a widget inside the page it covers, so a null here means that
    // the page isn't wrapped in one.
    ReaderPageLeave *leave = ReaderPageLeave::maybeOf(edge);
    ASSERT_TRUE(leave);

    // The menu of the tab on screen (John 3), and its one action.
    ReaderEdgeTab *johnView = nullptr;
    for (ReaderEdgeTab *view : edge->tabViews()) {
        // Matched by the tab's book, so the test doesn't depend on the order of the views.
        if (edge->tabOf(view)->bookId == QLatin1String("john")) {
            johnView = view;
        }
    }
    ASSERT_TRUE(johnView);
    QMenu *menu = johnView->offerClose();
    ASSERT_TRUE(menu);
    menu->actions().first()->trigger();
    EXPECT_EQ(router.location(), QStringLiteral("/bible?book=genesis&chapter=1&translation=kjv"));
    // No frame has been advanced since the close, so the fold must have started within the action
    // itself, along with the change of route.
    EXPECT_TRUE(leave->folding());
    EXPECT_TRUE(leave->isVisible());
    // It covers the page beneath while the page switches.
    EXPECT_EQ(leave->geometry().size(), leave->page()->size());
    // Stops partway through the fold for the picture. The next step brings the total to 460 ms, by
    // which time the effect must have let go of the page and hidden itself.
    frames.advanceInFrames(210ms);
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), "reader_tab_close_fold");
    frames.advanceInFrames(250ms);
    EXPECT_FALSE(leave->holding());
    EXPECT_FALSE(leave->isVisible());
}

TEST_F(BibleScreenPlacesTest, ALinkToAChapterAnotherTabHoldsShowsThatTabNotASecondCopy)
{
    REQUIRE_GENERATED_TEXT();
    // Both tabs are in the same book, so the chapter is what must tell them apart: before[0] is
    // John 3 and before[1] is John 4.
    ASSERT_TRUE(tabs().openNew(QStringLiteral("john"), 3, 1, QStringLiteral("john"), 4, 1));
    const QList<ReaderTab> before = tabs().tabs();
    auto window = open(QStringLiteral("/bible?book=john&chapter=4&translation=kjv"));
    ASSERT_EQ(tabs().activeId(), before[1].id);

    router.go(QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv"));
    window->settle();
    // Runs the events still queued after settling, so a late change to the tabs would show in the
    // checks below.
    TestSupport::pumpEvents();
    // Equal lists mean that nothing was added and that the John 4 tab was not moved to chapter 3.
    EXPECT_EQ(tabs().tabs(), before);
    EXPECT_EQ(tabs().activeId(), before[0].id);

    ReaderEdgeTabs *edge = window->state().edgeTabs();
    ASSERT_NE(edge, nullptr);
    QStringList shown;
    for (ReaderEdgeTab *view : edge->tabViews()) {
        const auto tab = edge->tabOf(view);
        ASSERT_TRUE(tab);
        shown.append(QStringLiteral("%1 %2").arg(tab->bookId).arg(tab->chapter));
    }
    EXPECT_EQ(shown, QStringList({"john 3", "john 4"}));
    // The edge tabs must have been handed the new chapter too, not only the store's active id.
    EXPECT_EQ(edge->inputs().chapter, 3);
}

TEST_F(BibleScreenPlacesTest, WithReaderTabsOffEveryHookOnlyLetsTheActiveTabGo)
{
    REQUIRE_GENERATED_TEXT();
    ASSERT_TRUE(tabs().openNew(QStringLiteral("genesis"), 1, 1, QStringLiteral("john"), 3, 1));
    const QList<ReaderTab> before = tabs().tabs();
    // Turned off before the window opens, so even the first chapter load runs with tabs off.
    stores.reading.setReaderTabs(false);
    auto window = open(QStringLiteral("/bible?book=acts&chapter=2&translation=kjv"));
    EXPECT_EQ(tabs().activeId(), std::nullopt);
    EXPECT_EQ(tabs().tabs(), before) << "no tab was adopted or moved";

    // Makes a tab active behind the screen's back, to show that a later chapter load lets go of it
    // again and not just the first one.
    tabs().activate(before[1].id);
    router.go(QStringLiteral("/bible?book=acts&chapter=3&translation=kjv"));
    window->settle();
    EXPECT_EQ(tabs().activeId(), std::nullopt);
    EXPECT_EQ(tabs().tabs(), before);

    // Back on, the next chapter load adopts a tab for its place.
    stores.reading.setReaderTabs(true);
    router.go(QStringLiteral("/bible?book=acts&chapter=4&translation=kjv"));
    window->settle();
    TestSupport::pumpEvents();
    ASSERT_TRUE(tabs().active());
    EXPECT_EQ(tabs().active()->bookId, QStringLiteral("acts"));
    // The two tabs kept while the setting was off, plus the new one for Acts.
    EXPECT_EQ(tabs().tabs().size(), 3);
}

} // namespace

// Pressed as a pointer does: the edge tabs rebuild while the pressed view still handles
// its release.
static void pressLikeAPointer(QWidget *widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    // Both events are built before either is sent, so the release keeps its global position even
    // if the press moves the widget.
    QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The button list is empty here because, once the left button is released, none is held.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
    // Deals with queued work, such as rebuilt tabs, only after the widget has returned from its
    // release.
    TestSupport::pumpEvents();
}

TEST_F(BibleScreenPlacesTest, ThePlusOpensThePickerForANewTabAndPressedTabsSwitchWithoutCrashing)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open(kJohn3);
    ASSERT_TRUE(window->state().edgeTabs());
    QWidget *plus = window->state().edgeTabs()->newTabButton();
    ASSERT_TRUE(plus) << "the plus shows with no tab open yet";
    pressLikeAPointer(plus);
    BiblePassagePickerPanel *picker = nullptr;
    ASSERT_TRUE(TestSupport::waitFor([&] {
        // Frames don't advance by themselves, so each try moves the picker's entrance on by 50 ms
        // until it is visible.
        frames.advanceInFrames(50ms);
        picker = window->navigator.findChild<BiblePassagePickerPanel *>();
        return picker && picker->isVisible();
    }));
    picker->selectBook(QStringLiteral("john"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !picker->inlineLoading(); }));
    picker->selectChapter(4);
    picker->navigateToVerse(1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return router.location().startsWith("/bible?book=john&chapter=4"); }))
        << router.location().toStdString();
    // There were no tabs before, so the first new tab makes two: one for the place being left,
    // John 3, and one for John 4.
    ASSERT_EQ(tabs().tabs().size(), 2);
    EXPECT_TRUE(tabs().tabs()[0].isAt(QStringLiteral("john"), 3));
    EXPECT_TRUE(tabs().tabs()[1].isAt(QStringLiteral("john"), 4));
    window->settle();
    frames.advanceInFrames(400ms);

    // A pressed tab navigates at once, so the tabs rebuild under the pointer.
    const QList<ReaderEdgeTab *> views = window->state().edgeTabs()->tabViews();
    // Views can be replaced when the tabs rebuild, so this list serves for one press only and the
    // last check asks for the views again.
    ASSERT_EQ(views.size(), 2);
    pressLikeAPointer(views[0]);
    // Checked before settling, as the route must change during the press itself.
    EXPECT_EQ(router.location(), QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
    window->settle();
    EXPECT_EQ(tabs().activeId(), tabs().tabs()[0].id);
    EXPECT_EQ(window->state().edgeTabs()->tabViews().size(), 2);
}
