#pragma once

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
