// The senses radar's grid, polygon and label anchors for a box, and when it must repaint.

#include "features/study/application/analysis/senses_radar_geometry.h"

#include <gtest/gtest.h>

#include <array>

namespace {

QList<InterpretiveRow> radarGeometryRows(const QList<int> &percents)
{
    QList<InterpretiveRow> rows;
    for (qsizetype i = 0; i < percents.size(); ++i) {
        rows.append({QStringLiteral("Sense %1").arg(i), percents.at(i), {}});
    }
    return rows;
}

void expectRadarPoint(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

} // namespace

TEST(SensesRadarGeometry, GridPolygonAndLabelsOfTheFirstFourRows)
{
    // 400 × 280: C = (200, 140), R = 140 − 44 = 96.
    const SensesRadarGeometry geometry = sensesRadarGeometry(QSizeF(400, 280), radarGeometryRows({50, 100, 0, 150, 80, 90}), true);
    EXPECT_DOUBLE_EQ(geometry.radius, 96);
    EXPECT_EQ(geometry.rings, (QList<double>{24, 48, 72, 96}));
    ASSERT_EQ(geometry.axes.size(), 4);
    expectRadarPoint(geometry.axes.at(0).p2(), QPointF(200, 44));
    expectRadarPoint(geometry.axes.at(3).p2(), QPointF(104, 140));
    // Six senses: only four points; a share of 0 sits at the centre, above 100 at the rim.
    ASSERT_EQ(geometry.points.size(), 4);
    expectRadarPoint(geometry.points.at(0), QPointF(200, 140 - 48));
    expectRadarPoint(geometry.points.at(1), QPointF(296, 140));
    expectRadarPoint(geometry.points.at(2), QPointF(200, 140));
    expectRadarPoint(geometry.points.at(3), QPointF(104, 140));
    ASSERT_EQ(geometry.labels.size(), 4);
    expectRadarPoint(geometry.labels.at(1).anchor, QPointF(304, 140));
    EXPECT_EQ(geometry.labels.at(1).text, QStringLiteral("Sense 1\n100%"));

    // Without data: the grid and labels without shares, no polygon.
    const SensesRadarGeometry empty = sensesRadarGeometry(QSizeF(400, 280), radarGeometryRows({0, 0, 0, 0}), false);
    EXPECT_TRUE(empty.points.isEmpty());
    EXPECT_EQ(empty.labels.at(0).text, QStringLiteral("Sense 0"));

    // 88 × 88 and smaller: R = 0, nothing at all.
    EXPECT_TRUE(sensesRadarGeometry(QSizeF(88, 88), radarGeometryRows({50}), true).isEmpty());
    EXPECT_TRUE(sensesRadarGeometry(QSizeF(400, 60), radarGeometryRows({50}), true).rings.isEmpty());
}

TEST(SensesRadarGeometry, LabelsSitOutsideTheirAxis)
{
    const QPointF anchor(100, 100);
    const QSizeF size(40, 20);
    const QSizeF box(400, 280);
    expectRadarPoint(sensesRadarLabelTopLeft(0, anchor, size, box), QPointF(80, 80)); // above
    expectRadarPoint(sensesRadarLabelTopLeft(1, anchor, size, box), QPointF(100, 90)); // right
    expectRadarPoint(sensesRadarLabelTopLeft(2, anchor, size, box), QPointF(80, 100)); // below
    expectRadarPoint(sensesRadarLabelTopLeft(3, anchor, size, box), QPointF(60, 90)); // left
}

TEST(SensesRadarGeometry, SideLabelsThatWouldRunPastTheBoxAreHeldInsideIt)
{
    // The widest label, two lines high, in a box of the radar's 280-pixel height.
    const QSizeF label(SensesRadarGeometry::kLabelWidth, 30);
    struct Case
    {
        double width;
        // Left x of the top, right, bottom and left labels.
        std::array<double, 4> left;
    };
    const QList<Case> cases = {
        // R = 96: the right label starts at W / 2 + 104 and fits from 428 pixels on.
        {500, {195, 354, 195, 36}},
        {428, {159, 318, 159, 0}},
        // Narrower: the right label ends at the right edge, the left one starts at the left.
        {360, {125, 250, 125, 0}},
        // R = 200 / 2 - 44 = 56.
        {200, {45, 90, 45, 0}},
        // Narrower than a label: each starts at the left edge.
        {100, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        const QSizeF box(c.width, 280);
        const SensesRadarGeometry geometry = sensesRadarGeometry(box, radarGeometryRows({40, 30, 20, 10}), true);
        ASSERT_EQ(geometry.labels.size(), 4);
        for (const SensesRadarGeometry::Label &shown : geometry.labels) {
            const QPointF topLeft = sensesRadarLabelTopLeft(shown.axis, shown.anchor, label, box);
            EXPECT_DOUBLE_EQ(topLeft.x(), c.left.at(shown.axis)) << "axis " << shown.axis;
            // Only across: the height stays where the axis puts it.
            const QPointF free = sensesRadarLabelTopLeft(shown.axis, shown.anchor, label, QSizeF(10000, 280));
            EXPECT_DOUBLE_EQ(topLeft.y(), free.y());
        }
    }
}

TEST(SensesRadarGeometry, RepaintsOnlyWhenDataCountOrAShareChanges)
{
    const QList<InterpretiveRow> rows = radarGeometryRows({50, 30});
    QList<InterpretiveRow> relabelled = rows;
    relabelled[0].label = QStringLiteral("Other");
    relabelled[0].note = QStringLiteral("A note");
    EXPECT_FALSE(sensesRadarChanged(rows, true, rows, true));
    EXPECT_FALSE(sensesRadarChanged(rows, true, relabelled, true));
    EXPECT_TRUE(sensesRadarChanged(rows, true, rows, false));
    EXPECT_TRUE(sensesRadarChanged(rows, true, radarGeometryRows({50, 30, 20}), true));
    EXPECT_TRUE(sensesRadarChanged(rows, true, radarGeometryRows({50, 31}), true));
}
