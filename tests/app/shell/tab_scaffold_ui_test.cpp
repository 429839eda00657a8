/*
 * Checks how the tab scaffold frames a page with a bottom bar or a desktop rail, and how that
 * chrome answers to width, location, scrolling, taps and holds. The fixture keeps one scaffold
 * over test stores and a plain router; tests move the location, send made-up scroll notifications
 * from the page, and read back which links are lit. Animations run on the stores' hand-driven
 * frames, so the shell has to be settled before positions and fractions are read. The last two
 * tests run the whole app shell instead, because they need real pages, popovers and a stack of
 * entries.
 */
#include "routes/app_shell_fixture.h"

#include "app/shell/desktop_navigation_rail.h"
#include "app/shell/desktop_shell.h"
#include "bootstrap/feature_views.h"
#include "features/hymns/presentation/screens/hymn_sheet_reader_screen.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/bottom_nav_bar.h"
#include "shared/widgets/nav_slot_quick_swap.h"
#include "shared/widgets/shell_window.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Counts the times a widget is given another parent.
class ParentChangeCount : public QObject
{
public:
    // Qt drops an event filter when the filter object is destroyed, so the counter may go before
    // the widget it watches.
    explicit ParentChangeCount(QObject *watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Sent once the parent has changed; the event Qt sends just before the change has another
        // type, so one move counts once.
        if (event->type() == QEvent::ParentChange) {
            ++count;
        }
        // False lets the event go on to the widget, so counting does not alter how it behaves.
        return false;
    }
};

// Members are destroyed in reverse order, so the scaffold goes before the router and stores it
// works on.
class TabScaffoldTest : public ::testing::Test
{
protected:
    // A scaffold around a plain page, on a plain stack of locations.
    TabScaffold *makeScaffold(QSize size, std::optional<int> override = std::nullopt)
    {
        // The new scaffold is built before the old one is deleted, so for a moment two share the
        // stores and the router. Pointers taken from the earlier scaffold, such as its bar, dangle
        // afterwards.
        scaffold = std::make_unique<TabScaffold>(shell.stores(), router, new QLabel(QStringLiteral("page")), override);
        scaffold->resize(size);
        scaffold->show();
        settle();
        return scaffold.get();
    }

    void go(const QString &location)
    {
        router.go(location);
        settle();
    }

    void settle() { settleShell(shell.frames); }

    // The default of 1000 pixels puts the scrollable well away from its top; a test passes 0 to
    // say that the top is reached.
    void scroll(ScrollNotification::Kind kind, UserScrollDirection direction, double delta = 0, double pixels = 1000)
    {
        ScrollNotification n;
        n.kind = kind;
        n.direction = direction;
        n.scrollDelta = delta;
        n.pixels = pixels;
        // Sent from the page, so the scaffold around it hears it as it would hear a scrollable
        // within that page.
        dispatchScrollNotification(scaffold->child(), n);
    }

    // What the chrome highlights: the lit quick link or seal, or the lit rail items.
    QStringList highlighted() const
    {
        // Only the frame in use exists and the other getter gives null, so one helper serves both
        // widths. Quick links come first, in bar order, then the seal.
        QStringList lit;
        if (BottomNavBar *bar = scaffold->bottomBar()) {
            for (QuickLinkItem *link : bar->quickLinks()) {
                if (link->isSelected()) {
                    lit << link->option().label;
                }
            }
            if (bar->seal()->isSelected()) {
                lit << QStringLiteral("seal");
            }
        }
        if (DesktopShell *desktop = scaffold->desktopShell()) {
            for (DesktopRailItem *item : desktop->rail()->items()) {
                if (item->isSelected()) {
                    lit << item->option().label;
                }
            }
        }
        return lit;
    }

    TestShellStores shell;
    StackRouter router{QStringLiteral("/bible")};
    std::unique_ptr<TabScaffold> scaffold;
};

} // namespace

TEST_F(TabScaffoldTest, TheBarBelowTheDesktopWidthTheRailFromIt)
{
    // 1179 and 1180 are the two sides of the switch: the bar is used up to 1179 pixels and the
    // rail from 1180 on.
    makeScaffold(QSize(1179, 800));
    EXPECT_FALSE(scaffold->usesDesktopShell());
    EXPECT_NE(scaffold->bottomBar(), nullptr);
    EXPECT_EQ(scaffold->desktopShell(), nullptr);
    // Kept to show that the same page widget is moved between the frames and not built again,
    // which would lose its state.
    QWidget *page = scaffold->child();

    scaffold->resize(1180, 800);
    settle();
    EXPECT_TRUE(scaffold->usesDesktopShell());
    EXPECT_EQ(scaffold->bottomBar(), nullptr);
    ASSERT_NE(scaffold->desktopShell(), nullptr);
    EXPECT_EQ(scaffold->child(), page);
    EXPECT_TRUE(scaffold->desktopShell()->contentCard()->isAncestorOf(page));

    scaffold->resize(1000, 800);
    settle();
    EXPECT_NE(scaffold->bottomBar(), nullptr);
    // Back under the bar, the page sits two levels below the scaffold: page, then the frame's
    // widget, then the scaffold.
    EXPECT_EQ(page->parentWidget()->parentWidget(), scaffold.get());
}

// A scaffold is made before it is placed. Put into a wide window, it makes the rail's frame
// when it shows: the page moves into the scaffold and then into the rail's card, never
// through the bar's frame first, and the reader it opens on still turns reading mode on.
TEST_F(TabScaffoldTest, PlacedInAWideWindowItMovesItsPageOnceIntoTheRailsFrame)
{
    QWidget window;
    window.resize(1300, 800);
    auto *page = new QLabel(QStringLiteral("page"));
    // Installed before the scaffold is made, so the move into the scaffold is counted as well as
    // the one into the card.
    const ParentChangeCount moves(page);
    auto *placed = new TabScaffold(shell.stores(), router, page);
    EXPECT_EQ(placed->desktopShell(), nullptr);
    EXPECT_EQ(placed->bottomBar(), nullptr);
    // Changes the scaffold's parent and not the page's, so the count stays as it was.
    placed->setParent(&window);
    placed->setGeometry(window.rect());
    window.show();
    settle();
    ASSERT_TRUE(placed->usesDesktopShell());
    ASSERT_NE(placed->desktopShell(), nullptr);
    EXPECT_EQ(placed->bottomBar(), nullptr);
    EXPECT_TRUE(placed->desktopShell()->contentCard()->isAncestorOf(page));
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(moves.count, 2);
    EXPECT_TRUE(shell.readingMode.readingMode());
}

TEST_F(TabScaffoldTest, TheLocationSelectsItsTabByPrefixAndTheOverrideWins)
{
    // Without an override the location picks the tab; an override of -1 selects nothing, even on
    // "/bible". `bar` and `rail` are the labels expected to be lit at each width.
    struct Case
    {
        const char *location;
        std::optional<int> override;
        int index;
        QStringList bar;
        QStringList rail;
    };
    // Traced: "/bible-audio/catalog" begins with "/bible", so it gives 2, lit as the seal in the
    // bar and as Bible in the rail. "/settings" matches no tab and falls to 0, which has no link
    // in the bar but is Studies in the rail. "/confessions/pinned/bcp-1662" gets its own 21
    // instead of the 6 of its parent path, so the bar lights nothing while the rail still lights
    // Creeds.
    const Case cases[] = {
        {"/bible-audio/catalog", std::nullopt, 2, {QStringLiteral("seal")}, {QStringLiteral("Bible")}},
        {"/settings", std::nullopt, 0, {}, {QStringLiteral("Studies")}},
        {"/", std::nullopt, 0, {}, {QStringLiteral("Studies")}},
        {"/confessions/pinned", std::nullopt, 6, {QStringLiteral("Creeds")}, {QStringLiteral("Creeds")}},
        {"/confessions/pinned/bcp-1662", std::nullopt, 21, {}, {QStringLiteral("Creeds")}},
        {"/paths/trivia/play", std::nullopt, 12, {QStringLiteral("Paths")}, {QStringLiteral("Paths")}},
        {"/bible", -1, -1, {}, {}},
        {"/settings", 12, 12, {QStringLiteral("Paths")}, {QStringLiteral("Paths")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.location);
        router.go(QString::fromLatin1(c.location));
        makeScaffold(QSize(900, 800), c.override);
        EXPECT_EQ(scaffold->selectedIndex(), c.index);
        EXPECT_EQ(highlighted(), c.bar);
        // Widening the same scaffold swaps the bar for the rail while the selection stays, so both
        // frames are checked against one index.
        scaffold->resize(1300, 800);
        settle();
        EXPECT_EQ(highlighted(), c.rail);
    }

    // A pinned creed in a slot lights that slot on its page.
    shell.tabConfig.setSlot(4, 20);
    // The query does not get in the way of the match: tab 20, just put in slot 4, lights up by its
    // label.
    router.go(QStringLiteral("/confessions/pinned/westminster-confession?section=2"));
    makeScaffold(QSize(900, 800));
    EXPECT_EQ(highlighted(), QStringList{QStringLiteral("WCF")});
}

TEST_F(TabScaffoldTest, ReadingModeTurnsOnWhenAReadingPageIsEnteredAndOffWhenLeft)
{
    makeScaffold(QSize(900, 800));
    // The router starts at "/bible", so making the scaffold already counts as entering a reading
    // page.
    EXPECT_TRUE(shell.readingMode.readingMode());
    EXPECT_FALSE(scaffold->barShown());

    // Within the reader's pages ("/bible-audio/catalog" counts as "/bible") it stays as it is.
    shell.readingMode.setReadingMode(false);
    go(QStringLiteral("/bible-audio/catalog"));
    EXPECT_FALSE(shell.readingMode.readingMode());
    EXPECT_TRUE(scaffold->barShown());
    go(QStringLiteral("/bible?chapter=4"));
    EXPECT_FALSE(shell.readingMode.readingMode());

    // Both this page and "/bible" are reading pages, yet going from one to the other counts as
    // entering and turns the mode on again.
    go(QStringLiteral("/confessions/pinned/bcp-1662"));
    EXPECT_TRUE(shell.readingMode.readingMode());
    go(QStringLiteral("/settings"));
    EXPECT_FALSE(shell.readingMode.readingMode());
    EXPECT_TRUE(scaffold->barShown());
    EXPECT_DOUBLE_EQ(scaffold->barHiddenFraction(), 0);
}

TEST_F(TabScaffoldTest, ScrollingDownHidesTheBarAndEnoughOfTheWayBackOrTheTopShowsIt)
{
    router.go(QStringLiteral("/settings"));
    makeScaffold(QSize(900, 800));
    ASSERT_TRUE(scaffold->barShown());
    // Measured while the bar is shown, so the slide can be checked as a distance: a bar 80 pixels
    // high would move down by 1.25 × 80 = 100.
    const int shownTop = scaffold->bottomBar()->y();

    // A drag toward the end hides the bar (whatever the axis), sliding it 1.25 of its height.
    scroll(ScrollNotification::Kind::UserScroll, UserScrollDirection::Reverse);
    EXPECT_FALSE(shell.bottomNav.visible());
    settle();
    EXPECT_FALSE(scaffold->barShown());
    EXPECT_DOUBLE_EQ(scaffold->barHiddenFraction(), 1);
    EXPECT_EQ(scaffold->bottomBar()->y() - shownTop, int(std::lround(1.25 * scaffold->bottomBar()->height())));
    EXPECT_TRUE(scaffold->scrollToTopButton()->offered());

    // Back up: 560 px of upward movement elsewhere than in the reader.
    scroll(ScrollNotification::Kind::UserScroll, UserScrollDirection::Forward);
    // Upward steps add up: 300 + 259 = 559 is one short of 560 and the last single pixel completes
    // it. The 100 pixels downward in between are neither taken off nor start the sum again.
    scroll(ScrollNotification::Kind::Update, UserScrollDirection::Forward, -300);
    scroll(ScrollNotification::Kind::Update, UserScrollDirection::Forward, +100);
    scroll(ScrollNotification::Kind::Update, UserScrollDirection::Forward, -259);
    EXPECT_FALSE(shell.bottomNav.visible());
    scroll(ScrollNotification::Kind::Update, UserScrollDirection::Forward, -1);
    EXPECT_TRUE(shell.bottomNav.visible());

    // Reaching the top shows it whatever the distance.
    scroll(ScrollNotification::Kind::UserScroll, UserScrollDirection::Reverse);
    scroll(ScrollNotification::Kind::UserScroll, UserScrollDirection::Forward);
    // Five pixels are far below the distance needed, but a position of 0 means the top, which is
    // enough alone.
    scroll(ScrollNotification::Kind::Update, UserScrollDirection::Forward, -5, 0);
    EXPECT_TRUE(shell.bottomNav.visible());

    // In the reader 440 px are enough.
    go(QStringLiteral("/bible"));
    shell.readingMode.setReadingMode(false);
    scroll(ScrollNotification::Kind::UserScroll, UserScrollDirection::Reverse);
    scroll(ScrollNotification::Kind::UserScroll, UserScrollDirection::Forward);
    // The sum starts afresh with the new drag: 439 is one short of the reader's 440.
    scroll(ScrollNotification::Kind::Update, UserScrollDirection::Forward, -439);
    EXPECT_FALSE(shell.bottomNav.visible());
    scroll(ScrollNotification::Kind::Update, UserScrollDirection::Forward, -1);
    EXPECT_TRUE(shell.bottomNav.visible());

    // With reading mode on nothing changes.
    shell.readingMode.setReadingMode(true);
    scroll(ScrollNotification::Kind::UserScroll, UserScrollDirection::Reverse);
    EXPECT_TRUE(shell.bottomNav.visible());
    // Hidden by hand, since scrolling cannot hide it in this mode. The scroll that follows meets
    // both conditions for showing the bar, 900 pixels up and position 0, and must still change
    // nothing.
    shell.bottomNav.setVisible(false);
    scroll(ScrollNotification::Kind::UserScroll, UserScrollDirection::Forward);
    scroll(ScrollNotification::Kind::Update, UserScrollDirection::Forward, -900, 0);
    EXPECT_FALSE(shell.bottomNav.visible());
}

TEST_F(TabScaffoldTest, TheScrollToTopButtonShowsWhileTheBarIsAwayExceptOnReadingPages)
{
    router.go(QStringLiteral("/topics"));
    makeScaffold(QSize(900, 800));
    ScrollToTopButton *button = scaffold->scrollToTopButton();
    EXPECT_FALSE(button->offered());
    EXPECT_DOUBLE_EQ(button->opacity(), 0);
    scroll(ScrollNotification::Kind::UserScroll, UserScrollDirection::Reverse);
    settle();
    EXPECT_TRUE(button->offered());
    EXPECT_DOUBLE_EQ(button->opacity(), 1);
    // QRect::right() is left + width - 1, hence the extra 1 beside the 16 pixel margin: 883 in a
    // window 900 wide.
    EXPECT_EQ(button->geometry().right(), scaffold->width() - 16 - 1);

    // Without a tracked scrollable it only brings the bar back.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(shell.bottomNav.visible());

    go(QStringLiteral("/bible"));
    EXPECT_FALSE(button->isVisible());
}

TEST_F(TabScaffoldTest, ReleasingAQuickLinkEarlyTapsAndAFiredHoldDoesNot)
{
    router.go(QStringLiteral("/settings"));
    makeScaffold(QSize(900, 800));
    QuickLinkItem *paths = scaffold->bottomBar()->quickLinks().at(1);
    ASSERT_EQ(paths->option().label, QStringLiteral("Paths"));
    QSignalSpy taps(scaffold->bottomBar(), &BottomNavBar::tabTapped);

    QTest::mousePress(paths, Qt::LeftButton);
    // Short of the full hold: the underline has begun to grow, but a release now still counts as a
    // tap.
    shell.frames.advance(300ms);
    EXPECT_GT(paths->charge().underlineWidth(), 0);
    QTest::mouseRelease(paths, Qt::LeftButton);
    EXPECT_EQ(router.location(), QStringLiteral("/paths"));
    ASSERT_EQ(taps.count(), 1);
    // takeFirst() empties the spy, so the count of 0 checked at the end speaks of the second press
    // alone.
    EXPECT_EQ(taps.takeFirst().at(0).toInt(), 12);
    // After an early release the charge runs back, and 200ms are enough for it to reach 0.
    shell.frames.advanceInFrames(200ms);
    EXPECT_DOUBLE_EQ(paths->charge().value(), 0);

    // Held to the end the hold fires (with nothing to show it on, no popover) and the
    // release taps nothing.
    QTest::mousePress(paths, Qt::LeftButton);
    shell.frames.advanceInFrames(500ms);
    EXPECT_TRUE(paths->charge().fired());
    QTest::mouseRelease(paths, Qt::LeftButton);
    EXPECT_EQ(taps.count(), 0);
}

TEST_F(TabScaffoldTest, HoldingTheSealOpensTheCustomizerFromTheDisc)
{
    router.go(QStringLiteral("/topics"));
    makeScaffold(QSize(900, 800));
    SealItem *seal = scaffold->bottomBar()->seal();
    // Pressed at the centre of the disc, whose 66 by 66 rectangle must then travel with the new
    // location as its extra.
    QTest::mousePress(seal, Qt::LeftButton, {}, seal->discRect().center().toPoint());
    shell.frames.advanceInFrames(500ms);
    QTest::mouseRelease(seal, Qt::LeftButton, {}, seal->discRect().center().toPoint());
    EXPECT_EQ(router.location(), QStringLiteral("/settings/bottom-links"));
    EXPECT_EQ(router.lastExtra().toRectF(), pushOriginRect(seal->disc()).value());
    EXPECT_EQ(router.lastExtra().toRectF().size(), QSizeF(66, 66));

    // A tap on the seal goes to the reader.
    QTest::mouseClick(seal, Qt::LeftButton, {}, seal->discRect().center().toPoint());
    EXPECT_EQ(router.location(), QStringLiteral("/bible"));
}

TEST(TabScaffoldShell, AQuickLinkHoldOffersTheOptionsNotInTheBarThatOpen)
{
    // Called before the app is built, so the feature views are in place when its routes make their
    // pages.
    installFeatureViews();
    TestShellStores shell;
    AppShell app(shell);
    app.router->go(QStringLiteral("/topics"));
    app.settle();
    TabScaffold *scaffold = app.shownScaffold();
    ASSERT_NE(scaffold, nullptr);
    QuickLinkItem *journal = scaffold->bottomBar()->quickLinks().at(2);
    QTest::mousePress(journal, Qt::LeftButton);
    shell.frames.advanceInFrames(500ms);
    QTest::mouseRelease(journal, Qt::LeftButton);
    app.settle();
    auto *grid = app.window.findChild<NavSlotSwapChipGrid *>();
    // findChild() gives null when no popover opened, so the test stops here and does not read
    // chips from nothing.
    ASSERT_NE(grid, nullptr);
    QStringList offered;
    for (NavSlotSwapChip *chip : grid->chips()) {
        offered << chip->option().label;
    }
    // Twelve options are not in the bar; the Second Helvetic Confession's has no text to open.
    EXPECT_EQ(offered.size(), 11);
    EXPECT_FALSE(offered.contains(QStringLiteral("2HC")));
    EXPECT_TRUE(offered.contains(QStringLiteral("BCP")));
    for (const QString &inBar : {QStringLiteral("Analyze"), QStringLiteral("Paths"), QStringLiteral("Journal"), QStringLiteral("Creeds")}) {
        EXPECT_FALSE(offered.contains(inBar)) << inBar.toStdString();
    }
    EXPECT_EQ(app.router->location(), QStringLiteral("/topics"));

    // Picking a chip flies it into the held slot.
    const int picked = grid->chips().at(0)->option().tab;
    QTest::mouseClick(grid->chips().at(0), Qt::LeftButton);
    app.settle();
    // Quick link 2 stands for slot 4 of the store, so the pick has to show both in the store and
    // on the held link.
    EXPECT_EQ(shell.tabConfig.tabForSlot(4), picked);
    EXPECT_EQ(journal->option().tab, picked);
}

TEST(TabScaffoldShell, ATabTapRestoresTheRememberedLocationOverTheTabsRoot)
{
    installFeatureViews();
    TestShellStores shell;
    AppShell app(shell);
    app.router->go(QStringLiteral("/hymns/catalog?sort=title"));
    app.router->go(QStringLiteral("/bible"));
    app.settle();
    // Tab 1 remembers the catalogue visited before "/bible". The tap lays that page over the tab's
    // root, which gives two entries, so going back leads to "/hymns" and not to "/bible".
    app.shownScaffold()->onItemTapped(1);
    app.settle();
    EXPECT_EQ(app.router->location(), QStringLiteral("/hymns/catalog?sort=title"));
    EXPECT_EQ(app.router->entries().size(), 2);
    app.router->pop();
    app.settle();
    EXPECT_EQ(app.router->location(), QStringLiteral("/hymns"));

    // The current tab (by its location) goes back to its root: here from the rail of the
    // sheet reader's own scaffold.
    app.resize(QSize(1300, 800));
    app.router->push(QStringLiteral("/hymns/read/h7"));
    app.settle();
    ASSERT_NE(app.shownScaffold(), nullptr);
    ASSERT_NE(app.shownScaffold()->child()->findChild<HymnSheetReaderScreen *>(), nullptr);
    app.shownScaffold()->onItemTapped(1);
    app.settle();
    EXPECT_EQ(app.router->location(), QStringLiteral("/hymns"));
    // Tapping the current tab replaces the whole stack with its root, so a single entry is left
    // and the pushed reader is gone.
    EXPECT_EQ(app.router->entries().size(), 1);

    // A tab whose memory is its root simply goes there.
    app.shownScaffold()->onItemTapped(12);
    app.settle();
    EXPECT_EQ(app.router->location(), QStringLiteral("/paths"));
}
