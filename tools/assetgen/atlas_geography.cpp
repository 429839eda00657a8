/*
 * Turns Natural Earth land, lake and river shapes into the atlas's JSON and stores it together
 * with a relief built from the same land rings. Within build, rings and river lines are clipped to
 * a box, river pieces that meet end to end are joined, and rivers are grouped and ranked; the
 * shapes are then rounded, serialised and read back for comparison. Rounding comes last, so joins
 * and lengths rest on the source's own precision. generate adds the reading and hashing of inputs,
 * the manifest section and the case where the source data is not installed.
 */
#include "atlas_geography.h"

#include "asset_writer.h"
#include "atlas_relief_writer.h"
#include "generator_failure.h"
#include "source_files.h"

#include "features/atlas/application/atlas_land.h"
#include "features/atlas/application/atlas_view.h"
#include "utils/json.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <numeric>
#include <tuple>

namespace AtlasGeography {

namespace {

// One side of the box as a half-plane test and the crossing of a segment with it.
struct Side
{
    std::function<bool(const Point &)> inside;
    std::function<Point(const Point &, const Point &)> cross;
};

// Points on an edge count as inside. The crossings divide by the difference in longitude or
// latitude, which cannot be zero because clipRing asks for one only when the two points lie on
// different sides of that edge.
QList<Side> sidesOf(const Box &box)
{
    // The fixed coordinate is the side's own value, not a computed one, so it sits exactly on the
    // edge. From (8, 40) to (12, 44) the crossing with longitude 10 is 40 + 4 * 2 / 4 = 42.
    const auto atLon = [](double lon) {
        return [lon](const Point &a, const Point &b) { return Point{lon, a.lat + (b.lat - a.lat) * (lon - a.lon) / (b.lon - a.lon)}; };
    };
    const auto atLat = [](double lat) {
        return [lat](const Point &a, const Point &b) { return Point{a.lon + (b.lon - a.lon) * (lat - a.lat) / (b.lat - a.lat), lat}; };
    };
    return {
        Side{[w = box.west](const Point &p) { return p.lon >= w; }, atLon(box.west)},
        Side{[e = box.east](const Point &p) { return p.lon <= e; }, atLon(box.east)},
        Side{[s = box.south](const Point &p) { return p.lat >= s; }, atLat(box.south)},
        Side{[n = box.north](const Point &p) { return p.lat <= n; }, atLat(box.north)},
    };
}

double rounded(double degrees)
{
    // Three decimals, about 111 m of latitude per step: 12.34567 becomes 12.346.
    return std::round(degrees * 1000.0) / 1000.0;
}

// Rounded to the file's precision with repeats dropped; for a ring, a last point equal to
// the first goes too.
Line roundedLine(const Line &line, bool ring)
{
    Line out;
    out.reserve(line.size());
    for (const Point &point : line) {
        const Point r{rounded(point.lon), rounded(point.lat)};
        // The comparison uses rounded values, so near points collapse: (10.0001, 5) and (10.0004,
        // 5) both become (10, 5). What is left may be too short for a shape; build checks for
        // that.
        if (out.isEmpty() || out.last() != r) {
            out.append(r);
        }
    }
    if (ring && out.size() > 1 && out.first() == out.last()) {
        out.removeLast();
    }
    return out;
}

// Flattens the points to longitude, latitude, longitude, latitude: (10, 5), (11, 6) gives [10, 5,
// 11, 6].
Json numbersOf(const Line &line)
{
    Json numbers = Json::array();
    for (const Point &point : line) {
        numbers.push_back(point.lon);
        numbers.push_back(point.lat);
    }
    return numbers;
}

// The reader holds floats, so the written doubles are narrowed the same way before an exact
// comparison. A shape of the wrong length fails before any of its points is indexed, and the loop
// over shapes relies on failGeneration not returning when the counts differ.
void expectSame(const QList<Line> &written, const QList<AtlasShape> &read, const char *list)
{
    if (written.size() != read.size()) {
        failGeneration(
            QStringLiteral("atlas land: %1 read back with %2 shapes, %3 written").arg(list).arg(read.size()).arg(written.size()));
    }
    for (qsizetype i = 0; i < written.size(); ++i) {
        const std::vector<float> &points = read[i].points();
        bool same = points.size() == std::size_t(written[i].size()) * 2;
        for (qsizetype p = 0; same && p < written[i].size(); ++p) {
            same = points[2 * p] == float(written[i][p].lon) && points[2 * p + 1] == float(written[i][p].lat);
        }
        if (!same) {
            failGeneration(QStringLiteral("atlas land: %1 shape %2 does not read back as written").arg(list).arg(i));
        }
    }
}

} // namespace

// Accepts a ring with or without a repeated closing point and answers either nothing or one ring
// without it. A shape that leaves the box and comes back stays in one piece, its parts linked by
// edges along the side.
QList<Line> clipRing(const Line &ring, const Box &box)
{
    Line points = ring;
    if (points.size() > 1 && points.first() == points.last()) {
        points.removeLast();
    }
    // Sutherland–Hodgman against each side in turn: the result stays one closed ring.
    for (const Side &side : sidesOf(box)) {
        if (points.isEmpty()) {
            break;
        }
        Line next;
        next.reserve(points.size() + 4);
        for (qsizetype i = 0; i < points.size(); ++i) {
            const Point &current = points[i];
            // For the first point this wraps round to the last, so the closing edge is clipped
            // like the others.
            const Point &previous = points[(i + points.size() - 1) % points.size()];
            const bool in = side.inside(current);
            // The crossing has to go in before the current point to keep the ring's order. With an
            // east side at 10, the triangle (5, 5), (15, 5), (5, 9) becomes (5, 5), (10, 5), (10,
            // 7), (5, 9): one crossing on the way out, one on the way back.
            if (in != side.inside(previous)) {
                next.append(side.cross(previous, current));
            }
            if (in) {
                next.append(current);
            }
        }
        points = std::move(next);
    }
    // A vertex lying exactly on a side can be added both as crossing and as itself; such repeats
    // go here.
    Line clean;
    for (const Point &point : std::as_const(points)) {
        if (clean.isEmpty() || clean.last() != point) {
            clean.append(point);
        }
    }
    if (clean.size() > 1 && clean.first() == clean.last()) {
        clean.removeLast();
    }
    // Fewer than three points enclose no area.
    if (clean.size() < 3) {
        return {};
    }
    return {clean};
}

// Unlike a ring, a line is cut wherever it leaves the box, so one line can give several pieces.
// The piece being built is held in current; finish stores it and drops a lone point, such as a
// touch at a corner.
QList<Line> clipLine(const Line &line, const Box &box)
{
    QList<Line> pieces;
    Line current;
    const auto finish = [&] {
        if (current.size() >= 2) {
            pieces.append(current);
        }
        current.clear();
    };
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        // Liang–Barsky: the part of the segment inside the box, as parameters t0 … t1.
        const Point a = line[i];
        const Point b = line[i + 1];
        const double dx = b.lon - a.lon;
        const double dy = b.lat - a.lat;
        double t0 = 0;
        double t1 = 1;
        bool visible = true;
        // For west, east, south and north in turn, p is how far the segment moves outward and q
        // how far its start lies inside that side. Negative p means entering, which raises t0;
        // positive p means leaving, which lowers t1. In a box from longitude 0 to 10, a segment
        // from -5 to 15 gets t0 = -5 / -20 = 0.25 and t1 = 15 / 20 = 0.75, hence the part from 0
        // to 10.
        const double p[] = {-dx, dx, -dy, dy};
        const double q[] = {a.lon - box.west, box.east - a.lon, a.lat - box.south, box.north - a.lat};
        for (int k = 0; k < 4 && visible; ++k) {
            // A segment parallel to this side never crosses it: it is wholly within or wholly
            // beyond, and dividing by p is not possible.
            if (p[k] == 0) {
                visible = q[k] >= 0;
            } else {
                const double t = q[k] / p[k];
                if (p[k] < 0) {
                    t0 = std::max(t0, t);
                } else {
                    t1 = std::min(t1, t);
                }
                visible = t0 <= t1;
            }
        }
        if (!visible) {
            finish();
            continue;
        }
        // Uncut ends take the original points unchanged. Recomputing them could differ in the last
        // bit, and the next segment would then fail the equality test below and break the line.
        const Point from = t0 == 0 ? a : Point{a.lon + t0 * dx, a.lat + t0 * dy};
        const Point to = t1 == 1 ? b : Point{a.lon + t1 * dx, a.lat + t1 * dy};
        if (current.isEmpty() || current.last() != from) {
            finish();
            current.append(from);
        }
        if (to != current.last()) {
            current.append(to);
        }
        // The line left the box inside this segment, so the piece ends even if the next segment
        // comes back in at the very same point.
        if (t1 < 1) {
            finish();
        }
    }
    finish();
    return pieces;
}

// Haversine length over a sphere, summed per segment. One degree along a meridian gives 6371 * pi
// / 180, about 111.2 km; a degree of longitude at latitude 60 gives about half that. A line of
// fewer than two points has length 0.
double lengthKm(const Line &line)
{
    constexpr double kEarthRadiusKm = 6371.0;
    constexpr double kRadians = std::numbers::pi / 180.0;
    double total = 0;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const double lat1 = line[i].lat * kRadians;
        const double lat2 = line[i + 1].lat * kRadians;
        const double dLat = lat2 - lat1;
        const double dLon = (line[i + 1].lon - line[i].lon) * kRadians;
        const double h
            = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
        // Rounding can push the root slightly above 1 for nearly opposite points, where asin would
        // return NaN.
        total += 2 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
    }
    return total;
}

Line lineOf(const MarblePn2::Polygon &polygon)
{
    Line line;
    line.reserve(polygon.nodes.size());
    for (const MarblePn2::Node &node : polygon.nodes) {
        line.append(Point{node.lonDegrees(), node.latDegrees()});
    }
    return line;
}

// Takes the west edge of the default view at the widest aspect and mirrors it about the centre
// longitude: centre 35 and west 20 give east 2 * 35 - 20 = 50. The south edge lies one span below
// the north.
Box rankingRegion()
{
    const AtlasView view = AtlasView::defaultView();
    const double west = view.west(QSizeF(kWidestAspect, 1.0));
    const double north = view.north();
    return Box{west, north - view.span, 2 * view.lng - west, north};
}

// Works on ends rather than pieces: count which ends lie close together, pair those that have
// exactly one neighbour, then follow the pairs from piece to piece. Each piece lands in exactly
// one joined line.
QList<JoinedLine> joinLines(const MarblePn2::File &rivers)
{
    const QList<MarblePn2::Polygon> &pieces = rivers.polygons;
    const qsizetype count = pieces.size();
    // End 2i is the first node of piece i, end 2i + 1 its last.
    const auto nodeAt = [&pieces](qsizetype end) {
        const QList<MarblePn2::Node> &nodes = pieces[end / 2].nodes;
        return end % 2 == 0 ? nodes.first() : nodes.last();
    };
    std::vector<qsizetype> ends;
    for (qsizetype i = 0; i < count; ++i) {
        // Pieces of fewer than two nodes are kept out, since nodeAt needs a node to read. They
        // still come out as chains of their own later, and clipLine yields nothing for them.
        if (pieces[i].nodes.size() >= 2) {
            ends.push_back(2 * i);
            ends.push_back(2 * i + 1);
        }
    }
    // Ends at the same position are ordered by their number, which makes the order complete and
    // repeatable.
    std::sort(ends.begin(), ends.end(), [&nodeAt](qsizetype a, qsizetype b) {
        const MarblePn2::Node na = nodeAt(a);
        const MarblePn2::Node nb = nodeAt(b);
        return std::tie(na.lon, na.lat, a) < std::tie(nb.lon, nb.lat, b);
    });
    // Every end with the ends within one step of it: a sweep over the ends sorted by
    // longitude.
    std::vector<int> meeting(std::size_t(2 * count), 0);
    std::vector<qsizetype> other(std::size_t(2 * count), -1);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const MarblePn2::Node a = nodeAt(ends[i]);
        // The sort by longitude lets the scan stop at the first end more than one step to the
        // east. Only later ends are looked at, so each pair is met once and counted for both of
        // its ends.
        for (std::size_t j = i + 1; j < ends.size() && nodeAt(ends[j]).lon - a.lon <= 1; ++j) {
            if (std::abs(nodeAt(ends[j]).lat - a.lat) <= 1) {
                ++meeting[ends[i]];
                ++meeting[ends[j]];
                // Holds just the last neighbour found, and therefore means something only where
                // the count is 1.
                other[ends[i]] = ends[j];
                other[ends[j]] = ends[i];
            }
        }
    }
    std::vector<qsizetype> partner(std::size_t(2 * count), -1);
    for (qsizetype end = 0; end < 2 * count; ++end) {
        const qsizetype o = other[end];
        // Both counts must be 1. Where three rivers meet, each end counts 2 and nothing is joined,
        // so no branch is preferred. With ends at longitudes 100, 101 and 102 on one latitude, the
        // first has a single neighbour, but that neighbour has two, and they stay apart. The last
        // test keeps a short piece from being paired with itself.
        if (meeting[end] == 1 && o >= 0 && meeting[o] == 1 && o / 2 != end / 2) {
            partner[end] = o;
        }
    }

    QList<JoinedLine> joined;
    std::vector<bool> used(std::size_t(count), false);
    // From the end a chain starts at, through each piece to its other end and on to the end
    // joined there.
    const auto walk = [&](qsizetype end) {
        JoinedLine out;
        while (true) {
            const qsizetype piece = end / 2;
            used[piece] = true;
            // Neighbouring pieces with the same feature id add it once; an id that returns later
            // in the chain is added again.
            if (out.ids.isEmpty() || out.ids.last() != pieces[piece].id) {
                out.ids.append(pieces[piece].id);
            }
            Line line = lineOf(pieces[piece]);
            // An odd end means the piece is entered at its last node, so its points have to run
            // backwards.
            if (end % 2 == 1) {
                std::reverse(line.begin(), line.end());
            }
            // Ends at the same position merge into one point. Ends a step apart both stay, with a
            // tiny segment bridging them.
            for (const Point &point : std::as_const(line)) {
                if (out.line.isEmpty() || out.line.last() != point) {
                    out.line.append(point);
                }
            }
            // The exclusive or with 1 switches between a piece's two ends: entered at end 7, piece
            // 3 is left at end 6. The used test stops a closed loop when it gets back to its first
            // piece.
            const qsizetype next = partner[end ^ 1];
            if (next < 0 || used[next / 2]) {
                break;
            }
            end = next;
        }
        joined.append(std::move(out));
    };
    // Chains in the order of the piece they start with, run the way that piece runs where
    // it can; then what is left, closed loops, from their first piece.
    for (qsizetype i = 0; i < count; ++i) {
        // A free first end lets the chain run in the piece's own direction.
        if (!used[i] && partner[2 * i] < 0) {
            walk(2 * i);
        }
    }
    for (qsizetype i = 0; i < count; ++i) {
        // Chains still unused here are open only at last ends, so their starting piece has to be
        // reversed.
        if (!used[i] && partner[2 * i + 1] < 0) {
            walk(2 * i + 1);
        }
    }
    for (qsizetype i = 0; i < count; ++i) {
        if (!used[i]) {
            walk(2 * i);
        }
    }
    return joined;
}

QList<River> rankRivers(const MarblePn2::File &rivers, const Box &box, const Box &region)
{
    // One river per set of joined lines that share a feature id.
    const QList<JoinedLine> joined = joinLines(rivers);
    std::vector<qsizetype> parent(std::size_t(joined.size()));
    std::iota(parent.begin(), parent.end(), 0);
    // Union-find lookup: follows parents to the set's representative and stores it on the way
    // back, which shortens later lookups.
    const std::function<qsizetype(qsizetype)> root = [&](qsizetype i) { return parent[i] == i ? i : parent[i] = root(parent[i]); };
    std::map<std::uint32_t, qsizetype> lineOfId;
    for (qsizetype i = 0; i < joined.size(); ++i) {
        for (const std::uint32_t id : joined[i].ids) {
            const auto [at, added] = lineOfId.try_emplace(id, i);
            if (!added) {
                parent[root(i)] = root(at->second);
            }
        }
    }
    // Filled only after all sets are merged, because a representative can still change until then.
    // The loop below adds every line's ids, including those of lines outside the box, so the
    // river's id does not depend on the clipping.
    std::map<qsizetype, River> byRoot;
    for (qsizetype i = 0; i < joined.size(); ++i) {
        const QList<Line> pieces = clipLine(joined[i].line, box);
        River &river = byRoot[root(i)];
        river.ids.append(joined[i].ids);
        if (pieces.isEmpty()) {
            continue;
        }
        if (river.lines.isEmpty()) {
            // Starts inside out, with west at the box's east edge and so on, so that the first
            // point pulls in all four sides.
            river.extent = Box{box.east, box.north, box.west, box.south};
        }
        for (const Line &piece : pieces) {
            river.lines.append(piece);
            for (const Point &point : piece) {
                river.extent.west = std::min(river.extent.west, point.lon);
                river.extent.east = std::max(river.extent.east, point.lon);
                river.extent.south = std::min(river.extent.south, point.lat);
                river.extent.north = std::max(river.extent.north, point.lat);
            }
        }
        // Shapes are cut to the box but length is measured in the region alone: a river that is
        // long elsewhere in the box gains no rank from that.
        for (const Line &inside : clipLine(joined[i].line, region)) {
            river.lengthKm += lengthKm(inside);
        }
    }
    QList<River> ranked;
    for (auto &[at, river] : byRoot) {
        if (river.lines.isEmpty()) {
            continue;
        }
        std::sort(river.ids.begin(), river.ids.end());
        river.ids.erase(std::unique(river.ids.begin(), river.ids.end()), river.ids.end());
        // The smallest id stands for the river, whatever order its lines came in.
        river.id = river.ids.first();
        ranked.append(std::move(river));
    }
    // Longest first. Equal lengths fall back to the id, which no two rivers share after the
    // grouping, so the ranking is the same on each run.
    std::sort(ranked.begin(), ranked.end(),
        [](const River &a, const River &b) { return a.lengthKm != b.lengthKm ? a.lengthKm > b.lengthKm : a.id < b.id; });
    return ranked;
}

Output build(const MarblePn2::File &land, const MarblePn2::File &lakes, const MarblePn2::File &rivers, int majorCount, const Box &box,
    const Box &region)
{
    Output out;
    // Hands out the clipped rings unrounded through the pointer, for the relief, and returns the
    // rounded ones for the JSON. A tiny island that shrinks below three points by rounding is left
    // out of the JSON but stays in the relief's rings.
    const auto rings = [&box](const MarblePn2::File &file, QList<Line> *clipped) {
        QList<Line> shapes;
        for (const MarblePn2::Polygon &polygon : file.polygons) {
            for (const Line &ring : clipRing(lineOf(polygon), box)) {
                if (clipped) {
                    clipped->append(ring);
                }
                const Line r = roundedLine(ring, true);
                if (r.size() >= 3) {
                    shapes.append(r);
                }
            }
        }
        return shapes;
    };
    const QList<Line> landShapes = rings(land, &out.landRings);
    const QList<Line> lakeShapes = rings(lakes, nullptr);

    QList<Line> riverShapes;
    QList<Line> majorShapes;
    const QList<River> ranked = rankRivers(rivers, box, region);
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        // Rank decides the list, and all lines of a river follow it: with a majorCount of 8, ranks
        // 0 to 7 are major. Fewer rivers than that simply makes all of them major.
        const bool major = i < majorCount;
        if (major) {
            out.major.append(ranked[i]);
        }
        for (const Line &line : ranked[i].lines) {
            const Line r = roundedLine(line, false);
            if (r.size() >= 2) {
                (major ? majorShapes : riverShapes).append(r);
            }
        }
    }

    Json object = Json::object();
    const auto add = [&object, &out](const char *key, const QList<Line> &shapes) {
        Json list = Json::array();
        for (const Line &shape : shapes) {
            list.push_back(numbersOf(shape));
            // Counts coordinate pairs, not numbers, over the four lists together.
            out.points += shape.size();
        }
        object[key] = std::move(list);
    };
    add("land", landShapes);
    add("lakes", lakeShapes);
    add("rivers", riverShapes);
    add("majorRivers", majorShapes);
    out.json = toJsonBytes(object);
    // These count shapes, not rivers. One river can have several lines, so majorRivers may be
    // larger than majorCount.
    out.land = int(landShapes.size());
    out.lakes = int(lakeShapes.size());
    out.rivers = int(riverShapes.size());
    out.majorRivers = int(majorShapes.size());

    // Parses the finished bytes with the app's own reader, so a format the two sides disagree on
    // stops the run here rather than showing up as a wrong map.
    const AtlasLand read = AtlasLand::fromJson(parseJsonObject(out.json));
    expectSame(landShapes, read.land, "land");
    expectSame(lakeShapes, read.lakes, "lakes");
    expectSame(riverShapes, read.rivers, "rivers");
    expectSame(majorShapes, read.majorRivers, "majorRivers");
    return out;
}

namespace {

const QString kLandOutput = QStringLiteral("assets/insights/atlas_land.json");
const QString kReliefOutput = QStringLiteral("assets/insights/atlas_relief.bin");

// The sign becomes a letter and one decimal is kept: latitude -2.04 reads 2.0S. Zero counts as
// north or east.
QString extentText(const Box &extent)
{
    const auto lat = [](double value) { return QString::number(std::abs(value), 'f', 1) + (value < 0 ? u'S' : u'N'); };
    const auto lon = [](double value) { return QString::number(std::abs(value), 'f', 1) + (value < 0 ? u'W' : u'E'); };
    return QStringLiteral("%1 – %2, %3 – %4").arg(lat(extent.south), lat(extent.north), lon(extent.west), lon(extent.east));
}

} // namespace

QStringList generate(
    const QString &marbleData, const QString &package, AssetWriter &writer, const std::function<void(const QString &)> &print)
{
    const QString naturalEarth = marbleData + QStringLiteral("/naturalearth/");
    const QString theme = marbleData + QStringLiteral("/maps/earth/srtm");
    const QStringList files
        = {QStringLiteral("ne_50m_land.pn2"), QStringLiteral("ne_50m_lakes.pn2"), QStringLiteral("ne_50m_rivers_lake_centerlines.pn2")};
    // Only the land file is probed; the other two are expected beside it.
    if (marbleData.isEmpty() || !QFileInfo::exists(naturalEarth + files.first())) {
        print(
            QStringLiteral("[assetgen] atlas geography: %1 not found (install marble-qt-data); skipped").arg(naturalEarth + files.first()));
        // Outputs of an earlier run go too, otherwise they would contradict the "written": false
        // entry below.
        writer.removePath(kLandOutput);
        writer.removePath(kReliefOutput);
        writer.addManifestSection("atlasGeography",
            Json{{"outputs", Json::array({ss(kLandOutput), ss(kReliefOutput)})}, {"source", "none: marble-qt-data not installed"},
                {"written", false}});
        return {QStringLiteral("atlas land and relief: marble-qt-data not installed (no atlas_land.json, no atlas_relief.bin)")};
    }
    QElapsedTimer timer;
    timer.start();
    Json inputs = Json::array();
    QList<MarblePn2::File> read;
    for (const QString &name : files) {
        // Hash and parser get the same bytes, so the manifest describes exactly what was
        // converted.
        const QByteArray bytes = SourceFiles::read(naturalEarth + name);
        inputs.push_back(Json{{"path", ss(QStringLiteral("naturalearth/") + name)}, {"sha256", ss(SourceFiles::sha256(bytes))}});
        read.append(MarblePn2::read(bytes, naturalEarth + name));
    }
    // The indices follow the order of the names in files: land, lakes, rivers.
    const Output land = build(read[0], read[1], read[2]);
    const qint64 landMs = timer.elapsed();

    timer.restart();
    // Needs the land rings, which is why the land is built first.
    const AtlasReliefWriter::Output relief = AtlasReliefWriter::build(theme, land.landRings);
    const qint64 reliefMs = timer.elapsed();
    // The elevation tiles the mosaic read: those whose file exists under level 3 and lies
    // in the rows and columns of the grid with its apron.
    const int x0
        = int(std::lround((AtlasReliefWriter::kWest + 180.0) * AtlasReliefWriter::kPixelsPerDegree)) - AtlasReliefWriter::kApron - 1;
    // Pixel rows count down from the north pole. With a north edge of 55, 30 pixels per degree and
    // an apron of 2, the first row is 35 * 30 - 2 - 1 = 1047; the extra 1 reaches one pixel past
    // the apron.
    const int y0
        = int(std::lround((90.0 - AtlasReliefWriter::kNorth) * AtlasReliefWriter::kPixelsPerDegree)) - AtlasReliefWriter::kApron - 1;
    // The far edge also reaches one pixel past the apron: twice the apron makes up for the start
    // lying that much earlier.
    const int x1 = x0 + AtlasReliefWriter::kCols * AtlasReliefWriter::kTileDegrees * AtlasReliefWriter::kPixelsPerDegree
        + 2 * AtlasReliefWriter::kApron + 1;
    const int y1 = y0 + AtlasReliefWriter::kRows * AtlasReliefWriter::kTileDegrees * AtlasReliefWriter::kPixelsPerDegree
        + 2 * AtlasReliefWriter::kApron + 1;
    // Whole-number division turns pixels into tile numbers, and the last tile is included because
    // the range may end inside it.
    for (int row = y0 / AtlasReliefWriter::kSourceTile; row <= y1 / AtlasReliefWriter::kSourceTile; ++row) {
        for (int col = x0 / AtlasReliefWriter::kSourceTile; col <= x1 / AtlasReliefWriter::kSourceTile; ++col) {
            // Row and column are padded to six digits: row 2, column 7 gives
            // 3/000002/000002_000007.jpg.
            const QString relative
                = QStringLiteral("maps/earth/srtm/3/%1/%1_%2.jpg").arg(row, 6, 10, QLatin1Char('0')).arg(col, 6, 10, QLatin1Char('0'));
            inputs.push_back(
                Json{{"path", ss(relative)}, {"sha256", ss(SourceFiles::sha256(SourceFiles::read(marbleData + u'/' + relative)))}});
        }
    }

    // Both files are written only once both builds are done, so a failure in the relief does not
    // leave new land beside an old relief.
    writer.writeFile(kLandOutput, land.json);
    writer.writeFile(kReliefOutput, relief.file);

    Json major = Json::array();
    for (const River &river : land.major) {
        Json ids = Json::array();
        for (const std::uint32_t id : river.ids) {
            ids.push_back(id);
        }
        // "lines" counts the clipped pieces before rounding, and "km" covers only the part inside
        // the ranking region.
        major.push_back(Json{{"ids", std::move(ids)}, {"km", std::lround(river.lengthKm)}, {"lines", river.lines.size()},
            {"runs", ss(extentText(river.extent))}});
    }
    // The rules entry is fixed text. None of its figures is derived from the constants, so a
    // change to the box, the join distance, the number of major rivers or the relief has to be
    // repeated there.
    writer.addManifestSection("atlasGeography",
        Json{{"outputs", Json::array({ss(kLandOutput), ss(kReliefOutput)})},
            {"licences", Json::array({"assets/licenses/natural_earth.txt", "assets/licenses/srtm30.txt"})},
            {"source",
                ss(QStringLiteral("Debian %1: Natural Earth 1:50m land, lakes and river centre lines (public domain) and the SRTM30 "
                                  "elevation tiles of the srtm map theme, level 3 (public domain)")
                        .arg(package))},
            {"inputs", std::move(inputs)},
            {"rules",
                "box lon -15..85, lat 5..55; rings clipped as closed polygons, rivers as lines; holes as shapes of their own; points "
                "rounded to 0.001 degree; river lines whose ends meet within 1/120 degree joined, where exactly two meet; rivers "
                "ranked by their length inside the region the map opens on, the 8 longest as majorRivers; relief: hill "
                "shade from the north-west at 45 degrees, flat ground 128, 5-degree tiles of 150 pixels with a 2-pixel apron, only "
                "tiles touching land, greyscale JPEG quality 80"},
            {"land", land.land}, {"lakes", land.lakes}, {"rivers", land.rivers}, {"major_rivers", std::move(major)},
            {"points", land.points}, {"land_bytes", land.json.size()}, {"relief_tiles", relief.tiles},
            {"relief_bytes", relief.file.size()}});
    print(QStringLiteral("[assetgen] atlas land: %1 land, %2 lakes, %3 river and %4 major river lines, %5 points, %6 KB in %7 ms")
              .arg(land.land)
              .arg(land.lakes)
              .arg(land.rivers)
              .arg(land.majorRivers)
              .arg(land.points)
              .arg(land.json.size() / 1024)
              .arg(landMs));
    for (const River &river : land.major) {
        QStringList ids;
        for (const std::uint32_t id : river.ids) {
            ids << QString::number(id);
        }
        // A river made of several features shows all its ids, for example 7+9.
        print(QStringLiteral("[assetgen]   major river %1: %2 km in the opening view, %3 lines, %4")
                  .arg(ids.join(u'+'))
                  .arg(std::lround(river.lengthKm))
                  .arg(river.lines.size())
                  .arg(extentText(river.extent)));
    }
    print(QStringLiteral("[assetgen] atlas relief: %1 of %2 tiles, %3 KB in %4 ms")
              .arg(relief.tiles)
              .arg(relief.candidates)
              .arg(relief.file.size() / 1024)
              .arg(reliefMs));
    // An empty list tells the caller that nothing was skipped, the counterpart of the early return
    // above.
    return {};
}

} // namespace AtlasGeography
