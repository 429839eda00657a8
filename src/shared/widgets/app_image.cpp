#include "shared/widgets/app_image.h"

#include "services/assets/asset_source.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

const QPixmap &appSealImage()
{
    static const QPixmap image = [] {
        QPixmap pixmap;
        if (const std::optional<QByteArray> bytes = AssetSource::instance().read(QStringLiteral("assets/images/app_v4.png"))) {
            pixmap.loadFromData(*bytes);
        }
        return pixmap;
    }();
    return image;
}

void paintImageInCircle(QPainter &painter, const QPixmap &image, const QRectF &disc, double zoom, double opacity)
{
    if (image.isNull()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(disc);
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.setOpacity(painter.opacity() * opacity);
    const double side = std::max(disc.width(), disc.height()) * zoom;
    const QSizeF size = QSizeF(image.size()).scaled(QSizeF(side, side), Qt::KeepAspectRatioByExpanding);
    painter.drawPixmap(QRectF(disc.center().x() - size.width() / 2, disc.center().y() - size.height() / 2, size.width(), size.height()),
        image, QRectF(image.rect()));
    painter.restore();
}

void drawFadingLine(
    QPainter &painter, const QRectF &box, const QString &text, const QFont &font, const QColor &color, Qt::Alignment alignment)
{
    painter.save();
    painter.setFont(font);
    if (QFontMetricsF(font).horizontalAdvance(text) > box.width()) {
        QLinearGradient gradient(box.topLeft(), box.topRight());
        gradient.setColorAt(0.75, color);
        QColor clear = color;
        clear.setAlpha(0);
        gradient.setColorAt(1.0, clear);
        painter.setPen(QPen(QBrush(gradient), 1));
        // A line that does not fit starts at the left, so that its end fades.
        alignment = (alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    } else {
        painter.setPen(color);
    }
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawText(box, int(alignment) | Qt::TextSingleLine, text);
    painter.restore();
}
