#include "shared/state/pinch_gesture_tracker.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct PinchGestureRecorder
{
    double value = 1.0;
    QStringList events;
    std::vector<double> applied;

    PinchGestureHooks hooks()
    {
        PinchGestureHooks h;
        h.current = [this] { return value; };
        h.apply = [this](double target) { applied.push_back(target); };
        h.multiTouchBegan = [this] { events << QStringLiteral("began"); };
        h.multiTouchEnded = [this] { events << QStringLiteral("ended"); };
        h.allReleased = [this] { events << QStringLiteral("released"); };
        h.pinchShown = [this] { events << QStringLiteral("shown"); };
        h.pinchEnded = [this] { events << QStringLiteral("settled"); };
        return h;
    }
};

} // namespace

TEST(PinchGestureTracker, TwoFingersScaleTheBaselineByTheirDistance)
{
    PinchGestureRecorder r;
    PinchGestureTracker tracker(r.hooks());
    tracker.pointerDown(1, QPointF(0, 0));
    EXPECT_TRUE(r.events.isEmpty());
    tracker.pointerDown(2, QPointF(100, 0));
    EXPECT_EQ(r.events, QStringList{QStringLiteral("began")});

    // The first move takes the baseline (100 px, the current value) and shows the badge.
    tracker.pointerMove(2, QPointF(100, 0));
    EXPECT_TRUE(tracker.hasBaseline());
    EXPECT_TRUE(r.applied.empty());
    r.value = 7; // read only when the baseline is taken
    tracker.pointerMove(2, QPointF(150, 0));
    tracker.pointerMove(2, QPointF(0, 50));
    EXPECT_EQ(r.applied, (std::vector<double>{1.5, 0.5}));

    // A third finger drops the baseline; once two remain a new one is taken.
    tracker.pointerDown(3, QPointF(10, 10));
    tracker.pointerMove(3, QPointF(12, 10));
    EXPECT_FALSE(tracker.hasBaseline());
    tracker.pointerUp(3);
    EXPECT_FALSE(tracker.hasBaseline());
    r.applied.clear();
    tracker.pointerMove(2, QPointF(0, 200));
    tracker.pointerMove(2, QPointF(0, 400));
    EXPECT_EQ(r.applied, (std::vector<double>{14.0}));

    // Coincident fingers give no ratio.
    tracker.pointerMove(2, QPointF(0, 0));
    EXPECT_EQ(r.applied.size(), 1u);

    r.events.clear();
    tracker.pointerUp(1);
    EXPECT_EQ(r.events, (QStringList{QStringLiteral("ended"), QStringLiteral("settled")}));
    tracker.pointerUp(2);
    EXPECT_EQ(r.events,
        (QStringList{QStringLiteral("ended"), QStringLiteral("settled"), QStringLiteral("ended"), QStringLiteral("settled"),
            QStringLiteral("released")}));
    EXPECT_EQ(tracker.pointerCount(), 0);
}

TEST(PinchGestureTracker, TrackpadWaitsOutTheDeadZone)
{
    PinchGestureRecorder r;
    r.value = 1.2;
    PinchGestureTracker tracker(r.hooks());
    tracker.panZoomUpdate(1.5); // no start: ignored
    EXPECT_TRUE(r.applied.empty());

    tracker.panZoomStart();
    tracker.panZoomUpdate(0.995);
    tracker.panZoomUpdate(1.01);
    EXPECT_TRUE(r.applied.empty());
    EXPECT_TRUE(r.events.isEmpty());
    tracker.panZoomUpdate(0.98);
    // Once out of the dead zone every update applies, even one back inside it.
    tracker.panZoomUpdate(1.0);
    ASSERT_EQ(r.applied.size(), 2u);
    EXPECT_DOUBLE_EQ(r.applied[0], 1.2 * 0.98);
    EXPECT_DOUBLE_EQ(r.applied[1], 1.2);
    EXPECT_EQ(r.events, QStringList{QStringLiteral("shown")});

    tracker.panZoomEnd();
    EXPECT_EQ(r.events, (QStringList{QStringLiteral("shown"), QStringLiteral("settled")}));
    tracker.panZoomUpdate(2.0);
    EXPECT_EQ(r.applied.size(), 2u);
}

TEST(PinchBadgeTimer, StaysUpForTwelveHundredMillisecondsAfterThePinch)
{
    FakeScheduler scheduler;
    int inserted = 0, removed = 0;
    bool canInsert = true;
    PinchBadgeTimer badge([&] { return canInsert && ++inserted > 0; }, [&] { ++removed; }, &scheduler);

    badge.scheduleHide(); // not shown: nothing to hide
    badge.reveal();
    badge.reveal();
    EXPECT_EQ(inserted, 1);
    badge.scheduleHide();
    scheduler.advance(1199ms);
    EXPECT_TRUE(badge.shown());
    // A new pinch within the delay keeps it; the next hide starts the delay again.
    badge.reveal();
    scheduler.advance(5000ms);
    EXPECT_TRUE(badge.shown());
    badge.scheduleHide();
    scheduler.advance(1200ms);
    EXPECT_FALSE(badge.shown());
    EXPECT_EQ(removed, 1);

    // No overlay: the badge is never shown.
    canInsert = false;
    badge.reveal();
    EXPECT_FALSE(badge.shown());
    badge.remove();
    EXPECT_EQ(removed, 1);
}

TEST(PinchBadgeTimer, ZoomLabelRoundsHalfAwayFromZero)
{
    EXPECT_EQ(zoomBadgeLabel(1.125), QStringLiteral("Zoom: 113%"));
    EXPECT_EQ(zoomBadgeLabel(1.5), QStringLiteral("Zoom: 150%"));
    EXPECT_EQ(zoomBadgeLabel(0.6), QStringLiteral("Zoom: 60%"));
    EXPECT_EQ(zoomBadgeLabel(1.0), QStringLiteral("Zoom: 100%"));
}
