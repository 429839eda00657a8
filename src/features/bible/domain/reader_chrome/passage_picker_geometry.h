#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// The arithmetic of the passage picker: its grids of eight, where a chosen book's inline
// chapter and verse grids open in its testament, the zoom out of the tapped rectangle,
// the chapter flight and the height of the search stage.
namespace PassagePickerGeometry {

inline constexpr int kColumns = 8;
inline constexpr double kFrameMaxWidth = 720.0;
inline constexpr double kFrameHeightShare = 0.92;
inline constexpr double kSearchStageMinHeight = 240.0;
inline constexpr double kZoomStartScale = 0.04;

// The cell `index` of a grid of `columns` over `width`, `spacing` apart in both
// directions, rows `cellHeight` high; cells share the width less the gaps equally.
QRectF cellRect(int index, double width, int columns, double cellHeight, double spacing);
// The height of `cells` such cells: 0 for none.
double gridHeight(int cells, int columns, double cellHeight, double spacing);
// The cell under `point`, or none (a gap, outside the cells).
std::optional<int> cellAt(QPointF point, int cells, double width, int columns, double cellHeight, double spacing);

// How a testament's books are split around the inline grids: the books before `rowEnd`
// come first; when `showsInline`, the chosen book's grids follow, then the rest.
struct TestamentSplit
{
    int rowEnd = 0;
    bool showsInline = false;

    bool operator==(const TestamentSplit &) const = default;
};
// `inlineIndex`: the chosen book's place in this testament's list, none when it is not
// one of them. The grids go after the row of eight holding it, or after the last book.
TestamentSplit testamentSplit(std::optional<int> inlineIndex, int bookCount);

// The verse count of `chapter` (1-based) in `counts`; none outside 1 ... size.
std::optional<int> verseCountOf(const QList<int> &counts, int chapter);

// The scale origin of the zoom: the origin's centre as an alignment of the window,
// -1 the left or top edge, +1 the right or bottom; a zero width gives +1, a zero height 0.
QPointF zoomAlignment(QPointF centre, QSizeF window);

// The zoom's scale and opacity at the route's animation value `t` (0 hidden, 1 shown):
// scaling from 0.04 on an ease-out-quart curve (ease-in-cubic while closing); fading in
// over the first 35 % of the opening, and out while `t` falls from 1 to 0.4 when closing.
struct ZoomFrame
{
    double scale = 1.0;
    double opacity = 1.0;
};
ZoomFrame zoomFrame(double t, bool closing);

// The search stage's height: at least 240, else the smaller of 92 % of the window and
// the window less the top inset, the keyboard and 8 pixels.
double searchStageHeight(double windowHeight, double topInset, double keyboardInset);

// The flying chapter number at eased time `t`: its centre between `start` and `end`,
// and its font size (16 to 17).
QPointF flightCentre(QPointF start, QPointF end, double t);
double flightFontSize(double t);

// A book id the index lacks, as a name: split at "-", every part but "of" capitalised,
// empty parts dropped ("song-of-songs" is "Song of Songs").
QString fallbackBookName(const QString &bookId);

} // namespace PassagePickerGeometry
