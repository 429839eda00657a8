/*
 * Draws every SVG file of one folder into a PNG through the asset writer, in name order. A drawing
 * that gives no image is noted and passed over, so the rest are still written.
 */
#include "confession_emblem_rasters.h"

#include "asset_writer.h"
#include "svg_raster.h"

#include <QDir>
#include <QFile>

namespace ConfessionEmblemRasters {

QStringList generate(const QString &sourceFolder, AssetWriter &writer, const std::function<void(const QString &)> &print)
{
    QStringList skipped;
    const QStringList names = QDir(sourceFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile file(sourceFolder + QLatin1Char('/') + name);
        // A file that does not open and a drawing that does not rasterise both end as nullopt, so
        // one branch handles both.
        const std::optional<QByteArray> png = file.open(QIODevice::ReadOnly) ? SvgRaster::png(file.readAll(), kPixels) : std::nullopt;
        if (!png) {
            skipped.append(QStringLiteral("%1: the drawing does not read").arg(name));
            continue;
        }
        // The name filter makes the last four characters the extension: "cross.svg" gives
        // "cross.png".
        const QString target = QStringLiteral("assets/confessions/emblems/") + name.chopped(4) + QStringLiteral(".png");
        writer.writeFile(target, *png);
        print(QStringLiteral("[assetgen] %1: %2 bytes").arg(target).arg(png->size()));
    }
    for (const QString &line : skipped)
        print(QStringLiteral("[assetgen] skipped ") + line);
    return skipped;
}

} // namespace ConfessionEmblemRasters
