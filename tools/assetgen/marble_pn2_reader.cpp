/*
 * Parses a whole pn2 byte array into a flat list of polygons, or stops with an error that names
 * the path and the offset. A Cursor turns bytes into big-endian integers and moves on with each
 * read, so the order of the reads is the layout of the format. A Reader on top of it takes the
 * header, then polygons until the bytes run out, and compares the number it stored with the
 * header's count last.
 */
#include "marble_pn2_reader.h"

#include "generator_failure.h"

#include <cstdlib>
#include <optional>

namespace MarblePn2 {

namespace {

constexpr int kMultiGeometry = 4;
constexpr int kMaxLat = 90 * 120;
constexpr int kMaxLon = 180 * 120;

// Holds references only, so the bytes and the path must outlive it.
class Cursor
{
public:
    Cursor(const QByteArray &bytes, const QString &path)
        : m_bytes(bytes)
        , m_path(path)
    { }

    bool atEnd() const { return m_at >= m_bytes.size(); }
    qsizetype offset() const { return m_at; }

    [[noreturn]] void fail(qsizetype at, const QString &what) const
    {
        failGeneration(QStringLiteral("%1: offset %2: %3").arg(m_path).arg(at).arg(what));
    }

    std::uint32_t unsignedOf(int size)
    {
        if (m_at + size > m_bytes.size()) {
            fail(m_at, QStringLiteral("record cut short"));
        }
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) {
            value = (value << 8) | std::uint8_t(m_bytes[m_at + i]);
        }
        m_at += size;
        return value;
    }
    std::uint8_t u8() { return std::uint8_t(unsignedOf(1)); }
    std::uint16_t u16() { return std::uint16_t(unsignedOf(2)); }
    std::uint32_t u32() { return unsignedOf(4); }
    // The cast to a signed type of the same width restores the sign: byte 0xFF reads as 255 and
    // becomes -1.
    int i8() { return std::int8_t(u8()); }
    int i16() { return std::int16_t(u16()); }

private:
    const QByteArray &m_bytes;
    const QString &m_path;
    qsizetype m_at = 0;
};

class Reader
{
public:
    Reader(const QByteArray &bytes, const QString &path)
        : m_in(bytes, path)
    { }

    // Call once per Reader: the result is moved out at the end.
    File run()
    {
        const qsizetype versionAt = m_in.offset();
        m_file.version = m_in.u8();
        if (m_file.version != 1 && m_file.version != 2) {
            m_in.fail(versionAt, QStringLiteral("unknown version %1").arg(m_file.version));
        }
        const std::uint32_t count = m_in.u32();
        m_file.colours = m_in.u8() != 0;
        while (!m_in.atEnd()) {
            readPolygon(false);
        }
        if (std::uint32_t(m_file.polygons.size()) != count) {
            m_in.fail(m_in.offset(), QStringLiteral("%1 polygons, the header says %2").arg(m_file.polygons.size()).arg(count));
        }
        return std::move(m_file);
    }

private:
    void readPolygon(bool inMulti)
    {
        const qsizetype at = m_in.offset();
        const int kind = m_in.u8();
        if (kind > kMultiGeometry || (inMulti && kind == kMultiGeometry)) {
            m_in.fail(at, QStringLiteral("unknown polygon kind %1").arg(kind));
        }
        const std::uint32_t id = m_in.u32();
        if (m_file.colours) {
            // m_lastId starts empty and an empty optional differs from every id, so in version 2
            // the first polygon always has a colour byte.
            const bool colourFollows = m_file.version == 1 ? kind == int(Kind::outerBoundary) : id != m_lastId;
            if (colourFollows) {
                m_in.u8();
            }
        }
        // Set before the parts are read, so in version 2 a part that repeats its multi-geometry's
        // id has no colour byte.
        m_lastId = id;
        if (kind == kMultiGeometry) {
            const int parts = m_in.u8();
            for (int i = 0; i < parts; ++i) {
                readPolygon(true);
            }
            return;
        }
        Polygon polygon{id, Kind(kind), inMulti, {}};
        const std::uint32_t absolute = m_in.u32();
        for (std::uint32_t i = 0; i < absolute; ++i) {
            const qsizetype nodeAt = m_in.offset();
            // Braces evaluate left to right, which guarantees latitude is read before longitude;
            // parentheses would not.
            const Node anchor{m_in.i16(), m_in.i16()};
            check(anchor, nodeAt);
            polygon.nodes.append(anchor);
            const int relative = m_in.u16();
            for (int r = 0; r < relative; ++r) {
                const qsizetype relativeAt = m_in.offset();
                const int lat = m_in.i8();
                const int lon = m_in.i8();
                // Offsets count from the anchor, not from the previous node: anchor 1200 with
                // offsets 5 and 7 gives 1205 and 1207.
                const Node node{anchor.lat + lat, anchor.lon + lon};
                // A valid anchor is not enough: latitude 10790 plus 20 is 10810, beyond the limit
                // of 10800.
                check(node, relativeAt);
                polygon.nodes.append(node);
            }
        }
        m_file.polygons.append(std::move(polygon));
    }

    void check(const Node &node, qsizetype at) const
    {
        if (std::abs(node.lat) > kMaxLat || std::abs(node.lon) > kMaxLon) {
            m_in.fail(at, QStringLiteral("node %1, %2 outside ±90° / ±180°").arg(node.latDegrees()).arg(node.lonDegrees()));
        }
    }

    Cursor m_in;
    File m_file;
    std::optional<std::uint32_t> m_lastId;
};

} // namespace

File read(const QByteArray &bytes, const QString &path)
{
    return Reader(bytes, path).run();
}

} // namespace MarblePn2
