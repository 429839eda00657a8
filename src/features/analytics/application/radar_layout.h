#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

// The geometry of a radar chart for a drawing area, as a pure function of its labels and
// the values of the series it draws, so the chart and its tests agree on every point.
// GUI-free: the caller measures the labels.

// A label's size laid out in the axis style, at most two lines with "…", in a box at most
// `maxWidth` wide; its width is that of its longest line.
using RadarLabelMeasure = std::function<QSizeF(const QString &label, double maxWidth)>;

enum class RadarLabelAlign { left, centre, right };

struct RadarLabelPlacement
{
    QRectF box;
    RadarLabelAlign align = RadarLabelAlign::centre;
};

struct RadarSeriesShape
{
    // The series' position among those given.
    qsizetype series = 0;
    QList<QPointF> points;
};

struct RadarLayout
{
    // False when there is no label or nothing to draw: then nothing, not even the grid.
    bool painted = false;
    QPointF centre;
    double radius = 0;
    QList<double> angles;
    // Ring k (from 1) is rings[k - 1], one point per axis at k / rings × radius.
    QList<QList<QPointF>> rings;
    QList<QPointF> spokeEnds;
    // Only the series with one value per axis, values clamped to 0 … 1.
    QList<RadarSeriesShape> series;
    QList<RadarLabelPlacement> labels;
};

inline constexpr double kRadarLabelGap = 12;
inline constexpr double kRadarMinRadius = 28;
inline constexpr double kRadarLabelWidthShare = 0.26;

// Axis j at j × 2π / n − π/2 (axis 0 up, clockwise on screen); S = 0.42 × min(W, H) and
// R = min(W/2 − 12 − Lw, H/2 − 12 − Lh, S) held to 28 … S, or S itself when S is below 28.
RadarLayout radarLayout(
    QSizeF area, const QStringList &labels, const QList<QList<double>> &drawnValues, int rings, const RadarLabelMeasure &measure);
