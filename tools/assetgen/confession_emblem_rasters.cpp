#include "confession_emblem_rasters.h"

#include "asset_writer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace ConfessionEmblemRasters {

QStringList generate(const QString &sourceFolder, AssetWriter &writer, const std::function<void(const QString &)> &print)
{
    QStringList skipped;
    const QStringList names = QDir(sourceFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile file(sourceFolder + QLatin1Char('/') + name);
        QSvgRenderer renderer;
        if (!file.open(QIODevice::ReadOnly) || !renderer.load(file.readAll())) {
            skipped.append(QStringLiteral("%1: the drawing does not read").arg(name));
            continue;
        }
        QImage image(kPixels, kPixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(0, 0, kPixels, kPixels));
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const QString target = QStringLiteral("assets/confessions/emblems/") + name.chopped(4) + QStringLiteral(".png");
        writer.writeFile(target, png);
        print(QStringLiteral("[assetgen] %1: %2 bytes").arg(target).arg(png.size()));
    }
    for (const QString &line : skipped)
        print(QStringLiteral("[assetgen] skipped ") + line);
    return skipped;
}

} // namespace ConfessionEmblemRasters
