#include "features/atlas/presentation/widgets/atlas_tile_decoder.h"

#include "utils/background.h"

#include <QBuffer>
#include <QImageReader>

#include <functional>

Task<AtlasTileImagePtr> decodeAtlasTile(QByteArray bytes)
{
    // The bytes are a view into the relief file, which outlives this task: the worker
    // reads them in place.
    std::function<QImage()> work = [bytes]() {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        return reader.read();
    };
    auto task = runInBackground<QImage>(std::move(work));
    QImage image = co_await task;
    AtlasTileImagePtr tile;
    if (!image.isNull()) {
        tile = std::make_shared<const AtlasTileQImage>(std::move(image));
    }
    co_return tile;
}

const QImage *atlasTilePicture(const AtlasTileImagePtr &tile)
{
    const auto *picture = dynamic_cast<const AtlasTileQImage *>(tile.get());
    return picture ? &picture->image() : nullptr;
}
