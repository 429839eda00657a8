#pragma once

#include "services/insights/style_book_point.h"
#include "utils/color.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Where the voices map puts the books of one testament and what it says about them. The
// map's box is its width by 0.6 of it within 220 ... 380; books sit in it 16 from the
// left, 14 from the top, 56 from the right (room for labels) and 16 from the bottom, with
// y growing upward.
namespace LexiconVoicesGeometry {

inline constexpr double kLeft = 16;
inline constexpr double kTop = 14;
inline constexpr double kRight = 56;
inline constexpr double kBottom = 16;
// A tap selects the nearest placed book within 18 px.
inline constexpr double kHitRadiusSquared = 324;

double boxHeight(double width);
// The drawing area of a canvas.
QRectF area(const QSizeF &canvas);
// A book's point: x from -1 (left) to 1, y from -1 (bottom) to 1.
QPointF place(const StyleBookPoint &book, const QSizeF &canvas);

// The nearest placed book to `tap` within the hit radius, the later one on a tie.
std::optional<QString> pointAt(const QList<StyleBookPoint> &placed, const QSizeF &canvas, QPointF tap);
// The selection after a tap: none when nothing was hit or the hit book is already selected.
std::optional<QString> selectionAfterTap(const std::optional<QString> &selected, const std::optional<QString> &hit);

// The labels of the placed books, in book order: each takes the first of right, left,
// below and above its dot (kept inside the canvas) that, grown by 1 px, overlaps no label
// placed before it; the right one when all four do. A label larger than the canvas is
// pinned at 0. `sizeOf` measures a book's label.
QList<QRectF> labelRects(
    const QList<StyleBookPoint> &placed, const QSizeF &canvas, const std::function<QSizeF(const StyleBookPoint &)> &sizeOf);

// The seven group colours, by a group's place in the testament's group order mod 7; the
// first for a book without a group.
const QList<Color> &groupPalette();
Color groupColor(const QHash<QString, int> &groupIndex, const QString &group);
QHash<QString, int> groupIndex(const StyleTestament &testament);

// "Greek NT" for "nt", "Hebrew OT" for any other key.
QString testamentLabel(const QString &key);
// "n of m books placed".
QString placedLine(const StyleTestament &testament);
// "Under 1,000 words, so not placed: …."; none when every book is placed.
std::optional<QString> unplacedLine(const StyleTestament &testament, int minTokens);
// A group's label from the index's list, else the key itself.
QString legendLabel(const QList<QPair<QString, QString>> &groups, const QString &key);
QString hint();
QString openInsightsLabel();
// The selected book's name and the names of its nearest books found in the testament.
QString caption(const StyleTestament &testament, const StyleBookPoint &book);
// The books a selection keeps undimmed: the selected one and its nearest.
bool staysLit(const StyleBookPoint &book, const StyleBookPoint *selected);
// "/insights/<id>", the id one encoded path segment.
QString insightsLocation(const QString &bookId);

} // namespace LexiconVoicesGeometry
