#pragma once

#include "utils/queued_rebuild.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>

#include <functional>

// A vertically scrolling list whose rows are made only as they come within reach of the
// viewport (250 px above and below it) and kept once made. Rows not made yet count with an
// estimated height; a made row takes its height for the list's width (for its column's,
// when the rows are dealt into columns). The studies page fills it with card rows (one
// card, or a grid row of cards); the study workspace with its connected cards in two
// columns under a title, the cross references after them; the assistant with the
// conversation's messages, the reply in progress as its footer.
class LazyRowList : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int kReach = 250;

    explicit LazyRowList(QWidget *parent = nullptr);

    // Makes row `index` for the content's width; the list owns what it returns.
    using RowBuilder = std::function<QWidget *(int index)>;
    // Drops every row and shows `count` rows from `build`, `spacing` apart, inside the
    // margins; `estimate` is the height counted for a row until it is made.
    void setRows(int count, RowBuilder build, int estimate, int spacing);
    // The same, keeping the first `keep` rows made so far (they show the same items): a
    // page added to a list makes only the rows that come into reach.
    void setRowsKeeping(int keep, int count, RowBuilder build, int estimate, int spacing);
    void setContentMargins(const QMargins &margins);
    // A view shown instead of the rows while there are none (the list owns it); null: none.
    void setEmptyView(QWidget *view);
    // Widgets above the rows and under them, as wide as the rows and always made (the list
    // owns them; null: none); what they replace goes.
    void setHeader(QWidget *header);
    void setFooter(QWidget *footer);
    // Deals the rows into `columns` columns of equal width, `gap` apart, by position (row i
    // in column i % columns), each stacking its rows the row spacing apart and no taller
    // than its own rows: a masonry of cards of their own heights. 1 (the default): one
    // column as wide as the list.
    void setColumns(int columns, int gap);
    // A grid of cells instead: as many columns as cells of at most `maxCellWidth` fit the
    // width between the margins (`gap` apart, at least one), every cell `cellHeight` high
    // whatever its content; rows of cells stand the row spacing apart. 0: no grid.
    void setGrid(int maxCellWidth, int cellHeight, int gap);
    // Whether the content is at least a pixel taller than the viewport, so that the list
    // always scrolls (the default); off, a list shorter than its viewport does not scroll.
    void setAlwaysScrolls(bool always);

    int rowCount() const { return int(m_rows.size()); }
    // The rows made so far, in order (null for those not made).
    QWidget *rowAt(int index) const;
    int builtRows() const;
    QWidget *emptyView() const { return m_empty; }
    QWidget *header() const { return m_header; }
    QWidget *footer() const { return m_footer; }
    int columnCount() const { return m_columns; }
    // The column row `index` is dealt into.
    int columnOf(int index) const { return index % m_columns; }

Q_SIGNALS:
    // The viewport's width changed (what a grid's column count follows).
    void widthChanged(int width);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row
    {
        QPointer<QWidget> widget;
        int height = 0;
        int top = 0;
    };

    void refresh();
    void placeRows();
    // Takes `view` into the content in place of `slot`'s widget.
    void replaceEdge(QPointer<QWidget> &slot, QWidget *view);
    int rowHeight(QWidget *row, int width) const;
    int contentWidth() const;
    void reportScroll(int value);

    QWidget *m_content;
    QList<Row> m_rows;
    RowBuilder m_build;
    int m_estimate = 200;
    int m_spacing = 10;
    QMargins m_margins;
    QPointer<QWidget> m_empty;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_footer;
    int m_columns = 1;
    int m_columnGap = 0;
    int m_gridCellWidth = 0;
    int m_gridCellHeight = 0;
    bool m_alwaysScrolls = true;
    bool m_refreshing = false;
    QueuedRebuild m_refreshQueue{this, [this] {
                                     m_refreshQueue.ran();
                                     refresh();
                                 }};
    int m_lastValue = 0;
    int m_lastWidth = -1;
};
