/*
 * Renders SVG documents to square images, tints them and keeps the results in one shared cache.
 * The paint functions work out the pixel size from the box and the device, then ask for an image
 * of that size. In-memory documents and assets differ only in how the bytes are obtained.
 */
#include "shared/widgets/tinted_svg.h"

#include "services/assets/asset_source.h"

#include <QCache>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <functional>

namespace {

// `document` is called only on a miss, so a cached asset is not read again. The key must name the
// content: a different SVG under the same key, size and colour would get the old picture.
QImage cachedTint(const QString &key, const std::function<QByteArray()> &document, int pixels, const QColor &color)
{
    // Each entry has the default cost of 1, so the limit is 128 images, whatever their size.
    static QCache<QString, QImage> cache(128);
    const QString cacheKey = QStringLiteral("%1|%2|%3").arg(key).arg(pixels).arg(color.rgba(), 0, 16);
    if (QImage *hit = cache.object(cacheKey)) {
        return *hit;
    }
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QByteArray svg = document();
    if (!svg.isEmpty()) {
        QSvgRenderer renderer(svg);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
        // SourceIn keeps the fill only where the artwork left alpha, so soft edges stay soft.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    // The cache owns this copy and may evict it at any insertion, so callers get their own QImage.
    // An empty document is cached too, as a transparent image.
    cache.insert(cacheKey, new QImage(image));
    return image;
}

void paintImageIn(QPainter &painter, const QRectF &box, const std::function<QImage(int)> &imageAt)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double side = std::min(box.width(), box.height());
    // A 40 by 24 box at ratio 1.5 gives a side of 24 and an image of 36 pixels, centred with 8
    // free at the left and right.
    const int pixels = std::max(1, int(std::lround(side * ratio)));
    const QRectF target(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, imageAt(pixels));
    painter.restore();
}

} // namespace

QImage tintedSvgImage(const QString &key, const QByteArray &svg, int pixels, const QColor &color)
{
    return cachedTint(
        key, [&svg] { return svg; }, pixels, color);
}

void paintTintedSvg(QPainter &painter, const QRectF &box, const QString &key, const QByteArray &svg, const QColor &color)
{
    paintImageIn(painter, box, [&](int pixels) { return tintedSvgImage(key, svg, pixels, color); });
}

void paintTintedSvgAsset(QPainter &painter, const QRectF &box, const QString &asset, const QColor &color)
{
    paintImageIn(painter, box, [&](int pixels) {
        return cachedTint(
            asset, [&asset] { return AssetSource::instance().read(asset).value_or(QByteArray()); }, pixels, color);
    });
}

QByteArray singlePathSvg(const QString &pathData)
{
    // A quote or angle bracket in the data would otherwise break out of the d attribute.
    QString escaped = pathData.toHtmlEscaped();
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\"><path d=\"%1\"/></svg>").arg(escaped).toUtf8();
}
