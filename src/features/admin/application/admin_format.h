#pragma once

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class Clock;

// The admin card kit's texts and geometry, GUI-free so that its rules are tested without
// painting. Decimals go through fixedAway, as the backend's own dashboard prints them.

// "$" and the amount, 2 decimals from 1 up and 4 below (negatives and NaN too).
QString formatUsd(double amount);
// 999 → "999", 1000 → "1.0k", 999,999 → "1000.0k", 2,500,000 → "2.5M".
QString formatUnits(qint64 count);
// A viewing time from whole milliseconds: under 10 s one decimal ("4.2s", 9,960 → "10.0s");
// under a minute whole seconds ("42s"); then minutes and two-digit seconds ("1m 05s").
// Seconds round halves away from zero.
QString formatDwellMs(qint64 ms);
// Above 24 hours the whole days and "d" (36 → "1d"); otherwise the hours and "h".
QString formatWindowLabel(qint64 hours);
// "Mar 4": the English month and the day of the moment taken in UTC.
QString formatCycleDay(const QDateTime &moment);
// "Mar 4 – Apr 3".
QString formatCycleRange(const QDateTime &start, const QDateTime &end);
// "Resets Apr 3 · 12 days left", "… · 1 day left" or "… · resets today"; the days left are
// the minutes until the reset divided by a day, rounded up.
QString formatCycleReset(const QDateTime &reset, const Clock &clock);

// How much of a bar `count` fills when `max` fills it: held between 0 and 1, and 0 when
// `max` is 0 or below.
double adminBarFraction(qint64 count, qint64 max);

// Which column each of `count` cards stands in: on a window wide enough for the desktop
// shell and with two cards or more, the even positions on the left and the odd ones on the
// right; otherwise every card in the left column.
struct AdminColumnSplit
{
    QList<int> left;
    QList<int> right;
};
AdminColumnSplit adminColumnSplit(int count, bool wide);

// The sparkline in a strip w × h: the baseline's height always; the points and the closed
// area under them only with two values or more and a peak above 0.
struct AdminSparklineGeometry
{
    double baselineY = 0;
    QList<QPointF> points;
    // From the first point's x at the bottom, through every point, to the right edge at
    // the bottom.
    QList<QPointF> area;
};
AdminSparklineGeometry adminSparklineGeometry(const QList<double> &values, double width, double height);

// The daily bars in an area w × h: each bar (or, for a value of 0 or below, a stub 1.5
// high) centred in its slot of w ÷ n, 0.62 of the slot wide, held between 1.5 and 28.
struct AdminChartBar
{
    QRectF rect;
    bool stub = false;
};
QList<AdminChartBar> adminChartBars(const QList<double> &values, double width, double height);
// The five grid lines' heights: 0, ¼, ½, ¾ and all of h.
QList<double> adminChartGridLines(double height);

// The positions of the date axis's labels among n dates: every ceil(n ÷ 4)-th from the
// first (at most four).
QList<int> adminDateAxisPositions(int count);
// "Mar 4": the English month and the day of the date as given.
QString adminDateAxisLabel(const QDate &date);
