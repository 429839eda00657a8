#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

// The first-run coachmark's spot over verse 1, kept inside the overlay and below the
// header: left and right clamped into 0 … width, top and bottom into (top inset clamped
// to 0 … height) … height. None when less than 24 high is left.
std::optional<QRectF> coachmarkSpotlightRect(const QRectF &rect, const QSizeF &overlay, double topInset);

// Whether verse 1's top, in overlay coordinates, lies where the coachmark can show it:
// at or below the ceiling and above 55 % of the height.
bool coachmarkAnchorPlaced(double anchorTop, double ceiling, double height);

// The bounding rectangle of the flow's children after `start` up to, not including, `end`
// (to the last child when `end` is not met, or is -1), leaving out children with no width
// or no height; none when `start` is not a child or no child counts. The reader passes the
// anchors before verses 1 and 2, so the result covers verse 1.
std::optional<QRectF> verseRunRect(const QList<QRectF> &children, int end, int start);
