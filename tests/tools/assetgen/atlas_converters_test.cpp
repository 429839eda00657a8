// The atlas converters on small fixtures: the polygon files of marble-qt-data, the clip to
// the atlas box and the river ranking, the hill shade and the relief file, and the place
// table's spellings, points, flags and chapter rows.

#include "atlas_geography.h"
#include "atlas_places.h"
#include "atlas_relief_writer.h"
#include "marble_pn2_reader.h"

#include "features/atlas/application/atlas_data.h"
#include "features/atlas/application/atlas_land.h"
#include "features/atlas/application/atlas_relief.h"
#include "utils/json.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

// A polygon file written the way the format describes it: each absolute node followed by
// the offsets of its relative nodes.
struct AtlasFixturePolygon
{
    // The record kind as the format numbers it: 0 line, 1 ring, 2 outer boundary, 3 inner
    // boundary, 4 multi-geometry. A kind 4 record uses parts and leaves anchors empty; the others
    // do the reverse.
    int kind = 0;
    quint32 id = 0;
    // Absolute node and the relative offsets after it (lat, lon pairs).
    QList<QPair<MarblePn2::Node, QList<MarblePn2::Node>>> anchors;
    QList<AtlasFixturePolygon> parts; // for a multi-geometry
};

// Writes one record and, for a multi-geometry, its parts by recursion. lastId is shared by
// reference through the whole file because the version 2 colour rule compares each record with the
// one written just before it, parts included.
void writeAtlasPolygon(QDataStream &out, const AtlasFixturePolygon &polygon, int version, bool colours, quint32 &lastId, bool first)
{
    out << quint8(polygon.kind) << polygon.id;
    // Version 1 puts a colour byte on outer boundaries only. Version 2 puts one wherever the id
    // changes, so the hole with id 12 gets none after its outer boundary with id 12. The first
    // flag covers an opening record whose id is 0, which would otherwise equal the starting
    // lastId.
    if (colours && (version == 1 ? polygon.kind == 2 : (first || polygon.id != lastId))) {
        out << quint8(7);
    }
    // Set after the colour test, which needs the previous id, and before the parts are written, so
    // that parts with the parent's id carry no colour byte in version 2.
    lastId = polygon.id;
    if (polygon.kind == 4) {
        // The part count is a single byte, so a fixture can hold at most 255 parts. Each part then
        // follows as a full record with its own kind and id.
        out << quint8(polygon.parts.size());
        for (const AtlasFixturePolygon &part : polygon.parts) {
            writeAtlasPolygon(out, part, version, colours, lastId, false);
        }
        return;
    }
    out << quint32(polygon.anchors.size());
    for (const auto &[anchor, relatives] : polygon.anchors) {
        // Six bytes for an absolute node and its offset count, then two bytes for each offset. The
        // error offsets expected further down depend on these widths.
        out << qint16(anchor.lat) << qint16(anchor.lon) << quint16(relatives.size());
        for (const MarblePn2::Node &relative : relatives) {
            // Offsets are signed bytes, so a fixture value outside -128 to 127 would wrap here
            // without notice.
            out << qint8(relative.lat) << qint8(relative.lon);
        }
    }
}

// Builds a whole file: one byte of version, four of polygon count, one of colour flag, then the
// records. The first record therefore starts at offset 6.
QByteArray atlasPn2(int version, bool colours, const QList<AtlasFixturePolygon> &polygons)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    quint32 leaves = 0;
    for (const AtlasFixturePolygon &polygon : polygons) {
        // The header counts leaves, not records: a multi-geometry adds its parts and nothing for
        // itself. The five records of atlasFixturePolygons() give 4 + 2 = 6.
        leaves += polygon.kind == 4 ? quint32(polygon.parts.size()) : 1;
    }
    out << quint8(version) << leaves << quint8(colours ? 1 : 0);
    quint32 lastId = 0;
    bool first = true;
    for (const AtlasFixturePolygon &polygon : polygons) {
        writeAtlasPolygon(out, polygon, version, colours, lastId, first);
        first = false;
    }
    return bytes;
}

// The ring, the line, an outer boundary with its hole, and a multi-geometry of two lines;
// relative nodes at the very edge of what a signed byte reaches.
QList<AtlasFixturePolygon> atlasFixturePolygons()
{
    // Coordinates are in steps of 1/120 degree, latitude first, so 3780, 4200 is 31.5° N, 35° E.
    // The outer boundary and its hole share id 12 on purpose, and so do the multi-geometry and its
    // parts with id 13: both exercise the version 2 rule that a repeated id has no colour byte.
    return {
        AtlasFixturePolygon{
            1, 10, {{MarblePn2::Node{3780, 4200}, {MarblePn2::Node{120, 0}, MarblePn2::Node{120, 120}, MarblePn2::Node{0, 127}}}}, {}},
        AtlasFixturePolygon{0, 11,
            {{MarblePn2::Node{-10800, -21600}, {MarblePn2::Node{127, 127}}},
                {MarblePn2::Node{10800, 21600}, {MarblePn2::Node{-128, -128}}}},
            {}},
        AtlasFixturePolygon{2, 12,
            {{MarblePn2::Node{3600, 4200}, {MarblePn2::Node{0, 240 - 128}, MarblePn2::Node{-120, 100}}}, {MarblePn2::Node{3480, 4200}, {}}},
            {}},
        AtlasFixturePolygon{3, 12, {{MarblePn2::Node{3560, 4240}, {MarblePn2::Node{-10, 0}, MarblePn2::Node{-10, 10}}}}, {}},
        AtlasFixturePolygon{4, 13, {},
            {AtlasFixturePolygon{0, 13, {{MarblePn2::Node{100, 200}, {MarblePn2::Node{1, -1}}}}, {}},
                AtlasFixturePolygon{0, 13, {{MarblePn2::Node{300, 400}, {}}}, {}}}},
    };
}

// Each offset counts from the absolute node, not from the node before it. An anchor at 3780, 4200
// with offsets 120, 0 and 120, 120 gives 3900, 4200 and then 3900, 4320.
QList<MarblePn2::Node> atlasNodesOf(const QPair<MarblePn2::Node, QList<MarblePn2::Node>> &anchor)
{
    QList<MarblePn2::Node> nodes{anchor.first};
    for (const MarblePn2::Node &relative : anchor.second) {
        nodes.append(MarblePn2::Node{anchor.first.lat + relative.lat, anchor.first.lon + relative.lon});
    }
    return nodes;
}

// Returns a marker instead of failing when nothing is thrown, so that the caller's message search
// fails and prints it. Only runtime_error and its subclasses are caught; any other exception
// escapes and fails the test.
std::string atlasErrorOf(const std::function<void()> &run)
{
    try {
        run();
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return "(no error)";
}

} // namespace

// Runs the same fixture through all four combinations of version and colour flag, since each
// places the colour bytes differently. A colour byte missed or read too many would shift
// everything after it.
TEST(MarblePn2Reader, DecodesBothVersionsToTheNodesWritten)
{
    for (const int version : {1, 2}) {
        for (const bool colours : {false, true}) {
            SCOPED_TRACE(testing::Message() << "version " << version << (colours ? " with colours" : ""));
            const MarblePn2::File file = MarblePn2::read(atlasPn2(version, colours, atlasFixturePolygons()), QStringLiteral("fixture.pn2"));
            EXPECT_EQ(file.version, version);
            EXPECT_EQ(file.colours, colours);
            // Six leaves from five records. It must be an ASSERT because polygons are indexed
            // below.
            ASSERT_EQ(file.polygons.size(), 6);

            const QList<AtlasFixturePolygon> fixture = atlasFixturePolygons();
            QList<MarblePn2::Polygon> expected;
            for (const AtlasFixturePolygon &polygon : fixture) {
                const bool multi = polygon.kind == 4;
                // Flattens the fixture as the reader does: a multi-geometry yields its parts, any
                // other record yields itself as a list of one.
                for (const AtlasFixturePolygon &leaf : multi ? polygon.parts : QList<AtlasFixturePolygon>{polygon}) {
                    // The third field marks a leaf that came out of a multi-geometry, which is all
                    // that tells such a line from one standing alone.
                    MarblePn2::Polygon one{leaf.id, MarblePn2::Kind(leaf.kind), multi, {}};
                    for (const auto &anchor : leaf.anchors) {
                        // The nodes of successive anchors run on into one list, so the anchor
                        // boundaries are gone from the decoded polygon.
                        one.nodes.append(atlasNodesOf(anchor));
                    }
                    expected.append(one);
                }
            }
            EXPECT_EQ(file.polygons, expected);
            // The line's nodes at the ends of the ranges: −90°, −180° and +90°, +180°.
            EXPECT_EQ(file.polygons[1].nodes.first(), (MarblePn2::Node{-10800, -21600}));
            // Index 2 is the second anchor, after the first anchor and its one offset: 10800 / 120
            // = 90.
            EXPECT_DOUBLE_EQ(file.polygons[1].nodes[2].latDegrees(), 90.0);
            EXPECT_EQ(file.polygons[3].kind, MarblePn2::Kind::innerBoundary);
            EXPECT_EQ(file.polygons[3].id, 12u);
        }
    }
}

// Each case damages one thing in a well-formed file and expects the offset where the reader
// notices it.
TEST(MarblePn2Reader, ABrokenFileStopsNamingTheFileAndTheOffset)
{
    const QByteArray good = atlasPn2(2, false, atlasFixturePolygons());
    QByteArray badVersion = good;
    badVersion[0] = 3;
    QByteArray badKind = good;
    // Byte 6 is the kind of the first record, right behind the six header bytes.
    badKind[6] = 9;
    // The node is one step past 90° N. It sits at offset 15: six header bytes, one of kind, four
    // of id and four of anchor count.
    const QByteArray outside = atlasPn2(2, false, {AtlasFixturePolygon{1, 1, {{MarblePn2::Node{10801, 0}, {}}}, {}}});
    // The absolute node is just within range and its offset carries the sum to 10801. The check
    // must therefore cover the summed position, and it reports offset 21, six bytes after the
    // absolute node.
    const QByteArray relativeOutside
        = atlasPn2(2, false, {AtlasFixturePolygon{1, 1, {{MarblePn2::Node{10800, 0}, {MarblePn2::Node{1, 0}}}}, {}}});
    QByteArray wrongCount = good;
    // The count is big-endian in bytes 1 to 4, so byte 4 is its lowest. This turns the true 6 into
    // 7, and the records then no longer agree with the header.
    wrongCount[4] = 7;
    const struct
    {
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {badVersion, "fixture.pn2: offset 0: unknown version 3"},
        {badKind, "fixture.pn2: offset 6: unknown polygon kind 9"},
        {outside, "fixture.pn2: offset 15: node"},
        {relativeOutside, "fixture.pn2: offset 21: node"},
        {good.left(good.size() - 1), "fixture.pn2: offset"},
        {good.left(3), "fixture.pn2: offset 1: record cut short"},
        {wrongCount, "polygons, the header says 7"},
    };
    for (const auto &c : cases) {
        const std::string message = atlasErrorOf([&] { MarblePn2::read(c.bytes, QStringLiteral("fixture.pn2")); });
        // Looks for a part of the message only, since several of the expected texts stop before
        // the details.
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST(AtlasGeography, ClipsRingsClosedOnTheBoxEdgeAndLinesIntoPieces)
{
    // The box runs from 15° W to 85° E and from 5° N to 55° N. Points here are longitude first,
    // the reverse of MarblePn2::Node, so take care when moving numbers between the two.
    const AtlasGeography::Box box{-15, 5, 85, 55};
    // A square across the west edge keeps its inner half, closed along the edge.
    const QList<AtlasGeography::Line> square = AtlasGeography::clipRing({{-20, 10}, {-10, 10}, {-10, 20}, {-20, 20}, {-20, 10}}, box);
    // The input repeats its first point at the end, but the clipped ring does not: it has four
    // corners, not five.
    ASSERT_EQ(square.size(), 1);
    QList<AtlasGeography::Point> corners = square.first();
    const auto byPosition
        = [](const AtlasGeography::Point &a, const AtlasGeography::Point &b) { return std::pair(a.lon, a.lat) < std::pair(b.lon, b.lat); };
    // Sorted so that the check does not depend on which corner the clipped ring starts at or which
    // way round it runs.
    std::sort(corners.begin(), corners.end(), byPosition);
    EXPECT_EQ(corners, (QList<AtlasGeography::Point>{{-15, 10}, {-15, 20}, {-10, 10}, {-10, 20}}));
    // Wholly outside, or a sliver along an edge: nothing.
    EXPECT_TRUE(AtlasGeography::clipRing({{-40, 10}, {-30, 10}, {-30, 20}}, box).isEmpty());
    // This triangle only touches the west edge at one point, so its clipped shape has no area and
    // must not come out as a ring.
    EXPECT_TRUE(AtlasGeography::clipRing({{-20, 10}, {-15, 10}, {-20, 20}}, box).isEmpty());
    // A box-sized ring around everything becomes the box.
    EXPECT_EQ(AtlasGeography::clipRing({{-100, -10}, {100, -10}, {100, 80}, {-100, 80}}, box).first().size(), 4);

    // Out over the north edge and back again: two lines, each ending on the edge.
    const QList<AtlasGeography::Line> pieces = AtlasGeography::clipLine({{30, 50}, {30, 60}, {40, 60}, {40, 50}}, box);
    // A line is cut where it leaves the box and is not led along the edge as a ring is. The
    // stretch at 60° N vanishes, leaving two pieces.
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(pieces[0], (AtlasGeography::Line{{30, 50}, {30, 55}}));
    EXPECT_EQ(pieces[1], (AtlasGeography::Line{{40, 55}, {40, 50}}));
    // Crossing the whole box in one segment, and lying outside.
    EXPECT_EQ(
        AtlasGeography::clipLine({{-20, 30}, {90, 30}}, box), (QList<AtlasGeography::Line>{AtlasGeography::Line{{-15, 30}, {85, 30}}}));
    EXPECT_TRUE(AtlasGeography::clipLine({{-20, 30}, {-16, 40}}, box).isEmpty());
}

// Follows a river through joining, ranking and writing. Two rankings of the same lines come out in
// opposite order, which shows that the length is measured inside the view passed in and not over
// the whole line.
TEST(AtlasGeography, RanksRiversJoinedAtTheirMeetingEndsByTheirLengthInTheOpeningView)
{
    using MarblePn2::Node;
    // Features 3 and 5: one river by the Jordan split where it runs into a reservoir, the
    // second piece drawn downstream-up so that its last node lies one step from the first
    // piece's last. Feature 7: longer, in the box, but far from the Bible lands.
    const QList<AtlasFixturePolygon> rivers = {
        AtlasFixturePolygon{0, 7, {{Node{20 * 120, 70 * 120}, {Node{0, 120}, Node{120, 120}}}}, {}},
        AtlasFixturePolygon{0, 3, {{Node{31 * 120, 35 * 120}, {Node{60, 0}}}}, {}},
        AtlasFixturePolygon{0, 5, {{Node{32 * 120, 35 * 120}, {Node{-59, 1}}}}, {}},
    };
    const MarblePn2::File file = MarblePn2::read(atlasPn2(2, false, rivers), QStringLiteral("rivers.pn2"));
    // Feature 5 runs from 32° N down to 3840 - 59 = 3781 steps, one step in each direction from
    // the end of feature 3 at 3780, 4200. Its nodes are therefore reversed when joined, and both
    // near-equal points stay in the line.
    const AtlasGeography::Line joined{{35, 31}, {35, 31.5}, {35 + 1 / 120.0, 31 + 61 / 120.0}, {35, 32}};
    const double joinedKm = AtlasGeography::lengthKm(joined);
    // About one degree of latitude, as a check on lengthKm itself before its result serves as the
    // expected value below.
    EXPECT_NEAR(joinedKm, 111.5, 0.5);

    const QList<AtlasGeography::River> ranked = AtlasGeography::rankRivers(file, AtlasGeography::kAtlasBox);
    // Feature 7 has no length in the default view but stays in the list, because it lies inside
    // the atlas box.
    ASSERT_EQ(ranked.size(), 2);
    EXPECT_EQ(ranked[0].ids, (QList<std::uint32_t>{3, 5}));
    // The joined river goes by the first of its ids, while the full list keeps both.
    EXPECT_EQ(ranked[0].id, 3u);
    ASSERT_EQ(ranked[0].lines.size(), 1);
    EXPECT_EQ(ranked[0].lines[0], joined);
    EXPECT_DOUBLE_EQ(ranked[0].lengthKm, joinedKm);
    EXPECT_EQ(ranked[1].id, 7u);
    EXPECT_EQ(ranked[1].lengthKm, 0.0);
    // Ranked over the whole box, the far line is the longer.
    const QList<AtlasGeography::River> overBox = AtlasGeography::rankRivers(file, AtlasGeography::kAtlasBox, AtlasGeography::kAtlasBox);
    EXPECT_EQ(overBox[0].id, 7u);
    // One degree of longitude at 20° N is about 105 km and one of latitude about 111 km, some 215
    // km together against 111.5 km for the joined river.
    EXPECT_GT(overBox[0].lengthKm, 210.0);

    // The file carries the joined line.
    const MarblePn2::File none = MarblePn2::read(atlasPn2(2, false, {}), QStringLiteral("empty.pn2"));
    // With a limit of 1, the top-ranked river goes to the major rivers and the other to the
    // ordinary ones. The empty file stands in for land and lakes.
    const AtlasGeography::Output out = AtlasGeography::build(none, none, file, 1);
    const AtlasLand land = AtlasLand::fromJson(parseJsonObject(out.json));
    ASSERT_EQ(land.majorRivers.size(), 1);
    // Coordinates are rounded to three decimals in the JSON: 35 + 1/120 = 35.00833 becomes 35.008,
    // and 31.50833 becomes 31.508.
    EXPECT_EQ(land.majorRivers[0].points(), (std::vector<float>{35, 31, 35, 31.5f, 35.008f, 31.508f, 35, 32}));
    ASSERT_EQ(land.rivers.size(), 1);
    EXPECT_EQ(land.rivers[0].points(), (std::vector<float>{70, 20, 71, 20, 71, 21}));
    EXPECT_TRUE(land.land.isEmpty());
    ASSERT_EQ(out.major.size(), 1);
    EXPECT_EQ(out.major[0].ids, (QList<std::uint32_t>{3, 5}));
}

// Two ends join when they are at most one step apart and no third end lies there. The cases sit on
// both sides of each of these limits.
TEST(AtlasGeography, JoinsRiverLinesOnlyWhereExactlyTwoEndsMeet)
{
    using MarblePn2::Node;
    struct Case
    {
        const char *name;
        QList<AtlasFixturePolygon> lines;
        QList<QList<std::uint32_t>> joined; // the ids of each line that comes out
    };
    // A line of two nodes. The second is given as an offset, so piece(1, 3600, 4200, 60, 0) ends
    // at 3660, 4200.
    const auto piece = [](quint32 id, int lat, int lon, int dLat, int dLon) {
        return AtlasFixturePolygon{0, id, {{Node{lat, lon}, {Node{dLat, dLon}}}}, {}};
    };
    // The loop ends on its own first node, so two ends do meet there, but both belong to the same
    // line and it must come out once, unchanged.
    const QList<Case> cases = {
        {"end to start, one step apart", {piece(1, 3600, 4200, 60, 0), piece(2, 3661, 4201, 60, 0)}, {{1, 2}}},
        {"start to start: the first runs backwards", {piece(1, 3600, 4200, 60, 0), piece(2, 3600, 4200, -60, 0)}, {{1, 2}}},
        {"two steps apart", {piece(1, 3600, 4200, 60, 0), piece(2, 3662, 4200, 60, 0)}, {{1}, {2}}},
        {"three ends at a confluence", {piece(1, 3600, 4200, 60, 0), piece(2, 3660, 4200, 60, 0), piece(3, 3660, 4200, 0, 60)},
            {{1}, {2}, {3}}},
        {"a chain of three", {piece(1, 3600, 4200, 60, 0), piece(2, 3660, 4200, 60, 0), piece(3, 3720, 4200, 60, 0)}, {{1, 2, 3}}},
        {"a loop is not joined to itself", {AtlasFixturePolygon{0, 4, {{Node{3600, 4200}, {Node{60, 0}, Node{60, 60}, Node{0, 0}}}}, {}}},
            {{4}}},
    };
    for (const Case &c : cases) {
        const QList<AtlasGeography::JoinedLine> lines
            = AtlasGeography::joinLines(MarblePn2::read(atlasPn2(2, false, c.lines), QStringLiteral("rivers.pn2")));
        // The ids are compared in order, both within a line and between lines, so a change in the
        // joining order shows up here even when the same pieces are joined.
        QList<QList<std::uint32_t>> ids;
        qsizetype points = 0;
        for (const AtlasGeography::JoinedLine &line : lines) {
            ids.append(line.ids);
            points += line.line.size();
        }
        EXPECT_EQ(ids, c.joined) << c.name;
        // A join keeps every node but one where the two ends are the same point.
        qsizetype nodes = 0;
        for (const AtlasFixturePolygon &line : c.lines) {
            // Counts the first anchor and its offsets only, which is enough because every line in
            // these cases has one anchor.
            nodes += 1 + line.anchors.first().second.size();
        }
        EXPECT_LE(points, nodes) << c.name;
        // Each join takes away one line and at most one node. For the chain of three, six nodes
        // and two joins leave between four and six points.
        EXPECT_GE(points, nodes - (c.lines.size() - lines.size())) << c.name;
    }
}

// The outer boundary and its hole come out as two separate entries in the land list, with the hole
// second.
TEST(AtlasGeography, WritesHolesAsShapesOfTheirOwnRoundedToAThousandthOfADegree)
{
    const QList<AtlasFixturePolygon> land = {
        AtlasFixturePolygon{2, 1,
            {{MarblePn2::Node{30 * 120, 30 * 120}, {MarblePn2::Node{0, 120}, MarblePn2::Node{120, 120}, MarblePn2::Node{120, 0}}}}, {}},
        AtlasFixturePolygon{3, 1,
            {{MarblePn2::Node{30 * 120 + 40, 30 * 120 + 40}, {MarblePn2::Node{0, 1}, MarblePn2::Node{1, 1}, MarblePn2::Node{1, 0}}}}, {}},
    };
    // The same file serves as land and as lakes below, so both lists must hold the same two
    // shapes.
    const MarblePn2::File file = MarblePn2::read(atlasPn2(2, false, land), QStringLiteral("land.pn2"));
    const MarblePn2::File none = MarblePn2::read(atlasPn2(2, false, {}), QStringLiteral("empty.pn2"));
    const AtlasGeography::Output out = AtlasGeography::build(file, file, none);
    const Json json = parseJsonObject(out.json);
    ASSERT_EQ(json.at("land").size(), 2u);
    EXPECT_EQ(json.at("lakes").size(), 2u);
    // The hole starts at 3640 / 120 = 30.3333, and one step more is 30.3417, hence 30.333 and
    // 30.342. Each pair is longitude first, so the first offset, one step east, changes the first
    // number of the second pair.
    EXPECT_EQ(json.at("land").at(1), Json::array({30.333, 30.333, 30.342, 30.333, 30.342, 30.342, 30.333, 30.342}));
    EXPECT_EQ(out.landRings.size(), 2);
    EXPECT_TRUE(json.at("rivers").empty());
}

TEST(AtlasReliefWriter, ShadesFlatGroundMidGreyAndLightsSlopesFacingTheLight)
{
    // 4 × 4 elevations: flat, rising to the south-east (facing the north-west light) and
    // rising to the north-west (facing away).
    const auto ramp = [](int step) {
        QImage image(4, 4, QImage::Format_Grayscale8);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // x + y reaches 6, so the steps used give values from 40 to 160 and never wrap the
                // byte.
                image.scanLine(y)[x] = uchar(100 + step * (x + y));
            }
        }
        return image;
    };
    const QImage flat = AtlasReliefWriter::hillShade(ramp(0), 1.0);
    const QImage towardsLight = AtlasReliefWriter::hillShade(ramp(10), 0.1);
    const QImage awayFromLight = AtlasReliefWriter::hillShade(ramp(-10), 0.1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Checked for all 16 pixels, so the border, where a pixel lacks some neighbours, must
            // come out flat as well.
            EXPECT_EQ(flat.pixelColor(x, y).red(), 128);
        }
    }
    // An inner pixel, with neighbours on all sides, so the thresholds do not depend on how the
    // border is treated.
    const int lit = qGray(towardsLight.pixel(1, 1));
    const int shaded = qGray(awayFromLight.pixel(1, 1));
    EXPECT_GT(lit, 200);
    EXPECT_LT(shaded, 60);
}

// A missing tile has to be an error and not a blank patch, and the message must give the full path
// so that the gap can be found.
TEST(AtlasReliefWriter, AMissingElevationTileStopsTheRunNamingItsPath)
{
    const std::string message = atlasErrorOf([] { AtlasReliefWriter::mosaic(QStringLiteral("/nonexistent/srtm"), 670, 0, 680, 10); });
    EXPECT_NE(message.find("/nonexistent/srtm/3/000000/000000_000000.jpg: elevation tile missing"), std::string::npos) << message;
}

TEST(AtlasReliefWriter, PacksTilesThatTheAppFindsAndDecodes)
{
    // A shade raster for two tiles side by side with their aprons.
    QImage shade(2 * 150 + 4, 154, QImage::Format_Grayscale8);
    for (int y = 0; y < shade.height(); ++y) {
        for (int x = 0; x < shade.width(); ++x) {
            // Each tile is 150 pixels with an apron of 2 on each side, so tile 1 covers columns
            // 150 to 303. The change at 152 makes just its two apron columns dark.
            shade.scanLine(y)[x] = uchar(x < 152 ? 60 : 200);
        }
    }
    const QList<AtlasReliefWriter::Tile> tiles = {AtlasReliefWriter::Tile{0, 0, AtlasReliefWriter::tileJpeg(shade, 0, 0)},
        AtlasReliefWriter::Tile{1, 0, AtlasReliefWriter::tileJpeg(shade, 1, 0)}};
    // Encoding the same tile twice must give the same bytes, so that repeated runs produce
    // identical files.
    EXPECT_EQ(AtlasReliefWriter::tileJpeg(shade, 1, 0), tiles[1].jpeg);
    const QByteArray file = AtlasReliefWriter::pack(tiles, 2, 1);
    ASSERT_TRUE(file.startsWith("ATR1"));
    EXPECT_NO_THROW(AtlasReliefWriter::readBack(file, tiles, 2, 1));
    // The file holds two tiles and the list one, so the read-back must notice a mismatch in the
    // set of tiles too.
    EXPECT_THROW(AtlasReliefWriter::readBack(file, {tiles[0]}, 2, 1), std::runtime_error);

    const auto relief = AtlasRelief::parse(file, AtlasTileDecoder());
    ASSERT_TRUE(relief);
    // The box is given as west, south, east, north, and keys come back in ascending order. Moving
    // the west side from -15 to -6 leaves tile 0 behind.
    EXPECT_EQ(relief->keysIn(-15, 50, -5, 55), (QList<qint64>{0, 1}));
    EXPECT_EQ(relief->keysIn(-6, 50, -5, 55), (QList<qint64>{1}));
    const AtlasTileSlice second = relief->table().value(1);
    QImage decoded;
    // Slice offsets count from the start of the tile data, not of the file, so dataStart() has to
    // be added.
    ASSERT_TRUE(decoded.loadFromData(file.mid(relief->dataStart() + second.offset, second.length), "JPEG"));
    EXPECT_EQ(decoded.size(), QSize(154, 154));
    EXPECT_TRUE(decoded.isGrayscale());
    // The apron comes from the neighbour: the first two columns are the dark tile's.
    EXPECT_LT(qGray(decoded.pixel(0, 77)), 100);
    // The limits 100 and 160 lie well inside the drawn values 60 and 200, which leaves room for
    // JPEG loss.
    EXPECT_GT(qGray(decoded.pixel(10, 77)), 160);
}

namespace {

QByteArray atlasPlaceTable(const QStringList &rows)
{
    QByteArray table = "id\tname\tkjv_name\tesv_name\tfeature_type\tfeature_subtype\tlat\tlon\topenbible_lat\topenbible_lon\tprecision\t"
                       "duplicate_of\taliases\teaston\tverses\n";
    for (const QString &row : rows) {
        table += row.toUtf8() + '\n';
    }
    return table;
}

// Columns: id, name, type, lat, lon, openbible lat, openbible lon, precision, duplicate of,
// easton, verses.
QString atlasPlaceRow(const QString &id, const QString &name, const QString &type, const QString &lat, const QString &lon,
    const QString &obLat, const QString &obLon, const QString &precision, const QString &duplicate, const QString &easton,
    const QString &verses)
{
    // Fills all 15 columns of the header in order. The name serves for the three name columns, and
    // subtype and aliases stay empty.
    return QStringList{id, name, name, name, type, QString(), lat, lon, obLat, obLon, precision, duplicate, QString(), easton, verses}.join(
        QLatin1Char('\t'));
}

} // namespace

// Eight rows become five entities, two spellings and one mountain. Entities keep the table's order
// once the others are taken out: Jerusalem 0, Azotus 1, Gath 2, Nod 3, Quiet 4. The chapter rows
// below refer to them by these numbers.
TEST(AtlasPlaces, FoldsSpellingsAndWritesPointsFlagsArticlesAndChapterRows)
{
    const QByteArray table = atlasPlaceTable({
        atlasPlaceRow("jebusite_1", "Jebusite", "", "", "", "", "", "", "jebus_2", "", "Josh.15.8,Josh.15.63"),
        atlasPlaceRow("jebus_2", "Jebus", "City", "", "", "", "", "", "jerusalem_3", "", "Judg.19.10,Josh.15.8"),
        atlasPlaceRow("jerusalem_3", "Jerusalem", "City", "31.776667", "35.234167", "31.7", "35.2", "Precise", "", "Jerusalem",
            "Josh.15.8,Josh.10.1"),
        atlasPlaceRow("azotus_4", "Azotus", "City", "31.75", "", "31.754", "34.658", "", "", "Azotus", "Acts.8.40"),
        atlasPlaceRow("gath_5", "Gath", "City", "31.7", "34.85", "", "", "Related-Within", "", "Gath 2", "Josh.15.3,Josh.10.1"),
        atlasPlaceRow("nod_6", "Nod", "Region", "", "", "", "", "Unlocated", "", "", "Gen.4.16"),
        atlasPlaceRow("quiet_7", "Quiet", "City", "30", "30", "", "", "", "", "", ""),
        atlasPlaceRow("hermon_8", "Mount Hermon", "Mountain", "33.416", "35.857", "", "", "", "", "", "Ps.89.12"),
    });
    // Gath has two headwords under one key, and its entity comes out without an article.
    const QHash<QString, QStringList> headwords = {{"jerusalem", {"JERUSALEM"}}, {"azotus", {"AZOTUS"}}, {"gath", {"GATH", "GATH_2"}}};
    const AtlasPlaces::Output out = AtlasPlaces::build(table, QStringLiteral("places.tsv"), headwords);
    EXPECT_EQ(out.entities, 5);
    // Jebusite points to Jebus, which points to Jerusalem: the chain is followed to its end, and
    // both count as spellings of Jerusalem.
    EXPECT_EQ(out.spellings, 2);
    EXPECT_EQ(out.withPoint, 4);
    // Azotus has a latitude but no longitude in the first pair, so both numbers come from the
    // second. The pairs are never mixed: 31.754 is written, not 31.75. Jerusalem has both pairs
    // complete and keeps the first.
    EXPECT_EQ(out.secondPair, 1);
    EXPECT_EQ(out.withArticle, 2);
    EXPECT_EQ(out.mountains, 1);

    const Json json = parseJsonObject(out.json);
    EXPECT_EQ(json.at("entities").at(0).dump(), R"({"i":"jerusalem_3","n":"Jerusalem","la":31.776667,"lo":35.234167,"b":"JERUSALEM"})");
    EXPECT_EQ(json.at("entities").at(1).dump(), R"({"i":"azotus_4","n":"Azotus","la":31.754,"lo":34.658,"b":"AZOTUS"})");
    // The Related-Within precision is what sets the "a" flag; Jerusalem, marked Precise, has none.
    EXPECT_EQ(json.at("entities").at(2).dump(), R"({"i":"gath_5","n":"Gath","la":31.7,"lo":34.85,"a":1})");
    // A place without coordinates stays an entity with its name alone, and position() below is
    // empty for it.
    EXPECT_EQ(json.at("entities").at(3).dump(), R"({"i":"nod_6","n":"Nod"})");
    EXPECT_EQ(json.at("mountains").dump(), R"([["Mount Hermon",33.416,35.857,4.0]])");
    EXPECT_EQ(json.at("credit"), ss(AtlasPlaces::kCredit));
    EXPECT_FALSE(json.contains("journeys"));
    EXPECT_FALSE(json.contains("labels"));

    const AtlasData data = AtlasData::fromJson(json);
    ASSERT_EQ(data.entities().size(), 5);
    EXPECT_TRUE(data.entities()[2].approximate);
    EXPECT_FALSE(data.entities()[3].position());
    // The verse that a spelling and its target both name is one verse of the target.
    EXPECT_EQ(data.chapterRows("joshua", 15), (QList<AtlasRow>{{2, 3}, {0, 8, 63}}));
    // Same first verse: entity order.
    EXPECT_EQ(data.chapterRows("joshua", 10), (QList<AtlasRow>{{0, 1}, {2, 1}}));
    // Only the Jebus row names this verse, yet it is listed under Jerusalem, entity 0.
    EXPECT_EQ(data.chapterRows("judges", 19), (QList<AtlasRow>{{0, 10}}));
    // Chapters come in ascending order, although the table names chapter 15 first.
    EXPECT_EQ(data.chaptersOf("joshua"), (QList<int>{10, 15}));
    // Chapters are written in the order of the Bible's books. Alphabetical order would put Acts
    // first, and table order Joshua.
    EXPECT_EQ(json.at("chapters").begin().key(), "genesis 4");
}

TEST(AtlasPlaces, ABadRowStopsTheRunNamingItsLine)
{
    const QString good = atlasPlaceRow("a_1", "A", "", "1", "2", "", "", "", "", "", "Gen.1.1");
    const struct
    {
        QString row;
        const char *message;
    } cases[] = {
        {good + "\textra", "line 3: 16 columns"},
        {atlasPlaceRow("b_2", "B", "", "north", "2", "", "", "", "", "", "Gen.1.1"), "line 3: lat \"north\""},
        {atlasPlaceRow("b_2", "B", "", "1", "181", "", "", "", "", "", "Gen.1.1"), "line 3: lon \"181\""},
        {atlasPlaceRow("b_2", "B", "", "", "", "-91", "2", "", "", "", "Gen.1.1"), "line 3: openbible_lat \"-91\""},
        {atlasPlaceRow("b_2", "B", "", "", "", "", "", "", "", "", "Gen.x.1"), "line 3: verse \"Gen.x.1\""},
        {atlasPlaceRow("b_2", "B", "", "", "", "", "", "", "", "", "Gen.1"), "line 3: verse \"Gen.1\""},
        {atlasPlaceRow("b_2", "B", "", "", "", "", "", "", "", "", "Tob.1.1"), "line 3: verse \"Tob.1.1\""},
        {atlasPlaceRow("b_2", "B", "", "", "", "", "", "", "c_3", "", "Gen.1.1"), "line 3: duplicate_of \"c_3\" names no row"},
        {atlasPlaceRow("b_2", "B", "", "", "", "", "", "", "b_2", "", "Gen.1.1"), "line 3: duplicate_of \"b_2\" loops"},
    };
    for (const auto &c : cases) {
        const std::string message = atlasErrorOf([&] {
            AtlasPlaces::build(atlasPlaceTable({good, c.row}), QStringLiteral("places.tsv"), {});
        });
        EXPECT_NE(message.find(std::string("places.tsv: ") + c.message), std::string::npos) << message;
    }
    EXPECT_NE(atlasErrorOf([] { AtlasPlaces::build("id\tname\n", QStringLiteral("places.tsv"), {}); }).find("line 1"), std::string::npos);
}
