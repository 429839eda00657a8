/*
 * Feeds finger and trackpad events to PinchFontSizeTracker and checks the font size and badge
 * calls that come back through its hooks. The recorder stands in for the owner: the tracker reads
 * and writes its size and raises its counters. With two fingers down, the first move sets the
 * baseline and later ones scale from it; a trackpad pinch must be started and must leave a dead
 * zone first.
 */
#include "shared/state/pinch_font_size_tracker.h"

#include <gtest/gtest.h>

namespace {

struct PinchFontSizeRecorder
{
    double size = 17;
    int reveals = 0;
    int hides = 0;
    int starts = 0;
    int ends = 0;
    int released = 0;

    PinchFontSizeTracker::Hooks hooks()
    {
        PinchFontSizeTracker::Hooks h;
        h.fontSize = [this] { return size; };
        h.setFontSize = [this](double s) { size = s; };
        h.revealBadge = [this] { ++reveals; };
        h.scheduleHideBadge = [this] { ++hides; };
        // Once revealed, the badge counts as shown for the rest of the test, because scheduling a
        // hide only raises a counter.
        h.badgeShown = [this] { return reveals > 0; };
        h.pinchStarted = [this] { ++starts; };
        h.pinchEnded = [this] { ++ends; };
        h.allReleased = [this] { ++released; };
        return h;
    }
};

} // namespace

TEST(PinchFontSizeTrackerTest, TwoFingersScaleTheSizeAtThePinchStartInWholeSteps)
{
    const struct
    {
        double from;
        double to;
        // Starting at 17: 110/100 gives 18.7 and so 19; 103/100 gives 17.51, which still stays at
        // 17, while 17.68 moves on to 18. The last two rows would give 10.2 and 51 and stop at the
        // limits 12 and 36.
        double expected;
    } cases[] = {{100, 110, 19}, {100, 103, 17}, {100, 104, 18}, {100, 60, 12}, {100, 300, 36}};
    for (const auto &c : cases) {
        PinchFontSizeRecorder r;
        PinchFontSizeTracker tracker(r.hooks());
        tracker.pointerDown(1, {0, 0});
        tracker.pointerDown(2, {c.from, 0});
        // A move without any change of distance: it sets the baseline, so the next move is
        // measured against c.from.
        tracker.pointerMove(2, {c.from, 0});
        tracker.pointerMove(2, {c.to, 0});
        EXPECT_EQ(r.size, c.expected) << c.from << " → " << c.to;
        EXPECT_EQ(r.reveals, 1);
        EXPECT_EQ(r.starts, 1);
        tracker.pointerUp(2);
        EXPECT_EQ(r.ends, 1);
        EXPECT_EQ(r.hides, 1);
        // One finger is still down; the pinch has ended, but allReleased waits for the last
        // finger.
        EXPECT_EQ(r.released, 0);
        tracker.pointerUp(1);
        EXPECT_EQ(r.released, 1);
    }
}

TEST(PinchFontSizeTrackerTest, AThirdFingerDropsTheBaselineUntilTwoRemain)
{
    PinchFontSizeRecorder r;
    PinchFontSizeTracker tracker(r.hooks());
    tracker.pointerDown(1, {0, 0});
    tracker.pointerDown(2, {100, 0});
    tracker.pointerMove(2, {100, 0});
    tracker.pointerDown(3, {50, 50});
    tracker.pointerMove(2, {200, 0});
    EXPECT_EQ(r.size, 17);
    EXPECT_FALSE(tracker.pinching());
    tracker.pointerUp(3);
    // A fresh baseline at 200 apart.
    tracker.pointerMove(2, {200, 0});
    // 17 × 220 / 200 is 18.7, so 19. Against the old baseline of 100 the result would have hit the
    // limit of 36.
    tracker.pointerMove(2, {220, 0});
    EXPECT_EQ(r.size, 19);
}

TEST(PinchFontSizeTrackerTest, TrackpadScalesLeaveADeadZoneFirst)
{
    const struct
    {
        double scale;
        double expected;
        // 1.008 lies inside the dead zone and does nothing. 1.02 gives 17.34, so the size stays
        // but the badge shows: the reveal depends on the scale and not on a new size.
        int reveals;
    } cases[] = {{1.008, 17, 0}, {1.02, 17, 1}, {1.1, 19, 1}, {0.9, 15, 1}};
    for (const auto &c : cases) {
        PinchFontSizeRecorder r;
        PinchFontSizeTracker tracker(r.hooks());
        // Updates before a start are ignored.
        tracker.panZoomUpdate(2.0);
        EXPECT_EQ(r.size, 17);
        tracker.panZoomStart();
        tracker.panZoomUpdate(c.scale);
        EXPECT_EQ(r.size, c.expected) << c.scale;
        EXPECT_EQ(r.reveals, c.reveals) << c.scale;
        tracker.panZoomEnd();
        // A gesture that never left the dead zone showed no badge, so its end schedules no hide.
        EXPECT_EQ(r.hides, c.reveals) << c.scale;
    }
}
