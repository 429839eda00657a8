/*
 * Reads SVG path data from left to right and appends the matching moves, lines and curves to a
 * `QPainterPath`. `SvgPathReader` holds the text and the cursor, while `appendSvgPathData` picks
 * each command, reads its groups of parameters and tracks the current point, the subpath's start
 * and the last control point. Arcs go through `appendSvgArc`, which turns them into cubics. The
 * first error ends the parse with the cursor's offset, and whatever was appended before it stays
 * in the path.
 */
#include "features/living_scene/presentation/scenes/svg_path_data.h"

#include <QPainterPath>
#include <QPointF>

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace {

bool isSvgPathSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isSvgPathDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

class SvgPathReader
{
public:
    // Keeps only a view, so the text has to outlive the reader.
    explicit SvgPathReader(QStringView data)
        : m_data(data)
    { }

    qsizetype offset() const { return m_at; }
    bool atEnd() const { return m_at >= m_data.size(); }
    // The null character given at the end matches no command, digit or sign, so callers can
    // compare without testing `atEnd` first.
    QChar peek() const { return atEnd() ? QChar() : m_data[m_at]; }
    void advance() { ++m_at; }

    void skipSpace()
    {
        while (!atEnd() && isSvgPathSpace(m_data[m_at])) {
            ++m_at;
        }
    }

    // Space, at most one comma, space. Answers whether there was a comma.
    bool skipCommaSpace()
    {
        skipSpace();
        if (peek() == u',') {
            ++m_at;
            skipSpace();
            return true;
        }
        return false;
    }

    // Looks at one character only: a lone "-" passes here and then fails in `readNumber`, making
    // it an error rather than the end of a group.
    bool atNumber() const
    {
        const QChar c = peek();
        return isSvgPathDigit(c) || c == u'.' || c == u'-' || c == u'+';
    }

    // An SVG number: sign? (digits ("." digits?)? | "." digits) exponent?, where the
    // exponent counts only when digits follow it, so "1.5.5" reads 1.5 and "10-5" reads 10.
    bool readNumber(double &value)
    {
        // The scan moves `i` and leaves `m_at` alone until the number is accepted, so a failure
        // reports the offset where the number began.
        const qsizetype begin = m_at;
        qsizetype i = m_at;
        const qsizetype n = m_data.size();
        if (i < n && (m_data[i] == u'+' || m_data[i] == u'-')) {
            ++i;
        }
        const qsizetype integerBegin = i;
        while (i < n && isSvgPathDigit(m_data[i])) {
            ++i;
        }
        bool digits = i > integerBegin;
        if (i < n && m_data[i] == u'.') {
            const qsizetype fractionBegin = i + 1;
            qsizetype j = fractionBegin;
            while (j < n && isSvgPathDigit(m_data[j])) {
                ++j;
            }
            // Digits on either side of the point are enough: "5." and ".5" pass, "." does not.
            if (j > fractionBegin || digits) {
                digits = digits || j > fractionBegin;
                i = j;
            }
        }
        if (!digits) {
            return false;
        }
        if (i < n && (m_data[i] == u'e' || m_data[i] == u'E')) {
            qsizetype j = i + 1;
            if (j < n && (m_data[j] == u'+' || m_data[j] == u'-')) {
                ++j;
            }
            const qsizetype exponentBegin = j;
            while (j < n && isSvgPathDigit(m_data[j])) {
                ++j;
            }
            if (j > exponentBegin) {
                i = j;
            }
        }
        // from_chars reads the C locale's form whatever the process's locale, but takes
        // no leading plus.
        std::string text;
        text.reserve(std::size_t(i - begin));
        for (qsizetype k = m_data[begin] == u'+' ? begin + 1 : begin; k < i; ++k) {
            // The scan let through only ASCII characters, so narrowing to `char` loses nothing.
            text.push_back(char(m_data[k].unicode()));
        }
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A number too large for a double, such as "1e999", is refused here.
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
            return false;
        }
        m_at = i;
        return true;
    }

    // An arc flag: one "0" or "1", needing no separator after it.
    bool readFlag(bool &flag)
    {
        // Taking a single character lets packed flags work: "0110" reads as flag 0, flag 1 and
        // then the number 10.
        const QChar c = peek();
        if (c != u'0' && c != u'1') {
            return false;
        }
        flag = c == u'1';
        ++m_at;
        return true;
    }

private:
    QStringView m_data;
    qsizetype m_at = 0;
};

// The signed angle from u to v, between -pi and pi, from their cross and dot products. The lengths
// cancel out, so neither vector needs normalising; (1, 0) to (0, 1) gives pi / 2.
double svgArcAngle(double ux, double uy, double vx, double vy)
{
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

// The arc from `from` to `to` as cubics (SVG 1.1 implementation notes F.6.5 and F.6.6).
void appendSvgArc(QPainterPath &path, QPointF from, double rx, double ry, double rotationDegrees, bool largeArc, bool sweep, QPointF to)
{
    if (from == to) {
        return;
    }
    // The signs of the radii do not matter, and a zero radius makes the arc a straight line, which
    // also keeps the divisions below from dividing by zero.
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const double phi = rotationDegrees * std::numbers::pi / 180.0;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double hx = (from.x() - to.x()) / 2;
    const double hy = (from.y() - to.y()) / 2;
    // Half the chord, turned into the ellipse's own axes: the start point as seen from the chord's
    // middle.
    const double x1 = cosPhi * hx + sinPhi * hy;
    const double y1 = -sinPhi * hx + cosPhi * hy;

    // Radii too small to reach the end point grow until they just do.
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // From (0, 0) to (10, 0) with both radii 3, lambda is 25 / 9, so the radii grow by 5 / 3 to 5,
    // half the chord.
    if (lambda > 1) {
        const double grow = std::sqrt(lambda);
        rx *= grow;
        ry *= grow;
    }
    const double rx2 = rx * rx;
    const double ry2 = ry * ry;
    // After the radii have grown this is 0 in theory; the floor stops rounding from taking it
    // below 0 and the square root from giving NaN.
    const double numerator = std::max(0.0, rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1);
    const double denominator = rx2 * y1 * y1 + ry2 * x1 * x1;
    double coefficient = denominator > 0 ? std::sqrt(numerator / denominator) : 0.0;
    // Two ellipses fit the end points, and the sign picks one. From (0, 0) to (10, 0) with radii
    // 10, small arc and sweep on, the coefficient stays at about 1.73 and the centre is (5, 8.66);
    // with equal flags it would be (5, -8.66).
    if (largeArc == sweep) {
        coefficient = -coefficient;
    }
    const double cx1 = coefficient * rx * y1 / ry;
    const double cy1 = -coefficient * ry * x1 / rx;
    const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
    const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;

    // The start and end points as seen from the centre, scaled onto the unit circle so that plain
    // angles can be measured.
    const double ux = (x1 - cx1) / rx;
    const double uy = (y1 - cy1) / ry;
    const double vx = (-x1 - cx1) / rx;
    const double vy = (-y1 - cy1) / ry;
    const double theta = svgArcAngle(1, 0, ux, uy);
    double delta = svgArcAngle(ux, uy, vx, vy);
    // `svgArcAngle` gives the shorter turn, whose direction may not match the flag; a full turn
    // corrects it, so 90 degrees with sweep off becomes -270.
    if (!sweep && delta > 0) {
        delta -= 2 * std::numbers::pi;
    } else if (sweep && delta < 0) {
        delta += 2 * std::numbers::pi;
    }

    // Pieces of at most a quarter turn, each a cubic of the unit circle mapped onto the
    // ellipse.
    const int pieces = std::max(1, int(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    const double step = delta / pieces;
    // The usual handle length for a circular arc, about 0.552 for a quarter turn. It takes the
    // sign of `step`, so the control points also lead the right way on a negative sweep.
    const double handle = 4.0 / 3.0 * std::tan(step / 4);
    const auto onEllipse
        = [&](double ex, double ey) { return QPointF(cx + rx * cosPhi * ex - ry * sinPhi * ey, cy + rx * sinPhi * ex + ry * cosPhi * ey); };
    double angle = theta;
    for (int i = 0; i < pieces; ++i) {
        const double next = angle + step;
        const double cosA = std::cos(angle);
        const double sinA = std::sin(angle);
        const double cosB = std::cos(next);
        const double sinB = std::sin(next);
        // The last piece ends on `to` itself, so rounding leaves no gap before the next segment.
        const QPointF end = i + 1 == pieces ? to : onEllipse(cosB, sinB);
        path.cubicTo(onEllipse(cosA - handle * sinA, sinA + handle * cosA), onEllipse(cosB + handle * sinB, sinB - handle * cosB), end);
        angle = next;
    }
}

// Ignores case. An unknown command gives -1, kept apart from the 0 of a close, which is valid but
// reads nothing.
int svgPathParameterCount(QChar command)
{
    switch (command.toUpper().unicode()) {
    case u'M':
    case u'L':
    case u'T':
        return 2;
    case u'H':
    case u'V':
        return 1;
    case u'C':
        return 6;
    case u'S':
    case u'Q':
        return 4;
    case u'A':
        return 7;
    case u'Z':
        return 0;
    default:
        return -1;
    }
}

} // namespace

SvgPathDataParse appendSvgPathData(QStringView data, QPainterPath &path)
{
    SvgPathReader reader(data);
    QPointF current;
    QPointF subpathStart;
    // The second control point of the last cubic or the control point of the last
    // quadratic, for the smooth forms that reflect it.
    QPointF lastControl;
    QChar lastCommand;
    bool started = false;

    // Holds the reader by reference, so the offset is the cursor's position when the failure
    // happens.
    const auto fail = [&reader]() { return SvgPathDataParse{false, reader.offset()}; };

    reader.skipSpace();
    while (!reader.atEnd()) {
        QChar command = reader.peek();
        const int parameterCount = svgPathParameterCount(command);
        // The data has to open with a move: "L5 5" fails at offset 0.
        if (parameterCount < 0 || (!started && command.toUpper() != u'M')) {
            return fail();
        }
        reader.advance();
        started = true;
        reader.skipSpace();

        if (parameterCount == 0) {
            path.closeSubpath();
            // A relative command after a close starts from the subpath's first point.
            current = subpathStart;
            lastCommand = command;
            continue;
        }

        // One group of parameters per round; more follow while a number does.
        while (true) {
            // Seven slots fit the longest group, an arc's.
            std::array<double, 7> v{};
            const bool relative = command.isLower();
            const QChar upper = command.toUpper();
            for (int k = 0; k < parameterCount; ++k) {
                if (k > 0) {
                    reader.skipCommaSpace();
                }
                bool read = false;
                // The arc's fourth and fifth values are flags; read as numbers, packed ones such
                // as "01" would merge into one value.
                if (upper == u'A' && (k == 3 || k == 4)) {
                    bool flag = false;
                    read = reader.readFlag(flag);
                    v[std::size_t(k)] = flag ? 1 : 0;
                } else {
                    read = reader.readNumber(v[std::size_t(k)]);
                }
                if (!read) {
                    return fail();
                }
            }
            // Taken before `current` moves, so all points of a relative group share one base: "c1
            // 1 2 2 3 3" at (10, 10) ends at (13, 13), not further on.
            const QPointF origin = relative ? current : QPointF();
            const bool smoothCubic = lastCommand.toUpper() == u'C' || lastCommand.toUpper() == u'S';
            const bool smoothQuad = lastCommand.toUpper() == u'Q' || lastCommand.toUpper() == u'T';
            switch (upper.unicode()) {
            case u'M':
                current = origin + QPointF(v[0], v[1]);
                subpathStart = current;
                path.moveTo(current);
                break;
            case u'L':
                current = origin + QPointF(v[0], v[1]);
                path.lineTo(current);
                break;
            case u'H':
                current.setX((relative ? current.x() : 0) + v[0]);
                path.lineTo(current);
                break;
            case u'V':
                current.setY((relative ? current.y() : 0) + v[0]);
                path.lineTo(current);
                break;
            case u'C': {
                const QPointF c1 = origin + QPointF(v[0], v[1]);
                lastControl = origin + QPointF(v[2], v[3]);
                current = origin + QPointF(v[4], v[5]);
                path.cubicTo(c1, lastControl, current);
                break;
            }
            case u'S': {
                // Mirrors the last control point through the current one: (8, 6) about (10, 10)
                // gives (12, 14). Without a cubic just before, the handle collapses onto the
                // current point.
                const QPointF c1 = smoothCubic ? 2 * current - lastControl : current;
                lastControl = origin + QPointF(v[0], v[1]);
                current = origin + QPointF(v[2], v[3]);
                path.cubicTo(c1, lastControl, current);
                break;
            }
            case u'Q':
                lastControl = origin + QPointF(v[0], v[1]);
                current = origin + QPointF(v[2], v[3]);
                path.quadTo(lastControl, current);
                break;
            case u'T':
                // The computed control is stored, so a run of T commands keeps mirroring the one
                // before it.
                lastControl = smoothQuad ? 2 * current - lastControl : current;
                current = origin + QPointF(v[0], v[1]);
                path.quadTo(lastControl, current);
                break;
            case u'A': {
                const QPointF end = origin + QPointF(v[5], v[6]);
                appendSvgArc(path, current, v[0], v[1], v[2], v[3] != 0, v[4] != 0, end);
                current = end;
                break;
            }
            default:
                break;
            }
            lastCommand = command;
            // Extra pairs after a move are lines.
            if (upper == u'M') {
                // "M0 0 10 10" therefore moves to (0, 0) and draws a line to (10, 10), and the
                // case is kept so that relative pairs stay relative.
                command = relative ? QChar(u'l') : QChar(u'L');
            }

            const bool comma = reader.skipCommaSpace();
            if (!reader.atNumber()) {
                // A comma promises another number, so "L1 2," fails, while "L1 2 Z" simply ends
                // the group and goes on to the next command.
                if (comma) {
                    return fail();
                }
                break;
            }
        }
    }
    return {};
}
