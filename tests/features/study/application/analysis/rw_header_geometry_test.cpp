// The weighed pair's header arithmetic: where the two boxes and the edge go for any width,
// what one frame of the edge draws, the caret's corners and when the toast shows.

#include "features/study/application/analysis/rw_header_geometry.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(RwHeaderGeometry, TheBoxesGrowBetween80And150AndTheEdgeTakesTheRest)
{
    struct Case
    {
        double width;
        double node;
        double edgeFrom;
        double edgeTo;
    };
    const QList<Case> cases{
        {400, 150, 150, 244}, // wide: the boxes stop at 150
        {250, 100, 100, 144}, {150, 80, 80, 64}, // narrow: 80 each, the edge runs right to left
    };
    for (const Case &c : cases) {
        const RwTwoNodeLayout layout = RwTwoNodeLayout::of(c.width, 44);
        EXPECT_DOUBLE_EQ(layout.nodeWidth, c.node) << c.width;
        EXPECT_EQ(layout.source, QRectF(0, 5, c.node, 34)) << c.width;
        EXPECT_DOUBLE_EQ(layout.target.left(), c.width - 6 - c.node) << c.width;
        EXPECT_EQ(layout.edgeFrom, QPointF(c.edgeFrom, 22)) << c.width;
        EXPECT_EQ(layout.edgeTo, QPointF(c.edgeTo, 22)) << c.width;
    }
    // Ends that meet draw no edge.
    const RwTwoNodeLayout meeting = RwTwoNodeLayout::of(166, 44);
    EXPECT_FALSE(RwEdgeFrame::of(meeting.edgeFrom, meeting.edgeTo, 0.5).drawn);
}

TEST(RwHeaderGeometry, TheEdgePulsesItsDotsAndPointsBothWays)
{
    const RwEdgeFrame rest = RwEdgeFrame::of(QPointF(0, 10), QPointF(40, 10), 0.0);
    ASSERT_TRUE(rest.drawn);
    EXPECT_DOUBLE_EQ(rest.dotAlpha, 0.3);
    EXPECT_EQ(rest.dots, (QList<QPointF>{{10, 10}, {20, 10}, {30, 10}}));
    EXPECT_EQ(rest.atTarget, (RwTriangle{QPointF(40, 10), QPointF(33, 14), QPointF(33, 6)}));
    EXPECT_EQ(rest.atSource, (RwTriangle{QPointF(0, 10), QPointF(7, 6), QPointF(7, 14)}));
    EXPECT_NEAR(RwEdgeFrame::of(QPointF(0, 10), QPointF(40, 10), 0.5).dotAlpha, 0.9, 1e-9) << "the pulse's peak at half way";
    EXPECT_NEAR(RwEdgeFrame::of(QPointF(0, 10), QPointF(40, 10), 0.25).dotAlpha, 0.6, 1e-9);

    EXPECT_EQ(rwCaretTriangle(14, 7, true), (RwTriangle{QPointF(7, 0), QPointF(14, 7), QPointF(0, 7)}));
    EXPECT_EQ(rwCaretTriangle(14, 7, false), (RwTriangle{QPointF(0, 0), QPointF(14, 0), QPointF(7, 7)}));
}

TEST(RwHeaderGeometry, TheToastShows2600MsFromTheLastShowing)
{
    FakeScheduler scheduler;
    auto toast = std::make_unique<RwToastTimer>(&scheduler);
    EXPECT_FALSE(toast->isVisible());
    toast->show();
    EXPECT_TRUE(toast->isVisible());
    scheduler.advance(2000ms);
    toast->show(); // a tap 2 s later
    scheduler.advance(2500ms);
    EXPECT_TRUE(toast->isVisible());
    scheduler.advance(100ms);
    EXPECT_FALSE(toast->isVisible());

    // Gone while visible: the hide is cancelled.
    toast->show();
    toast.reset();
    EXPECT_EQ(scheduler.pendingCount(), 0);
}
