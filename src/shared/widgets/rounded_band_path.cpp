/*
 * Builds painter paths from rectangles whose corners each have their own radius;
 * roundedBandsPath() adds every band as a closed subpath through addRoundedRect().
 */
#include "shared/widgets/rounded_band_path.h"

#include <algorithm>

void addRoundedRect(QPainterPath &path, const QRectF &rect, double topLeft, double topRight, double bottomRight, double bottomLeft)
{
    // Besides adding nothing, this keeps the cap below from going negative, which std::clamp does
    // not allow.
    if (rect.isEmpty()) {
        return;
    }
    // A rectangle of 100 by 20 has a cap of 10, so a radius of 16 becomes 10.
    const double cap = std::min(rect.width(), rect.height()) / 2;
    const double tl = std::clamp(topLeft, 0.0, cap);
    const double tr = std::clamp(topRight, 0.0, cap);
    const double br = std::clamp(bottomRight, 0.0, cap);
    const double bl = std::clamp(bottomLeft, 0.0, cap);
    const double l = rect.left();
    const double t = rect.top();
    const double r = rect.right();
    const double b = rect.bottom();
    // The outline runs clockwise from the top edge, and a negative sweep keeps each arc in that
    // direction. A radius of 0 skips its arc and leaves a square corner.
    path.moveTo(l + tl, t);
    path.lineTo(r - tr, t);
    if (tr > 0) {
        path.arcTo(QRectF(r - 2 * tr, t, 2 * tr, 2 * tr), 90, -90);
    }
    path.lineTo(r, b - br);
    if (br > 0) {
        path.arcTo(QRectF(r - 2 * br, b - 2 * br, 2 * br, 2 * br), 0, -90);
    }
    path.lineTo(l + bl, b);
    if (bl > 0) {
        path.arcTo(QRectF(l, b - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    }
    path.lineTo(l, t + tl);
    if (tl > 0) {
        path.arcTo(QRectF(l, t, 2 * tl, 2 * tl), 180, -90);
    }
    path.closeSubpath();
}

QPainterPath roundedBandsPath(const QList<RoundedBand> &bands)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const RoundedBand &band : bands) {
        addRoundedRect(path, band.rect, band.topLeft, band.topRight, band.bottomRight, band.bottomLeft);
    }
    return path;
}
