/*
 * A vertical list that makes a row's widget only when the row comes within kReach of the viewport;
 * until then the row takes up an estimated height, or the cell height in a grid. The setters store
 * their values and call refresh(), as do scrolling and resizing. refresh() alternates between
 * placeRows(), which computes positions from the heights known so far, and making the rows that
 * turn out to be in reach. Made rows stay when they scroll away and go when the rows are replaced.
 */
#include "shared/widgets/lazy_row_list.h"

#include "shared/widgets/scroll_notification.h"

#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

LazyRowList::LazyRowList(QWidget *parent)
    : QScrollArea(parent)
    , m_content(new QWidget)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // placeRows() sizes the content itself; a resizable scroll area would override that size.
    setWidgetResizable(false);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setWidget(m_content);
    // setWidget turns the content's own background on.
    m_content->setAutoFillBackground(false);
    // Rows are placed by hand: a row whose height changed asks the content for a layout.
    m_content->installEventFilter(this);
    // Rows are made before the move is reported, so listeners find them in place. A scroll change
    // caused by refresh() itself is still reported, though the nested refresh() returns at once.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        refresh();
        reportScroll(value);
    });
}

void LazyRowList::setRows(int count, RowBuilder build, int estimate, int spacing)
{
    // A row's own tap can replace the rows: they go once its event is over.
    for (Row &row : m_rows) {
        if (row.widget) {
            row.widget->hide();
            row.widget->deleteLater();
        }
    }
    // Emptied before it is resized, so that no height or widget of an old row carries over to the
    // same index.
    m_rows.clear();
    m_build = std::move(build);
    m_estimate = estimate;
    m_spacing = spacing;
    m_rows.resize(count);
    if (m_empty) {
        m_empty->setVisible(count == 0);
    }
    refresh();
}

void LazyRowList::setRowsKeeping(int keep, int count, RowBuilder build, int estimate, int spacing)
{
    // The kept rows were laid out with the old values, so a change of either starts afresh.
    if (estimate != m_estimate || spacing != m_spacing) {
        keep = 0;
    }
    m_estimate = estimate;
    m_spacing = spacing;
    // With 10 rows now, a count of 6 and a keep of 8, 6 rows are kept. The count must not be
    // negative, since the upper bound may not fall below 0.
    keep = std::clamp(keep, 0, int(std::min<qsizetype>(m_rows.size(), count)));
    for (int i = keep; i < m_rows.size(); ++i) {
        if (QWidget *widget = m_rows[i].widget) {
            widget->hide();
            widget->deleteLater();
        }
    }
    // Cutting down to the kept rows first makes those after them start blank, even when the count
    // stays the same. A kept row without a widget is later made by the new builder.
    m_rows.resize(keep);
    m_rows.resize(count);
    m_build = std::move(build);
    if (m_empty) {
        m_empty->setVisible(count == 0);
    }
    refresh();
}

void LazyRowList::setContentMargins(const QMargins &margins)
{
    if (margins == m_margins) {
        return;
    }
    m_margins = margins;
    refresh();
}

void LazyRowList::setEmptyView(QWidget *view)
{
    if (m_empty) {
        delete m_empty.data();
    }
    m_empty = view;
    if (view) {
        view->setParent(m_content);
        view->setVisible(m_rows.isEmpty());
    }
    refresh();
}

void LazyRowList::setHeader(QWidget *header)
{
    replaceEdge(m_header, header);
}

void LazyRowList::setFooter(QWidget *footer)
{
    replaceEdge(m_footer, footer);
}

void LazyRowList::replaceEdge(QPointer<QWidget> &slot, QWidget *view)
{
    // Setting the same view again must not schedule it for deletion while it is still in use.
    if (slot == view) {
        return;
    }
    if (slot) {
        // A tap inside the old one can be what replaces it.
        slot->hide();
        slot->deleteLater();
    }
    slot = view;
    if (view) {
        view->setParent(m_content);
        view->show();
    }
    refresh();
}

void LazyRowList::setColumns(int columns, int gap)
{
    // placeRows() divides by the number of columns, so it stays at 1 or more.
    columns = std::max(1, columns);
    if (columns == m_columns && gap == m_columnGap) {
        return;
    }
    m_columns = columns;
    m_columnGap = gap;
    refresh();
}

void LazyRowList::setGrid(int maxCellWidth, int cellHeight, int gap)
{
    // The gap is compared only while a grid is asked for, because turning the grid off leaves the
    // gap as it was.
    if (maxCellWidth == m_gridCellWidth && cellHeight == m_gridCellHeight && (maxCellWidth <= 0 || gap == m_columnGap)) {
        return;
    }
    m_gridCellWidth = std::max(0, maxCellWidth);
    m_gridCellHeight = std::max(0, cellHeight);
    if (m_gridCellWidth > 0) {
        m_columnGap = gap;
    } else {
        // placeRows() works out the columns only for a grid, so the grid's last count would
        // otherwise remain.
        m_columns = 1;
    }
    refresh();
}

void LazyRowList::setAlwaysScrolls(bool always)
{
    if (always != m_alwaysScrolls) {
        m_alwaysScrolls = always;
        refresh();
    }
}

QWidget *LazyRowList::rowAt(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows[index].widget.data() : nullptr;
}

int LazyRowList::builtRows() const
{
    int built = 0;
    for (const Row &row : m_rows) {
        built += row.widget ? 1 : 0;
    }
    return built;
}

void LazyRowList::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    refresh();
    // The viewport's width is compared, as that is what the rows are laid out in. It is stored
    // before the signal, so a resize caused by a listener does not report the same width again.
    if (viewport()->width() != m_lastWidth) {
        m_lastWidth = viewport()->width();
        Q_EMIT widthChanged(m_lastWidth);
    }
}

bool LazyRowList::eventFilter(QObject *watched, QEvent *event)
{
    // A made row whose content changed height (a card rebuilt after a store change).
    if (event->type() == QEvent::LayoutRequest) {
        m_refreshQueue.request();
    }
    return QScrollArea::eventFilter(watched, event);
}

int LazyRowList::contentWidth() const
{
    return std::max(0, viewport()->width());
}

int LazyRowList::rowHeight(QWidget *row, int width) const
{
    // Cells share one fixed height; the header and footer are still measured, as they span the
    // full width.
    if (m_gridCellWidth > 0 && row != m_header && row != m_footer) {
        return m_gridCellHeight;
    }
    if (row->hasHeightForWidth()) {
        return row->heightForWidth(width);
    }
    if (QLayout *layout = row->layout(); layout && layout->hasHeightForWidth()) {
        return layout->totalHeightForWidth(width);
    }
    return row->sizeHint().height();
}

void LazyRowList::placeRows()
{
    const int width = contentWidth();
    const int inner = std::max(0, width - m_margins.left() - m_margins.right());
    if (m_gridCellWidth > 0) {
        // The fewest columns whose cells stay within the widest cell.
        m_columns = std::max(1, (inner + m_columnGap + m_gridCellWidth + m_columnGap - 1) / (m_gridCellWidth + m_columnGap));
    }
    int y = m_margins.top();
    if (m_header) {
        const int height = rowHeight(m_header, inner);
        m_header->setGeometry(m_margins.left(), y, inner, height);
        y += height;
    }
    // Each column's left edge and width; the last takes what the division leaves over.
    const auto columnLeft = [&](int column) { return m_margins.left() + column * (inner + m_columnGap) / m_columns; };
    // For 100 pixels, 3 columns and a gap of 10, the left edges are 0, 36 and 73 and the widths
    // 26, 27 and 27, so the rounding never leaves a strip at the right.
    const auto columnWidth = [&](int column) {
        const int right = column + 1 == m_columns ? m_margins.left() + inner : columnLeft(column + 1) - m_columnGap;
        return std::max(0, right - columnLeft(column));
    };
    // The bottom reached so far in each column, all starting below the header.
    QList<int> ends(m_columns, y);
    for (int i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        const int column = columnOf(i);
        int &at = ends[column];
        // The first row of the list, or the first m_columns rows, get no spacing above them.
        if (i >= m_columns) {
            at += m_spacing;
        }
        row.top = at;
        if (row.widget) {
            const int rowWidth = columnWidth(column);
            row.height = rowHeight(row.widget, rowWidth);
            row.widget->setGeometry(columnLeft(column), at, rowWidth, row.height);
        } else {
            row.height = m_gridCellWidth > 0 ? m_gridCellHeight : m_estimate;
        }
        at += row.height;
    }
    // What follows the rows starts below the longest column.
    y = *std::max_element(ends.cbegin(), ends.cend());
    if (m_empty && m_rows.isEmpty()) {
        // Fills what is left of the viewport: 600 high with y at 80 and a bottom margin of 20
        // gives 500, or the view's own hint if that is taller.
        const int emptyHeight = std::max(m_empty->sizeHint().height(), viewport()->height() - y - m_margins.bottom());
        m_empty->setGeometry(m_margins.left(), y, inner, emptyHeight);
        y += emptyHeight;
    }
    if (m_footer) {
        const int height = rowHeight(m_footer, inner);
        m_footer->setGeometry(m_margins.left(), y, inner, height);
        y += height;
    }
    const int contentHeight = y + m_margins.bottom();
    // By default one pixel more than the viewport, so that the list always scrolls.
    m_content->resize(width, std::max(contentHeight, viewport()->height() + (m_alwaysScrolls ? 1 : 0)));
}

void LazyRowList::refresh()
{
    // Placing rows can move the scroll bar, whose signal leads back here; the pass under way
    // already covers it.
    if (m_refreshing) {
        return;
    }
    m_refreshing = true;
    // Making rows moves the ones below them: go again until every row in reach is made.
    for (int pass = 0; pass < 8; ++pass) {
        placeRows();
        // Read anew in each pass, because resizing the content may have changed the scroll
        // position.
        const int top = verticalScrollBar()->value() - kReach;
        const int bottom = verticalScrollBar()->value() + viewport()->height() + kReach;
        bool made = false;
        for (int i = 0; i < m_rows.size(); ++i) {
            Row &row = m_rows[i];
            if (row.widget || row.top > bottom || row.top + row.height < top) {
                continue;
            }
            if (!m_build) {
                break;
            }
            // The builder must not change the rows, as `row` refers into the list. A row it
            // answers null for keeps its placeholder height and is asked for again while in reach.
            QWidget *widget = m_build(i);
            if (!widget) {
                continue;
            }
            widget->setParent(m_content);
            // Given a size before it shows, a row is not asked for its size hint at a width
            // of its own choosing: the next placing gives it its height for the column.
            widget->resize(contentWidth(), row.height);
            widget->show();
            row.widget = widget;
            made = true;
        }
        if (!made) {
            break;
        }
    }
    // If the last pass allowed still made rows, this gives them their real height and position.
    placeRows();
    m_refreshing = false;
}

void LazyRowList::reportScroll(int value)
{
    const int delta = value - m_lastValue;
    // Stored before the dispatch, so a listener that scrolls further gets its delta from this
    // value: 100 to 140 reports 40, then 140 to 150 reports 10.
    m_lastValue = value;
    dispatchScrollMove(this, delta, value);
}
