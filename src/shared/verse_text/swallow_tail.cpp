/*
 * Computes the outline points of a bookmark ribbon, with a fixed point count for any size, tail or
 * notch.
 */
#include "shared/verse_text/swallow_tail.h"

#include <algorithm>

SwallowTailOutline swallowTailOutline(const QSizeF &size, double notch, double tail, double radius)
{
    const double w = size.width();
    const double h = size.height();
    SwallowTailOutline outline;
    outline.bottom = h + std::max(0.0, tail);
    // With a tail the notch is ignored. Without one, height 40 and notch 0.25 put the apex at 30.
    outline.apex = tail > 0 ? h : outline.bottom - std::clamp(notch, 0.0, 1.0) * outline.bottom;
    const double r = std::clamp(radius, 0.0, std::min(w / 2, outline.bottom / 2));
    outline.leftCorner = QPointF(0, 0);
    outline.rightCorner = QPointF(w, 0);
    outline.points = {QPointF(0, r), QPointF(r, 0), QPointF(w - r, 0), QPointF(w, r), QPointF(w, outline.bottom),
        QPointF(w / 2, outline.apex), QPointF(0, outline.bottom), QPointF(0, r)};
    return outline;
}
