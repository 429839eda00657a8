#pragma once

#include "features/atlas/application/atlas_relief.h"
#include "utils/task.h"

#include <QByteArray>
#include <QImage>

// A relief tile as the painter draws it.
class AtlasTileQImage final : public AtlasTileImage
{
public:
    explicit AtlasTileQImage(QImage image)
        : m_image(std::move(image))
    { }

    const QImage &image() const { return m_image; }

private:
    QImage m_image;
};

// The first frame of the tile's bytes, read on a worker; null when they hold no picture.
// The app hands it to the relief (`AtlasAssets::installAppTileDecoder`).
Task<AtlasTileImagePtr> decodeAtlasTile(QByteArray bytes);

// The picture a decoded tile holds; null for a tile this decoder did not make.
const QImage *atlasTilePicture(const AtlasTileImagePtr &tile);
