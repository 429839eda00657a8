/*
 * Paints the monogram from a stem, a loop, two crossing diagonals with serifs and a foot bar, with
 * positions given as multiples of the size around the centre. The loop is described by its end
 * points and radii, which endpointArc() converts into the bounding box and angles that
 * QPainterPath takes.
 */
#include "features/share_card/presentation/share_card_chi_rho.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

double vectorAngle(double ux, double uy, double vx, double vy)
{
    // The signed angle from u to v, between -π and π, from their cross and dot products. With y
    // pointing down a positive angle is clockwise: (1, 0) to (0, 1) gives π/2.
    const double angle = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    return angle;
}

} // namespace

QPainterPath endpointArc(QPointF from, QPointF to, double rx, double ry, bool largeArc, bool clockwise)
{
    QPainterPath path(from);
    if (from == to || rx <= 0 || ry <= 0) {
        return path;
    }
    // The centre form of an endpoint arc (axes unrotated), in screen coordinates where a
    // positive sweep runs clockwise.
    const double x1 = (from.x() - to.x()) / 2;
    const double y1 = (from.y() - to.y()) / 2;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Above 1 the ellipse cannot reach both points. Scaling by the root makes the chord just fit:
    // points 10 apart on x with radii of 2 give 6.25, so the radii grow to 5.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    // After scaling the exact value is 0, and rounding could make it slightly negative, which the
    // square root cannot take.
    const double numerator = std::max(0.0, rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1);
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    double coefficient = denominator > 0 ? std::sqrt(numerator / denominator) : 0;
    // Two ellipses pass through both points, with centres on opposite sides of the chord. The sign
    // picks the one that fits the requested size and direction.
    if (largeArc == clockwise) {
        coefficient = -coefficient;
    }
    const double cx1 = coefficient * rx * y1 / ry;
    const double cy1 = -coefficient * ry * x1 / rx;
    const double cx = cx1 + (from.x() + to.x()) / 2;
    const double cy = cy1 + (from.y() + to.y()) / 2;
    const double start = vectorAngle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double sweep = vectorAngle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // The angle found is the short way round, so a full turn is added or removed when its sign
    // contradicts the direction: -90° becomes 270° for a clockwise arc.
    if (clockwise && sweep < 0) {
        sweep += 2 * kPi;
    } else if (!clockwise && sweep > 0) {
        sweep -= 2 * kPi;
    }
    // Qt's arcs count angles counter-clockwise on screen.
    const QRectF box(cx - rx, cy - ry, 2 * rx, 2 * ry);
    path.arcTo(box, -start * 180 / kPi, -sweep * 180 / kPi);
    return path;
}

double chiRhoStrokeWidth(double size)
{
    return std::max(1.1, 0.13 * size);
}

QPainterPath chiRhoLoop(QPointF centre, double size)
{
    // Half the chord is 0.35 of the size, just under the vertical radius of 0.36, so the radii are
    // not scaled up. Going clockwise from the top, the loop bulges to the right of the stem.
    return endpointArc(centre + QPointF(0, -size), centre + QPointF(0, -0.3 * size), 0.48 * size, 0.36 * size, false, true);
}

void paintChiRho(QPainter &painter, QPointF centre, const QColor &color, double size)
{
    const auto at = [&](double x, double y) { return centre + QPointF(x * size, y * size); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, chiRhoStrokeWidth(size));
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(at(0, -1), at(0, 1));
    painter.drawPath(chiRhoLoop(centre, size));
    const QPointF diagonals[2][2] = {{at(-0.78, 0.78), at(0.78, -0.42)}, {at(-0.78, -0.42), at(0.78, 0.78)}};
    for (const auto &diagonal : diagonals) {
        painter.drawLine(diagonal[0], diagonal[1]);
        const QPointF along = diagonal[1] - diagonal[0];
        const double length = std::hypot(along.x(), along.y());
        // A step of 0.11 of the size at right angles to the diagonal. Taken both ways from an end,
        // it gives a serif 0.22 of the size long.
        const QPointF normal(-along.y() / length * 0.11 * size, along.x() / length * 0.11 * size);
        for (const QPointF &end : diagonal) {
            painter.drawLine(end - normal, end + normal);
        }
    }
    painter.drawLine(at(-0.16, 1), at(0.16, 1));
    painter.restore();
}
