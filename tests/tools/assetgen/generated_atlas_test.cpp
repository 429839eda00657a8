// The atlas files the build generates from marble-qt-data and the shared place table:
// what the app's decoders read from them, points checked against known places, and a
// second run that writes the same bytes.

#include "features/atlas/application/atlas_data.h"
#include "features/atlas/application/atlas_land.h"
#include "features/atlas/application/atlas_relief.h"
#include "utils/json.h"

#include "test_support.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Decodes the built atlas files with the app's own parsers and compares land, lakes, rivers,
// relief tiles and places with known points and totals. The geometry helpers work on the flat
// point lists the land parser returns, so a failing place check can come from the data or from the
// order of its coordinates. The last two tests run the generator into a temporary folder, once to
// compare bytes and once with no map data. This reader serves both roots and gives an empty array
// for a file it can't open, so callers that compare contents must rule out emptiness themselves.
QByteArray generatedAtlasFile(const QString &relative, const QString &root = TestSupport::generatedAssetRoot())
{
    QFile file(root + QLatin1Char('/') + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Even-odd point in polygon over a shape's longitude, latitude pairs.
bool atlasShapeContains(const AtlasShape &shape, double lat, double lng)
{
    // Points lie flat with longitude first, so vertex i has its longitude at 2 * i and its
    // latitude at 2 * i + 1. For an empty shape n - 1 wraps round to a huge index, but the loop
    // ends before j is used.
    const std::vector<float> &p = shape.points();
    const std::size_t n = p.size() / 2;
    bool inside = false;
    // j trails i and starts at the last vertex, so the closing edge is tested even when the ring
    // doesn't repeat its first point.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = p[2 * i];
        const double yi = p[2 * i + 1];
        const double xj = p[2 * j];
        const double yj = p[2 * j + 1];
        // The first half holds only when the edge's ends lie on different sides of the latitude,
        // so yj - yi is never zero in the division. For an edge from 30, 30 to 40, 40 and latitude
        // 35 the crossing lies at 30 + 5 * 10 / 10 = 35; a point at longitude 33 is west of it and
        // flips the flag.
        if ((yi > lat) != (yj > lat) && lng < xi + (lat - yi) * (xj - xi) / (yj - yi)) {
            inside = !inside;
        }
    }
    return inside;
}

// One containing shape is enough, and each is tested alone: a hole stored as a shape of its own
// would count as inside, not cut out. An empty list contains nothing.
bool atlasShapesContain(const QList<AtlasShape> &shapes, double lat, double lng)
{
    return std::any_of(shapes.begin(), shapes.end(), [&](const AtlasShape &shape) { return atlasShapeContains(shape, lat, lng); });
}

// Whether a line of `shapes` passes within `degrees` of the point (distances in plain
// degrees: enough to tell one river from another).
bool atlasLinesPassNear(const QList<AtlasShape> &shapes, double lat, double lng, double degrees)
{
    for (const AtlasShape &shape : shapes) {
        const std::vector<float> &p = shape.points();
        // Two whole points, four numbers, are needed for a segment. Unlike the polygon test, no
        // segment joins the last point to the first, because a river is an open line.
        for (std::size_t i = 0; i + 3 < p.size(); i += 2) {
            const double ax = p[i];
            const double ay = p[i + 1];
            const double dx = p[i + 2] - ax;
            const double dy = p[i + 3] - ay;
            const double length2 = dx * dx + dy * dy;
            // Where the nearest point lies along the segment, held between its two ends. From 30,
            // 30 to 34, 30 with the point at longitude 36, latitude 30, this is 24 / 16 = 1.5, cut
            // to 1, so the distance is 2 degrees from the end. A segment of no length counts as
            // its single point.
            const double t = length2 > 0 ? std::clamp(((lng - ax) * dx + (lat - ay) * dy) / length2, 0.0, 1.0) : 0.0;
            if (std::hypot(ax + t * dx - lng, ay + t * dy - lat) <= degrees) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(GeneratedAtlas, TheLandLiesInTheBoxWithTheLakesAndCoastWhereTheyAre)
{
    REQUIRE_OPEN_DATA_ASSET("assets/insights/atlas_land.json");
    const AtlasLand land = AtlasLand::fromJson(parseJsonObject(generatedAtlasFile(QStringLiteral("assets/insights/atlas_land.json"))));
    EXPECT_GT(land.land.size(), 50);
    EXPECT_GT(land.lakes.size(), 20);
    EXPECT_GT(land.rivers.size(), 50);
    EXPECT_FALSE(land.majorRivers.isEmpty());
    // The bounds are those of the relief grid tested below: 20 columns of 5 degrees east from -15
    // reach 85, and 10 rows south from 55 reach 5.
    for (const QList<AtlasShape> *list : {&land.land, &land.lakes, &land.rivers, &land.majorRivers}) {
        for (const AtlasShape &shape : *list) {
            ASSERT_EQ(shape.points().size() % 2, 0u);
            EXPECT_GE(shape.west(), -15.0);
            EXPECT_LE(shape.east(), 85.0);
            EXPECT_GE(shape.south(), 5.0);
            EXPECT_LE(shape.north(), 55.0);
        }
    }
    EXPECT_TRUE(atlasShapesContain(land.lakes, 31.5, 35.5)) << "the Dead Sea";
    EXPECT_TRUE(atlasShapesContain(land.lakes, 32.8, 35.58)) << "the Sea of Galilee";
    EXPECT_TRUE(atlasShapesContain(land.land, 31.78, 35.23)) << "Jerusalem";
    // A point in open water, so a land polygon that floods the whole box can't pass the checks
    // above.
    EXPECT_FALSE(atlasShapesContain(land.land, 33.5, 33.0)) << "the Mediterranean";
    // A river line passes between the Sea of Galilee and the Dead Sea: the Jordan.
    bool jordan = false;
    // Only the bounding box is compared, not the line itself. Both lists are searched, as the test
    // doesn't fix which of them holds this river.
    for (const AtlasShape &river : land.rivers + land.majorRivers) {
        jordan = jordan || (river.west() < 35.7 && river.east() > 35.4 && river.south() < 32.0 && river.north() > 32.5);
    }
    EXPECT_TRUE(jordan);
    // The rivers of the Bible lands are the major ones, each drawn whole through its
    // reservoirs: the Nile at Luxor, the Euphrates below the Tabqa, Atatürk and Keban dams, the
    // Tigris at Mosul and at Baghdad.
    EXPECT_EQ(land.majorRivers.size(), 8);
    for (const auto &[name, lat, lng] :
        {std::tuple{"Nile", 25.70, 32.64}, std::tuple{"Euphrates", 35.95, 39.01}, std::tuple{"Euphrates", 37.03, 37.98},
            std::tuple{"Euphrates", 38.81, 38.75}, std::tuple{"Tigris", 36.34, 43.13}, std::tuple{"Tigris", 33.31, 44.39}}) {
        EXPECT_TRUE(atlasLinesPassNear(land.majorRivers, lat, lng, 0.15)) << name << " at " << lat << ", " << lng;
        // The same point must miss the minor rivers, so a river that is listed twice or split
        // between the two lists fails here.
        EXPECT_FALSE(atlasLinesPassNear(land.rivers, lat, lng, 0.15)) << name << " at " << lat << ", " << lng;
    }
}

TEST(GeneratedAtlas, TheReliefGridHoldsTheLevantTilesAndTheyDecode)
{
    REQUIRE_OPEN_DATA_ASSET("assets/insights/atlas_relief.bin");
    const QByteArray bytes = generatedAtlasFile(QStringLiteral("assets/insights/atlas_relief.bin"));
    const auto relief = AtlasRelief::parse(bytes, AtlasTileDecoder());
    ASSERT_TRUE(relief);
    EXPECT_EQ(relief->cols(), 20);
    EXPECT_EQ(relief->rows(), 10);
    EXPECT_EQ(relief->west(), -15.0);
    EXPECT_EQ(relief->north(), 55.0);
    EXPECT_EQ(relief->tile(), 5.0);
    EXPECT_EQ(relief->apron(), 2);
    // Keys are row * 20 + column, with rows counted from the north. Longitudes 34 to 37 give (34 +
    // 15) / 5 = 9 and (37 + 15) / 5 = 10 rounded down; latitudes 34 and 29 give rows 4 and 5. So
    // the first key is 4 * 20 + 9 = 89.
    const QList<qint64> levant = relief->keysIn(34, 29, 37, 34);
    // Columns 9 and 10, rows 4 and 5: land in every one.
    EXPECT_EQ(levant, (QList<qint64>{89, 90, 109, 110}));
    for (const qint64 key : levant) {
        const AtlasTileSlice slice = relief->table().value(key);
        QImage image;
        // Slice offsets count from the start of the tile data, not of the file, so dataStart() has
        // to be added.
        ASSERT_TRUE(image.loadFromData(bytes.mid(relief->dataStart() + slice.offset, slice.length), "JPEG")) << key;
        EXPECT_EQ(image.size(), QSize(154, 154));
        EXPECT_TRUE(image.isGrayscale());
    }
    // The Atlantic off Portugal (40–45° N, 15–10° W) has no land and no tile.
    EXPECT_FALSE(relief->table().contains(2 * 20 + 0));
}

TEST(GeneratedAtlas, ThePlacesAndTheChaptersThatNameThem)
{
    REQUIRE_OPEN_DATA_ASSET("assets/insights/atlas.json");
    const AtlasData atlas = AtlasData::fromJson(parseJsonObject(generatedAtlasFile(QStringLiteral("assets/insights/atlas.json"))));
    EXPECT_EQ(atlas.entities().size(), 1243);
    EXPECT_EQ(atlas.chapters().size(), 824);
    EXPECT_TRUE(atlas.journeys().isEmpty());
    EXPECT_TRUE(atlas.labels().isEmpty());
    EXPECT_EQ(atlas.mountains().size(), 41);
    int withPoint = 0;
    // Stays null unless the id turns up in the loop; the assertion after it must come before the
    // first use.
    const AtlasEntity *jerusalem = nullptr;
    for (const AtlasEntity &entity : atlas.entities()) {
        EXPECT_EQ(entity.kind, AtlasKind::place);
        withPoint += entity.position() ? 1 : 0;
        if (entity.id == QLatin1String("jerusalem_636")) {
            jerusalem = &entity;
        }
        // Zion's verses are counted under Jerusalem below, so an entity of its own would split
        // them.
        EXPECT_NE(entity.id, QLatin1String("zion_1263"));
        EXPECT_NE(entity.id, QLatin1String("jebus_629"));
    }
    // 23 of the 1243 places have no known position and must say so instead of giving a made-up
    // point.
    EXPECT_EQ(withPoint, 1220);
    ASSERT_TRUE(jerusalem);
    EXPECT_EQ(jerusalem->name, "Jerusalem");
    EXPECT_EQ(jerusalem->lat, 31.776667);
    EXPECT_EQ(jerusalem->lng, 35.234167);
    // Zion's verses are Jerusalem's: 2 Samuel 5:7 names it as Zion only.
    bool zionVerse = false;
    // A row opens with the index of its entity, followed by the verses of the chapter that name
    // it.
    for (const AtlasRow &row : atlas.chapterRows(QStringLiteral("2-samuel"), 5)) {
        zionVerse = zionVerse || (row.first() == jerusalem->index && row.contains(7));
    }
    EXPECT_TRUE(zionVerse);

    QStringList acts13;
    for (const AtlasRow &row : atlas.chapterRows(QStringLiteral("acts"), 13)) {
        // The row's index is used as a position in the entity list, so the two must stay in step.
        acts13 << atlas.entities().at(row.first()).name;
    }
    for (const char *name : {"Antioch (Syria)", "Antioch (Pisidia)", "Seleucia", "Cyprus", "Salamis", "Paphos", "Perga"}) {
        EXPECT_TRUE(acts13.contains(QString::fromUtf8(name))) << name;
    }

    // No row that the table marks as another spelling becomes an entity.
    QFile table(TestSupport::sharedDataDir() + QStringLiteral("/bible_places/places.tsv"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    QSet<QString> ids;
    for (const AtlasEntity &entity : atlas.entities()) {
        ids.insert(entity.id);
    }
    // Skips the heading line, which is not a place.
    table.readLine();
    int spellings = 0;
    while (!table.atEnd()) {
        const QStringList cells = QString::fromUtf8(table.readLine()).split(QLatin1Char('\t'));
        // Short rows have no twelfth cell, so the size is checked first. readLine() keeps the line
        // break on the last cell, so this column can read as empty only while another follows it.
        if (cells.size() > 11 && !cells[11].isEmpty()) {
            ++spellings;
            EXPECT_FALSE(ids.contains(cells[0])) << ss(cells[0]);
        }
    }
    // Keeps the loop from passing without having met a single marked row.
    EXPECT_EQ(spellings, 27);
}

TEST(GeneratedAtlas, ASecondRunWritesTheSameBytes)
{
    REQUIRE_OPEN_DATA_ASSET("assets/insights/atlas.json");
    REQUIRE_OPEN_DATA_ASSET("assets/insights/atlas_land.json");
#if !defined(VELLUMAR_HAS_ASSETGEN)
    GTEST_SKIP() << "no asset generator in this build";
#else
    QTemporaryDir out;
    QProcess generator;
    generator.start(TestSupport::assetgenBinary(),
        {QStringLiteral("generate"), QStringLiteral("--out"), out.path(), QStringLiteral("--data"), TestSupport::sharedDataDir(),
            QStringLiteral("--only"), QStringLiteral("atlas")});
    // Also false when the program could not be started, not just when two minutes run out.
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().constData();
    for (const char *file : {"assets/insights/atlas.json", "assets/insights/atlas_land.json", "assets/insights/atlas_relief.bin"}) {
        const QByteArray first = generatedAtlasFile(QString::fromUtf8(file));
        // A file missing from both folders would read as empty twice and compare equal, so
        // emptiness is ruled out first.
        EXPECT_FALSE(first.isEmpty()) << file;
        // Compared as a plain truth value, so a failure names the file and doesn't print its whole
        // contents.
        EXPECT_TRUE(first == generatedAtlasFile(QString::fromUtf8(file), out.path())) << file;
    }
#endif
}

TEST(GeneratedAtlas, WithoutMarbleDataTheGeographyIsNotWrittenAndTheManifestSaysSo)
{
#if !defined(VELLUMAR_HAS_ASSETGEN)
    GTEST_SKIP() << "no asset generator in this build";
#else
    QTemporaryDir out;
    // What an earlier run with the package made goes.
    QDir().mkpath(out.filePath(QStringLiteral("assets/insights")));
    QFile earlier(out.filePath(QStringLiteral("assets/insights/atlas_land.json")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("{}");
    // Closed before the generator starts, so the bytes are on disk and no open handle stands in
    // the way of removing the file.
    earlier.close();
    QProcess generator;
    // Joins both output streams, so the hint is found whichever one it is written to.
    generator.setProcessChannelMode(QProcess::MergedChannels);
    generator.start(TestSupport::assetgenBinary(),
        {QStringLiteral("generate"), QStringLiteral("--out"), out.path(), QStringLiteral("--marble"),
            out.filePath(QStringLiteral("no-marble")), QStringLiteral("--only"), QStringLiteral("atlas")});
    ASSERT_TRUE(generator.waitForFinished(120000));
    const QByteArray output = generator.readAll();
    // Absent map data is a reported condition, not an error: the run must still succeed.
    ASSERT_EQ(generator.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("install marble-qt-data")) << output.constData();
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("assets/insights/atlas_land.json"))));
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("assets/insights/atlas_relief.bin"))));
    // The manifest lies under the Bible assets, yet a run limited to the atlas must write it too.
    const Json manifest = parseJsonObject(generatedAtlasFile(QStringLiteral("assets/bible/generated-manifest.json"), out.path()));
    EXPECT_EQ(manifest.at("atlasGeography").at("written"), false);
    EXPECT_EQ(manifest.at("atlasGeography").at("source"), "none: marble-qt-data not installed");
#endif
}
