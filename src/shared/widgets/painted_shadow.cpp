#include "shared/widgets/painted_shadow.h"

#include <QPainter>

void paintSoftShadow(QPainter &painter, const QRectF &shape, double radius, const QColor &color, QPointF offset, double blur)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    const int steps = 6;
    for (int i = steps; i >= 1; --i) {
        const double spread = blur * double(i) / steps / 2.0;
        QColor layer = color;
        layer.setAlphaF(color.alphaF() / steps);
        painter.setBrush(layer);
        painter.drawRoundedRect(shape.translated(offset).adjusted(-spread, -spread, spread, spread), radius + spread, radius + spread);
    }
    painter.restore();
}
