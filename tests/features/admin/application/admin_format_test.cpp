/*
 * Checks the text and the chart geometry behind the admin cards: money, counts, time windows and
 * billing cycles first, then bar fractions, column splits, sparklines, bar charts and date axes.
 * The cases pass plain values to free functions and compare the result with a worked-out one, so a
 * changed rounding rule or inset shows up here. The cycle reset text depends on the present, so it
 * takes a FakeClock that keeps the expected days fixed.
 */
#include "features/admin/application/admin_format.h"

#include "utils/clock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace std::chrono_literals;

TEST(AdminFormat, MoneyCountsAndWindowsReadAsTheCardsPrintThem)
{
    // Amounts below 1, negative ones included, get four decimals and larger ones two. The choice
    // looks at the unrounded amount, so 0.99999 prints as $1.0000 and not as $1.00.
    const struct
    {
        double amount;
        const char *text;
    } money[] = {
        {0.5, "$0.5000"},
        {1, "$1.00"},
        {12.345, "$12.35"},
        {-3, "$-3.0000"},
        {0.03125, "$0.0313"}, // an exact tie rounds away from zero
        {0.99999, "$1.0000"},
        {0, "$0.0000"},
        {std::numeric_limits<double>::quiet_NaN(), "$NaN"},
    };
    for (const auto &m : money) {
        EXPECT_EQ(formatUsd(m.amount), QString::fromUtf8(m.text)) << m.amount;
    }

    // The suffix is picked before rounding: 999999 is still under a million, so it is divided by
    // 1000 and reads 1000.0k. Negative counts get no suffix.
    const struct
    {
        qint64 count;
        const char *text;
    } units[] = {
        {999, "999"},
        {1000, "1.0k"},
        {1250, "1.3k"},
        {999999, "1000.0k"},
        {1000000, "1.0M"},
        {2500000, "2.5M"},
        {-5000, "-5000"},
        {0, "0"},
    };
    for (const auto &u : units) {
        EXPECT_EQ(formatUnits(u.count), QString::fromUtf8(u.text)) << u.count;
    }

    // Up to 24 the label stays in hours; beyond that it counts whole days and drops the rest, so
    // 36 hours is 1d.
    const struct
    {
        qint64 hours;
        const char *text;
    } windows[] = {{1, "1h"}, {24, "24h"}, {25, "1d"}, {36, "1d"}, {48, "2d"}, {168, "7d"}, {720, "30d"}, {2160, "90d"}};
    for (const auto &w : windows) {
        EXPECT_EQ(formatWindowLabel(w.hours), QString::fromUtf8(w.text)) << w.hours;
    }
}

TEST(AdminFormat, BillingCyclesCountTheDaysLeftUpAndTakeTheirDayInUtc)
{
    const QDateTime now(QDate(2026, 4, 3), QTime(12, 0), Qt::UTC);
    const FakeClock clock(now);
    // A started day counts as a full one: 30 hours is 1.25 days and reads as 2. Ten minutes still
    // reads as 1 day, but 30 seconds or a reset already past reads as today.
    const struct
    {
        qint64 aheadSeconds;
        const char *text;
    } resets[] = {
        {10 * 60, "Resets Apr 3 · 1 day left"},
        {30 * 3600, "Resets Apr 4 · 2 days left"},
        {30, "Resets Apr 3 · resets today"},
        {-3 * 86400, "Resets Mar 31 · resets today"},
        {24 * 3600, "Resets Apr 4 · 1 day left"},
        {12 * 86400, "Resets Apr 15 · 12 days left"},
    };
    for (const auto &r : resets) {
        EXPECT_EQ(formatCycleReset(now.addSecs(r.aheadSeconds), clock), QString::fromUtf8(r.text)) << r.aheadSeconds;
    }

    // Just after midnight east of UTC is still the previous day in UTC.
    const QDateTime tokyo(QDate(2026, 3, 1), QTime(0, 30), QTimeZone("Asia/Tokyo"));
    // Tokyo is nine hours ahead, so this moment is 15:30 on 28 February in UTC.
    EXPECT_EQ(formatCycleDay(tokyo), QStringLiteral("Feb 28"));
    EXPECT_EQ(formatCycleRange(QDateTime(QDate(2026, 1, 9), QTime(8, 0), Qt::UTC), QDateTime(QDate(2026, 2, 8), QTime(8, 0), Qt::UTC)),
        QStringLiteral("Jan 9 – Feb 8"));
    EXPECT_EQ(adminDateAxisLabel(QDate(2026, 12, 25)), QStringLiteral("Dec 25"));
}

TEST(AdminFormat, BarsFillTheirShareHeldBetweenEmptyAndFull)
{
    EXPECT_DOUBLE_EQ(adminBarFraction(5, 10), 0.5);
    EXPECT_DOUBLE_EQ(adminBarFraction(15, 10), 1.0);
    EXPECT_DOUBLE_EQ(adminBarFraction(-3, 10), 0.0);
    // A maximum of zero or less gives an empty bar, which avoids dividing by it.
    EXPECT_DOUBLE_EQ(adminBarFraction(3, 0), 0.0);
    EXPECT_DOUBLE_EQ(adminBarFraction(3, -1), 0.0);
}

TEST(AdminFormat, ColumnsSplitTheShownCardsByPosition)
{
    // Even positions go left and odd ones right; without the wide layout the left column takes
    // them in order.
    const AdminColumnSplit wide = adminColumnSplit(3, true);
    EXPECT_EQ(wide.left, (QList<int>{0, 2}));
    EXPECT_EQ(wide.right, (QList<int>{1}));
    EXPECT_EQ(adminColumnSplit(3, false).left, (QList<int>{0, 1, 2}));
    EXPECT_TRUE(adminColumnSplit(3, false).right.isEmpty());
    EXPECT_EQ(adminColumnSplit(1, true).left, (QList<int>{0}));
    EXPECT_TRUE(adminColumnSplit(1, true).right.isEmpty());
}

TEST(AdminFormat, TheSparklineDrawsItsLineOnlyOverAPositivePeak)
{
    // One value makes no line even when it is positive, and a peak of zero or less leaves just the
    // baseline, half a unit above the bottom edge.
    for (const QList<double> &flat : {QList<double>{4}, QList<double>{0, 0, 0}, QList<double>{-1, -5}, QList<double>{}}) {
        const AdminSparklineGeometry geometry = adminSparklineGeometry(flat, 200, 40);
        EXPECT_DOUBLE_EQ(geometry.baselineY, 39.5);
        EXPECT_TRUE(geometry.points.isEmpty()) << flat.size();
        EXPECT_TRUE(geometry.area.isEmpty());
    }
    // Three values across 200 sit 100 apart. One unit stays free above and below, so 10 lands at y
    // 1, 0 at 39 and 5 midway at 20.
    const AdminSparklineGeometry line = adminSparklineGeometry({0, 5, 10}, 200, 40);
    ASSERT_EQ(line.points.size(), 3);
    EXPECT_EQ(line.points[0], QPointF(0, 39));
    EXPECT_EQ(line.points[1], QPointF(100, 20));
    EXPECT_EQ(line.points[2], QPointF(200, 1));
    // The area is the three points plus a corner on the bottom edge at either end.
    ASSERT_EQ(line.area.size(), 5);
    EXPECT_EQ(line.area.first(), QPointF(0, 40));
    EXPECT_EQ(line.area.last(), QPointF(200, 40));
}

TEST(AdminFormat, TheBarChartRisesToItsPeakLessSixAndStubsItsEmptyDays)
{
    // The peak of 10 gets 150 - 6 = 144, so 5 gets 72, while a zero keeps a 1.5 high stub.
    const QList<AdminChartBar> bars = adminChartBars({0, 5, 10}, 300, 150);
    ASSERT_EQ(bars.size(), 3);
    EXPECT_TRUE(bars[0].stub);
    EXPECT_DOUBLE_EQ(bars[0].rect.height(), 1.5);
    EXPECT_DOUBLE_EQ(bars[0].rect.bottom(), 150);
    EXPECT_FALSE(bars[1].stub);
    EXPECT_DOUBLE_EQ(bars[1].rect.height(), 72);
    EXPECT_DOUBLE_EQ(bars[2].rect.height(), 144);
    EXPECT_DOUBLE_EQ(bars[2].rect.bottom(), 150);
    // Each bar is 0.62 of its 100-wide slot, at most 28, centred in it.
    EXPECT_DOUBLE_EQ(bars[1].rect.width(), 28);
    EXPECT_DOUBLE_EQ(bars[1].rect.center().x(), 150);

    QList<double> ninety(90, 1.0);
    const QList<AdminChartBar> thin = adminChartBars(ninety, 900, 150);
    EXPECT_DOUBLE_EQ(thin[0].rect.width(), 10 * 0.62);
    // A slot of 1 would give a bar 0.62 wide, so the lower limit of 1.5 applies.
    const QList<AdminChartBar> narrow = adminChartBars(ninety, 90, 150);
    EXPECT_DOUBLE_EQ(narrow[0].rect.width(), 1.5);

    for (const AdminChartBar &bar : adminChartBars({0, 0}, 100, 150)) {
        EXPECT_TRUE(bar.stub);
    }
    EXPECT_EQ(adminChartGridLines(100), (QList<double>{0, 25, 50, 75, 100}));
}

TEST(AdminFormat, TheDateAxisLabelsAtMostFourDatesFromTheFirst)
{
    // The step is the count divided by four, rounded up: 30 days give a step of 8 and 5 days a
    // step of 2.
    EXPECT_EQ(adminDateAxisPositions(7), (QList<int>{0, 2, 4, 6}));
    EXPECT_EQ(adminDateAxisPositions(5), (QList<int>{0, 2, 4}));
    EXPECT_EQ(adminDateAxisPositions(1), (QList<int>{0}));
    EXPECT_EQ(adminDateAxisPositions(30), (QList<int>{0, 8, 16, 24}));
    EXPECT_TRUE(adminDateAxisPositions(0).isEmpty());
}

} // namespace
