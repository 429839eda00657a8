/*
 * Drives PressSurfaceTracker with pointer events on a fake scheduler and checks when the pressed
 * state shows and ends. One pointer is followed at a time: its press shows after 100 ms, or on an
 * earlier release, and ends on release, cancel or too long a move. The fixture collects the
 * callback's values, so the tests can check the exact sequence of changes as well as the current
 * state.
 */
#include "shared/state/press_surface_tracker.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class PressSurfaceTrackerTest : public ::testing::Test
{
protected:
    // The scheduler and the list must stand before the tracker: members are initialised in this
    // order, and the tracker takes the scheduler while its callback appends to the list.
    FakeScheduler scheduler;
    QList<bool> changes;
    PressSurfaceTracker tracker{scheduler, [this](bool pressed) { changes.append(pressed); }};
};

TEST_F(PressSurfaceTrackerTest, AQuickTapStillShowsThePressFor110MsAfterRelease)
{
    tracker.pointerDown(1, QPointF(10, 10));
    scheduler.advance(60ms);
    EXPECT_FALSE(tracker.pressed());
    // The release comes 40 ms before the press would have shown by itself, so the tracker shows it
    // now and keeps it for 110 ms.
    tracker.pointerUp(1);
    EXPECT_TRUE(tracker.pressed());
    scheduler.advance(109ms);
    EXPECT_TRUE(tracker.pressed());
    scheduler.advance(1ms);
    EXPECT_FALSE(tracker.pressed());
    // The press timer of the released pointer never fires later.
    scheduler.advance(500ms);
    EXPECT_EQ(changes, (QList<bool>{true, false}));
}

TEST_F(PressSurfaceTrackerTest, AHeldPressShowsAfter100MsAndEndsOnRelease)
{
    tracker.pointerDown(1, QPointF(10, 10));
    scheduler.advance(99ms);
    EXPECT_FALSE(tracker.pressed());
    scheduler.advance(1ms);
    EXPECT_TRUE(tracker.pressed());
    tracker.pointerUp(1);
    // This press was already visible, so it ends at once, without the 110 ms that a quick tap
    // gets.
    EXPECT_FALSE(tracker.pressed());
    scheduler.advance(200ms);
    EXPECT_EQ(changes, (QList<bool>{true, false}));
}

TEST_F(PressSurfaceTrackerTest, MovingMoreThan18PixelsCancels)
{
    const struct
    {
        QPointF to;
        bool cancelled;
    } cases[] = {
        {QPointF(28, 10), false}, // 18 exactly
        {QPointF(28.1, 10), true},
        {QPointF(22.8, 22.8), true}, // 18.1 along the diagonal
        {QPointF(22.7, 22.7), false},
    };
    for (const auto &c : cases) {
        // Each row gets its own scheduler and tracker, so a cancelled press cannot affect the next
        // row.
        FakeScheduler time;
        PressSurfaceTracker surface(time);
        surface.pointerDown(1, QPointF(10, 10));
        // Past the 100 ms, so the press is showing and the move has to take it back.
        time.advance(150ms);
        surface.pointerMove(1, c.to);
        EXPECT_EQ(surface.pressed(), !c.cancelled) << c.to.x() << "," << c.to.y();
        EXPECT_EQ(surface.activePointer().has_value(), !c.cancelled) << c.to.x() << "," << c.to.y();
    }
}

TEST_F(PressSurfaceTrackerTest, AClaimedPressShowsNothingAndTheNextPressBehavesNormally)
{
    tracker.claim();
    tracker.pointerDown(1, QPointF(10, 10));
    scheduler.advance(150ms);
    tracker.pointerUp(1);
    scheduler.advance(150ms);
    EXPECT_TRUE(changes.isEmpty());
    // The claim covers one press and is gone after its release.
    EXPECT_FALSE(tracker.claimed());

    tracker.pointerDown(2, QPointF(10, 10));
    scheduler.advance(100ms);
    EXPECT_TRUE(tracker.pressed());
}

TEST_F(PressSurfaceTrackerTest, ASecondPointerAndAnotherPointersCancelAreIgnored)
{
    tracker.pointerDown(1, QPointF(10, 10));
    tracker.pointerDown(2, QPointF(200, 200));
    tracker.pointerMove(2, QPointF(400, 400));
    tracker.pointerCancel(2);
    tracker.pointerUp(2);
    scheduler.advance(100ms);
    // Pointer 2 moved far beyond 18 px and was cancelled, yet pointer 1's press still shows on
    // time.
    EXPECT_TRUE(tracker.pressed());
    EXPECT_EQ(tracker.activePointer(), 1);

    // A cancel without an event always counts.
    tracker.pointerCancel();
    EXPECT_FALSE(tracker.pressed());
    EXPECT_FALSE(tracker.activePointer());
}

} // namespace
