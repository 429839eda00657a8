#pragma once

#include "utils/task.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
#include <memory>

// A decoded relief tile. The core only holds it; the painter's side made it and knows
// what picture it carries.
class AtlasTileImage
{
public:
    virtual ~AtlasTileImage() = default;
};
using AtlasTileImagePtr = std::shared_ptr<const AtlasTileImage>;

// Decodes one tile's bytes (a view into the relief file, valid until the task ends): the
// picture, or null (or an exception) when the bytes do not decode.
using AtlasTileDecoder = std::function<Task<AtlasTileImagePtr>(QByteArray bytes)>;

// Where a tile's bytes lie, counted from the first byte after the header.
struct AtlasTileSlice
{
    qint64 offset = 0;
    qint64 length = 0;

    bool operator==(const AtlasTileSlice &) const = default;
};

// The shaded-relief tiles of "assets/insights/atlas_relief.bin": the magic "ATR1", the
// header's length N (unsigned 32-bit, little-endian), N bytes of header JSON, then the tile
// images, each found through the header's table. The grid starts at `west`/`north`; column
// 0 is the westernmost, row 0 the northernmost, and a tile's key is row × cols + column.
//
// Tiles are decoded only when asked for, at most one decode per tile at a time, and beyond
// the tiles the latest `load` wants at most kMaxHeldImages pictures are held, the oldest
// decoded leaving first. UI loop only.
class AtlasRelief
{
public:
    static constexpr int kMaxHeldImages = 72;

    // None when the bytes are shorter than 8 or do not start with "ATR1", and when the grid
    // is unusable (cols or rows below 1, a tile side not above 0, an edge or the side not
    // finite). Throws FormatError when the header runs past the end, is not a JSON object,
    // or lacks a required key or holds one of the wrong type. Tiles are handed to `decoder`.
    static std::shared_ptr<AtlasRelief> parse(QByteArray bytes, AtlasTileDecoder decoder);

    AtlasRelief(const AtlasRelief &) = delete;
    AtlasRelief &operator=(const AtlasRelief &) = delete;

    // The whole file, held for the run: tile bytes are views into it.
    const QByteArray &bytes() const;
    // 8 + N: the file offset of the first tile byte.
    qint64 dataStart() const { return m_dataStart; }
    double west() const { return m_west; }
    double north() const { return m_north; }
    double tile() const { return m_tile; }
    int apron() const { return m_apron; }
    int cols() const { return m_cols; }
    int rows() const { return m_rows; }
    // Tile key → slice; of two entries for one cell the later.
    const QHash<qint64, AtlasTileSlice> &table() const;

    // The table's keys of the tiles the area touches, rows north to south, columns west to
    // east within a row. Columns and rows are clamped to the grid, so an area wholly outside
    // it gives the tiles of the nearest edge; an area whose west lies east of its east gives
    // none.
    QList<qint64> keysIn(double west, double south, double east, double north) const;

    // Completes once every listed key without a picture has been decoded or has failed (a
    // failed tile is tried again), then drops the oldest pictures not listed until at most
    // kMaxHeldImages are held. Never fails. Keys come from `keysIn`.
    Task<> load(QList<qint64> keys);

    // The decoded pictures held, in the order they were decoded.
    QList<qint64> imageKeys() const;
    AtlasTileImagePtr image(qint64 key) const;
    bool hasImage(qint64 key) const;
    int imageCount() const;
    bool isInFlight(qint64 key) const;
    bool hasFailed(qint64 key) const;
    QSet<qint64> failed() const;

    // Mutable tile state, shared with the decodes in flight so that they may finish after
    // the relief has gone.
    struct Tiles;

private:
    AtlasRelief() = default;

    std::shared_ptr<Tiles> m_tiles;
    qint64 m_dataStart = 0;
    double m_west = 0;
    double m_north = 0;
    double m_tile = 0;
    int m_apron = 0;
    int m_cols = 0;
    int m_rows = 0;
};
