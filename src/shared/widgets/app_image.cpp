/*
 * Loads the seal picture once and offers two painting helpers that restore the painter's state
 * when done. warmAppSeal() reads the bytes on the calling thread and decodes them on another; the
 * first appSealImage() call collects that result, waiting if it is not ready, or does both steps
 * itself if nothing was started. The decoder returns a QImage because a QPixmap belongs to the GUI
 * thread.
 */
#include "shared/widgets/app_image.h"

#include "services/assets/asset_source.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <future>

namespace {

std::optional<QByteArray> readAppSeal()
{
    return AssetSource::instance().read(QStringLiteral("assets/images/app_v4.png"));
}

QImage decodeAppSeal(const std::optional<QByteArray> &bytes)
{
    if (!bytes) {
        return QImage();
    }
    // Read as the PNG it is: guessing the format loads every image plugin to ask it.
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer, "PNG");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The decode warmAppSeal started, until the seal is first asked for.
std::future<QImage> g_appSealDecode;
bool g_appSealWarmed = false;

} // namespace

void warmAppSeal()
{
    if (!g_appSealWarmed) {
        g_appSealWarmed = true;
        g_appSealDecode = std::async(std::launch::async, decodeAppSeal, readAppSeal());
    }
}

const QPixmap &appSealImage()
{
    // The static runs this once, which matters because get() empties the future.
    static const QPixmap image = QPixmap::fromImage(g_appSealDecode.valid() ? g_appSealDecode.get() : decodeAppSeal(readAppSeal()));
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
    // Multiplied with the caller's opacity: 0.5 inside 0.5 draws at 0.25.
    painter.setOpacity(painter.opacity() * opacity);
    // A 72 px disc at zoom 1.25 gives a side of 90; a 200 by 100 image then becomes 180 by 90,
    // centred and cropped.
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
        // In a 200 px box the text is solid up to 150 and gone at 200.
        gradient.setColorAt(0.75, color);
        // The same colour with zero alpha, so only the opacity changes along the fade.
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
