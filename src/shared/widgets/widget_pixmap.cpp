#include "shared/widgets/widget_pixmap.h"

#include <QPixmap>
#include <QWidget>

bool renewWidgetPixmap(QPixmap &face, const QWidget *widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    if (!face.isNull() && face.devicePixelRatio() == ratio && face.deviceIndependentSize() == QSizeF(widget->size())) {
        return false;
    }
    face = QPixmap(widget->size() * ratio);
    face.setDevicePixelRatio(ratio);
    face.fill(Qt::transparent);
    return true;
}
