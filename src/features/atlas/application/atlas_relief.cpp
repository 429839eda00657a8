/*
 * Reads the relief file's header into a table of tile slices and decodes single tiles on request.
 * `keysIn` turns a map area into tile keys, `load` decodes the ones without a picture and then
 * trims the held pictures, and the accessors report the outcome. The state that changes lives in
 * one shared `Tiles` object, which `parse` fills and the running decodes update, so neither
 * depends on the `AtlasRelief` staying alive.
 */
#include "features/atlas/application/atlas_relief.h"

#include "utils/async.h"
#include "utils/errors.h"
#include "utils/json.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>

// `images` and `order` hold the same keys and must change together: the decode adds to both, the
// trimming in `atlasLoadTiles` removes from both.
struct AtlasRelief::Tiles
{
    QByteArray bytes;
    qint64 dataStart = 0;
    QHash<qint64, AtlasTileSlice> table;
    AtlasTileDecoder decoder;

    QHash<qint64, AtlasTileImagePtr> images;
    // The keys of `images` in the order they were decoded.
    QList<qint64> order;
    // Entered by `atlasLoadTiles` and removed by the decode itself when it ends.
    QHash<qint64, SharedFuture<void>> inflight;
    // A key stays here while it is being retried and leaves only when a decode succeeds.
    QSet<qint64> failed;
};

namespace {

constexpr char kAtlasReliefMagic[] = "ATR1";
constexpr qint64 kAtlasReliefPreamble = 8;

// Throws instead of letting the narrowing cast change a header value silently.
int atlasReliefIntOf(qint64 value, const char *key)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        throw JsonDecodeError(QString::fromLatin1(key), QStringLiteral("out of range"));
    }
    return int(value);
}

// The tile's picture from its slice of the file; the key ends in `failed` when the slice
// runs past the end or the bytes do not decode. Holds the tile state, and with it the file's
// bytes, until the decoder is done with its view of them.
Task<> atlasDecodeTile(std::shared_ptr<AtlasRelief::Tiles> tiles, qint64 key)
{
    AtlasTileImagePtr image;
    // A key missing from the table yields the empty slice at offset 0.
    const AtlasTileSlice slice = tiles->table.value(key);
    const qint64 available = tiles->bytes.size() - tiles->dataStart;
    // Compared by subtraction because offset and length come from the header and their sum could
    // overflow. The order matters: once offset <= available holds, the difference cannot be
    // negative. With 100 bytes available, offset 90 and length 20 fail, since 20 > 10.
    const bool inFile = slice.offset >= 0 && slice.length >= 0 && slice.offset <= available && slice.length <= available - slice.offset;
    if (inFile && tiles->decoder) {
        const QByteArray bytes = QByteArray::fromRawData(tiles->bytes.constData() + tiles->dataStart + slice.offset, slice.length);
        try {
            auto decode = tiles->decoder(bytes);
            image = co_await decode;
        } catch (...) {
            // A tile that does not decode is simply not drawn.
            image.reset();
        }
    }
    if (image) {
        tiles->images.insert(key, image);
        tiles->order.append(key);
        tiles->failed.remove(key);
    } else {
        tiles->failed.insert(key);
    }
    tiles->inflight.remove(key);
}

Task<> atlasLoadTiles(std::shared_ptr<AtlasRelief::Tiles> tiles, QList<qint64> keys)
{
    QList<qint64> wanted;
    QSet<qint64> wantedSet;
    // Drops repeated keys but keeps the caller's order; the set is used again below to protect
    // these tiles from trimming.
    for (const qint64 key : std::as_const(keys)) {
        if (!wantedSet.contains(key)) {
            wantedSet.insert(key);
            wanted.append(key);
        }
    }
    QList<SharedFuture<void>> waits;
    for (const qint64 key : std::as_const(wanted)) {
        if (tiles->images.contains(key)) {
            continue;
        }
        // Joins a decode begun by an earlier `load`, so two overlapping loads of one key decode it
        // once and `order` receives it once.
        auto running = tiles->inflight.constFind(key);
        if (running != tiles->inflight.constEnd()) {
            waits.append(*running);
            continue;
        }
        SharedFuture<void> decode = share(atlasDecodeTile(tiles, key));
        // A decode that finished at once has already left `inflight`; recording it now
        // would keep a settled entry there for good.
        if (!decode.isReady()) {
            tiles->inflight.insert(key, decode);
            waits.append(decode);
        }
    }
    // Waiting begins only after every decode has been requested, so tiles need not be decoded one
    // after another. A decoder's exception does not surface here, because `atlasDecodeTile` turns
    // it into a failed key.
    for (const SharedFuture<void> &wait : std::as_const(waits)) {
        co_await wait;
    }
    // Counted after the waits, when the new pictures are already in `order`. With 80 held the
    // excess is 8; if 75 of those are wanted, only the other 5 go and 75 stay, above the limit
    // until a later load trims them.
    const qsizetype excess = tiles->order.size() - AtlasRelief::kMaxHeldImages;
    if (excess <= 0) {
        co_return;
    }
    qsizetype removed = 0;
    QList<qint64> kept;
    kept.reserve(tiles->order.size());
    for (const qint64 key : std::as_const(tiles->order)) {
        if (removed < excess && !wantedSet.contains(key)) {
            // Only dropped from here: a painter holding the picture may go on drawing it.
            tiles->images.remove(key);
            ++removed;
        } else {
            kept.append(key);
        }
    }
    tiles->order = std::move(kept);
}

} // namespace

std::shared_ptr<AtlasRelief> AtlasRelief::parse(QByteArray bytes, AtlasTileDecoder decoder)
{
    if (bytes.size() < kAtlasReliefPreamble || !bytes.startsWith(kAtlasReliefMagic)) {
        return nullptr;
    }
    // Widened to 64 bits so that adding the preamble to a length near the 32-bit maximum cannot
    // wrap and pass the check below.
    const qint64 headerLength = qFromLittleEndian<quint32>(bytes.constData() + 4);
    if (kAtlasReliefPreamble + headerLength > qint64(bytes.size())) {
        throw FormatError(QStringLiteral("Atlas relief header runs past the end"));
    }
    const Json header = parseJsonObject(bytes.mid(kAtlasReliefPreamble, headerLength));

    std::shared_ptr<AtlasRelief> relief(new AtlasRelief);
    relief->m_west = JsonRead::requiredNumber(header, "west");
    relief->m_north = JsonRead::requiredNumber(header, "north");
    relief->m_tile = JsonRead::requiredNumber(header, "tile");
    // Read for its type only: the painter works from the tile side.
    JsonRead::requiredTruncatedInt(header, "ppd");
    relief->m_apron = atlasReliefIntOf(JsonRead::truncatedIntOr(header, "apron", 0), "apron");
    // Kept at 64 bits for now: a count beyond the int range makes the grid unusable and gives
    // null, whereas an apron out of range throws.
    const qint64 cols = JsonRead::requiredTruncatedInt(header, "cols");
    const qint64 rows = JsonRead::requiredTruncatedInt(header, "rows");

    const Json &entries = JsonRead::requiredList(header, "tiles");

    // The lookup divides by the tile side and walks the grid: such a header places nothing.
    const bool usable = cols >= 1 && rows >= 1 && cols <= std::numeric_limits<int>::max() && rows <= std::numeric_limits<int>::max()
        && std::isfinite(relief->m_west) && std::isfinite(relief->m_north) && std::isfinite(relief->m_tile) && relief->m_tile > 0;
    // The required keys have been read by this point, so a missing one throws even if the grid is
    // unusable. The table entries are checked only afterwards.
    if (!usable) {
        return nullptr;
    }
    auto tiles = std::make_shared<Tiles>();
    for (const Json &entry : entries) {
        if (!entry.is_array() || entry.size() < 4) {
            throw JsonDecodeError(QStringLiteral("tiles"), QStringLiteral("expected [col, row, offset, length]"));
        }
        // Column and row must fit an int so that row * cols + col below cannot overflow 64 bits.
        const qint64 col = atlasReliefIntOf(JsonRead::asInt(entry[0], "tiles"), "tiles");
        const qint64 row = atlasReliefIntOf(JsonRead::asInt(entry[1], "tiles"), "tiles");
        const qint64 offset = JsonRead::asInt(entry[2], "tiles");
        const qint64 length = JsonRead::asInt(entry[3], "tiles");
        // With 10 columns, column 3 of row 2 gets key 23. The slice is stored unchecked;
        // `atlasDecodeTile` tests it against the file size when the tile is wanted, so a bad slice
        // costs one tile and not the whole relief.
        tiles->table.insert(row * cols + col, AtlasTileSlice{offset, length});
    }

    relief->m_cols = int(cols);
    relief->m_rows = int(rows);
    relief->m_dataStart = kAtlasReliefPreamble + headerLength;
    tiles->dataStart = relief->m_dataStart;
    tiles->bytes = std::move(bytes);
    tiles->decoder = std::move(decoder);
    relief->m_tiles = std::move(tiles);
    return relief;
}

const QByteArray &AtlasRelief::bytes() const
{
    return m_tiles->bytes;
}

const QHash<qint64, AtlasTileSlice> &AtlasRelief::table() const
{
    return m_tiles->table;
}

QList<qint64> AtlasRelief::keysIn(double west, double south, double east, double north) const
{
    // `std::clamp` would let a NaN through, and converting NaN to int is undefined.
    if (std::isnan(west) || std::isnan(south) || std::isnan(east) || std::isnan(north)) {
        return {};
    }
    // Clamped as reals, so that an area far outside never overflows the conversion.
    const auto cell = [](double at, int count) { return int(std::clamp(std::floor(at), 0.0, double(count - 1))); };
    // With the grid starting at 30, a tile side of 2 and 10 columns, an area from 33 to 37 gives
    // 1.5 and 3.5, hence columns 1 to 3. Rows count downward from the north edge, so the area's
    // north gives the first row and its south the last.
    const int c0 = cell((west - m_west) / m_tile, m_cols);
    const int c1 = cell((east - m_west) / m_tile, m_cols);
    const int r0 = cell((m_north - north) / m_tile, m_rows);
    const int r1 = cell((m_north - south) / m_tile, m_rows);
    QList<qint64> keys;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const qint64 key = qint64(r) * m_cols + c;
            // The grid may have gaps: a cell without a table entry is left out.
            if (m_tiles->table.contains(key)) {
                keys.append(key);
            }
        }
    }
    return keys;
}

Task<> AtlasRelief::load(QList<qint64> keys)
{
    // Hands over the shared state and not `this`, so the task can go on after the relief is
    // destroyed.
    return atlasLoadTiles(m_tiles, std::move(keys));
}

QList<qint64> AtlasRelief::imageKeys() const
{
    return m_tiles->order;
}

AtlasTileImagePtr AtlasRelief::image(qint64 key) const
{
    return m_tiles->images.value(key);
}

bool AtlasRelief::hasImage(qint64 key) const
{
    return m_tiles->images.contains(key);
}

int AtlasRelief::imageCount() const
{
    return int(m_tiles->images.size());
}

bool AtlasRelief::isInFlight(qint64 key) const
{
    return m_tiles->inflight.contains(key);
}

bool AtlasRelief::hasFailed(qint64 key) const
{
    return m_tiles->failed.contains(key);
}

QSet<qint64> AtlasRelief::failed() const
{
    return m_tiles->failed;
}
