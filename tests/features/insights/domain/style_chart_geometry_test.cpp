// The chapter band's bars, labels and taps, and the word-class bar's fill and tick.

#include "features/insights/domain/style_chart_geometry.h"

#include <gtest/gtest.h>

using namespace StyleChartGeometry;

TEST(StyleChartGeometry, BandBarsScaleToTheGreatestShiftWithGapsBySlot)
{
    const QSizeF size(700, kBandHeight);
    // Chart height 72, baseline 76.
    const QList<QRectF> bars = bandBars({0.0, 1.0, 2.0, 0.01}, size);
    ASSERT_EQ(bars.size(), 4);
    EXPECT_EQ(bars.at(0), QRectF(1, 74, 173, 2));
    EXPECT_EQ(bars.at(1), QRectF(176, 40, 173, 36));
    EXPECT_EQ(bars.at(2), QRectF(351, 4, 173, 72));
    EXPECT_DOUBLE_EQ(bars.at(3).height(), 2);

    for (const QRectF &bar : bandBars({0.0, 0.0, 0.0}, size)) {
        EXPECT_DOUBLE_EQ(bar.height(), 2);
        EXPECT_DOUBLE_EQ(bar.bottom(), 76);
    }
    // Slot 7 → gap 2; slot 5 → gap 1; slot 3 → none.
    EXPECT_DOUBLE_EQ(bandBars(QList<double>(100, 1.0), QSizeF(700, 92)).first().width(), 5);
    EXPECT_DOUBLE_EQ(bandBars(QList<double>(140, 1.0), QSizeF(700, 92)).first().width(), 4);
    EXPECT_DOUBLE_EQ(bandBars(QList<double>(150, 1.0), QSizeF(450, 92)).first().width(), 3);
    EXPECT_TRUE(bandBars({}, size).isEmpty());
}

TEST(StyleChartGeometry, BandLabelsByChapterCount)
{
    const auto labelled = [](int count) {
        QList<int> chapters;
        for (int n = 1; n <= count; ++n) {
            if (bandLabelled(n - 1, n, count)) {
                chapters.append(n);
            }
        }
        return chapters;
    };
    EXPECT_EQ(labelled(12), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(labelled(13), (QList<int>{1, 5, 10}));
    QList<int> tens{1};
    for (int n = 10; n <= 150; n += 10) {
        tens.append(n);
    }
    EXPECT_EQ(labelled(150), tens);

    // Centred under the slot, then held inside the band.
    EXPECT_DOUBLE_EQ(bandLabelLeft(1, 4, 400, 10), 145);
    EXPECT_DOUBLE_EQ(bandLabelLeft(0, 150, 300, 10), 0);
    EXPECT_DOUBLE_EQ(bandLabelLeft(149, 150, 300, 10), 290);
    EXPECT_DOUBLE_EQ(bandLabelLeft(0, 1, 5, 10), 0);
}

TEST(StyleChartGeometry, BandTapsMapToChapterSlots)
{
    const struct
    {
        qsizetype count;
        double x;
        double width;
        std::optional<qsizetype> index;
    } cases[] = {
        {10, 0, 700, 0},
        {10, 69.9, 700, 0},
        {10, 70, 700, 1},
        {10, 700, 700, 9},
        {10, 900, 700, 9},
        {10, -5, 700, 0},
        {0, 10, 700, std::nullopt},
        {10, 10, 0, std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(bandIndexAt(c.count, c.x, c.width), c.index) << c.count << " " << c.x << " " << c.width;
    }
}

TEST(StyleChartGeometry, BarFillAndTickAgainstTheCeiling)
{
    const QSizeF size(200, 12);
    // A class missing from the values: no fill, the tick at the reference.
    EXPECT_DOUBLE_EQ(barCeiling(40, 0, 20), 40);
    EXPECT_DOUBLE_EQ(barFill(0, 40, size).width(), 0);
    EXPECT_EQ(barTick(20, 40, size), QRectF(99, -2, 2, 16));
    // All zeros: scaled against 1.
    EXPECT_DOUBLE_EQ(barCeiling(0, 0, 0), 1);
    EXPECT_EQ(barTick(0, 1, size).left(), 0);
    // A tiny value still shows a pill as wide as the bar is high.
    EXPECT_DOUBLE_EQ(barFill(0.01, 40, size).width(), 12);
    // The value or the reference may raise the ceiling above the maximum.
    EXPECT_DOUBLE_EQ(barCeiling(10, 30, 20), 30);
    EXPECT_DOUBLE_EQ(barFill(30, 30, size).width(), 200);
    EXPECT_DOUBLE_EQ(barTick(30, 30, size).left(), 198);
}
