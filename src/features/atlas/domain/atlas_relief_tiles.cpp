/*
 * Works out which relief tiles a view covers, where they lie in degrees and which still have to be
 * loaded. The view's bounds give the keys; atlasReliefTiles keeps those that have an image, and
 * atlasReliefMissing picks out the ones worth requesting.
 */
#include "features/atlas/domain/atlas_relief_tiles.h"

#include <QSet>

#include <cmath>
#include <numbers>

AtlasViewBounds atlasViewBounds(const AtlasView &view, QSizeF size)
{
    AtlasViewBounds b;
    b.west = view.west(size);
    b.north = view.lat + view.span / 2;
    b.south = view.lat - view.span / 2;
    // Degrees of longitude shrink with the cosine of the latitude, so the width in degrees grows
    // by its inverse. At latitude 60, a span of 10 on an 800 by 400 canvas covers 10 * 2 / 0.5 =
    // 40 degrees.
    b.east = b.west + view.span * (size.width() / size.height()) / std::cos(view.lat * std::numbers::pi / 180.0);
    return b;
}

QList<qint64> atlasReliefKeysInView(const AtlasRelief *relief, const AtlasView &view, QSizeF size)
{
    // The bounds divide by the height; the negated comparisons also reject NaN.
    if (!relief || !(size.width() > 0) || !(size.height() > 0)) {
        return {};
    }
    const AtlasViewBounds b = atlasViewBounds(view, size);
    return relief->keysIn(b.west, b.south, b.east, b.north);
}

QList<AtlasReliefTile> atlasReliefTiles(const AtlasRelief *relief, const AtlasView &view, QSizeF size)
{
    QList<AtlasReliefTile> tiles;
    for (qint64 key : atlasReliefKeysInView(relief, view, size)) {
        AtlasTileImagePtr image = relief->image(key);
        if (!image) {
            continue;
        }
        // Keys number the tiles row by row from the north-west: with 10 columns, key 23 is column
        // 3, row 2.
        const qint64 column = key % relief->cols();
        const qint64 row = key / relief->cols();
        tiles.append(AtlasReliefTile{std::move(image), relief->west() + double(column) * relief->tile(),
            relief->north() - double(row) * relief->tile(), relief->tile(), relief->apron()});
    }
    return tiles;
}

std::optional<QRectF> atlasReliefSource(QSize imageSize, int apron)
{
    const int width = imageSize.width() - 2 * apron;
    const int height = imageSize.height() - 2 * apron;
    // An apron that takes up the whole image leaves nothing to draw.
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return QRectF(apron, apron, width, height);
}

QList<qint64> atlasReliefMissing(const AtlasRelief &relief, const QList<qint64> &inView, const QSet<qint64> &pending)
{
    const QSet<qint64> failed = relief.failed();
    QList<qint64> missing;
    for (qint64 key : inView) {
        // Failed keys are left out, so they are not requested again from this list.
        if (!relief.hasImage(key) && !failed.contains(key) && !pending.contains(key)) {
            missing.append(key);
        }
    }
    return missing;
}
