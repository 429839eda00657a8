/*
 * Exercises the quick swap of a navigation slot at three levels: how the chip grid splits its
 * options into rows, where the card and its caret land, and a whole run from opening to commit. In
 * a run, runNavSlotQuickSwap pushes a popup route, a chip click pops it, a ghost flies to the
 * slot, and then the commit callback fires. Time comes from a manual ticker, so an animation moves
 * only when a test advances the frames.
 */
#include "shared/widgets/nav_slot_quick_swap.h"

#include "services/preferences/preference_store.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/navigator.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class QuickSwapTest : public ::testing::Test
{
protected:
    // slotView stays null until the page's builder has run. The slot sits at the bottom left of a
    // 400 by 700 window, the same rectangle the first placement case uses.
    QuickSwapTest()
        : store(prefs)
    {
        store.initialize();
        navigator.resize(400, 700);
        navigator.push(new PageRoute([this](PageRoute &) {
            auto *page = new QWidget;
            slotView = new QLabel(QStringLiteral("slot"), page);
            slotView->setGeometry(0, 620, 60, 60);
            return page;
        }));
        navigator.show();
    }

    // Null whenever the top route is the plain page, which is how the tests tell that the popover
    // has closed.
    PopupRoute *popover() { return qobject_cast<PopupRoute *>(navigator.topRoute()); }
    // Dereferences popover() unchecked, so call it only while the popover is open.
    QList<NavSlotSwapChip *> chips() { return popover()->view()->findChildren<NavSlotSwapChip *>(); }

    // Declaration order matters here: the store is built on prefs and the navigator on frames, and
    // destruction runs in reverse.
    MemoryPreferenceStore prefs;
    TabConfigStore store;
    ManualTickerProvider frames;
    Navigator navigator{frames};
    QLabel *slotView = nullptr;
};

QList<NavSlotOption> firstOptions(int count)
{
    // mid() returns fewer entries when the list is shorter, so the case of 12 also needs at least
    // 12 options to exist.
    return navSlotOptions().mid(0, count);
}

} // namespace

TEST(NavSlotQuickSwapLayout, ChipsFillOneRowUpToSixElseTwoWithTheLargerHalfFirst)
{
    struct Case
    {
        int count;
        QList<int> rows;
    };
    // Seven options exceed one row of six, so they split into 4 and 3. Twelve split evenly, and
    // six still fit in a single row.
    for (const Case &c : {Case{12, {6, 6}}, Case{6, {6}}, Case{7, {4, 3}}, Case{1, {1}}}) {
        NavSlotSwapChipGrid grid(firstOptions(c.count), {});
        QList<int> sizes;
        for (const QStringList &row : grid.rows()) {
            sizes << int(row.size());
        }
        EXPECT_EQ(sizes, c.rows) << c.count;
    }
}

TEST(NavSlotQuickSwapLayout, TheCardStaysInsideTheWindowAndTheCaretPointsAtTheSlot)
{
    const QSizeF window(400, 700);
    // A slot at the far left: the card moves to the left inset, the caret keeps 20 px
    // from the card's corner.
    QuickSwapPlacement left = quickSwapPlacement(window, QRectF(0, 620, 60, 60), QSizeF(300, 150));
    // The span between the 12 px insets is 376, which leaves a 300 px card 76 px of play. The
    // slot's centre at 30 gives an alignment of about -0.90, so the card starts near 15.6.
    EXPECT_NEAR(left.card.left(), 12 + 76 * (left.alignment + 1) / 2, 1e-9);
    EXPECT_LT(left.card.left(), 20);
    // The card ends 8 px above the slot's top at 620.
    EXPECT_EQ(left.card.bottom(), 612);
    EXPECT_EQ(left.caretLeft, 20);
    // In the middle the caret points at the slot's centre.
    QuickSwapPlacement middle = quickSwapPlacement(window, QRectF(170, 620, 60, 60), QSizeF(300, 150));
    // (200 - 12) / 376 is one half, so the alignment is 0 and the card starts at 50. The caret is
    // then 140 px in, and the 10 added below is half its width.
    EXPECT_NEAR(middle.alignment, ((200 - 12) / 376.0) * 2 - 1, 1e-12);
    EXPECT_NEAR(middle.card.left() + middle.caretLeft + 10, 200, 1e-9);
    // A card wider than the window shrinks to the span between the insets.
    QuickSwapPlacement wide = quickSwapPlacement(window, QRectF(340, 620, 60, 60), QSizeF(900, 150));
    EXPECT_EQ(wide.card, QRectF(12, 462, 376, 150));
    // Pointing at the slot's centre of 370 would need a caret at 348. It stops at 336, which
    // leaves 20 px for the caret and 20 px to the corner.
    EXPECT_EQ(wide.caretLeft, 376 - 20 - 20);
}

TEST_F(QuickSwapTest, APickClosesThePopoverAndFliesIntoTheSlotBeforeCommitting)
{
    QList<int> committed;
    runNavSlotQuickSwap(
        slotView, [] { return true; }, [&](const NavSlotOption &option) { committed << option.tab; }, navSlotOffered(store));
    ASSERT_NE(popover(), nullptr);
    EXPECT_EQ(popover()->options().barrierLabel, QStringLiteral("Swap quick link"));
    EXPECT_NEAR(popover()->options().barrierColor.alphaF(), 0.18, 1e-3);
    EXPECT_EQ(popover()->transitionDuration(), 160ms);
    frames.advance(160ms);
    // Every option not in the bar that opens: the Second Helvetic Confession's does not.
    ASSERT_EQ(chips().size(), 11);
    EXPECT_EQ(chips().first()->option().label, QStringLiteral("Today"));

    // The barrier keeps it open.
    QTest::mouseClick(navigator.windowHandle(), Qt::LeftButton, {}, QPoint(390, 10));
    ASSERT_NE(popover(), nullptr);

    chips().first()->click();
    // The popped route stops being the top one at once, while the commit still waits for the
    // flight.
    EXPECT_EQ(popover(), nullptr);
    EXPECT_TRUE(committed.isEmpty());
    EXPECT_EQ(navigator.overlayLayer()->children().size(), 1); // the ghost
    // The flight lasts 340 ms. Stopping 1 ms short shows that the commit comes at its end and not
    // before.
    frames.advance(339ms);
    EXPECT_TRUE(committed.isEmpty());
    frames.advance(1ms);
    EXPECT_EQ(committed, QList<int>{7});
    // No event loop runs here, so deferred deletions have to be delivered by hand before the ghost
    // can be seen to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(navigator.overlayLayer()->children().isEmpty());
}

TEST_F(QuickSwapTest, WithoutAChipRectangleOrOnceTheCallerIsGoneThePickCommitsAtOnce)
{
    // Each round removes one condition for the flight: first the chip's rectangle, then the
    // caller.
    for (bool callerShown : {true, false}) {
        QList<int> committed;
        runNavSlotQuickSwap(
            slotView, [&] { return callerShown; }, [&](const NavSlotOption &option) { committed << option.tab; }, navSlotOffered(store));
        frames.advance(160ms);
        NavSlotSwapChip *chip = chips().at(1);
        if (callerShown) {
            chip->hide(); // not laid out: no rectangle to fly from
        }
        chip->click();
        EXPECT_EQ(committed, QList<int>{chip->option().tab}) << callerShown;
        EXPECT_TRUE(navigator.overlayLayer()->children().isEmpty());
        frames.advance(160ms);
    }

    // A slot that is not laid out, or nothing left to offer, opens nothing.
    slotView->hide();
    runNavSlotQuickSwap(
        slotView, {}, [](const NavSlotOption &) {}, navSlotOffered(store));
    // Shown again so that only the empty option list can keep the next call from opening. The
    // single check below covers both calls.
    slotView->show();
    runNavSlotQuickSwap(slotView, {}, [](const NavSlotOption &) {}, {});
    EXPECT_EQ(popover(), nullptr);
}

TEST_F(QuickSwapTest, AFlightCutShortStillCompletesExactlyOnce)
{
    int done = 0;
    // On the heap so that the test can destroy it in the middle of the flight.
    auto *navigatorOnHeap = new Navigator(frames);
    navigatorOnHeap->resize(300, 300);
    navigatorOnHeap->show();
    runNavSlotFlight(
        navigatorOnHeap, QRectF(0, 0, 50, 50), [&] { ++done; }, navSlotOptions().first(), QRectF(200, 200, 50, 50));
    frames.advance(100ms);
    delete navigatorOnHeap;
    EXPECT_EQ(done, 1);
    // Goes well past the flight's normal end, where a second completion would raise the count to
    // 2.
    frames.advance(400ms);
    EXPECT_EQ(done, 1);
}
