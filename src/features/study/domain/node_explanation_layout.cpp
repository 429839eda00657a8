/*
 * Places a card beside a tapped node or a banner at the canvas's bottom, and finds the node under
 * a point. Placement takes two steps: the place functions fix the limits and the anchored edge,
 * then rectFor cuts the measured content to them.
 */
#include "features/study/domain/node_explanation_layout.h"

#include <algorithm>

namespace {

constexpr double kExplainMargin = 8;
constexpr double kExplainNodeClearance = 16;

} // namespace

QString nodeExplainStyleName(NodeExplainStyle style)
{
    return style == NodeExplainStyle::card ? QStringLiteral("Card") : QStringLiteral("Banner");
}

NodeExplainStyle toggledExplainStyle(NodeExplainStyle style)
{
    return style == NodeExplainStyle::card ? NodeExplainStyle::banner : NodeExplainStyle::card;
}

std::optional<QString> nodeExplanationReason(const std::optional<QString> &note)
{
    if (!note) {
        return std::nullopt;
    }
    const QString trimmed = note->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QRectF NodeExplanationCardPlacement::rectFor(const QSizeF &size) const
{
    const double width = std::min(size.width(), maxWidth);
    const double height = std::min(size.height(), maxHeight);
    // Above the node the bottom edge is fixed and the top follows the content: edge 192 and height
    // 90 give top 102.
    const double top = below ? edge : edge - height;
    return QRectF(left, top, width, height);
}

NodeExplanationCardPlacement placeNodeExplanationCard(const QSizeF &canvas, const QRectF &node)
{
    NodeExplanationCardPlacement placement;
    // The 16 covers two gaps of 8, one between node and card and one between card and canvas edge.
    // On a canvas 300 high, a node from 200 to 248 leaves 36 below and 184 above, so the card goes
    // above, at most 184 high.
    const double spaceBelow = canvas.height() - node.bottom() - kExplainNodeClearance;
    const double spaceAbove = node.top() - kExplainNodeClearance;
    placement.below = spaceBelow >= spaceAbove;
    placement.maxWidth = std::min(canvas.width() - 2 * kExplainMargin, 248.0);
    placement.maxHeight = std::clamp(placement.below ? spaceBelow : spaceAbove, 100.0, 240.0);
    // std::clamp needs its low bound not to exceed its high one, which the max ensures. At width
    // 400 the limit is 144, so a node centred at 350 gets left 144 instead of 226.
    const double highestLeft = std::max(canvas.width() - placement.maxWidth - kExplainMargin, kExplainMargin);
    placement.left = std::clamp(node.center().x() - placement.maxWidth / 2, kExplainMargin, highestLeft);
    placement.edge = placement.below ? node.bottom() + kExplainMargin : node.top() - kExplainMargin;
    return placement;
}

QRectF NodeExplanationBannerPlacement::rectFor(double contentHeight) const
{
    const double height = std::min(contentHeight, maxHeight);
    return QRectF(left, bottom - height, width, height);
}

NodeExplanationBannerPlacement placeNodeExplanationBanner(const QSizeF &canvas)
{
    NodeExplanationBannerPlacement placement;
    placement.left = kExplainMargin;
    placement.width = std::max(0.0, canvas.width() - 2 * kExplainMargin);
    placement.bottom = canvas.height() - kExplainMargin;
    // A canvas 300 high allows 165; one 400 high would allow 220 and is cut to 200.
    placement.maxHeight = std::clamp(canvas.height() * 0.55, 80.0, 200.0);
    return placement;
}

std::optional<DiagramNodeLayout> diagramNodeAt(const QList<DiagramNodeLayout> &nodes, const QPointF &point)
{
    for (auto it = nodes.crbegin(); it != nodes.crend(); ++it) {
        const QRectF &rect = it->rect;
        // QRectF::contains would also accept the right and bottom edges, so two touching nodes
        // would both hold a point on their shared border.
        if (rect.left() <= point.x() && point.x() < rect.right() && rect.top() <= point.y() && point.y() < rect.bottom()) {
            return *it;
        }
    }
    return std::nullopt;
}
