/*
 * Loads the SVG, paints it scaled to a square image with premultiplied alpha and encodes that as
 * PNG in memory; a drawing that fails to load gives nullopt.
 */
#include "svg_raster.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace SvgRaster {

std::optional<QByteArray> png(const QByteArray &svg, int pixels)
{
    QSvgRenderer renderer;
    if (!renderer.load(svg)) {
        return std::nullopt;
    }
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace SvgRaster
