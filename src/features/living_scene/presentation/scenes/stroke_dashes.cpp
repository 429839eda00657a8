/*
 * Turns each span that `forEachDash` reports into a short path of its own and strokes it, so the
 * pen's caps apply to every dash.
 */
#include "features/living_scene/presentation/scenes/stroke_dashes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

void strokeDashes(QPainter &painter, const PolylineContour &contour, const DashPattern &pattern, const QPen &pen, double phase)
{
    forEachDash(pattern, contour.length(), phase, [&](double from, double to) {
        QPainterPath dash;
        // Starts afresh for each dash; later points become lines, so a dash follows the contour's
        // bends.
        bool first = true;
        contour.visitPiece(from, to, [&](const QPointF &point) {
            if (first) {
                dash.moveTo(point);
                first = false;
            } else {
                dash.lineTo(point);
            }
        });
        painter.strokePath(dash, pen);
    });
}
