// The picker's painted shapes: the fan's dots and arrowheads and the dashed outline of an
// empty slot.

#include "features/analyze/domain/analyze_picker_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(AnalyzePickerGeometry, FanArrowsEndAtTheFractionsWithDotsEverySixPixels)
{
    const AnalyzeFanGeometry fan = analyzeFanGeometry(QSizeF(46, 100), {0.25, 0.75});
    ASSERT_EQ(fan.heads.size(), 2);
    EXPECT_EQ(fan.heads.at(0)[0], QPointF(42, 25));
    EXPECT_EQ(fan.heads.at(1)[0], QPointF(42, 75));
    // The dots start at the middle of the left edge.
    EXPECT_EQ(fan.dots.first().p1(), QPointF(4, 50));
    const double distance = std::hypot(38.0, 25.0);
    const int perLine = int(std::ceil(distance / 6));
    EXPECT_EQ(fan.dots.size(), 2 * perLine);
    EXPECT_NEAR(fan.dots.at(0).length(), 1.5, 1e-9);
    EXPECT_NEAR(QLineF(fan.dots.at(0).p1(), fan.dots.at(1).p1()).length(), 6, 1e-9);
    // The last dot of a line never runs past its end.
    EXPECT_LE(QLineF(QPointF(4, 50), fan.dots.at(perLine - 1).p2()).length(), distance + 1e-9);

    // The head: 7 back along the line, 3.2 to each side of it.
    const auto &head = fan.heads.at(0);
    const QPointF base = (head[1] + head[2]) / 2;
    EXPECT_NEAR(QLineF(head[0], base).length(), 7, 1e-9);
    EXPECT_NEAR(QLineF(head[1], head[2]).length(), 6.4, 1e-9);
    EXPECT_TRUE(analyzeFanGeometry(QSizeF(46, 100), {}).heads.isEmpty());
}

TEST(AnalyzePickerGeometry, DashedOutlineTakesFiveEveryNineWithTheLastCutAtTheEnd)
{
    const QSizeF size(100, 40);
    const double r = 12;
    const auto pieces = analyzeDashedRoundedRect(size, r);
    const double perimeter = 2 * (100 - 2 * r) + 2 * (40 - 2 * r) + 2 * M_PI * r;
    EXPECT_EQ(pieces.size(), int(std::ceil(perimeter / 9)));
    EXPECT_EQ(pieces.first().first(), QPointF(r, 0));
    const auto length = [](const QList<QPointF> &piece) {
        double total = 0;
        for (qsizetype i = 1; i < piece.size(); ++i) {
            total += QLineF(piece.at(i - 1), piece.at(i)).length();
        }
        return total;
    };
    // Pieces over a corner follow the arc (their chords are a shade shorter than 5).
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        EXPECT_NEAR(length(pieces.at(i)), 5, 0.05) << i;
    }
    const double lastStart = 9.0 * (pieces.size() - 1);
    EXPECT_NEAR(length(pieces.last()), std::min(5.0, perimeter - lastStart), 0.05);
    // Every point lies on the outline: the box's edge or a corner's arc.
    for (const auto &piece : pieces) {
        for (const QPointF &p : piece) {
            const bool onEdge
                = std::abs(p.x()) < 1e-6 || std::abs(p.y()) < 1e-6 || std::abs(p.x() - 100) < 1e-6 || std::abs(p.y() - 40) < 1e-6;
            const QPointF corner(std::clamp(p.x(), r, 100 - r), std::clamp(p.y(), r, 40 - r));
            const bool onArc = std::abs(QLineF(corner, p).length() - r) < 1e-6;
            EXPECT_TRUE(onEdge || onArc) << p.x() << "," << p.y();
        }
    }
}

TEST(AnalyzePickerGeometry, DashedOutlineClampsTheRadiusAndSkipsEmptyBoxes)
{
    const auto pill = analyzeDashedRoundedRect(QSizeF(200, 40), 100);
    // Clamped to 20: the outline is a stadium.
    const double perimeter = 2 * 160 + 2 * M_PI * 20;
    EXPECT_EQ(pill.size(), int(std::ceil(perimeter / 9)));
    EXPECT_EQ(pill.first().first(), QPointF(20, 0));
    EXPECT_TRUE(analyzeDashedRoundedRect(QSizeF(0, 40), 8).isEmpty());
    const auto square = analyzeDashedRoundedRect(QSizeF(36, 36), -4);
    EXPECT_EQ(square.size(), 16); // 144 / 9
    EXPECT_EQ(square.first().first(), QPointF(0, 0));
}
