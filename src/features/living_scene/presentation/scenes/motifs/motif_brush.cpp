/*
 * Turns a motif's colours into Qt brushes and moves the painter into the motif's own coordinates,
 * with small fill helpers beside it.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_brush.h"

#include "theme/color_conversion.h"

#include <QPainter>

QColor MotifBrush::inkColor(Color colour, double opacity) const
{
    return toQColor(ink(colour, opacity));
}

// Translation precedes scaling, so x and y stay in design units. Each call needs a matching
// `leave`.
void MotifBrush::enter(bool grow) const
{
    canvas.save();
    canvas.translate(motif.x, motif.y);
    const double scale = grow ? motif.s * arrival : motif.s;
    canvas.scale(scale, scale);
}

void MotifBrush::leave() const
{
    canvas.restore();
}

QBrush fillInk(const MotifBrush &brush, Color colour, double opacity)
{
    return QBrush(brush.inkColor(colour, opacity));
}

void motifFillGlow(QPainter &painter, QPointF center, double radius, const QBrush &glow)
{
    motifFillUnsmoothed(painter, QRectF(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius), glow);
}

void motifFillUnsmoothed(QPainter &painter, const QRectF &area, const QBrush &fill)
{
    // The previous hint is put back, since later shapes may need smoothing.
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, fill);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
}

// Leaves the pen off and the brush replaced.
void motifFillCircle(QPainter &painter, QPointF center, double radius, const QBrush &fill)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(center, radius, radius);
}
