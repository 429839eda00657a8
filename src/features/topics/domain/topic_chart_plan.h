#pragma once

#include "features/topics/domain/century_buckets.h"
#include "utils/color.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// The attestation bar chart of a topic's letters worked out as plain geometry: the axis,
// one or two bars per century with its count, the century labels and the 4th-century rule.
// The painter only draws what this holds; tests and benchmarks read it without a canvas.

inline constexpr Color kAttestationWordColor = Color::argb(0xFFD8A33A);
inline constexpr Color kAttestationDefinitionColor = Color::argb(0xFF2FA98C);
// The chart's area is this many times as wide as it is high.
inline constexpr double kAttestationChartAspect = 2.8;

struct TopicChartBar
{
    // Corners rounded by 3.
    QRectF rect;
    Color color;
};

// A text centred on `centreX` with its top at `top`.
struct TopicChartLabel
{
    QString text;
    double centreX = 0.0;
    double top = 0.0;
};

struct TopicChartPlan
{
    QLineF axis;
    // Bottom to top within a century, centuries left to right.
    QList<TopicChartBar> bars;
    // Size 10, bold, in the count colour.
    QList<TopicChartLabel> counts;
    // Size 9, semi-bold, in the muted colour.
    QList<TopicChartLabel> centuryLabels;
    // The left edge of the 4th century's slot, in the count colour at 25 %.
    std::optional<QLineF> fourthCenturyRule;

    bool isEmpty() const { return bars.isEmpty() && centuryLabels.isEmpty(); }
};

// Nothing for no bucket or when every bucket is empty. In word mode the gold "word" bar
// stands under the teal "definition" bar and letters of neither kind add no height, while
// the scale still counts every letter.
TopicChartPlan planTopicChart(const QList<CenturyBucket> &buckets, QSizeF size, bool wordMode);
