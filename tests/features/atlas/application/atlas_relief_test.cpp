/*
 * Exercises relief files from bytes to pictures: small files are built in memory, parsed, and
 * loaded through a fixture decoder that records what it was asked to decode. A file's table maps a
 * key, row × columns + column, to a slice of the tile data. A parse ends in a relief, a null
 * pointer or a thrown FormatError, and the tests keep these three apart. Loading is an
 * asynchronous task that fills the held pictures and the set of failed keys, so those are read
 * only after the task has finished or while decodes are deliberately held back.
 */
#include "features/atlas/application/atlas_relief.h"
#include "features/atlas/application/atlas_relief_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A grid of 4 columns and 3 rows of one-degree tiles from 34 E, 33 N.
Json atlasReliefHeader()
{
    return Json{{"west", 34}, {"north", 33}, {"tile", 1.0}, {"ppd", 64}, {"apron", 2}, {"cols", 4}, {"rows", 3}};
}

QList<AtlasFixtureTile> atlasReliefFullGrid(int cols, int rows)
{
    // Row by row, so list position, key and the number in the text agree: with 4 columns the cell
    // (2, 1) is item 6, key 6 and "tile 6".
    QList<AtlasFixtureTile> tiles;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            tiles.append(AtlasFixtureTile{c, r, "tile " + QByteArray::number(r * cols + c)});
        }
    }
    return tiles;
}

std::shared_ptr<AtlasRelief> atlasReliefOf(const Json &header, const QList<AtlasFixtureTile> &tiles, AtlasFixtureDecoder &decoder)
{
    return AtlasRelief::parse(atlasReliefFile(header, tiles), decoder.decoder());
}

QByteArray atlasTileBytes(const AtlasRelief &relief, qint64 key)
{
    // A dynamic_cast of a null pointer gives null, so a null picture and one of another type both
    // end in empty bytes instead of a crash.
    const auto *image = dynamic_cast<const AtlasFixtureTileImage *>(relief.image(key).get());
    return image ? image->bytes : QByteArray();
}

} // namespace

TEST(AtlasReliefTest, ParsesTheHeaderAndTable)
{
    AtlasFixtureDecoder decoder;
    // The tile bytes lie back to back in list order: "aa" at offset 0, "bbb" at 2 and "cccc" at 5,
    // which is where the slices expected below come from.
    const QByteArray file = atlasReliefFile(atlasReliefHeader(), {{1, 0, "aa"}, {2, 1, "bbb"}, {1, 0, "cccc"}});
    const auto relief = AtlasRelief::parse(file, decoder.decoder());
    ASSERT_NE(relief, nullptr);
    EXPECT_EQ(relief->west(), 34);
    EXPECT_EQ(relief->north(), 33);
    EXPECT_EQ(relief->tile(), 1.0);
    EXPECT_EQ(relief->apron(), 2);
    EXPECT_EQ(relief->cols(), 4);
    EXPECT_EQ(relief->rows(), 3);
    // Four bytes of magic come first, then the header length as a little-endian 32-bit number,
    // then the header itself. Tile data therefore starts at 8 plus that length, and slice offsets
    // count from there.
    const qint64 headerLength = qFromLittleEndian<quint32>(file.constData() + 4);
    EXPECT_EQ(relief->dataStart(), 8 + headerLength);
    EXPECT_EQ(relief->bytes(), file);
    // The cell (1, 0) is listed twice: the later entry wins.
    EXPECT_EQ(relief->table().size(), 2);
    EXPECT_EQ(relief->table().value(1), (AtlasTileSlice{5, 4}));
    EXPECT_EQ(relief->table().value(1 * 4 + 2), (AtlasTileSlice{2, 3}));
    EXPECT_EQ(relief->imageCount(), 0);

    // The apron is optional: a missing key and an explicit null both read as 0, while a missing
    // ppd makes the parse throw in the next test.
    Json noApron = atlasReliefHeader();
    noApron.erase("apron");
    EXPECT_EQ(atlasReliefOf(noApron, {}, decoder)->apron(), 0);
    Json nullApron = atlasReliefHeader();
    nullApron["apron"] = nullptr;
    EXPECT_EQ(atlasReliefOf(nullApron, {}, decoder)->apron(), 0);
    // Any number reads as an integer.
    Json decimals = atlasReliefHeader();
    // The fraction is cut off, not rounded: 4.9 columns become 4.
    decimals["cols"] = 4.9;
    decimals["ppd"] = 63.5;
    EXPECT_EQ(atlasReliefOf(decimals, {}, decoder)->cols(), 4);
}

TEST(AtlasReliefTest, RefusesFilesThatAreNoRelief)
{
    AtlasFixtureDecoder decoder;
    const QByteArray good = atlasReliefFile(atlasReliefHeader(), {{0, 0, "aa"}});
    // Only magic and length field remain, and the length is the largest 32-bit value. Adding 8 to
    // it in 32 bits would wrap round to 7 and seem to fit, so the sum needs a wider type.
    QByteArray pastTheEnd = good.left(8);
    qToLittleEndian<quint32>(0xFFFFFFFFu, pastTheEnd.data() + 4);
    // Twenty bytes hold the magic, the length and just the first 12 bytes of the header.
    QByteArray cutHeader = good.left(20);
    auto headerWith = [](const char *key, const Json &value) {
        Json header = atlasReliefHeader();
        // A discarded value stands for "remove this key", because null would be a legitimate value
        // to store under it.
        if (value.is_discarded()) {
            header.erase(key);
        } else {
            header[key] = value;
        }
        return atlasReliefFile(header, {});
    };
    const Json removed = Json(Json::value_t::discarded);
    // The size is passed because the length field contains zero bytes, at which a constructor
    // reading a C string would stop: 4 + 4 + 2 = 10 here and 4 + 4 + 3 = 11 below.
    QByteArray notAnObject("ATR1\x02\x00\x00\x00[]", 10);
    QByteArray malformed("ATR1\x03\x00\x00\x00{x}", 11);
    // Puts the header text into the file exactly as written, for contents such as 1e400 that a
    // Json number could not carry.
    const auto rawHeader = [](const QByteArray &json) {
        QByteArray file("ATR1");
        char length[4];
        qToLittleEndian<quint32>(quint32(json.size()), length);
        return file + QByteArray(length, 4) + json;
    };

    struct Case
    {
        const char *name;
        QByteArray file;
        // False means that parse returns null instead of throwing.
        bool throws;
    };
    // Null is the answer for a file with another signature and for a grid without area; a header
    // that cannot be read, or lacks a required value of the right type, throws.
    const Case cases[] = {
        {"seven bytes", good.left(7), false},
        {"another magic", "ATR2" + good.mid(4), false},
        {"lower-case magic", "atr1" + good.mid(4), false},
        {"header length past the end", pastTheEnd, true},
        {"header cut short", cutHeader, true},
        {"header not an object", notAnObject, true},
        {"malformed header", malformed, true},
        {"no ppd", headerWith("ppd", removed), true},
        {"ppd a text", headerWith("ppd", "64"), true},
        {"no west", headerWith("west", removed), true},
        {"tile a text", headerWith("tile", "1"), true},
        {"no tiles", rawHeader(R"({"west":34,"north":33,"tile":1,"ppd":64,"cols":4,"rows":3})"), true},
        {"tile entry of decimals", headerWith("tiles", Json::array({Json::array({0, 0, 1.5, 2})})), true},
        {"tile entry of three", headerWith("tiles", Json::array({Json::array({0, 0, 1})})), true},
        {"no columns", headerWith("cols", 0), false},
        {"no rows", headerWith("rows", -2), false},
        {"tile side zero", headerWith("tile", 0), false},
        {"tile side negative", headerWith("tile", -1), false},
        // Refused by the JSON reader, so no edge of a parsed header is ever infinite.
        {"west beyond a double", rawHeader(R"({"west":1e400,"north":33,"tile":1,"ppd":64,"cols":4,"rows":3,"tiles":[]})"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.throws) {
            EXPECT_THROW(AtlasRelief::parse(c.file, decoder.decoder()), FormatError);
        } else {
            EXPECT_EQ(AtlasRelief::parse(c.file, decoder.decoder()), nullptr);
        }
    }
}

TEST(AtlasReliefTest, FindsTheTilesAnAreaTouches)
{
    AtlasFixtureDecoder decoder;
    QList<AtlasFixtureTile> tiles = atlasReliefFullGrid(4, 3);
    // The cell (2, 1) has no picture.
    tiles.removeAt(1 * 4 + 2);
    const auto relief = atlasReliefOf(atlasReliefHeader(), tiles, decoder);
    ASSERT_NE(relief, nullptr);
    struct Case
    {
        const char *name;
        double west, south, east, north;
        // Keys come in ascending order, and cells without a picture are left out.
        QList<qint64> keys;
    };
    // Column c spans 34 + c to 35 + c east and row r spans 33 − r down to 32 − r north. So 35.5 to
    // 37.5 touches columns 1 to 3, and 32.5 to 31.5 touches rows 0 and 1: keys 1, 2, 3, 5 and 7,
    // without the missing 6. An area off the grid is drawn to the nearest edge cells; a reversed
    // or NaN area gives none.
    const Case cases[] = {
        {"one tile", 35.2, 32.2, 35.8, 32.8, {1}},
        {"rows north to south, columns west to east", 35.5, 31.5, 37.5, 32.5, {1, 2, 3, 5, 7}},
        {"an edge on a tile border takes the next tile", 35, 32, 36, 33, {1, 2, 5}},
        {"wholly west of the grid", 20, 31.5, 30, 32.5, {0, 4}},
        {"wholly north-east of the grid", 40, 35, 41, 36, {3}},
        {"larger than the grid", 0, 0, 90, 90, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11}},
        {"west edge east of the east edge", 37.5, 31.5, 35.5, 32.5, {}},
        {"south edge north of the north edge", 35.5, 32.5, 35.6, 31.5, {}},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 31, 35, 32, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(relief->keysIn(c.west, c.south, c.east, c.north), c.keys);
    }
}

TEST(AtlasReliefTest, DecodesEachTileOnceAndRecordsFailures)
{
    AtlasFixtureDecoder decoder;
    // A table entry for (3, 0) that runs past the end of the file.
    Json header = atlasReliefHeader();
    // Entries read column, row, offset, length. The list passed below supplies the 21 bytes: "tile
    // a" at 0, "bad bytes" at 6, "tile c" at 15. Key 3 would end at 615, and key 4 starts 4 bytes
    // before the data, inside the header.
    header["tiles"] = Json::array({Json::array({0, 0, 0, 6}), Json::array({1, 0, 6, 9}), Json::array({2, 0, 15, 6}),
        Json::array({3, 0, 15, 600}), Json::array({0, 1, -4, 2})});
    const QByteArray file = atlasReliefFile(header, {{0, 0, "tile a"}, {1, 0, "bad bytes"}, {2, 0, "tile c"}});
    // Must be set before the first load, so its decode is still pending when the second load asks
    // for the same key.
    decoder.hold = true;
    const auto relief = AtlasRelief::parse(file, decoder.decoder());
    ASSERT_NE(relief, nullptr);

    // Two overlapping loads of one key start one decode; the second joins it.
    auto first = TestSupport::start(relief->load({0, 0}));
    auto second = TestSupport::start(relief->load({0, 2}));
    EXPECT_EQ(decoder.started, (QList<QByteArray>{"tile a", "tile c"}));
    EXPECT_TRUE(relief->isInFlight(0));
    EXPECT_FALSE(first.isReady());
    decoder.release();
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(5)));
    ASSERT_TRUE(TestSupport::waitUntilReady(second, std::chrono::seconds(5)));
    EXPECT_EQ(atlasTileBytes(*relief, 0), "tile a");
    EXPECT_EQ(atlasTileBytes(*relief, 2), "tile c");
    EXPECT_FALSE(relief->isInFlight(0));

    // Held tiles are not decoded again; bytes that are no picture, a slice past the end and
    // a slice before the tile data fail without holding up the rest.
    decoder.hold = false;
    decoder.started.clear();
    TestSupport::runTask(relief->load({0, 1, 3, 4}));
    // Key 0 is already held and the slices of 3 and 4 are rejected before decoding, so only key 1
    // reaches the decoder.
    EXPECT_EQ(decoder.started, (QList<QByteArray>{"bad bytes"}));
    EXPECT_EQ(relief->failed(), (QSet<qint64>{1, 3, 4}));
    EXPECT_TRUE(relief->hasImage(0));
    EXPECT_EQ(relief->imageKeys(), (QList<qint64>{0, 2}));

    // A failed tile is tried again when it is listed again.
    decoder.started.clear();
    TestSupport::runTask(relief->load({1}));
    EXPECT_EQ(decoder.started, (QList<QByteArray>{"bad bytes"}));
    EXPECT_TRUE(relief->hasFailed(1));
}

// The limit of 72 gives way to the keys of the current load: none of those is evicted, however
// many there are.
TEST(AtlasReliefTest, KeepsAtMostSeventyTwoPicturesBeyondTheWantedOnes)
{
    AtlasFixtureDecoder decoder;
    Json header = atlasReliefHeader();
    header["cols"] = 10;
    header["rows"] = 10;
    const auto relief = atlasReliefOf(header, atlasReliefFullGrid(10, 10), decoder);
    ASSERT_NE(relief, nullptr);
    // Half open: `to` itself is not included, so 0 to 72 gives 72 keys.
    const auto keysFrom = [](qint64 from, qint64 to) {
        QList<qint64> keys;
        for (qint64 key = from; key < to; ++key) {
            keys.append(key);
        }
        return keys;
    };

    TestSupport::runTask(relief->load(keysFrom(0, 72)));
    EXPECT_EQ(relief->imageCount(), 72);
    // Ten new tiles push out the ten oldest that are not wanted.
    TestSupport::runTask(relief->load(keysFrom(72, 82)));
    EXPECT_EQ(relief->imageCount(), 72);
    EXPECT_EQ(relief->imageKeys(), keysFrom(10, 82));

    // A wanted tile stays even when it is among the oldest.
    QList<qint64> wanted = keysFrom(82, 92);
    wanted.prepend(10);
    TestSupport::runTask(relief->load(wanted));
    // Keys 10 to 81 were held and 82 to 91 are new, so ten must go. Key 10 is wanted, which shifts
    // the eviction to 11 to 20.
    EXPECT_TRUE(relief->hasImage(10));
    EXPECT_FALSE(relief->hasImage(11));
    EXPECT_EQ(relief->imageCount(), 72);

    // One view that needs more than 72 keeps them all; an evicted tile decodes again.
    decoder.started.clear();
    TestSupport::runTask(relief->load(keysFrom(0, 80)));
    // All 80 are wanted, so what goes is 80 to 91, the held keys outside this load.
    EXPECT_EQ(relief->imageCount(), 80);
    EXPECT_TRUE(decoder.started.contains("tile 0"));
    // Key 10 survived the previous load, so it needs no second decode.
    EXPECT_FALSE(decoder.started.contains("tile 10"));
}
