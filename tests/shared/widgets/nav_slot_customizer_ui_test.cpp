/*
 * Drives the page that assigns tabs to navigation slots, through taps, long presses and drops.
 * Mouse events go to the navigator's window instead of to single widgets, so they reach whatever
 * lies on top at that point, including an open popover. A tap on an option starts a flight to the
 * selected slot, and the result is read back from the tab store. Time passes on a hand-driven
 * ticker, so holds and flights can be checked to the millisecond.
 */
#include "shared/widgets/nav_slot_customizer.h"

#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/nav_slot_quick_swap.h"
#include "shared/widgets/navigator.h"
#include "utils/scheduler.h"

#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The order of the members matters: the navigator comes after the store, the ticker and the
// scheduler, so it is destroyed first, along with the page that holds pointers to them. The
// route's builder fills in customizer, which belongs to the navigator's page and is not deleted
// here.
class CustomizerTest : public ::testing::Test
{
protected:
    CustomizerTest()
        : store(prefs)
    {
        store.initialize();
        navigator.resize(420, 900);
        navigator.push(new PageRoute([this](PageRoute &) {
            NavSlotCustomizer::Deps deps{&store, &frames, &scheduler};
            customizer = new NavSlotCustomizer(deps);
            return customizer;
        }));
        navigator.show();
        // Mouse events are sent to the native window, so the tests wait until it is really on
        // screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    }

    QWindow *window() { return navigator.windowHandle(); }
    QPoint centreOf(QWidget *view) { return view->mapTo(&navigator, view->rect().center()); }
    NavReplicaItem *slot(int n) { return customizer->replica()->item(n); }
    bool popoverOpen() { return qobject_cast<PopupRoute *>(navigator.topRoute()) != nullptr; }

    MemoryPreferenceStore prefs;
    TabConfigStore store;
    ManualTickerProvider frames;
    FakeScheduler scheduler;
    Navigator navigator{frames};
    NavSlotCustomizer *customizer = nullptr;
};

} // namespace

TEST_F(CustomizerTest, TappedOptionsFlyToTheHighlightedSlotOneAtATime)
{
    // The twelve options but the Second Helvetic Confession's, which has no text to open.
    ASSERT_EQ(customizer->optionList()->cards().size(), 11);
    EXPECT_EQ(customizer->selectedSlot(), 2);
    NavOptionCard *today = customizer->optionList()->cards().first();
    NavOptionCard *letters = customizer->optionList()->cards().at(1);
    EXPECT_EQ(today->option().label, QStringLiteral("Today"));

    QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(today));
    EXPECT_TRUE(customizer->flying());
    QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(letters)); // ignored mid-flight
    // After 340 ms the flight has ended. Slot 2 holds tab 7, the "Today" option; the tap on the
    // second option has left no flight waiting behind it.
    frames.advance(340ms);
    EXPECT_FALSE(customizer->flying());
    EXPECT_EQ(store.tabForSlot(2), 7);
    EXPECT_EQ(store.tabForSlot(1), 8);
    EXPECT_EQ(store.usedTabs(), (std::set<int>{7, 8, 9, 6}));
}

TEST_F(CustomizerTest, AHeldSlotOpensTheQuickSwapAndItsReleaseSelectsNothing)
{
    // Drifting 13 px cancels the hold.
    const QPoint four = centreOf(slot(4));
    QTest::mousePress(window(), Qt::LeftButton, {}, four);
    QTest::mouseMove(window(), four + QPoint(13, 0));
    frames.advance(480ms);
    EXPECT_FALSE(popoverOpen());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, four + QPoint(13, 0));
    EXPECT_EQ(customizer->selectedSlot(), 2);
    frames.advance(160ms);

    QTest::mousePress(window(), Qt::LeftButton, {}, four);
    // Brackets the hold time: after 479 ms nothing has opened, and one more millisecond opens the
    // quick swap.
    frames.advance(479ms);
    EXPECT_FALSE(popoverOpen());
    frames.advance(1ms);
    ASSERT_TRUE(popoverOpen());
    // The release belongs to the hold, not to a tap, so slot 2 stays selected although the pointer
    // is over slot 4.
    QTest::mouseRelease(window(), Qt::LeftButton, {}, four);
    EXPECT_EQ(customizer->selectedSlot(), 2);

    // A plain tap selects.
    QTest::keyClick(navigator.topRoute()->view(), Qt::Key_Escape);
    // Lets the popover finish closing; while it is still up, the next click could land on it
    // instead of on the slot.
    frames.advance(200ms);
    QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(slot(4)));
    EXPECT_EQ(customizer->selectedSlot(), 4);
    EXPECT_TRUE(slot(4)->selected());
    EXPECT_FALSE(slot(2)->selected());
}

TEST_F(CustomizerTest, ADroppedOptionIsAssignedAtOnce)
{
    QMimeData mime;
    // The payload is the tab number written as decimal text.
    mime.setData(NavOptionCard::mimeType(), QByteArray("10"));
    const QPointF at = slot(1)->rect().center();
    // The drag events are built by hand and sent straight to the slot, because a real drag would
    // run its own event loop and block the test.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(slot(1), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(slot(1), &drop);
    // No frames are advanced between the drop and this check: a drop assigns without the flight a
    // tap goes through.
    EXPECT_EQ(store.tabForSlot(1), 10);

    // Something that is no offered tab is refused.
    QMimeData other;
    other.setData(NavOptionCard::mimeType(), QByteArray("2"));
    QDropEvent refused(at, Qt::CopyAction, &other, Qt::LeftButton, {});
    QCoreApplication::sendEvent(slot(1), &refused);
    EXPECT_EQ(store.tabForSlot(1), 10);
}

TEST_F(CustomizerTest, TheOptionListPairsOptionsWithAnOddLastOneAloneOnTop)
{
    QWidget holder;
    auto &list = *new NavSwapOptionList({}, &scheduler, &holder);
    list.setOptions(navSlotOptions().mid(0, 5));
    holder.resize(500, 600);
    holder.show();
    list.resize(400, list.heightForWidth(400));
    const QList<NavOptionCard *> cards = list.cards();
    // Two columns with a gap of 10 give (400 - 10) / 2 = 195 each. The fifth option sits alone on
    // top at x = (400 - 195) / 2 = 102 in whole pixels, the first pair starts 10 below it, and the
    // right column begins at 400 - 195 = 205.
    const int column = (400 - 10) / 2;
    EXPECT_EQ(cards[4]->geometry(), QRect((400 - column) / 2, 0, column, cards[4]->height()));
    EXPECT_EQ(cards[0]->geometry().topLeft(), QPoint(0, cards[4]->height() + 10));
    EXPECT_EQ(cards[1]->geometry().left(), 400 - column);
    EXPECT_EQ(cards[1]->geometry().top(), cards[0]->geometry().top());
    // At 299 the list falls back to a single column: the options return to their own order, with
    // the first on top, and each checked card is as wide as the list.
    list.resize(299, 600);
    EXPECT_EQ(cards[0]->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(cards[4]->geometry().width(), 299);
}

TEST_F(CustomizerTest, WithReducedMotionTheHintStandsStillAtItsRestingFrame)
{
    {
        ScopedMotionPolicy still(false);
        NavSwapHint *hint = customizer->replica()->hint();
        // The hint was created before this policy took effect, so it has to be told to look at the
        // policy again.
        hint->refreshMotion();
        EXPECT_EQ(hint->value(), 0.45);
        frames.advance(1000ms);
        EXPECT_EQ(hint->value(), 0.45);
        const NavSwapHint::Frame frame = NavSwapHint::frameAt(hint->value());
        EXPECT_NEAR(frame.appear, 0.45 / 0.7, 1e-12); // about 64 % of the outline
        EXPECT_EQ(frame.fade, 1.0);
        EXPECT_NEAR(frame.fingerBelow, 19.0, 1e-9);
    }
    EXPECT_NEAR(NavSwapHint::frameAt(0.0).fingerBelow, 45.0, 1e-9);
    // Appearing is spread over the first 0.7 of the loop, and 0.85 lies halfway through the
    // remaining 0.3, which is where the fade has dropped to one half.
    EXPECT_NEAR(NavSwapHint::frameAt(0.85).fade, 0.5, 1e-9);
    ScopedMotionPolicy moving(true);
    NavSwapHint *hint = customizer->replica()->hint();
    hint->refreshMotion();
    frames.advance(3200ms);
    frames.advance(100ms);
    // A value under 0.1 shows that the hint has left its resting frame at 0.45 and is near the
    // start of a round.
    EXPECT_LT(hint->value(), 0.1); // looping again
}
