#pragma once

#include "features/atlas/application/atlas_relief.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <memory>

// A tile of an assembled relief file: its cell and its bytes.
struct AtlasFixtureTile
{
    int col = 0;
    int row = 0;
    QByteArray bytes;
};

// An "ATR1" file: `header` (without "tiles") and the tiles' bytes one after another, the
// table pointing at each.
inline QByteArray atlasReliefFile(Json header, const QList<AtlasFixtureTile> &tiles)
{
    QByteArray body;
    Json table = Json::array();
    for (const AtlasFixtureTile &tile : tiles) {
        table.push_back(Json::array({tile.col, tile.row, body.size(), tile.bytes.size()}));
        body += tile.bytes;
    }
    if (!header.contains("tiles")) {
        header["tiles"] = table;
    }
    const QByteArray json = QByteArray::fromStdString(header.dump());
    QByteArray file("ATR1");
    char length[4];
    qToLittleEndian<quint32>(quint32(json.size()), length);
    file.append(length, 4);
    return file + json + body;
}

// The decoder's picture in tests: the bytes it was made from.
class AtlasFixtureTileImage final : public AtlasTileImage
{
public:
    explicit AtlasFixtureTileImage(QByteArray bytes)
        : bytes(std::move(bytes))
    { }
    QByteArray bytes;
};

// Stands in for the picture decoder: bytes starting with "bad" do not decode; with `hold`
// set every decode waits until `release`.
class AtlasFixtureDecoder
{
public:
    bool hold = false;
    // A deep copy of the bytes of every decode started, in order.
    QList<QByteArray> started;

    AtlasTileDecoder decoder();
    void release()
    {
        const QList<Promise<void>> waiting = m_held;
        m_held.clear();
        for (Promise<void> promise : waiting) {
            promise.setValue();
        }
    }
    int heldCount() const { return int(m_held.size()); }

private:
    friend Task<AtlasTileImagePtr> atlasFixtureDecode(AtlasFixtureDecoder *self, QByteArray bytes);
    QList<Promise<void>> m_held;
};

inline Task<AtlasTileImagePtr> atlasFixtureDecode(AtlasFixtureDecoder *self, QByteArray bytes)
{
    const QByteArray copy(bytes.constData(), bytes.size());
    self->started.append(copy);
    if (self->hold) {
        Promise<void> promise;
        self->m_held.append(promise);
        auto released = promise.future();
        co_await released;
    }
    if (copy.startsWith("bad")) {
        co_return AtlasTileImagePtr();
    }
    co_return AtlasTileImagePtr(std::make_shared<AtlasFixtureTileImage>(copy));
}

inline AtlasTileDecoder AtlasFixtureDecoder::decoder()
{
    return [this](QByteArray bytes) { return atlasFixtureDecode(this, std::move(bytes)); };
}
