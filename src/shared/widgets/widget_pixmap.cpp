/*
 * Prepares a transparent pixmap for a widget's cached face, and paints a picture scaled to cover a
 * box or a gradient in its place.
 */
#include "shared/widgets/widget_pixmap.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

bool renewWidgetPixmap(QPixmap &face, const QWidget *widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    if (!face.isNull() && face.devicePixelRatio() == ratio && face.deviceIndependentSize() == QSizeF(widget->size())) {
        return false;
    }
    // The pixmap is allocated in device pixels: a widget of 100 by 50 at ratio 2 gets 200 by 100.
    face = QPixmap(widget->size() * ratio);
    face.setDevicePixelRatio(ratio);
    face.fill(Qt::transparent);
    return true;
}

void paintHeroPicture(QPainter &painter, const QRectF &box, const QImage &picture, const QColor &from, const QColor &to)
{
    if (!picture.isNull()) {
        // A 400 by 200 picture over a 100 by 100 box scales to 200 by 100 and starts 50 left of
        // the box.
        const QSizeF scaled = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(box.left() + (box.width() - scaled.width()) / 2, box.top(), scaled.width(), scaled.height()), picture);
        return;
    }
    QLinearGradient fallback(box.topLeft(), box.bottomRight());
    fallback.setColorAt(0, from);
    fallback.setColorAt(1, to);
    painter.fillRect(box, fallback);
}
