#pragma once

#include "features/study/domain/reference_diagram_layout.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// Where the reference diagram shows why a tapped node is linked, and what it says. Pure
// geometry over the canvas size and the node's rectangle, so the canvas and its tests
// agree on every edge.

// The two ways an explanation is shown: a card beside the node or a banner along the
// canvas's bottom edge.
enum class NodeExplainStyle { card, banner };

// "Card" or "Banner".
QString nodeExplainStyleName(NodeExplainStyle style);
NodeExplainStyle toggledExplainStyle(NodeExplainStyle style);

// The sentence of a link saved without a reason.
inline const QString kNodeExplanationNoReason
    = QStringLiteral("No reason saved yet — edit this reference’s card below to add why it connects.");
// The link's note trimmed, or none when it is absent or blank.
std::optional<QString> nodeExplanationReason(const std::optional<QString> &note);

// Where a card goes for a node: below it when the space under it (less 16) is at least the
// space above (less 16), else above. Its width is at most min(W − 16, 248) and its height
// at most the chosen space clamped to 100..240; its left edge is the node's centre less
// half that width, kept within 8..max(W − width − 8, 8). Below, its top is 8 under the
// node; above, its bottom is 8 over it.
struct NodeExplanationCardPlacement
{
    bool below = true;
    double maxWidth = 0;
    double maxHeight = 0;
    double left = 0;
    // The card's top edge when below, its bottom edge when above.
    double edge = 0;

    // The card's rectangle for a content of `size`, cut to the limits.
    QRectF rectFor(const QSizeF &size) const;
    // Where the card grows from, as fractions of its own box: its top centre when below,
    // its bottom centre when above.
    QPointF growAnchor() const { return below ? QPointF(0.5, 0.0) : QPointF(0.5, 1.0); }
};
NodeExplanationCardPlacement placeNodeExplanationCard(const QSizeF &canvas, const QRectF &node);

// The banner: 8 from the canvas's left, right and bottom edges, at most 0.55 H high
// clamped to 80..200.
struct NodeExplanationBannerPlacement
{
    double left = 0;
    double width = 0;
    double bottom = 0;
    double maxHeight = 0;

    QRectF rectFor(double contentHeight) const;
};
NodeExplanationBannerPlacement placeNodeExplanationBanner(const QSizeF &canvas);

// The node a tap at `point` lands on: the last of the nodes whose rectangle holds it
// (left ≤ x < right, top ≤ y < bottom), since later nodes are drawn on top.
std::optional<DiagramNodeLayout> diagramNodeAt(const QList<DiagramNodeLayout> &nodes, const QPointF &point);
