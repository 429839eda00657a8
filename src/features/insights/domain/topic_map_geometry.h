#pragma once

#include "features/insights/application/topic_graph_service.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// Where the topic map puts its nodes, labels and "Open" chip, and which node a tap hits.
// GUI-free: text widths are passed in.
namespace TopicMapGeometry {

constexpr double kHeight = 250;
constexpr double kRingInset = 42;
constexpr double kHitSlop = 10;
constexpr double kLabelGap = 6;
constexpr double kLabelMaxWidth = 84;
constexpr double kChipHeight = 22;
// The chip's arrow (12), its gap (3) and its margins (8 each side) beside the word.
constexpr double kChipExtra = 31;

// Node centres in node order: a ring of radius min(W, H) / 2 − 42, the first at the top,
// the rest clockwise.
QList<QPointF> layout(const TopicGraph &graph, QSizeF size);
// 6 + 8 · √(weight / heaviest), all 6 when the heaviest weighs 0.
double nodeRadius(const TopicGraph &graph, qsizetype index);
// The first node (the heavier) whose centre lies within its radius + 10 of the point.
std::optional<qsizetype> nodeAt(const TopicGraph &graph, QSizeF size, QPointF point);
// 0.8 + 3.2 · shared / most shared.
double edgeWidth(const TopicGraph &graph, const TopicGraphEdge &edge);
// Whether a node fades while `selected` is: another node no edge joins to it.
bool dimmed(const TopicGraph &graph, qsizetype index, std::optional<qsizetype> selected);
// The top left of a node's label of `textWidth` × `textHeight`: beside, centred on or
// before the anchor by the direction from the map's centre, held inside the width.
QPointF labelOrigin(QSizeF size, QPointF centre, double radius, double textWidth, double textHeight);
// Where the "Open" chip goes: stepped from the node towards the centre, held inside the map.
QRectF chipRect(QSizeF size, QPointF centre, double radius, double openTextWidth);
// "Grace shares verses with Faith (12), Justification (9)." (four neighbours at most), or
// "Grace shares no verses with the others here."
QString focusLine(const TopicGraph &graph, qsizetype selected);

} // namespace TopicMapGeometry
