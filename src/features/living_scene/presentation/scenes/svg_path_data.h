#pragma once

#include <QStringView>

class QPainterPath;

// What became of a path-data string: whether all of it parsed and, if not, the offset of
// the first character that did not.
struct SvgPathDataParse
{
    bool ok = true;
    qsizetype errorOffset = -1;
};

// Appends the subpaths of SVG 1.1 path data to `path`: absolute and relative moves, lines,
// horizontal and vertical lines, cubic and quadratic Béziers with their smooth forms, arcs
// (as cubics, by the endpoint-to-centre conversion of SVG's implementation notes) and
// closes, with implicit repeats (pairs after a move are lines), SVG's number grammar
// ("1.5.5" is two numbers, "10-5" two, exponents) and flags written without separators
// ("a5,5 0 011 10,10"). At the first error it stops and keeps what parsed before it, as
// SVG renders a path up to its error. The fill rule is the caller's; scene paths are
// filled nonzero.
SvgPathDataParse appendSvgPathData(QStringView data, QPainterPath &path);
