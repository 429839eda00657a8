#pragma once

#include "marble_pn2_reader.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

class AssetWriter;

// The atlas map's land, lakes and rivers, "assets/insights/atlas_land.json", from Natural
// Earth's 1:50m land, lakes and river centre lines as marble-qt-data packages them.
//
// The rules:
// - The atlas box is longitude −15 … 85, latitude 5 … 55: room for the widest view the map
//   fits (34° of latitude at a 2.4 aspect) around the Levant.
// - Land and lake rings are clipped to the box as closed polygons (an edge that leaves the
//   box runs along its side), so an outline stays closed; a ring left with fewer than three
//   points is dropped. River lines are clipped as lines: one that leaves the box and comes
//   back gives two lines.
// - Inner boundaries (holes) are written as shapes of their own: the map fills even-odd, so
//   a ring inside another cuts it out. Orientation does not matter for the same reason.
// - Points are written as longitude, latitude rounded to 1/1000 degree; a point that rounds
//   onto the one before it is left out.
// - River lines whose ends meet (within one step of the format, 1/120 degree) are joined
//   into one line first, and the joined line is what the file carries: Natural Earth
//   breaks a river where it runs through a reservoir, and one stroke draws the river
//   without a seam there. Only where exactly two ends meet: at a point where three or more
//   end (a confluence) which line goes on is unknown, so none is joined.
// - The files carry no river names, so rivers are ranked by their great-circle length
//   inside the region the map opens on (`rankingRegion`), all parts of one feature and
//   every line joined to them together; the longest kMajorRivers go to "majorRivers", the
//   rest to "rivers". Ranking over the whole box would favour the long rivers of its far
//   corners (the Niger, the Indus, the Ural) over those of the Bible lands.
namespace AtlasGeography {

struct Box
{
    double west = 0;
    double south = 0;
    double east = 0;
    double north = 0;

    bool contains(double lon, double lat) const { return lon >= west && lon <= east && lat >= south && lat <= north; }
};

inline constexpr Box kAtlasBox{-15.0, 5.0, 85.0, 55.0};
inline constexpr int kMajorRivers = 8;
// The width to height of the widest map the box is made for.
inline constexpr double kWidestAspect = 2.4;

// The ground the map opens on (`AtlasView::defaultView`) at kWidestAspect.
Box rankingRegion();

struct Point
{
    double lon = 0;
    double lat = 0;

    bool operator==(const Point &) const = default;
};
using Line = QList<Point>;

// The ring clipped to the box (closing point not repeated), or none when fewer than three
// points are left.
QList<Line> clipRing(const Line &ring, const Box &box);
// The pieces of the line inside the box, each of at least two points.
QList<Line> clipLine(const Line &line, const Box &box);
// Great-circle length in kilometres.
double lengthKm(const Line &line);

// The nodes of a polygon in degrees.
Line lineOf(const MarblePn2::Polygon &polygon);

// The lines of a centre-line file with those whose ends meet joined, as above, each with
// the feature ids it was made of (in the order it runs through them).
struct JoinedLine
{
    QList<std::uint32_t> ids;
    Line line;
};
QList<JoinedLine> joinLines(const MarblePn2::File &rivers);

struct River
{
    std::uint32_t id = 0; // the lowest of `ids`
    QList<std::uint32_t> ids; // ascending
    QList<Line> lines; // clipped to the box
    double lengthKm = 0; // inside the ranking region
    Box extent; // of its points in the box
};

// The rivers of a centre-line file, one per feature id together with the lines joined to
// it, clipped to the box and ranked by their length inside `region`, longest first (ties
// by id); rivers with nothing inside the box are left out.
QList<River> rankRivers(const MarblePn2::File &rivers, const Box &box, const Box &region = rankingRegion());

struct Output
{
    QByteArray json;
    int land = 0;
    int lakes = 0;
    int rivers = 0; // lines
    int majorRivers = 0; // lines
    qint64 points = 0;
    QList<River> major;
    // The clipped land rings, holes included, before rounding: what the relief step tests
    // its tiles against.
    QList<Line> landRings;
};

// Builds the file and reads it back through the app's `AtlasLand::fromJson`: a shape that
// does not come back with the points written throws std::runtime_error.
Output build(const MarblePn2::File &land, const MarblePn2::File &lakes, const MarblePn2::File &rivers, int majorCount = kMajorRivers,
    const Box &box = kAtlasBox, const Box &region = rankingRegion());

// Reads the Natural Earth files and the elevation tiles below `marbleData` (the package's
// data folder, /usr/share/marble/data), writes "atlas_land.json" and "atlas_relief.bin"
// and the manifest section "atlasGeography" naming `package` (name and version) and every
// input's digest. Without the package neither file is written (an earlier run's go) and
// the manifest says so. Answers the skipped lines.
QStringList generate(
    const QString &marbleData, const QString &package, AssetWriter &writer, const std::function<void(const QString &)> &print);

} // namespace AtlasGeography
