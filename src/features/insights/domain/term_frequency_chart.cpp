/*
 * Lays out a line chart of frequencies as plain numbers, curve pieces and label text, and supplies
 * the colours and dash patterns of its series. plotRect fixes the area inside the insets, points
 * and pointX map values and positions into it, and smooth turns the resulting points into curve
 * pieces. indexAt goes the other way, from an x back to the nearest point, and matches the drawn
 * points only for the same count and width.
 */
#include "features/insights/domain/term_frequency_chart.h"

#include <algorithm>
#include <cmath>

const QList<Color> &SeriesPalette::colors()
{
    static const QList<Color> palette{Color::rgb(0xA33716), Color::rgb(0x2F86C9), Color::rgb(0x4A6E12), Color::rgb(0xC86FA8),
        Color::rgb(0x0E8F80), Color::rgb(0xBE8A22), Color::rgb(0x7A4BB0)};
    return palette;
}

const QList<QList<double>> &SeriesPalette::dashPatterns()
{
    static const QList<QList<double>> patterns{{}, {7, 4}, {2, 3}, {11, 4}, {7, 3, 2, 3}, {3, 3, 9, 3}, {1, 3}};
    return patterns;
}

Color SeriesPalette::colorAt(qsizetype index)
{
    // The index must not be negative: the remainder keeps its sign, and at() needs a position
    // inside the list.
    return colors().at(index % colors().size());
}

QList<double> SeriesPalette::dashesAt(qsizetype index)
{
    return dashPatterns().at(index % dashPatterns().size());
}

namespace TermFrequencyChart {

double niceStep(double max)
{
    if (max <= 0) {
        return 1;
    }
    // A maximum of 12 passes over 2, whose five steps reach only 10, and takes 5 for a scale up to
    // 25. Above 2500 no listed step is enough: 2501 gives ceil(500.2) = 501.
    for (double step : {0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0, 200.0, 500.0}) {
        if (5 * step >= max) {
            return step;
        }
    }
    return std::ceil(max / 5);
}

QRectF plotRect(QSizeF size)
{
    return QRectF(kInsetLeft, kInsetTop, size.width() - kInsetLeft - kInsetRight, size.height() - kInsetTop - kInsetBottom);
}

double baseline(QSizeF size)
{
    return size.height() - kInsetBottom;
}

double pointX(qsizetype k, qsizetype n, QSizeF size)
{
    const double plotWidth = plotRect(size).width();
    return n <= 1 ? kInsetLeft + plotWidth / 2 : kInsetLeft + plotWidth * double(k) / double(n - 1);
}

QList<QPointF> points(const FrequencySeries &series, double scaleTop, QSizeF size)
{
    const double y0 = baseline(size);
    const double plotHeight = plotRect(size).height();
    QList<QPointF> result;
    result.reserve(series.values.size());
    for (qsizetype k = 0; k < series.values.size(); ++k) {
        // A scale top of 0 puts the points on the baseline instead of dividing by zero.
        const double fraction = scaleTop > 0 ? series.values.at(k) / scaleTop : 0.0;
        result.append(QPointF(pointX(k, series.values.size(), size), y0 - fraction * plotHeight));
    }
    return result;
}

QList<ChartSegment> smooth(const QList<QPointF> &points)
{
    QList<ChartSegment> segments;
    const qsizetype n = points.size();
    if (n < 2) {
        return segments;
    }
    if (n < 3) {
        segments.append(ChartSegment{points.at(0), points.at(1), points.at(1), true});
        return segments;
    }
    // Clamping lets an end point stand in for its missing neighbour, so the first control point
    // uses the span of points 0 and 1, and the last one that of the final two.
    const auto at = [&points, n](qsizetype i) { return points.at(std::clamp<qsizetype>(i, 0, n - 1)); };
    // A piece stores no start, so drawing has to begin at the first point; n points give n − 1
    // pieces.
    for (qsizetype i = 0; i + 1 < n; ++i) {
        // At an inner point, the arriving c2 and the leaving c1 lie on opposite sides along the
        // same neighbours' span, so the curve passes through without a corner.
        const QPointF c1 = at(i) + kSmoothing * (at(i + 1) - at(i - 1));
        const QPointF c2 = at(i + 1) - kSmoothing * (at(i + 2) - at(i));
        segments.append(ChartSegment{c1, c2, at(i + 1), false});
    }
    return segments;
}

std::optional<qsizetype> indexAt(qsizetype count, double x, double width)
{
    if (count <= 0) {
        return std::nullopt;
    }
    const double plotWidth = width - kInsetLeft - kInsetRight;
    // A chart too narrow for a plot has one column: its first point.
    if (plotWidth <= 0) {
        return 0;
    }
    const double t = std::clamp((x - kInsetLeft) / plotWidth, 0.0, 1.0);
    // t measures gaps, not points: with 5 points, t = 0.6 gives 2.4 and so index 2.
    return qsizetype(std::round(t * double(count - 1)));
}

QList<qsizetype> labelledPoints(const QList<int> &keys)
{
    QList<qsizetype> labelled;
    for (qsizetype k = 0; k < keys.size(); ++k) {
        if (keys.size() <= 20 || k == 0 || keys.at(k) % 5 == 0) {
            labelled.append(k);
        }
    }
    return labelled;
}

QString gridLabel(double value, bool perThousand)
{
    if (perThousand) {
        // With a step of 0.5, whole numbers would print neighbouring grid lines alike, so rates
        // below 10 keep one decimal.
        return QString::number(value, 'f', value < 10 ? 1 : 0);
    }
    return QString::number(std::round(value), 'f', 0);
}

std::optional<qsizetype> peakIndex(const FrequencySeries &series)
{
    if (series.isEmpty()) {
        return std::nullopt;
    }
    const auto peak = std::max_element(series.values.cbegin(), series.values.cend());
    return qsizetype(peak - series.values.cbegin());
}

QString peakLabel(const QString &unitLabel, int key, double value, bool perThousand)
{
    const QString amount = perThousand ? QString::number(value, 'f', 2) + QStringLiteral("‰")
                                       : QString::number(std::round(value), 'f', 0) + QStringLiteral("×");
    return unitLabel + QLatin1Char(' ') + QString::number(key) + QStringLiteral(" · ") + amount;
}

QPointF peakLabelOrigin(QPointF point, double labelWidth, double width)
{
    const double top = point.y() - kPeakLabelRise;
    // At width 300 the zone begins past 230: a point at 240 with a label 50 wide starts it at 183.
    if (point.x() > width - kPeakLabelRightZone) {
        return QPointF(point.x() - kPeakLabelGap - labelWidth, top);
    }
    return QPointF(point.x() + kPeakLabelGap, top);
}

} // namespace TermFrequencyChart
