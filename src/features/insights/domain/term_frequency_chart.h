#pragma once

#include "features/insights/application/term_frequency_service.h"
#include "utils/color.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainterPath;

// The seven series colours and dash patterns of the frequency charts (and of the lexicon
// voices map's groups). A pattern is drawn and skipped lengths in pixels, drawn first;
// empty is solid.
struct SeriesPalette
{
    static const QList<Color> &colors();
    static const QList<QList<double>> &dashPatterns();
    // Position i of a drawn list takes entry i mod 7.
    static Color colorAt(qsizetype index);
    static QList<double> dashesAt(qsizetype index);
    // The drawn runs along each contour of `path` (the pattern restarting per contour, the
    // last run cut at the contour's end); the path itself for an empty pattern. Built with
    // the painter, in the widget library.
    static QPainterPath dashedPath(const QPainterPath &path, const QList<double> &pattern);
};

// One piece of a chart line: a cubic curve to `end`, or a straight line when `straight`.
struct ChartSegment
{
    QPointF control1;
    QPointF control2;
    QPointF end;
    bool straight = false;

    bool operator==(const ChartSegment &) const = default;
};

// The geometry of the term frequency chart: insets 30 left, 8 right, 14 top and 20 bottom,
// a scale of five steps, smoothed lines, labels and the peak. GUI-free: the painter draws
// what this lays out.
namespace TermFrequencyChart {

constexpr double kInsetLeft = 30;
constexpr double kInsetRight = 8;
constexpr double kInsetTop = 14;
constexpr double kInsetBottom = 20;
constexpr double kSmoothing = 0.22;
// Axis labels end here and x labels start this far above the bottom.
constexpr double kAxisLabelRight = 25;
constexpr double kXLabelTop = 16;
constexpr double kPeakLabelRise = 13;
constexpr double kPeakLabelGap = 7;
constexpr double kPeakLabelRightZone = 70;

// 1 for nothing to show, else the first of 0.5, 1, 2, 5 … 500 whose fivefold reaches `max`,
// beyond that max / 5 rounded up.
double niceStep(double max);
// The plot area of a chart of `size`.
QRectF plotRect(QSizeF size);
// y of the baseline.
double baseline(QSizeF size);
// x of point k of n; a single point sits in the middle.
double pointX(qsizetype k, qsizetype n, QSizeF size);
// A series' points against the scale's top (5 · step).
QList<QPointF> points(const FrequencySeries &series, double scaleTop, QSizeF size);
// The line through the points: cubic pieces with control points 0.22 of the neighbours'
// span; fewer than three points are straight lines.
QList<ChartSegment> smooth(const QList<QPointF> &points);
// The nearest point under x, or none for no points. A plot 0 or less wide counts as one
// column, so every x gives the first point.
std::optional<qsizetype> indexAt(qsizetype count, double x, double width);
// The indexes of the points that carry an x label: all up to 20 points, beyond that the
// first and those whose key is a multiple of 5.
QList<qsizetype> labelledPoints(const QList<int> &keys);
// The values of the six grid lines and their labels.
QString gridLabel(double value, bool perThousand);
// The first point holding the largest value; none when every value is 0.
std::optional<qsizetype> peakIndex(const FrequencySeries &series);
// "ch. 4 · 12×", per 1,000 "ch. 4 · 3.27‰".
QString peakLabel(const QString &unitLabel, int key, double value, bool perThousand);
// Where a peak label of `labelWidth` starts, its top left: 7 right of the point, or ending
// 7 left of it beyond width − 70.
QPointF peakLabelOrigin(QPointF point, double labelWidth, double width);
// Areas under the lines with at most two series, peaks with at most three.
inline bool fillsAreas(qsizetype seriesCount)
{
    return seriesCount <= 2;
}
inline bool marksPeaks(qsizetype seriesCount)
{
    return seriesCount <= 3;
}

} // namespace TermFrequencyChart
