#pragma once

#include "shared/widgets/painted_cells_accessible.h"
#include "shared/widgets/reader_row.h"

#include <QList>
#include <QRectF>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AnimationController;
class TapTracker;
class TickerProvider;

// A list of painted rows on a page that scrolls it (a word's occurrences, its forms, the
// topics): one widget as tall as its rows for its width, the rows data, not widgets.
// Each row is a ReaderRow, laid out once per width (the list keeps every height), and
// only the rows that meet the part being painted are painted, so a list of hundreds of
// rows on a scrolled page costs what is in view. Rows added at the end (a list that grows
// by a page) are the only ones measured; those above keep their place.
//
// A press reaches the row under it through one TapTracker (taps, long presses, hover and
// the pressed look, as in the reader). The keyboard reaches the list with Tab: the arrow
// keys, Home and End move between the rows that take taps (the ring goes around the row,
// which is brought into the page's view), Enter or Space taps it. A screen reader finds
// each row as a node of its own named by the row's accessible texts, a button it can
// press when the row takes taps.
//
// Rows may be dealt into a grid (`setColumns`): cells of equal width, each line as tall
// as its tallest row. Rows that arrive while a reveal is set fade in once, together,
// rising into place.
class PaintedRowList : public QWidget, public PaintedCells, public ReaderRowHost
{
    Q_OBJECT

public:
    using Rows = std::vector<std::unique_ptr<ReaderRow>>;
    // How many columns the rows take at a width (at least 1).
    using ColumnRule = std::function<int(double width)>;

    struct Reveal
    {
        std::chrono::milliseconds duration{0};
        // How far below its place a row starts.
        double rise = 0;
    };

    explicit PaintedRowList(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~PaintedRowList() override;

    // Replaces every row.
    void setRows(Rows rows);
    // Adds rows after the last one; only they are measured.
    void appendRows(Rows rows);
    // Drops the rows from `count` on.
    void truncate(int count);
    // Hands every row back and shows none: an owner that shows some of the same rows
    // again (a filter taken back) keeps their layouts. A row's own tap must not call it
    // unless the owner keeps that row until the tap returns.
    Rows takeRows();
    // Space between two rows (between two lines of a grid).
    void setSpacing(double spacing);
    // Deals the rows into a grid of `columns(width)` columns, `gap` apart; none: one
    // column as wide as the list.
    void setColumns(ColumnRule columns, double gap);
    // Rows set or added from now on fade in from `rise` below their place over
    // `duration` (ease-out, scaled by the motion policy); a zero duration shows them at once.
    void setReveal(Reveal reveal);

    int rowCount() const { return int(m_rows.size()); }
    ReaderRow *row(int index) const;
    int columnCount() const { return m_laid.columns; }
    // Where a row stands at the present width, in the list's coordinates.
    QRectF rowRect(int index) const;
    // The row under a point of the list, if any.
    std::optional<int> rowAt(QPointF point) const;
    // How far a row has faded in, 0 to 1.
    double revealProgress(int index) const;
    bool isRevealing() const { return !m_reveals.empty(); }
    // The row the keyboard stands on; none before the list had the keys.
    std::optional<int> currentRow() const { return m_current; }
    void setCurrentRow(std::optional<int> index);
    // The rows the last paint drew, in order (what a paint costs).
    const QList<int> &lastPaintedRows() const { return m_lastPainted; }
    // How many row layouts the list asked for so far (what a change costs).
    int rowLayouts() const { return m_rowLayouts; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // PaintedCells: a node per row.
    int accessibleCellCount() const override { return rowCount(); }
    QString accessibleCellName(int index) const override;
    QRect accessibleCellRect(int index) const override;
    bool accessibleCellPressable(int index) const override;
    bool accessibleCellSelected(int index) const override;
    void pressAccessibleCell(int index) override;

    // Taps a row at its middle, as a click there does.
    void tapRow(int index);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Laid
    {
        int width = -1;
        int columns = 1;
        double cellWidth = 0;
        // Per row: its top and height (a grid line's height for each of its cells).
        std::vector<double> tops;
        std::vector<double> heights;
        // Per row: its own height at the cell width.
        std::vector<double> measured;
        double height = 0;
    };
    struct RevealRun
    {
        int first = 0;
        int last = 0;
        AnimationController *fade = nullptr;
    };

    void onRowRepaint(ReaderRow *row) override;
    void onRowRelayout(ReaderRow *row) override;

    void adopt(int from);
    void release(ReaderRow *row);
    // Drops the rows from `from` on.
    void retireFrom(int from);
    // Runs a row's tap: rows it replaces stay alive until it returns.
    void dispatch(const std::function<void()> &action);
    // Brings the layout to `width`, measuring the rows from `from` on (all for a new
    // width or column count).
    const Laid &laidFor(int width) const;
    void measureFrom(Laid &laid, int from) const;
    void place(Laid &laid, int from) const;
    void heightsChanged();
    void startReveal(int first, int last);
    void endReveal(AnimationController *fade);
    bool takesTaps(int index) const;
    std::optional<int> nextTappable(int from, int step) const;
    void moveCurrent(std::optional<int> index);
    void showCurrentRing();
    void revealCurrentInPage();
    void updateHover(QPointF point);
    void clearHover();
    QPointF localPoint(int index, QPointF point) const;

    TickerProvider &m_ticker;
    TapTracker *m_tap;
    Rows m_rows;
    double m_spacing = 0;
    ColumnRule m_columns;
    double m_gap = 0;
    Reveal m_reveal;
    std::vector<RevealRun> m_reveals;
    mutable Laid m_laid;
    // Rows from here on are measured again at the next layout.
    mutable int m_dirtyFrom = 0;
    mutable int m_rowLayouts = 0;
    std::optional<int> m_current;
    bool m_keyboardRing = false;
    std::optional<int> m_pressed;
    std::optional<int> m_hovered;
    QList<int> m_lastPainted;
    bool m_focusStale = true;
    bool m_dispatching = false;
    Rows m_retired;
};
