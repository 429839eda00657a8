/*
 * Places the nodes of a topic graph on a ring and works out hit tests, sizes, label and chip
 * positions and the sentence for a selected node. layout fixes the centres and nodeAt computes
 * them again, so a tap matches the drawing only for the same graph and size. Edges name their
 * nodes by index into the graph's node list. Nothing is cached: nodeRadius and edgeWidth look
 * through the graph for the maximum on each call.
 */
#include "features/insights/domain/topic_map_geometry.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace TopicMapGeometry {

namespace {

// From the map's centre towards `point`, (0, 1) at the centre itself.
QPointF topicMapDirection(QSizeF size, QPointF point, bool towardsCentre)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    const QPointF delta = towardsCentre ? centre - point : point - centre;
    const double length = std::hypot(delta.x(), delta.y());
    // At the centre the length is 0 and dividing would give NaN, so a fixed direction, straight
    // down, takes over.
    return length > 1e-9 ? delta / length : QPointF(0, 1);
}

} // namespace

QList<QPointF> layout(const TopicGraph &graph, QSizeF size)
{
    QList<QPointF> centres;
    const qsizetype n = graph.nodes.size();
    const double ring = std::min(size.width(), size.height()) / 2 - kRingInset;
    for (qsizetype i = 0; i < n; ++i) {
        // Subtracting π / 2 starts the ring at the top, and as y grows downwards, rising angles
        // run clockwise: of four nodes the second has angle 0 and sits on the right.
        const double angle = double(i) * 2 * std::numbers::pi / double(n) - std::numbers::pi / 2;
        centres.append(QPointF(size.width() / 2 + ring * std::cos(angle), size.height() / 2 + ring * std::sin(angle)));
    }
    return centres;
}

double nodeRadius(const TopicGraph &graph, qsizetype index)
{
    double heaviest = 0;
    for (const TopicGraphNode &node : graph.nodes) {
        heaviest = std::max(heaviest, node.weight);
    }
    if (heaviest <= 0 || index < 0 || index >= graph.nodes.size()) {
        return 6;
    }
    // A node with a quarter of the heaviest weight gets 6 + 8 · 0.5 = 10, against 14 for the
    // heaviest.
    return 6 + 8 * std::sqrt(graph.nodes.at(index).weight / heaviest);
}

std::optional<qsizetype> nodeAt(const TopicGraph &graph, QSizeF size, QPointF point)
{
    const QList<QPointF> centres = layout(graph, size);
    for (qsizetype i = 0; i < centres.size(); ++i) {
        const QPointF delta = point - centres.at(i);
        // Hit areas can overlap; the lower index then wins, even when another centre is nearer.
        if (std::hypot(delta.x(), delta.y()) <= nodeRadius(graph, i) + kHitSlop) {
            return i;
        }
    }
    return std::nullopt;
}

double edgeWidth(const TopicGraph &graph, const TopicGraphEdge &edge)
{
    int most = 0;
    for (const TopicGraphEdge &each : graph.edges) {
        most = std::max(most, each.shared);
    }
    // With 12 as the most shared, an edge sharing 3 is 1.6 wide.
    return most <= 0 ? 0.8 : 0.8 + 3.2 * double(edge.shared) / double(most);
}

bool dimmed(const TopicGraph &graph, qsizetype index, std::optional<qsizetype> selected)
{
    if (!selected || *selected == index) {
        return false;
    }
    // An edge joins the two whichever end it names first.
    return std::none_of(graph.edges.cbegin(), graph.edges.cend(), [&](const TopicGraphEdge &edge) {
        return (edge.from == index && edge.to == *selected) || (edge.to == index && edge.from == *selected);
    });
}

QPointF labelOrigin(QSizeF size, QPointF centre, double radius, double textWidth, double textHeight)
{
    const QPointF d = topicMapDirection(size, centre, false);
    const QPointF anchor = centre + d * (radius + kLabelGap);
    // Within about 17° of the vertical the label is centred on the anchor; further round it starts
    // or ends there, so that the text runs away from the node.
    double left = d.x() > 0.3 ? anchor.x() : d.x() < -0.3 ? anchor.x() - textWidth : anchor.x() - textWidth / 2;
    // The inner max keeps the upper bound from falling below 0, which clamp does not allow, when
    // the text is wider than the map.
    left = std::clamp(left, 0.0, std::max(0.0, size.width() - textWidth));
    const double top = d.y() > 0.3 ? anchor.y() : d.y() < -0.3 ? anchor.y() - textHeight : anchor.y() - textHeight / 2;
    return QPointF(left, top);
}

QRectF chipRect(QSizeF size, QPointF centre, double radius, double openTextWidth)
{
    const double w = openTextWidth + kChipExtra;
    const QPointF u = topicMapDirection(size, centre, true);
    // The last two terms are the chip's half extent along u, which leaves 8 px between circle and
    // chip before clamping. For a node of radius 14 straight above the centre the step is 14 + 8 +
    // 11 = 33.
    const double step = radius + 8 + std::abs(u.x()) * w / 2 + std::abs(u.y()) * kChipHeight / 2;
    const QPointF p = centre + u * step;
    const double left = std::clamp(p.x() - w / 2, 0.0, std::max(0.0, size.width() - w));
    const double top = std::clamp(p.y() - kChipHeight / 2, 0.0, std::max(0.0, size.height() - kChipHeight));
    return QRectF(left, top, w, kChipHeight);
}

QString focusLine(const TopicGraph &graph, qsizetype selected)
{
    if (selected < 0 || selected >= graph.nodes.size()) {
        return QString();
    }
    QStringList neighbours;
    for (const TopicGraphEdge &edge : graph.edges) {
        if (edge.from != selected && edge.to != selected) {
            continue;
        }
        const int other = edge.from == selected ? edge.to : edge.from;
        neighbours.append(graph.nodes.at(other).label + QStringLiteral(" (") + QString::number(edge.shared) + QLatin1Char(')'));
        // The search stops at the fourth, so the order of graph.edges decides which neighbours are
        // named.
        if (neighbours.size() == 4) {
            break;
        }
    }
    const QString &label = graph.nodes.at(selected).label;
    return neighbours.isEmpty() ? label + QStringLiteral(" shares no verses with the others here.")
                                : label + QStringLiteral(" shares verses with ") + neighbours.join(QStringLiteral(", ")) + QLatin1Char('.');
}

} // namespace TopicMapGeometry
