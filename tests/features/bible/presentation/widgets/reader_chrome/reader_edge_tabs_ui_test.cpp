/*
 * Puts the column of edge tabs over a page with its leave layer and drives it with synthetic mouse
 * events, a fake clock and frames advanced by hand. Tests open, activate and close tabs in the
 * store, or close them through the column's menu and pulls; the column then shows the store's tabs
 * as slots and, with motion on, keeps a closed one as a leaving view until its exit has run. Pulls
 * are timed by the clock and animations by the frames, so the two are advanced separately. The
 * last test draws two tabs on their own, without store or column.
 */
#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/reader_chrome/reader_tab_colors.h"
#include "features/bible/application/reader_chrome/reader_tab_store.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_buttons.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_tab.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_tabs.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_page_leave.h"
#include "services/preferences/preference_store.h"
#include "services/sync/user_row_sync.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/flag_store.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A page with its leave layer, and the column over it at the right edge, as the reader
// builds them, over a tab store of its own.
class EdgeTabsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserRowSyncRefresh::clearForTesting();
        TestSupport::runTask(tabs.initialize());
        host.resize(600, 500);
        page = new QWidget(&host);
        page->setGeometry(host.rect());
        leave = new ReaderPageLeave(page, &host, &frames);
    }

    void TearDown() override { UserRowSyncRefresh::clearForTesting(); }

    // Opens John 3 and the given chapters of Genesis; the reader is on John 3.
    void openTabs(int count)
    {
        // From an empty store this one call opens two tabs, John 3 where the reader is and Genesis
        // 1, so the loop starts at chapter 2: a count of 3 adds Genesis 2. A count below 2 fails
        // the size check at the end.
        ASSERT_TRUE(tabs.openNew(QStringLiteral("john"), 3, 1, QStringLiteral("genesis"), 1, 1));
        for (int chapter = 2; chapter < count; ++chapter) {
            // The store is given this clock; stepping it keeps two openings from sharing a time.
            clock.advance(1ms);
            ASSERT_TRUE(tabs.openNew(QStringLiteral("genesis"), 1, 1, QStringLiteral("genesis"), chapter, 1));
        }
        tabs.activate(tabs.tabs().first().id);
        ASSERT_EQ(tabs.tabs().size(), count);
    }

    // Built on the first call and then kept, so whether tabs are opened before or after that call
    // decides if the column starts with them or has to pick them up from the store later.
    ReaderEdgeTabs &column()
    {
        if (!m_column) {
            ReaderEdgeTabsDeps deps;
            deps.tabs = &tabs;
            deps.readingMode = &readingMode;
            deps.bottomNav = &bottomNav;
            deps.telemetry = &telemetry;
            deps.ticker = &frames;
            deps.clock = &clock;
            m_column = new ReaderEdgeTabs(deps, &host);
            m_column->setGeometry(host.width() - ReaderEdgeTabs::kColumnWidth, 0, ReaderEdgeTabs::kColumnWidth, host.height());
            ReaderEdgeTabs::Inputs inputs;
            inputs.translationId = QStringLiteral("kjv");
            inputs.bookId = QStringLiteral("john");
            inputs.chapter = 3;
            inputs.bookName = [](const QString &id) { return id == QLatin1String("john") ? QStringLiteral("John") : QStringLiteral("Genesis"); };
            // Records the tap without moving the reader: the inputs stay on John 3 until a test
            // sets others.
            inputs.select = [this](const ReaderTab &tab) { selected.append(tab.id); };
            inputs.close = [this](const ReaderTab &tab) { return tabs.close(tab.id); };
            m_column->setInputs(inputs);
            host.show();
            TestSupport::pumpEvents();
        }
        return *m_column;
    }

    // Finds a view by the place its tab stands for, not by its index. Closed tabs that are still
    // leaving are not among tabViews(), and the result is null when nothing matches.
    ReaderEdgeTab *viewOf(const QString &bookId, int chapter)
    {
        for (ReaderEdgeTab *view : column().tabViews()) {
            const auto tab = column().tabOf(view);
            if (tab && tab->isAt(bookId, chapter)) {
                return view;
            }
        }
        return nullptr;
    }

    void mouse(QWidget *view, QEvent::Type type)
    {
        const QPointF local = view->mapFromGlobal(m_pointer);
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, m_pointer, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }

    // A press on the tab and a drag through the x offsets `to` (negative: toward the page
    // on the right edge), `stepMs` apart.
    void pull(ReaderEdgeTab *view, const QList<double> &to, qint64 stepMs)
    {
        const QPointF start = QPointF(view->mapToGlobal(QRectF(view->rect()).center().toPoint()));
        m_pointer = start;
        mouse(view, QEvent::MouseButtonPress);
        for (double x : to) {
            // The clock steps before each move, so distance and time belong together: {-12, -16}
            // at 10 ms is 16 px in 20 ms. The button stays down until release(), which lifts it at
            // the last point reached here without moving the clock.
            clock.advance(std::chrono::milliseconds(stepMs));
            m_pointer = start + QPointF(x, 0);
            mouse(view, QEvent::MouseMove);
        }
    }

    void release(ReaderEdgeTab *view)
    {
        mouse(view, QEvent::MouseButtonRelease);
        TestSupport::pumpEvents();
    }

    FakeClock clock;
    MemoryPreferenceStore prefs;
    ReaderTabStore tabs{ReaderTabStoreDeps{&prefs, &clock}};
    ReadingModeStore readingMode;
    BottomNavVisibilityStore bottomNav;
    BibleTelemetry telemetry;
    ManualTickerProvider frames;
    QWidget host;
    QWidget *page = nullptr;
    ReaderPageLeave *leave = nullptr;
    QList<QString> selected;

private:
    ReaderEdgeTabs *m_column = nullptr;
    QPointF m_pointer;
};

TEST_F(EdgeTabsFixture, TheColumnHoldsTheButtonsAndSlotsTheStoreShows)
{
    ScopedMotionPolicy motion(true);
    // No tabs: only "New tab".
    EXPECT_TRUE(column().tabViews().isEmpty());
    EXPECT_EQ(column().allTabsButton(), nullptr);
    ASSERT_NE(column().newTabButton(), nullptr);

    openTabs(3);
    ASSERT_EQ(column().tabViews().size(), 3);
    ASSERT_NE(column().allTabsButton(), nullptr);
    ReaderEdgeTab *john = viewOf(QStringLiteral("john"), 3);
    ASSERT_TRUE(john);
    EXPECT_TRUE(john->look().active) << "the tab the reader shows";
    EXPECT_EQ(john->look().label, QStringLiteral("Jn 3"));
    EXPECT_EQ(john->accessibleName(), QStringLiteral("Tab, John 3"));
    EXPECT_EQ(john->width(), 30);
    frames.advanceInFrames(250ms);
    EXPECT_DOUBLE_EQ(john->bodyWidth(), 19) << "grown as it became the active tab";
    EXPECT_FALSE(viewOf(QStringLiteral("genesis"), 1)->look().active);

    // Order top to bottom: "All tabs", the slots 5 px apart, "New tab".
    const QList<ReaderEdgeTab *> views = column().tabViews();
    const auto top = [&](QWidget *w) { return w->mapTo(&column(), QPoint(0, 0)).y(); };
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the first free
    // row before the gap of 5.
    EXPECT_EQ(top(views[0]), column().allTabsButton()->geometry().bottom() + 1 + 5);
    EXPECT_EQ(top(views[1]), top(views[0]) + views[0]->height() + 5);
    EXPECT_EQ(column().newTabButton()->y(), top(views[2]) + views[2]->height() + 5);

    // A tap switches; the menu's one item closes.
    TestSupport::click(viewOf(QStringLiteral("genesis"), 2), QPointF(15, 20));
    ASSERT_EQ(selected.size(), 1);
    QMenu *menu = john->offerClose();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Close John 3"));
    menu->close();

    // Five: no "New tab", the slots share the height less the "All tabs" reserve and the
    // last has no gap below.
    clock.advance(1ms);
    ASSERT_TRUE(tabs.openNew(QStringLiteral("genesis"), 1, 1, QStringLiteral("genesis"), 3, 1));
    clock.advance(1ms);
    ASSERT_TRUE(tabs.openNew(QStringLiteral("genesis"), 1, 1, QStringLiteral("genesis"), 4, 1));
    ASSERT_EQ(column().tabViews().size(), 5);
    EXPECT_EQ(column().newTabButton(), nullptr);
    // (500 − 41 − 20) / 5 = 87.8, which the clamp brings down to 58. The column then comes to 41 +
    // 290 + 20 = 351 px, and the check below allows 3 px for rounding.
    EXPECT_DOUBLE_EQ(column().slotHeight(), std::clamp((500.0 - 41 - 4 * 5) / 5, 36.0, 58.0));
    const QList<ReaderEdgeTab *> five = column().tabViews();
    const int columnHeight = top(five.last()) + five.last()->height() - column().allTabsButton()->y();
    EXPECT_NEAR(columnHeight, 41 + 5 * column().slotHeight() + 4 * 5, 3);
}

// When one of two tabs is closed the store drops the other as well, so no lone tab stays behind.
// The 41 px held for the "All tabs" button shrink to zero during the exit, and the button is gone
// once it ends.
TEST_F(EdgeTabsFixture, ClosingOneOfTwoLetsBothLeaveAndTheAllTabsRoomGoesWithThem)
{
    ScopedMotionPolicy motion(true);
    openTabs(2);
    column();
    ReaderEdgeTab *genesis = viewOf(QStringLiteral("genesis"), 1);
    ASSERT_TRUE(genesis);
    genesis->offerClose()->actions().first()->trigger();
    TestSupport::pumpEvents();
    EXPECT_TRUE(tabs.tabs().isEmpty());
    EXPECT_TRUE(column().tabViews().isEmpty());
    ASSERT_EQ(column().leavingViews().size(), 2) << "both leave at once";
    EXPECT_DOUBLE_EQ(column().allTabsRoom(), 41);
    // A zero step gives the animation its starting frame; the 150 ms after it are then counted
    // from there.
    frames.advance(0ms);
    frames.advance(150ms);
    const double midway = column().allTabsRoom();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 41);
    frames.advanceInFrames(200ms);
    TestSupport::pumpEvents();
    EXPECT_TRUE(column().leavingViews().isEmpty());
    EXPECT_TRUE(column().slotList().isEmpty());
    EXPECT_EQ(column().allTabsButton(), nullptr);
}

TEST_F(EdgeTabsFixture, ClosingTheShownTabFoldsThePageIntoItsBodyAndItsExitWaits)
{
    ScopedMotionPolicy motion(true);
    openTabs(3);
    ReaderEdgeTab *john = viewOf(QStringLiteral("john"), 3);
    ASSERT_TRUE(john);
    QMenu *menu = john->offerClose();
    ASSERT_TRUE(menu);
    // Measured before the action runs, while the view still stands in its slot. The body is the
    // outer 19 px of the 30 px view; as QRect::right() is inclusive, its left edge is right() + 1
    // − 19.
    const QRect area(john->mapToGlobal(QPoint(0, 0)), john->size());
    menu->actions().first()->trigger();
    ASSERT_TRUE(leave->folding());
    // The target is kept in the layer's own coordinates.
    EXPECT_EQ(*leave->target(), QRectF(QPointF(leave->mapFromGlobal(QPoint(area.right() + 1 - 19, area.top()))), QSizeF(19, area.height())));
    ASSERT_EQ(column().leavingViews().size(), 1);
    ReaderEdgeTabGone *gone = column().leavingViews().first();
    EXPECT_FALSE(gone->exit()->current) << "drawn idle while the page folds into it";
    EXPECT_EQ(gone->exit()->delay, 357ms);
    const int restX = gone->tab()->x();
    frames.advance(0ms);
    // 340 ms is short of the 357 ms delay, so the tab has not moved yet; the next 100 ms bring it
    // to 440, which is 83 ms into its exit.
    frames.advanceInFrames(340ms);
    EXPECT_EQ(gone->tab()->x(), restX) << "it waits for the fold";
    frames.advanceInFrames(100ms);
    EXPECT_NE(gone->tab()->x(), restX);
    frames.advanceInFrames(300ms);
    TestSupport::pumpEvents();
    EXPECT_TRUE(column().leavingViews().isEmpty());

    // Without motion a closed tab vanishes at once and no snapshot is taken.
    ScopedMotionPolicy still(false);
    ReaderEdgeTab *shown = nullptr;
    tabs.activate(tabs.tabs().first().id);
    // The tab to be closed must be the one the reader shows, as that is the case that folds the
    // page. The current inputs are copied and just the place is changed, which keeps the
    // callbacks.
    column().setInputs([&] {
        ReaderEdgeTabs::Inputs inputs = column().inputs();
        inputs.bookId = tabs.tabs().first().bookId;
        inputs.chapter = tabs.tabs().first().chapter;
        return inputs;
    }());
    shown = column().tabViews().first();
    ASSERT_TRUE(shown->look().active);
    shown->offerClose()->actions().first()->trigger();
    EXPECT_FALSE(leave->holding());
    EXPECT_TRUE(column().leavingViews().isEmpty());
}

TEST_F(EdgeTabsFixture, APullClosesFromFarEnoughOrAFlingAndSnapsBackOtherwise)
{
    ScopedMotionPolicy motion(true);
    openTabs(3);
    column();
    // 47 px slowly (toward the page is leftward on the right edge): it snaps back.
    ReaderEdgeTab *genesis = viewOf(QStringLiteral("genesis"), 1);
    ASSERT_TRUE(genesis);
    ReaderEdgeTabPull *pullView = column().pullOf(column().tabOf(genesis)->id);
    // 47 px in 600 ms is about 78 px/s, neither far nor fast enough to close. The offset counts
    // toward the page as positive, so −47 becomes 47.
    pull(genesis, {-20, -35, -47}, 200);
    EXPECT_DOUBLE_EQ(pullView->offset(), 47);
    release(genesis);
    EXPECT_EQ(tabs.tabs().size(), 3);
    EXPECT_TRUE(selected.isEmpty()) << "a drag is no tap";
    frames.advance(0ms);
    frames.advance(90ms);
    EXPECT_GT(pullView->offset(), 0);
    EXPECT_LT(pullView->offset(), 47);
    frames.advance(90ms);
    EXPECT_DOUBLE_EQ(pullView->offset(), 0) << "back over 180 ms";

    // 16 px in 20 ms (800 px/s toward the page): it closes and leaves from where it was.
    const QString id = column().tabOf(genesis)->id;
    pull(genesis, {-12, -16}, 10);
    release(genesis);
    EXPECT_EQ(tabs.tabs().size(), 2);
    ASSERT_EQ(column().leavingViews().size(), 1);
    // The exit takes over the 16 px already pulled, so the tab does not jump back to its slot
    // before it leaves.
    EXPECT_DOUBLE_EQ(column().leavingViews().first()->exit()->pulled, 16);
    EXPECT_EQ(column().leavingViews().first()->exit()->tab.id, id);
}

TEST_F(EdgeTabsFixture, TuckedTabsShowTheirLabelWhilePulledAndTheButtonsHide)
{
    ScopedMotionPolicy motion(true);
    openTabs(2);
    column();
    readingMode.setReadingMode(true);
    EXPECT_TRUE(column().tucked());
    ReaderEdgeTab *genesis = viewOf(QStringLiteral("genesis"), 1);
    ASSERT_TRUE(genesis);
    EXPECT_TRUE(genesis->look().tucked);
    EXPECT_EQ(genesis->width(), 16);
    EXPECT_TRUE(column().allTabsButton()->hiddenOnEdge());
    EXPECT_TRUE(column().newTabButton()->hiddenOnEdge());
    frames.advanceInFrames(250ms);
    EXPECT_DOUBLE_EQ(genesis->bodyWidth(), 5);
    EXPECT_DOUBLE_EQ(genesis->labelOpacity(), 0);

    // 30 px in 400 ms is 75 px/s, a pull that does not close, so the tab is still there to tuck
    // itself away after the release.
    pull(genesis, {-20, -30}, 200);
    EXPECT_FALSE(genesis->look().tucked) << "a pulled tab shows in full";
    frames.advanceInFrames(250ms);
    EXPECT_DOUBLE_EQ(genesis->labelOpacity(), 1);
    release(genesis);
    frames.advanceInFrames(500ms);
    EXPECT_TRUE(genesis->look().tucked) << "back to a sliver on release";
    EXPECT_DOUBLE_EQ(genesis->labelOpacity(), 0);

    // The bottom navigation hidden on a narrow window tucks the column too.
    readingMode.setReadingMode(false);
    // Reading mode is off again at this point, so the tuck that follows can come from the bottom
    // navigation alone.
    EXPECT_FALSE(column().tucked());
    bottomNav.setVisible(false);
    EXPECT_TRUE(column().tucked());
}

// There is no column, store or ticker here: with motion off, the tabs are given a null ticker and
// stand at their final size once the look is set.
TEST(ReaderEdgeTabViewTest, AFixedTabDrawsOnItsOwn)
{
    ScopedMotionPolicy motion(false);
    QWidget preview;
    preview.resize(60, 140);
    auto *active = new ReaderEdgeTab(nullptr, &preview);
    active->setLook(ReaderEdgeTab::Look{QStringLiteral("Jn 3"), QStringLiteral("John 3"), true, false, true});
    active->setGeometry(0, 10, 30, 44);
    auto *idle = new ReaderEdgeTab(nullptr, &preview);
    idle->setLook(ReaderEdgeTab::Look{QStringLiteral("Gen 1"), QStringLiteral("Genesis 1"), false, false, true});
    idle->setGeometry(0, 59, 30, 44);
    preview.show();
    const QImage grab = TestSupport::renderWidget(&preview);
    TestSupport::saveGrab(grab, QStringLiteral("reader_edge_tab_preview"));
    // The active body is filled in the active ink, the idle one in the surface colour.
    EXPECT_EQ(grab.pixelColor(3, 15), toQColor(ReaderTabColors::onFill()));
    // Compared without alpha. The idle tab starts at 59, so y = 64 is 5 px below its top, just as
    // 15 is for the active tab that starts at 10.
    EXPECT_EQ(grab.pixelColor(3, 64).rgb(), toQColor(AppColors::surface()).rgb());
    // x = 25 lies inside the 30 px view but past its body, and x = 50 lies outside the view; equal
    // colours mean that the rest of the view leaves the background as it is.
    EXPECT_EQ(grab.pixelColor(25, 30).rgb(), grab.pixelColor(50, 30).rgb()) << "nothing beyond the 19 px body";
}

} // namespace
