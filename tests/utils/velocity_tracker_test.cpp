/*
 * Feeds the tracker movements of known speed, timed in milliseconds, and checks the speed per
 * second it answers, then checks when a fling is refused or capped.
 */
#include "utils/velocity_tracker.h"

#include <gtest/gtest.h>

TEST(VelocityTracker, FitsTheRecentSamplesAndTreatsRestsAndCrawlsAsNoFling)
{
    VelocityTracker tracker;
    // Older samples in another direction fall out of the 100 ms horizon.
    for (int t = 0; t <= 100; t += 10) {
        tracker.add(t, QPointF(-t * 5.0, 0));
    }
    for (int t = 110; t <= 300; t += 10) {
        // 1.2 units across and 0.3 down per ms make 1200 and 300 per second.
        tracker.add(t, QPointF(-500 + (t - 100) * 1.2, (t - 100) * 0.3));
    }
    EXPECT_NEAR(tracker.velocity(300).x(), 1200.0, 1e-6);
    EXPECT_NEAR(tracker.velocity(300).y(), 300.0, 1e-6);
    // Released after a 41 ms rest: still.
    EXPECT_EQ(tracker.flingVelocity(341), QPointF());

    VelocityTracker crawl;
    // Two units in 50 ms are 40 per second, too slow for a fling.
    crawl.add(0, QPointF(0, 0));
    crawl.add(50, QPointF(2, 0));
    EXPECT_EQ(crawl.flingVelocity(50), QPointF());

    VelocityTracker fast;
    fast.add(0, QPointF(0, 0));
    fast.add(10, QPointF(200, 0));
    EXPECT_NEAR(fast.flingVelocity(10).x(), VelocityTracker::kMaxFlingVelocity, 1e-6);
    EXPECT_EQ(VelocityTracker().velocity(0), QPointF());
}
