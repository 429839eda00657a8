#pragma once

#include "utils/color.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

// The two animated illustrations of the topics pages worked out frame by frame as plain
// geometry: the diagram of how a topic and its definition tie material together, and the
// strip of a word and its definition across the first five centuries. The painters only
// draw these plans; tests and benchmarks read them at any animation value t in [0, 1).

// --- How topics connect --------------------------------------------------------------

inline constexpr double kConnectionGraphHeight = 330.0;
inline constexpr int kConnectionGraphPeriodMs = 3400;

// A hub or source of the diagram (the insights page's topic graph has its own `TopicGraphNode`).
struct TopicIllustrationNode
{
    QString label;
    // A `MaterialIcons` name.
    QString icon;
    Color color;
    QPointF position;
};

// The Topic hub (in `primary`) and the Definition hub.
QList<TopicIllustrationNode> topicGraphHubs(Color primary);
// Bible, Letters, Sermon Insight and Hymns, 92 from the right edge whatever the width.
QList<TopicIllustrationNode> topicGraphSources(double width);

struct TopicGraphPulse
{
    QPointF centre;
    // 0.9 sin(pi phase): none at either end.
    double opacity = 0.0;
    Color color;
};

// Around a source while a pulse arrives.
struct TopicGraphRing
{
    QPointF centre;
    double radius = 0.0;
    double opacity = 0.0;
    Color color;
};

struct TopicGraphPair
{
    // Hub to source, in the source's colour at 28 %.
    QLineF line;
    Color lineColor;
    double phase = 0.0;
    TopicGraphPulse pulse;
    std::optional<TopicGraphRing> ring;
};

inline constexpr double kGraphGlowRadius = 5.0;
inline constexpr double kGraphGlowSigma = 4.0;
inline constexpr double kGraphCoreRadius = 2.4;

// The eight (hub, source) pairs in hub-major order, pulse k an eighth of the period after
// pulse k - 1.
QList<TopicGraphPair> planTopicGraph(const QList<TopicIllustrationNode> &hubs, const QList<TopicIllustrationNode> &sources, double t);

// --- Word versus definition across history ---------------------------------------------

inline constexpr double kHistoryScanHeight = 184.0;
inline constexpr double kHistoryScanPadding = 16.0;
inline constexpr int kHistoryScanPeriodMs = 4800;
inline constexpr Color kHistoryDefinitionColor = Color::argb(0xFF2FA98C);
inline constexpr Color kHistoryWordColor = Color::argb(0xFFD8A33A);

struct HistoryScanDot
{
    QPointF centre;
    bool definitionRow = true;
    bool reached = false;
    double intensity = 0.0;
    // A faint ring of radius 3.5 at 22 % for no intensity, else a filled dot.
    bool ring = false;
    double radius = 0.0;
    double opacity = 0.0;
    // A blurred halo (sigma 4) under a reached dot.
    std::optional<double> haloRadius = {};
    double haloOpacity = 0.0;
};

// A text laid out `width` wide, centred, with its top-left at `topLeft`.
struct HistoryScanLabel
{
    QString text;
    QPointF topLeft;
    double width = 0.0;
};

struct HistoryScanPlan
{
    double progress = 0.0;
    double trackStart = 78.0;
    double trackEnd = 0.0;
    QLineF definitionLine;
    QLineF wordLine;
    QLineF axis;
    // "Nicaea · 325" over the fourth century.
    QLineF marker;
    HistoryScanLabel markerLabel;
    // Definition and word dot of each century, century by century.
    QList<HistoryScanDot> dots;
    QList<HistoryScanLabel> centuryLabels;
    QLineF scanLine;
    QPointF scanHead;
};

inline const QList<double> kHistoryDefinitionIntensities{1, 1, 1, 1, 1};
inline const QList<double> kHistoryWordIntensities{0, 0.45, 0.9, 1, 1};

// For a strip `width` × `height` (inside its padding) at animation value t; the scan
// crosses in the first 88 % of the period and rests at the right end for the rest.
HistoryScanPlan planHistoryScan(double width, double height, double t);
