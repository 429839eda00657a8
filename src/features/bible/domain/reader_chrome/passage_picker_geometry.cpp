/*
 * Lays out the picker's grids, finds the cell under a point, and gives the values for its zoom,
 * chapter flight and search stage. cellAt inverts cellRect: it estimates an index from the cell
 * pitch and then checks the point against the rectangle itself, so both must use the same pitch.
 * The functions hold no state; the animated ones work from the `t` they are given.
 */
#include "features/bible/domain/reader_chrome/passage_picker_geometry.h"

#include "utils/curves.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace PassagePickerGeometry {

QRectF cellRect(int index, double width, int columns, double cellHeight, double spacing)
{
    const int safeColumns = std::max(1, columns);
    // Eight columns over 720 with a spacing of 8 leave (720 - 56) / 8 = 83 a cell; too narrow a
    // width gives 0, not a negative size.
    const double cell = std::max(0.0, (width - (safeColumns - 1) * spacing) / safeColumns);
    const int row = index / safeColumns;
    const int column = index % safeColumns;
    return QRectF(column * (cell + spacing), row * (cellHeight + spacing), cell, cellHeight);
}

double gridHeight(int cells, int columns, double cellHeight, double spacing)
{
    if (cells <= 0) {
        return 0.0;
    }
    const int safeColumns = std::max(1, columns);
    // Rounds up, so 9 cells in 8 columns take 2 rows with one gap between them.
    const int rows = (cells + safeColumns - 1) / safeColumns;
    return rows * cellHeight + (rows - 1) * spacing;
}

std::optional<int> cellAt(QPointF point, int cells, double width, int columns, double cellHeight, double spacing)
{
    if (cells <= 0 || point.x() < 0 || point.y() < 0) {
        return std::nullopt;
    }
    const int safeColumns = std::max(1, columns);
    const QRectF first = cellRect(0, width, safeColumns, cellHeight, spacing);
    // Dividing by cell plus spacing assigns a gap to the cell before it; the contains() test below
    // then rejects points in the gap.
    const int column = int(point.x() / (first.width() + spacing));
    const int row = int(point.y() / (cellHeight + spacing));
    // Without this check a point right of the last column would yield an index in the next row.
    if (column >= safeColumns) {
        return std::nullopt;
    }
    const int index = row * safeColumns + column;
    if (index >= cells || !cellRect(index, width, safeColumns, cellHeight, spacing).contains(point)) {
        return std::nullopt;
    }
    return index;
}

TestamentSplit testamentSplit(std::optional<int> inlineIndex, int bookCount)
{
    // With nothing to open in this testament, `rowEnd` takes in every book and no second part
    // remains.
    if (!inlineIndex || *inlineIndex < 0 || *inlineIndex >= bookCount) {
        return {bookCount, false};
    }
    // Index 10 of 39 books is in the second row, so the split falls at 16; index 38 would give 40
    // and is cut to 39.
    return {std::min(bookCount, (*inlineIndex / kColumns + 1) * kColumns), true};
}

std::optional<int> verseCountOf(const QList<int> &counts, int chapter)
{
    if (chapter < 1 || chapter > counts.size()) {
        return std::nullopt;
    }
    return counts[chapter - 1];
}

QPointF zoomAlignment(QPointF centre, QSizeF window)
{
    // Maps 0 ... width to -1 ... +1: a centre at 180 in a window 720 wide gives -0.5.
    const double x = window.width() == 0 ? 1.0 : 2.0 * centre.x() / window.width() - 1.0;
    const double y = window.height() == 0 ? 0.0 : 2.0 * centre.y() / window.height() - 1.0;
    return {x, y};
}

ZoomFrame zoomFrame(double t, bool closing)
{
    const double value = std::clamp(t, 0.0, 1.0);
    ZoomFrame frame;
    // While closing, `t` runs from 1 down to 0, so the closing curve is read backwards in time.
    const double grown = closing ? Curves::easeInCubic().transform(value) : Curves::easeOutQuart().transform(value);
    frame.scale = kZoomStartScale + (1.0 - kZoomStartScale) * grown;
    if (closing) {
        // Opacity reaches 0 at `t` = 0.4, before the scale has finished shrinking; the clamp holds
        // it there for the rest of the way.
        frame.opacity = Curves::easeIn().transform(std::clamp((value - 0.4) / 0.6, 0.0, 1.0));
    } else {
        frame.opacity = Curves::easeOut().transform(std::clamp(value / 0.35, 0.0, 1.0));
    }
    return frame;
}

double searchStageHeight(double windowHeight, double topInset, double keyboardInset)
{
    const double room = windowHeight - topInset - keyboardInset - 8.0;
    // The minimum is applied last and so beats the room left: a 400 high window with a 300
    // keyboard and no top inset has room for 92 but gets 240.
    return std::max(kSearchStageMinHeight, std::min(windowHeight * kFrameHeightShare, room));
}

QPointF flightCentre(QPointF start, QPointF end, double t)
{
    // `t` is not clamped here, unlike in flightFontSize, so a value beyond 1 carries the centre
    // past `end`.
    return start + (end - start) * t;
}

double flightFontSize(double t)
{
    return 16.0 + std::clamp(t, 0.0, 1.0);
}

QString fallbackBookName(const QString &bookId)
{
    QStringList parts;
    for (const QString &part : bookId.split(QLatin1Char('-'))) {
        if (part.isEmpty()) {
            continue;
        }
        // Upper-casing leaves a digit as it is, so "1-john" becomes "1 John".
        parts.append(part == QLatin1String("of") ? part : part.left(1).toUpper() + part.mid(1));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace PassagePickerGeometry
