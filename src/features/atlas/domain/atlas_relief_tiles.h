#pragma once

#include "features/atlas/application/atlas_relief.h"
#include "features/atlas/application/atlas_view.h"

#include <QList>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QSizeF>

#include <optional>

// One decoded relief picture to draw this frame. The tile holds its picture, so a
// picture the relief lets go of meanwhile still draws.
struct AtlasReliefTile
{
    AtlasTileImagePtr image;
    // Degrees: the tile's west and north edges and its side.
    double west = 0;
    double north = 0;
    double size = 0;
    // Pixels of overlap around the tile's content inside the picture.
    int apron = 0;
};

// The area of the map a view shows on a canvas of `size`, in degrees.
struct AtlasViewBounds
{
    double west = 0;
    double south = 0;
    double east = 0;
    double north = 0;
};
AtlasViewBounds atlasViewBounds(const AtlasView &view, QSizeF size);

// The keys of the relief's tiles in view; none without a relief or a canvas.
QList<qint64> atlasReliefKeysInView(const AtlasRelief *relief, const AtlasView &view, QSizeF size);

// The tiles in view that have a decoded picture, in `keysIn` order.
QList<AtlasReliefTile> atlasReliefTiles(const AtlasRelief *relief, const AtlasView &view, QSizeF size);

// The part of a tile's picture that holds its content: the apron cut off on all four
// sides. None when the apron leaves nothing (half the picture or more): such a tile is
// not drawn.
std::optional<QRectF> atlasReliefSource(QSize imageSize, int apron);

// Which keys in view a map must ask the relief for: those without a picture that have
// not failed and are not already asked for.
QList<qint64> atlasReliefMissing(const AtlasRelief &relief, const QList<qint64> &inView, const QSet<qint64> &pending);
