// The geometry of a trivia chapter node's effects and of the two trails: the halo's rings
// over a beat, the tap burst over its run, the bubble's bob, where a straight link is
// trimmed, solid or dotted, the curved trail's dots by length and its leads, and the
// label a screen reader hears in each state.

#include "features/paths/domain/trivia_node_effects.h"

#include "utils/curves.h"

#include <gtest/gtest.h>

#include <QLineF>

#include <cmath>

namespace {

double gap(QPointF a, QPointF b)
{
    return QLineF(a, b).length();
}

} // namespace

TEST(TriviaNodeEffects, HaloRingsGrowFromTheDiscEdgeAndFadeOverTheBeat)
{
    // A disc of 50: the halo is 90 wide, the rings run from radius 25 to 38.75.
    struct Case
    {
        double beat;
        double firstRadius;
        double firstOpacity;
        double secondOpacity;
    };
    const double side = 90;
    const Case cases[] = {
        {0.0, 25.0, 0.55, 0.275},
        {0.5, 25.0 * (1 + 0.55 * Curves::easeOut().transform(0.5)), 0.275, 0.55},
        {0.25, 25.0 * (1 + 0.55 * Curves::easeOut().transform(0.25)), 0.4125, 0.1375},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.beat);
        const auto rings = triviaHaloRings(side, c.beat);
        EXPECT_NEAR(rings[0].radius, c.firstRadius, 1e-9);
        EXPECT_NEAR(rings[0].opacity, c.firstOpacity, 1e-9);
        EXPECT_NEAR(rings[1].opacity, c.secondOpacity, 1e-9);
    }
    // Half a beat on, the second ring stands where the first stood.
    EXPECT_NEAR(triviaHaloRings(side, 0.5)[1].radius, 25.0, 1e-9);
    EXPECT_NEAR(triviaHaloRings(side, 0.0)[1].radius, triviaHaloRings(side, 0.5)[0].radius, 1e-9);
    // Near the end of its beat a ring is almost 1.55 × the disc's radius and almost gone.
    EXPECT_NEAR(triviaHaloRings(side, 0.9999)[0].radius, 25.0 * 1.55, 0.01);
    EXPECT_LT(triviaHaloRings(side, 0.9999)[0].opacity, 0.001);
}

TEST(TriviaNodeEffects, BurstShowsOnlyWhileItRuns)
{
    const double side = 110; // a disc of 50
    EXPECT_FALSE(triviaBurstFrame(side, 0.0));
    EXPECT_FALSE(triviaBurstFrame(side, 1.0));
    EXPECT_FALSE(triviaBurstFrame(side, -0.2));
    const auto half = triviaBurstFrame(side, 0.5);
    ASSERT_TRUE(half);
    const double a = Curves::easeOutCubic().transform(0.5);
    EXPECT_NEAR(half->discRadius, 25 * (1 + 0.25 * a), 1e-6);
    EXPECT_NEAR(half->discOpacity, 0.35 * (1 - a), 1e-6);
    EXPECT_NEAR(half->ringRadius, 25 * (1 + 1.1 * a), 1e-6);
    EXPECT_NEAR(half->ringWidth, 3.5 * (1 - a) + 0.5, 1e-6);
    EXPECT_NEAR(half->ringOpacity, 0.85 * (1 - a), 1e-6);
    const auto start = triviaBurstFrame(side, 1e-9);
    ASSERT_TRUE(start);
    EXPECT_NEAR(start->ringRadius, 25, 1e-3);
    EXPECT_NEAR(start->ringWidth, 4, 1e-3);
}

TEST(TriviaNodeEffects, BubbleBobsTwoPixelsEachWay)
{
    EXPECT_DOUBLE_EQ(triviaBubbleOffset(0), -2);
    EXPECT_DOUBLE_EQ(triviaBubbleOffset(0.5), 0);
    EXPECT_DOUBLE_EQ(triviaBubbleOffset(1), 2);
}

TEST(TriviaNodeEffects, StraightLinksAreTrimmedAndSolidOnlyBetweenDoneNodes)
{
    // Discs that touch get nothing.
    EXPECT_FALSE(triviaStraightLink(QPointF(0, 0), QPointF(44, 0), false));
    EXPECT_FALSE(triviaStraightLink(QPointF(0, 0), QPointF(30, 20), true));

    // 100 apart: trimmed to 25..75, 50 long, dots at 0, 7, … 49 along (8 of them).
    const auto dotted = triviaStraightLink(QPointF(0, 0), QPointF(0, 100), false);
    ASSERT_TRUE(dotted);
    EXPECT_FALSE(dotted->solid);
    EXPECT_EQ(dotted->from, QPointF(0, 25));
    EXPECT_EQ(dotted->to, QPointF(0, 75));
    ASSERT_EQ(dotted->dots.size(), 8);
    EXPECT_EQ(dotted->dots.first(), QPointF(0, 25));
    EXPECT_NEAR(dotted->dots.last().y(), 74, 1e-9);

    const auto solid = triviaStraightLink(QPointF(0, 0), QPointF(60, 80), true);
    ASSERT_TRUE(solid);
    EXPECT_TRUE(solid->solid);
    EXPECT_TRUE(solid->dots.isEmpty());
    EXPECT_NEAR(gap(solid->from, QPointF(0, 0)), 25, 1e-9);
    EXPECT_NEAR(gap(solid->to, QPointF(60, 80)), 25, 1e-9);

    // A segment shorter than 7 gets its one dot at the start.
    const auto shortLink = triviaStraightLink(QPointF(10, 10), QPointF(10, 65), false);
    ASSERT_TRUE(shortLink);
    ASSERT_EQ(shortLink->dots.size(), 1);
    EXPECT_EQ(shortLink->dots.first(), QPointF(10, 35));
}

TEST(TriviaNodeEffects, CurvedDotsStandNinePixelsApartByLength)
{
    const QList<TriviaTrailPoint> centres{{60, 40}, {240, 150}, {80, 270}, {260, 380}};
    const QList<TriviaTrailSegment> curves = triviaTrailSegments(centres);
    ASSERT_EQ(curves.size(), 3);
    for (const TriviaTrailSegment &curve : curves) {
        const QList<QPointF> dots = triviaDotsAlong(curve, 30, 30, 9);
        ASSERT_GT(dots.size(), 5);
        // Each dot is 9 further along: the chord between neighbours is a hair under 9 on a
        // gentle curve, and never the uneven spacing of equal parameter steps.
        for (qsizetype i = 1; i < dots.size(); ++i) {
            EXPECT_NEAR(gap(dots.at(i - 1), dots.at(i)), 9, 0.1) << "dot " << i;
        }
        // The last dot stands no nearer the end than the margin.
        const double length = triviaCurveLength(curve);
        EXPECT_LE(30 + 9 * (dots.size() - 1), length - 30 + 1e-9);
        EXPECT_GT(30 + 9 * dots.size(), length - 30);
    }
}

TEST(TriviaNodeEffects, CurvedTrailIsSolidBetweenDoneNodesAndDotsTheRest)
{
    const QList<TriviaTrailPoint> centres{{60, 60}, {200, 160}, {60, 260}, {200, 360}};
    TriviaCurvedTrailInput input{centres, {true, true, false, false}, 25, 0, 0, 420};
    const TriviaCurvedTrail trail = triviaCurvedTrail(input);
    ASSERT_EQ(trail.solid.size(), 1);
    EXPECT_EQ(trail.solid.first().start, centres.at(0));
    EXPECT_EQ(trail.solid.first().end, centres.at(1));
    // The done-to-current and current-to-open curves are dotted from 30 along each curve
    // (a little less in a straight line, where the curve bends), clear of every disc.
    ASSERT_FALSE(trail.dots.isEmpty());
    for (const QPointF &dot : trail.dots) {
        for (const TriviaTrailPoint &centre : centres) {
            EXPECT_GE(gap(dot, QPointF(centre.x, centre.y)), 28.0);
        }
    }
    // A done node next to an open one is dotted, never solid.
    input.done = {true, false, true, false};
    EXPECT_TRUE(triviaCurvedTrail(input).solid.isEmpty());
}

TEST(TriviaNodeEffects, LeadsRunPastTheCanvasFromFivePastTheNodeEdge)
{
    // One node: no curve, but both leads. Its top edge is at 75, its bottom at 125.
    TriviaCurvedTrailInput input{{{100, 100}}, {false}, 25, 40, 20, 200};
    const TriviaCurvedTrail trail = triviaCurvedTrail(input);
    EXPECT_TRUE(trail.solid.isEmpty());
    QList<QPointF> up;
    QList<QPointF> down;
    for (const QPointF &dot : trail.dots) {
        EXPECT_EQ(dot.x(), 100);
        (dot.y() < 100 ? up : down).push_back(dot);
    }
    ASSERT_FALSE(up.isEmpty());
    ASSERT_FALSE(down.isEmpty());
    EXPECT_DOUBLE_EQ(up.first().y(), 70);
    EXPECT_DOUBLE_EQ(down.first().y(), 130);
    // The lead-in runs to 40 above the canvas (115 long), the lead-out to 20 below (95 long).
    EXPECT_GE(up.last().y(), -40);
    EXPECT_LT(up.last().y() - 9, -40);
    EXPECT_LE(down.last().y(), 220);
    EXPECT_GT(down.last().y() + 9, 220);
    // No leads asked, nothing drawn; no centres, nothing at all.
    input.leadIn = 0;
    input.leadOut = 0;
    EXPECT_TRUE(triviaCurvedTrail(input).dots.isEmpty());
    EXPECT_TRUE(triviaCurvedTrail(TriviaCurvedTrailInput{{}, {}, 25, 40, 40, 200}).dots.isEmpty());
}

TEST(TriviaNodeEffects, LabelsSayTheChapterAndItsStandingInBothLanguages)
{
    TriviaChapterResult result;
    result.best = 4;
    result.total = 5;
    result.runs = 2;
    struct Case
    {
        TriviaNodeState state;
        int chapter;
        bool spanish;
        const char *label;
    };
    const Case cases[] = {
        {TriviaNodeState::done, 3, false, "Chapter 3, finished, best 4 of 5"},
        {TriviaNodeState::current, 4, false, "Chapter 4, next"},
        {TriviaNodeState::open, 5, false, "Chapter 5"},
        {TriviaNodeState::done, 3, true, "Capítulo 3, terminado, mejor 4 de 5"},
        {TriviaNodeState::current, 4, true, "Capítulo 4, siguiente"},
        {TriviaNodeState::open, 5, true, "Capítulo 5"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(triviaNodeLabel(c.state, c.chapter, result, c.spanish), QString::fromUtf8(c.label));
    }
}
