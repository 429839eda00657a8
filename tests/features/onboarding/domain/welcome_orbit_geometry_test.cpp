/*
 * Checks pure geometry functions that place twenty nodes on three turning rings around an emblem.
 * The first test covers the scale from box size to labels and font size. The second reads the
 * fixed node list and follows its angles through one cycle, where t runs from 0 to 1. The third
 * turns an angle into a point, a box and a fade, and the last builds the spoken summary from the
 * same list. The functions take plain values, so no widget is needed.
 */
#include "features/onboarding/domain/welcome_orbit_geometry.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// fmod keeps the sign of its dividend, so a counter-clockwise angle needs 360 added to land in 0
// to 360: -4747.5 leaves -67.5, which becomes 292.5.
double wrappedDegrees(double angle)
{
    const double wrapped = std::fmod(angle, 360.0);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

} // namespace

TEST(WelcomeOrbitGeometry, ScalesAndCentresOnTheDesignBox)
{
    // At the design size both ratios are 1. The centre is half the width across but 8 above half
    // the height, 252 instead of 260.
    EXPECT_DOUBLE_EQ(orbitScale(QSizeF(390, 520)), 1);
    EXPECT_EQ(orbitCentre(QSizeF(390, 520)), QPointF(195, 252));
    EXPECT_TRUE(orbitShowsLabels(orbitScale(QSizeF(390, 520))));

    // Both ratios, 200/390 and 300/520, fall below 0.62, which is the lower limit; the 2000 square
    // exceeds the upper limit of 1.3 in the same way.
    EXPECT_DOUBLE_EQ(orbitScale(QSizeF(200, 300)), 0.62);
    EXPECT_FALSE(orbitShowsLabels(orbitScale(QSizeF(200, 300))));
    EXPECT_DOUBLE_EQ(orbitScale(QSizeF(2000, 2000)), 1.3);
    // The smaller ratio wins: a wide short box is scaled by its height.
    EXPECT_DOUBLE_EQ(orbitScale(QSizeF(900, 390)), 0.75);
    // Labels are still shown at 0.75 and already hidden at 0.62.
    EXPECT_TRUE(orbitShowsLabels(0.75));
    EXPECT_DOUBLE_EQ(orbitLabelFontSize(0.62), 8);
    EXPECT_DOUBLE_EQ(orbitLabelFontSize(1.3), 11);
}

TEST(WelcomeOrbitGeometry, NodesStartInOrderAndTurnTheirRingsWholeTimesPerCycle)
{
    const QList<OrbitNodeSpec> &nodes = kOrbitNodes();
    // An assertion that stops the test, because the loops below index up to node 19.
    ASSERT_EQ(nodes.size(), 20);
    const double ring0[] = {225, 315, 45, 135};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(nodes[i].ring, 0);
        EXPECT_DOUBLE_EQ(nodes[i].startAngleDegrees, ring0[i]);
        EXPECT_FALSE(nodes[i].isPortrait());
    }
    for (int i = 0; i < 8; ++i) {
        // The list is ordered by ring: indices 0 to 3, then 4 to 11, then 12 to 19.
        const OrbitNodeSpec &inner = nodes[4 + i];
        const OrbitNodeSpec &outer = nodes[12 + i];
        EXPECT_EQ(inner.ring, 1);
        EXPECT_EQ(outer.ring, 2);
        // Starts are 45° apart and wrap: for i = 2 the inner node is at 382.5 - 360 = 22.5 and the
        // outer one at 0.
        EXPECT_DOUBLE_EQ(inner.startAngleDegrees, std::fmod(292.5 + 45 * i, 360));
        EXPECT_DOUBLE_EQ(outer.startAngleDegrees, std::fmod(270 + 45.0 * i, 360));
        // Features and portraits take turns, a feature first.
        EXPECT_EQ(inner.isPortrait(), i % 2 == 1);
        EXPECT_EQ(outer.isPortrait(), i % 2 == 1);
        if (inner.isPortrait()) {
            EXPECT_TRUE(inner.portraitAsset->startsWith(QStringLiteral("assets/onboarding/portrait_")));
            EXPECT_TRUE(inner.portraitAsset->endsWith(QStringLiteral(".jpg")));
        }
    }

    // After 1/21 of the cycle ring 0 has turned once, clockwise; rings 1 and 2 have not.
    const double t = 1.0 / 21;
    EXPECT_NEAR(wrappedDegrees(orbitNodeAngle(nodes[0], t)), 225, 1e-9);
    EXPECT_NEAR(orbitNodeAngle(nodes[0], t), 225 + 360, 1e-9);
    // Ring 1 makes 14 turns backwards per cycle, so it stands at 292.5 - 240 = 52.5. Ring 2 makes
    // 10 forwards. Whole numbers of turns let the cycle repeat without a jump.
    EXPECT_NEAR(orbitNodeAngle(nodes[4], t), 292.5 - 360.0 * 14 / 21, 1e-9);
    EXPECT_NEAR(orbitNodeAngle(nodes[12], t), 270 + 360.0 * 10 / 21, 1e-9);
    EXPECT_GT(std::abs(wrappedDegrees(orbitNodeAngle(nodes[4], t)) - 292.5), 1);
    EXPECT_GT(std::abs(wrappedDegrees(orbitNodeAngle(nodes[12], t)) - 270), 1);
    // A whole cycle brings every node back.
    for (const OrbitNodeSpec &node : nodes) {
        EXPECT_NEAR(wrappedDegrees(orbitNodeAngle(node, 1)), node.startAngleDegrees, 1e-6);
    }
}

TEST(WelcomeOrbitGeometry, PlacesTheBoxUnderItsDiscAndFadesAtTheEdges)
{
    const OrbitNodeSpec &feature = kOrbitNodes()[0];
    // Ring 0 at 225°: up and to the left of the centre (y downwards).
    const QPointF point = orbitNodePoint(feature, 0, QPointF(195, 252), 1);
    // The radius is 114 at scale 1, and sine and cosine of 225° are both -√0.5, so about 80.6
    // comes off each coordinate.
    EXPECT_NEAR(point.x(), 195 - 114 * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(point.y(), 252 - 114 * std::sqrt(0.5), 1e-9);
    const QRectF box = orbitNodeBox(feature, QPointF(100, 100), QSizeF(100, 70), 1);
    // The box is centred across the node's point but starts 22 above it, so the label hangs below.
    EXPECT_EQ(box, QRectF(50, 78, 100, 70));
    EXPECT_EQ(orbitFadeRect(feature, QPointF(100, 100), box, 1), box);
    const OrbitNodeSpec &portrait = kOrbitNodes()[5];
    // A portrait fades by the 40 px square around its point, whereas a feature fades by its whole
    // box.
    EXPECT_EQ(orbitFadeRect(portrait, QPointF(100, 100), box, 1), QRectF(80, 80, 40, 40));
    EXPECT_DOUBLE_EQ(orbitNodeBoxWidth(0.62), 92);
    EXPECT_DOUBLE_EQ(orbitNodeBoxWidth(1.2), 120);

    // With a height of 500 the top zone is 40 px and the bottom zone 60 px. The top is measured
    // from the rect's centre line, the bottom from its lower edge: 500 - 470 = 30.
    const QSizeF orbit(400, 500);
    struct Case
    {
        QRectF rect;
        double fade;
    };
    const Case cases[] = {
        // The centre line reaches the top edge: gone.
        {QRectF(100, -20, 40, 40), 0},
        // Half way through the top 8 %.
        {QRectF(100, 0, 40, 40), 20.0 / 40},
        // In the bottom 12 %: 30 px left below it over 60.
        {QRectF(100, 430, 40, 40), 0.5},
        // Half its width past the right side.
        {QRectF(380, 200, 40, 40), 0},
        {QRectF(370, 200, 40, 40), 0.5},
        {QRectF(-10, 200, 40, 40), 0.5},
        {QRectF(100, 200, 40, 40), 1},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(edgeFade(c.rect, orbit), c.fade, 1e-9) << c.rect.x() << "," << c.rect.y();
    }
}

TEST(WelcomeOrbitGeometry, SummaryNamesTheFeaturesThenTheWriters)
{
    QStringList writers;
    for (const OrbitNodeSpec &node : kOrbitNodes()) {
        if (node.isPortrait()) {
            writers << node.label;
        }
    }
    ASSERT_EQ(writers.size(), 8);
    // Feature names are spelled out in node order, while the writers come from the labels, so the
    // check on the first writer ties that list to a real name.
    EXPECT_EQ(WelcomeOrbitGeometry::_orbitSummary(),
        QStringLiteral("The Vellumar emblem, circled by Greek & Hebrew, References, Analyze, Assistant, Commentaries, Hymns, Letters, "
                       "Creeds, 500+ topics, Sermon journal, Devotional, Widgets, and by ")
            + writers.join(QStringLiteral(", ")) + QLatin1Char('.'));
    EXPECT_EQ(writers.first(), QStringLiteral("Matthew Henry"));
}
