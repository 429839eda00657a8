#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// Natural Earth outlines as the Debian package marble-qt-data ships them: its compact
// polygon files ("*.pn2" below the Marble data folder's naturalearth/). Only the files are
// read; no Marble code is linked or run.
//
// The format, big-endian throughout:
//   file header: version (1 byte: 1 or 2), polygon count (unsigned 32-bit: the polygons that
//   carry nodes, the parts of multi-geometries counted one by one), colour flag (1 byte).
//   polygon: kind (1 byte: 0 line string, 1 linear ring, 2 outer boundary, 3 inner boundary,
//   4 multi-geometry), feature id (unsigned 32-bit); with the colour flag set, one colour
//   byte follows an outer boundary (version 1) or an id that differs from the one before
//   (version 2); then either, for a multi-geometry, the number of its parts (1 byte) and the
//   parts as polygons of their own, or the number of absolute nodes (unsigned 32-bit).
//   absolute node: latitude and longitude (signed 16-bit each, in 1/120 degree), the number
//   of relative nodes that follow it (unsigned 16-bit).
//   relative node: latitude and longitude offsets from its absolute node (signed 8-bit
//   each, 1/120 degree), so an absolute node anchors about a 2 × 2 degree square.
// An inner boundary is a hole in the outer boundary of the same id that precedes it.
namespace MarblePn2 {

enum class Kind : std::uint8_t { lineString = 0, linearRing = 1, outerBoundary = 2, innerBoundary = 3 };

// One node in 1/120 degree, as the file stores it.
struct Node
{
    int lat = 0;
    int lon = 0;

    double latDegrees() const { return lat / 120.0; }
    double lonDegrees() const { return lon / 120.0; }
    bool operator==(const Node &) const = default;
};

struct Polygon
{
    std::uint32_t id = 0;
    Kind kind = Kind::lineString;
    // Set for a part of a multi-geometry.
    bool inMulti = false;
    QList<Node> nodes;

    bool operator==(const Polygon &) const = default;
};

struct File
{
    int version = 0;
    bool colours = false;
    // Every polygon with nodes in file order, multi-geometries flattened into their parts.
    QList<Polygon> polygons;
};

// Throws std::runtime_error naming `path` and the byte offset for an unknown version or
// kind, a node outside ±90° / ±180°, a record cut short, bytes after the last polygon, or
// a polygon count that differs from the header's.
File read(const QByteArray &bytes, const QString &path);

} // namespace MarblePn2
