// Where the synthesis hub puts its cards, arrowheads and flowing dots.

#include "features/study/application/analysis/mr_hub_geometry.h"

#include "features/study/application/analysis/multi_reference_weight_load.h"
#include "features/study/domain/reference_diagram_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Keeps the order of the spokes, so a comparison also shows that they run from top to bottom.
QList<double> mrHubYs(const MrHubGeometry::Layout &layout)
{
    QList<double> ys;
    for (const QPointF &point : layout.satellites) {
        ys << point.y();
    }
    return ys;
}

} // namespace

TEST(MrHubGeometry, SatellitesSpreadDownTheRightHeldFromTheEdges)
{
    // Each satellite sits in the middle of an equal share of the height. With eight in 252 a share
    // is 31.5, so the first would stand at 15.75 and the last at 236.25; they are held at 17 and
    // 235.
    const struct
    {
        const char *what;
        int spokes;
        QList<double> ys;
    } cases[] = {
        {"no spokes: the hub alone", 0, {}},
        {"one spoke level with the hub", 1, {63}},
        {"two in the smallest box", 2, {31.5, 94.5}},
        {"six fill the largest box", 6, {21, 63, 105, 147, 189, 231}},
        {"eight: the ends held 17 from the edges", 8, {17, 47.25, 78.75, 110.25, 141.75, 173.25, 204.75, 235}},
    };
    for (const auto &c : cases) {
        const double height = mrHubBoxHeight(c.spokes);
        const MrHubGeometry::Layout layout = MrHubGeometry::layout(400, height, c.spokes);
        // The hub stays 58 from the left at half the height, whatever the number of spokes.
        EXPECT_EQ(layout.hub, QPointF(58, height / 2)) << c.what;
        EXPECT_EQ(layout.hubCard, QRectF(6, height / 2 - 19, 104, 38)) << c.what;
        EXPECT_EQ(mrHubYs(layout), c.ys) << c.what;
        for (qsizetype i = 0; i < layout.satellites.size(); ++i) {
            // The satellites mirror the hub: 400 - 58 = 342, and a card reaching 52 to the right
            // ends 6 short of the box edge.
            EXPECT_EQ(layout.satellites[i].x(), 342) << c.what;
            EXPECT_EQ(layout.satelliteCards[i].center(), layout.satellites[i]) << c.what;
            EXPECT_EQ(layout.satelliteCards[i].right(), 394) << c.what;
        }
    }
    // A floor of 126 holds even without spokes, which is the room for three at 42 each.
    EXPECT_EQ(mrHubBoxHeight(0), 126);
    // Six times 42 reaches the cap. Seven share the same 252 at 36 each, which puts the second at
    // 54, above the 63 it has among six.
    EXPECT_EQ(mrHubBoxHeight(6), 252);
    // More than six keep the largest box and close up.
    EXPECT_LT(mrHubYs(MrHubGeometry::layout(400, mrHubBoxHeight(7), 7)).at(1), 63);
}

TEST(MrHubGeometry, ArrowheadsTouchTheSatelliteCardAndPointAtIt)
{
    // Level with the hub: the tip on the card's left edge, t = 52.
    const auto level = MrHubGeometry::arrowHead(QPointF(342, 63), QPointF(58, 63));
    ASSERT_TRUE(level);
    // Half the card's width is 52, so the tip lies at 342 - 52 = 290. The two other corners stand
    // 10 back towards the hub and 5.5 to either side.
    EXPECT_EQ((*level)[0], QPointF(290, 63));
    EXPECT_EQ((*level)[1], QPointF(280, 57.5));
    EXPECT_EQ((*level)[2], QPointF(280, 68.5));

    // Steep: the card's top or bottom edge is met first (15 / |u.y|).
    const QPointF satellite(342, 17);
    const QPointF hub(58, 126);
    const auto steep = MrHubGeometry::arrowHead(satellite, hub);
    ASSERT_TRUE(steep);
    const QPointF d = hub - satellite;
    const QPointF u = d / std::hypot(d.x(), d.y());
    // The nearer edge wins. Here the side edge is about 55.7 away and the horizontal one about
    // 41.9, so the tip lands on the lower edge at y = 17 + 15 = 32, x about 302.9.
    const double t = std::min(52 / std::abs(u.x()), 15 / std::abs(u.y()));
    EXPECT_NEAR((*steep)[0].x(), satellite.x() + u.x() * t, 1e-9);
    EXPECT_NEAR((*steep)[0].y(), satellite.y() + u.y() * t, 1e-9);
    EXPECT_TRUE(std::abs((*steep)[0].x() - satellite.x()) <= 52 + 1e-9 && std::abs((*steep)[0].y() - satellite.y()) <= 15 + 1e-9);

    // Vertical: u.x = 0 gives the horizontal edge.
    const auto vertical = MrHubGeometry::arrowHead(QPointF(58, 10), QPointF(58, 100));
    ASSERT_TRUE(vertical);
    EXPECT_EQ((*vertical)[0], QPointF(58, 25));
    // Two equal points give no direction, so there is no arrowhead.
    EXPECT_FALSE(MrHubGeometry::arrowHead(QPointF(58, 63), QPointF(58, 63)));
}

TEST(MrHubGeometry, SpokeStylesAndStillDotsStandApart)
{
    EXPECT_EQ(MrHubGeometry::spokeStyle(true), (MrHubGeometry::SpokeStyle{0.70, 1.8, 1.3}));
    EXPECT_EQ(MrHubGeometry::spokeStyle(false), (MrHubGeometry::SpokeStyle{0.45, 1.4, 1.0}));
    // Each spoke is shifted by 0.28 and wrapped into one lap: 0.9 + 0.28 = 1.18 becomes 0.18.
    EXPECT_DOUBLE_EQ(MrHubGeometry::flowPosition(0.9, 1), std::fmod(0.9 + 0.28, 1.0));
    EXPECT_DOUBLE_EQ(MrHubGeometry::flowPosition(0.5, 0), 0.5);

    // Under reduced motion every spoke's dot stands at its phase of 0.5: no two alike,
    // all placed between hub and satellite.
    const MrHubGeometry::Layout layout = MrHubGeometry::layout(400, mrHubBoxHeight(6), 6);
    // Six shifts from 0.5 give 0.5, 0.78, 0.06, 0.34, 0.62 and 0.90. The set would shrink if two
    // of them met; the second half of the pair is always 0 and plays no part.
    std::set<std::pair<double, double>> fractions;
    for (int i = 0; i < 6; ++i) {
        const double at = MrHubGeometry::flowPosition(0.5, i);
        fractions.insert({at, 0});
        const std::optional<ReferenceFlowDot> dot = referenceFlowDot(layout.satellites[i], layout.hub, at, 0);
        ASSERT_TRUE(dot) << i;
        EXPECT_GT(dot->center.x(), layout.hub.x()) << i;
        EXPECT_LT(dot->center.x(), layout.satellites[i].x()) << i;
    }
    EXPECT_EQ(fractions.size(), 6u);
}
