// The two topic illustrations frame by frame: the connection diagram's nodes, pulses and
// rings, and the history strip's scan, dots, halos and council marker.

#include "features/topics/domain/topic_illustration_plans.h"

#include <gtest/gtest.h>

namespace {

const Color kPrimary = Color::argb(0xFF3355AA);

TEST(TopicIllustrationPlansTest, ConnectionNodesSitAtFractionsOfTheHeightAndHugTheRightEdge)
{
    // The size check is an ASSERT because the lines after it index into the list. The two heights
    // equal 0.33 and 0.73 of 330.
    const auto hubs = topicGraphHubs(kPrimary);
    ASSERT_EQ(hubs.size(), 2);
    EXPECT_EQ(hubs[0].color, kPrimary);
    EXPECT_NEAR(hubs[0].position.y(), 108.9, 1e-9);
    EXPECT_NEAR(hubs[1].position.y(), 240.9, 1e-9);
    // Two widths show that only x follows the width: the sources stand at 108 for 200 and at 708
    // for 800, while their heights stay the same.
    for (double width : {200.0, 800.0}) {
        const auto sources = topicGraphSources(width);
        ASSERT_EQ(sources.size(), 4);
        const QList<double> ys{42.9, 122.1, 201.3, 280.5};
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(sources[i].position.x(), width - 92) << width;
            EXPECT_NEAR(sources[i].position.y(), ys[i], 1e-9) << i;
        }
    }
}

TEST(TopicIllustrationPlansTest, PulsesAreAnEighthApartAndRingsSwellOnArrival)
{
    const auto hubs = topicGraphHubs(kPrimary);
    const auto sources = topicGraphSources(600);
    // Two hubs times four sources give eight pairs, ordered hub by hub. Pair k joins hub k / 4 to
    // source k % 4, so pair 5 runs from the second hub to the second source.
    const auto start = planTopicGraph(hubs, sources, 0);
    ASSERT_EQ(start.size(), 8);
    EXPECT_EQ(start[0].pulse.centre, hubs[0].position);
    // The opacity follows 0.9 * sin(pi * phase), so a pulse is invisible as it leaves the hub and
    // brightest halfway along.
    EXPECT_DOUBLE_EQ(start[0].pulse.opacity, 0);
    for (int k = 0; k < 8; ++k) {
        const TopicGraphPair &pair = start[k];
        // At time 0 a pair's phase is just its offset k / 8, and the phase is also the fraction of
        // the line travelled. Pair 5 therefore has its pulse at 0.625 of the way from hub to
        // source.
        const QPointF expected = pair.line.pointAt(k / 8.0);
        EXPECT_NEAR(pair.pulse.centre.x(), expected.x(), 1e-9) << k;
        EXPECT_NEAR(pair.pulse.centre.y(), expected.y(), 1e-9) << k;
        EXPECT_EQ(pair.line.p1(), hubs[k / 4].position) << k;
        EXPECT_EQ(pair.line.p2(), sources[k % 4].position) << k;
    }
    EXPECT_EQ(start[7].ring.has_value(), true); // phase 7/8 > 0.8

    // Pair 0 at phase 0.9: ring radius 30 at 0.3; the phase wraps past 1.
    const auto arriving = planTopicGraph(hubs, sources, 0.9);
    // The ring is optional and is dereferenced below, so the test has to stop here if it is
    // missing.
    ASSERT_TRUE(arriving[0].ring);
    EXPECT_NEAR(arriving[0].ring->radius, 30, 1e-9);
    EXPECT_NEAR(arriving[0].ring->opacity, 0.3, 1e-9);
    EXPECT_EQ(arriving[0].ring->centre, sources[0].position);
    EXPECT_NEAR(arriving[0].pulse.opacity, 0.9 * std::sin(M_PI * 0.9), 1e-9);
    // The second pair is an eighth ahead: 0.9 + 0.125 = 1.025, which wraps to 0.025.
    EXPECT_NEAR(arriving[1].phase, 0.025, 1e-9);
    int rings = 0;
    for (const TopicGraphPair &pair : arriving) {
        rings += pair.ring.has_value();
    }
    // Rings show only above phase 0.8, a window 0.2 wide. With pulses 0.125 apart, no more than
    // two can be inside it at once.
    EXPECT_LE(rings, 2);
}

TEST(TopicIllustrationPlansTest, HistoryScanLightsTheDotsItHasPassed)
{
    // The scan track starts 78 from the left and ends 16 from the right, so at width 500 it is 406
    // long and runs from 78 to 484.
    const double width = 500;
    const double length = width - 16 - 78;
    const HistoryScanPlan start = planHistoryScan(width, kHistoryScanHeight, 0);
    ASSERT_EQ(start.dots.size(), 10);
    for (int i = 0; i < 10; ++i) {
        // Even at time 0 the first two dots count as reached, while the other eight are still dim.
        EXPECT_EQ(start.dots[i].reached, i < 2) << i;
    }
    EXPECT_TRUE(start.dots[0].haloRadius);
    EXPECT_TRUE(start.dots[1].ring); // the first word dot: no intensity
    EXPECT_DOUBLE_EQ(start.scanLine.x1(), 78);

    // The scan rests at the right end for the last 12 %.
    for (double t : {0.88, 0.95, 0.999}) {
        // The scan covers its whole track in the first 88 % of the cycle. From 0.88 on, the line
        // must stay at 484 and each dot must stay lit.
        const HistoryScanPlan rest = planHistoryScan(width, kHistoryScanHeight, t);
        EXPECT_DOUBLE_EQ(rest.scanLine.x1(), width - 16) << t;
        for (const HistoryScanDot &dot : rest.dots) {
            EXPECT_TRUE(dot.reached) << t;
        }
        // The dot without an intensity keeps its ring and never gains a halo, even when the scan
        // has passed it.
        EXPECT_TRUE(rest.dots[1].ring);
        EXPECT_FALSE(rest.dots[1].haloRadius);
    }

    // The same dot is looked at lit here and dim below. Lit, its halo reaches 3 beyond the radius
    // of 5.8, which gives 8.8.
    const HistoryScanDot reachedWord = planHistoryScan(width, kHistoryScanHeight, 0.5).dots[3];
    EXPECT_FALSE(reachedWord.definitionRow);
    EXPECT_TRUE(reachedWord.reached);
    EXPECT_NEAR(reachedWord.radius, 5.8, 1e-9);
    EXPECT_NEAR(reachedWord.opacity, 0.7525, 1e-9);
    ASSERT_TRUE(reachedWord.haloRadius);
    EXPECT_NEAR(*reachedWord.haloRadius, 8.8, 1e-9);
    EXPECT_NEAR(reachedWord.haloOpacity, 0.1575, 1e-9);
    const HistoryScanDot dimWord = start.dots[3];
    // The dim opacity is 0.22 of the lit one: 0.7525 * 0.22 = 0.16555.
    EXPECT_NEAR(dimWord.opacity, 0.16555, 1e-9);
    EXPECT_FALSE(dimWord.haloRadius);

    // The council marker stands over the fourth century's dots.
    EXPECT_DOUBLE_EQ(start.marker.x1(), start.dots[6].centre.x());
    // For this width the marker stands at 78 + 0.75 * 406 = 382.5, and its label starts 44 to the
    // left of it, at 338.5.
    EXPECT_DOUBLE_EQ(start.marker.x1(), 78 + 0.75 * length);
    EXPECT_EQ(start.markerLabel.text, "Nicaea · 325");
    EXPECT_DOUBLE_EQ(start.markerLabel.topLeft.x(), start.marker.x1() - 44);
    EXPECT_EQ(start.centuryLabels.last().text, "5c");
}

} // namespace
