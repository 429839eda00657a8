/*
 * Lays out, paints and drives many rows inside one widget, in one column or several. A change to
 * the rows lowers m_dirtyFrom and calls heightsChanged(); the next question about geometry goes
 * through laidFor(), which measures again from that index on. Painting, hit testing, tooltips, the
 * keyboard and the accessible cells all take their boxes from that one cached layout. Row taps and
 * long presses run inside dispatch(), so that a row can replace the list's rows from within its
 * own handler.
 */
#include "shared/widgets/painted_row_list.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/focus_ring_overlay.h"
#include "shared/widgets/tap_tracker.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QAccessible>
#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolTip>

#include <algorithm>
#include <cmath>

PaintedRowList::PaintedRowList(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_ticker(ticker ? *ticker : TickerProvider::system())
    , m_tap(new TapTracker(this))
{
    installPaintedCellsAccessibility();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The rows' heights depend on the width they are given, so the parent layout has to ask
    // heightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMouseTracking(true);
    // The list becomes a Tab stop later, when paintEvent() finds a row that takes taps.
    setFocusPolicy(Qt::NoFocus);
    connect(m_tap, &TapTracker::tapped, this, [this](QPointF pos) {
        // A tap counts only when it ends on the row it began on.
        if (m_pressed && rowAt(pos) == m_pressed) {
            const int index = *m_pressed;
            // The index and the local point are copied before the tap runs, since the tap may
            // replace the rows and reset m_pressed.
            dispatch([this, index, local = localPoint(index, pos)] { m_rows[std::size_t(index)]->tap(local); });
        }
    });
    connect(m_tap, &TapTracker::longPressed, this, [this](QPointF pos) {
        if (m_pressed) {
            const int index = *m_pressed;
            dispatch([this, index, local = localPoint(index, pos)] { m_rows[std::size_t(index)]->longPress(local); });
        }
    });
    connect(m_tap, &TapTracker::released, this, [this] {
        // The rows may have become fewer since the press, so the index is checked before the row
        // is looked up.
        if (m_pressed && *m_pressed < rowCount()) {
            ReaderRow *pressed = m_rows[std::size_t(*m_pressed)].get();
            pressed->setPressed(false);
            onRowRepaint(pressed);
        }
        m_pressed.reset();
    });
}

PaintedRowList::~PaintedRowList()
{
    // Each row forgets this list before the members are destroyed.
    for (const std::unique_ptr<ReaderRow> &row : m_rows) {
        release(row.get());
    }
}

// ---- rows ------------------------------------------------------------------------------

void PaintedRowList::setRows(Rows rows)
{
    // Cancelled first, while m_pressed still points into the old rows: the released handler looks
    // the pressed row up by that index.
    m_tap->cancel();
    retireFrom(0);
    for (const RevealRun &run : m_reveals) {
        delete run.fade;
    }
    m_reveals.clear();
    m_rows = std::move(rows);
    m_pressed.reset();
    m_hovered.reset();
    m_dirtyFrom = 0;
    adopt(0);
    // The current row is kept by position, not by identity: index 3 stays 3 in a new list of 5
    // rows and is dropped in a list of 3.
    if (m_current && *m_current >= rowCount()) {
        moveCurrent(std::nullopt);
    }
    // For an empty list the last index is -1, and startReveal() returns at once.
    startReveal(0, rowCount() - 1);
    heightsChanged();
}

void PaintedRowList::appendRows(Rows rows)
{
    if (rows.empty()) {
        return;
    }
    const int from = rowCount();
    for (std::unique_ptr<ReaderRow> &row : rows) {
        m_rows.push_back(std::move(row));
    }
    // Rows before the new ones keep their measurements, unless an earlier change already marked a
    // lower index.
    m_dirtyFrom = std::min(m_dirtyFrom, from);
    adopt(from);
    startReveal(from, rowCount() - 1);
    heightsChanged();
}

// Hands the rows and their ownership to the caller. None goes to m_retired, even during a tap, so
// the caller decides how long they live.
PaintedRowList::Rows PaintedRowList::takeRows()
{
    m_tap->cancel();
    for (const std::unique_ptr<ReaderRow> &row : m_rows) {
        release(row.get());
    }
    for (const RevealRun &run : m_reveals) {
        delete run.fade;
    }
    m_reveals.clear();
    Rows rows = std::move(m_rows);
    m_rows.clear();
    m_focusStale = true;
    m_pressed.reset();
    m_hovered.reset();
    m_dirtyFrom = 0;
    if (m_current) {
        moveCurrent(std::nullopt);
    }
    heightsChanged();
    return rows;
}

// Removes the rows from `from` to the end. They are destroyed at once, or kept in m_retired while
// a dispatch is running.
void PaintedRowList::retireFrom(int from)
{
    m_focusStale = true;
    for (int i = from; i < rowCount(); ++i) {
        release(m_rows[std::size_t(i)].get());
        // A row whose own tap replaced the rows is still running: it goes once the tap returns.
        if (m_dispatching) {
            m_retired.push_back(std::move(m_rows[std::size_t(i)]));
        }
    }
    // During a dispatch the pointers cut off here are already empty; otherwise this is what
    // destroys the rows.
    m_rows.resize(std::size_t(from));
}

// Runs a row's handler, which may replace the rows or delete the list. Rows removed meanwhile stay
// alive until the outermost call ends; a nested call leaves the flag and the retired rows to the
// outer one.
void PaintedRowList::dispatch(const std::function<void()> &action)
{
    QPointer<PaintedRowList> self(this);
    const bool outer = !m_dispatching;
    m_dispatching = true;
    action();
    // If the handler deleted the list, `self` is null and no member may be touched.
    if (self && outer) {
        m_dispatching = false;
        m_retired.clear();
    }
}

// Keeps the first `count` rows. A negative count removes them all, and a count at or above the
// present one changes nothing.
void PaintedRowList::truncate(int count)
{
    count = std::max(0, count);
    if (count >= rowCount()) {
        return;
    }
    if (m_pressed && *m_pressed >= count) {
        // Comes before the rows go, so that the released handler can still reach the pressed one.
        m_tap->cancel();
    }
    retireFrom(count);
    if (m_hovered && *m_hovered >= count) {
        m_hovered.reset();
    }
    // A reveal that starts in the removed part ends here; one across the cut is shortened. With 5
    // rows left, a run over rows 2 to 9 goes on over 2 to 4.
    for (auto it = m_reveals.begin(); it != m_reveals.end();) {
        if (it->first >= count) {
            delete it->fade;
            it = m_reveals.erase(it);
        } else {
            it->last = std::min(it->last, count - 1);
            ++it;
        }
    }
    if (m_current && *m_current >= count) {
        moveCurrent(std::nullopt);
    }
    // No remaining row is measured again, but place() redoes a line that was cut: with 2 columns
    // and 5 rows left, row 4 no longer takes its line height from the removed row 5.
    m_dirtyFrom = std::min(m_dirtyFrom, count);
    heightsChanged();
}

void PaintedRowList::setSpacing(double spacing)
{
    if (spacing == m_spacing) {
        return;
    }
    m_spacing = spacing;
    // No widget has a width of -1, so the next laidFor() measures the whole list again.
    m_laid.width = -1;
    heightsChanged();
}

void PaintedRowList::setColumns(ColumnRule columns, double gap)
{
    m_columns = std::move(columns);
    m_gap = gap;
    m_laid.width = -1;
    heightsChanged();
}

void PaintedRowList::setReveal(Reveal reveal)
{
    // A running reveal keeps its duration but takes the new rise at its next paint.
    m_reveal = reveal;
}

ReaderRow *PaintedRowList::row(int index) const
{
    return index >= 0 && index < rowCount() ? m_rows[std::size_t(index)].get() : nullptr;
}

// Gives the rows from `from` on their link to this list and their index, which the repaint and
// relayout calls rely on. Earlier rows keep theirs, because rows are added and cut only at the
// end.
void PaintedRowList::adopt(int from)
{
    m_focusStale = true;
    for (int i = from; i < rowCount(); ++i) {
        ReaderRow *row = m_rows[std::size_t(i)].get();
        row->m_view = this;
        row->m_list = RowList::centre;
        row->m_index = i;
    }
}

void PaintedRowList::release(ReaderRow *row)
{
    row->m_view = nullptr;
    // An index of -1 marks a row outside the list, so that onRowRelayout() leaves the dirty mark
    // alone for it.
    row->m_index = -1;
}

void PaintedRowList::onRowRepaint(ReaderRow *row)
{
    // While the cached layout is for another width, the whole list is repainted rather than
    // measured here for one row's box.
    if (row->m_index < 0 || row->m_index >= rowCount() || m_laid.width != width()) {
        update();
        return;
    }
    const QRectF box = rowRect(row->m_index);
    // A row still rising is drawn up to `rise` below its place, so the area reaches that much
    // further down.
    update(box.adjusted(0, 0, 0, revealProgress(row->m_index) < 1 ? m_reveal.rise : 0).toAlignedRect());
}

void PaintedRowList::onRowRelayout(ReaderRow *row)
{
    // A new height moves the rows below it, not those above, so measuring can start at this row.
    if (row->m_index >= 0) {
        m_dirtyFrom = std::min(m_dirtyFrom, row->m_index);
    }
    heightsChanged();
}

void PaintedRowList::heightsChanged()
{
    updateGeometry();
    update();
    // The current row's box may have moved although the row is the same.
    showCurrentRing();
}

// ---- layout ----------------------------------------------------------------------------

const PaintedRowList::Laid &PaintedRowList::laidFor(int width) const
{
    // A rule that answers 0 or less still gives one column, which keeps the divisions by `columns`
    // valid.
    const int columns = m_columns ? std::max(1, m_columns(width)) : 1;
    if (m_laid.width != width || m_laid.columns != columns) {
        m_laid.width = width;
        m_laid.columns = columns;
        // The gaps come off before the division: 410 wide with 2 columns and a gap of 10 gives
        // cells of 200. Gaps wider than the list give 0, not a negative width.
        m_laid.cellWidth = std::max(0.0, (width - m_gap * (columns - 1)) / columns);
        m_dirtyFrom = 0;
    }
    const int count = rowCount();
    // The size is compared too, because after a cut at the end m_dirtyFrom equals the new count
    // and would not show the change.
    if (m_dirtyFrom < count || int(m_laid.tops.size()) != count) {
        measureFrom(m_laid, std::min(m_dirtyFrom, int(m_laid.tops.size())));
    }
    m_dirtyFrom = count;
    return m_laid;
}

void PaintedRowList::measureFrom(Laid &laid, int from) const
{
    const int count = rowCount();
    from = std::clamp(from, 0, count);
    laid.tops.resize(std::size_t(count));
    laid.heights.resize(std::size_t(count));
    laid.measured.resize(std::size_t(count));
    for (int i = from; i < count; ++i) {
        // A negative height counts as 0, which keeps the row bottoms in order for the searches by
        // halves. The row's own height is stored apart from `heights`, where cells sharing a line
        // get the tallest one's.
        laid.measured[std::size_t(i)] = std::max(0.0, m_rows[std::size_t(i)]->layout(laid.cellWidth));
        ++m_rowLayouts;
    }
    place(laid, from);
}

void PaintedRowList::place(Laid &laid, int from) const
{
    const int count = rowCount();
    const int columns = laid.columns;
    // The line `from` stands in is placed again whole: its height is its tallest cell's.
    const int lineStart = (from / columns) * columns;
    // The cells of a line share top and height, so the last cell of the line before gives its
    // bottom.
    double top = lineStart == 0 ? 0.0 : laid.tops[std::size_t(lineStart - 1)] + laid.heights[std::size_t(lineStart - 1)] + m_spacing;
    for (int line = lineStart; line < count; line += columns) {
        const int end = std::min(count, line + columns);
        double height = 0;
        for (int i = line; i < end; ++i) {
            height = std::max(height, laid.measured[std::size_t(i)]);
        }
        for (int i = line; i < end; ++i) {
            laid.tops[std::size_t(i)] = top;
            laid.heights[std::size_t(i)] = columns == 1 ? laid.measured[std::size_t(i)] : height;
        }
        // In two columns, cells of 30 and 50 both become 50 high, and with a spacing of 8 the next
        // line starts 58 further down.
        top += height + m_spacing;
    }
    // No spacing follows the last line: two rows of 30 in one column with a spacing of 8 make 68.
    laid.height = count == 0 ? 0.0 : laid.tops[std::size_t(count - 1)] + laid.heights[std::size_t(count - 1)];
}

int PaintedRowList::heightForWidth(int width) const
{
    // Rounded up, so that a fraction of the last row is not cut off: 120.2 becomes 121. The cache
    // holds one width, so asking for another than the widget's own makes the next paint measure
    // the rows again.
    return int(std::ceil(laidFor(width).height));
}

QSize PaintedRowList::sizeHint() const
{
    // The width last laid out, so that a layout asking first costs no second measuring.
    const int w = m_laid.width >= 0 ? m_laid.width : (width() > 0 ? width() : 400);
    return QSize(w, heightForWidth(w));
}

QSize PaintedRowList::minimumSizeHint() const
{
    // Lets a layout make the list narrower than its hint; the rows are then measured for the
    // smaller width.
    return QSize(0, 0);
}

// The row's box in the list's own coordinates, measured first if needed; an index out of range
// gives an empty one.
QRectF PaintedRowList::rowRect(int index) const
{
    if (index < 0 || index >= rowCount()) {
        return {};
    }
    const Laid &laid = laidFor(width());
    const int column = index % laid.columns;
    // With cells of 200 and a gap of 10 in 2 columns, row 3 is in column 1 and starts at x = 210.
    return QRectF(column * (laid.cellWidth + m_gap), laid.tops[std::size_t(index)], laid.cellWidth, laid.heights[std::size_t(index)]);
}

// The row under a point, or nothing in the spacing between lines, in the gap between columns, in a
// free cell of the last line and outside the list.
std::optional<int> PaintedRowList::rowAt(QPointF point) const
{
    const Laid &laid = laidFor(width());
    if (point.x() < 0 || point.x() >= width()) {
        return std::nullopt;
    }
    // Row bottoms never go down the list, so the first row below the point is found by halves.
    int low = 0;
    int high = rowCount();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (laid.tops[std::size_t(middle)] + laid.heights[std::size_t(middle)] <= point.y()) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    // The row found ends below the point, but the point may still lie in the spacing above it.
    if (low >= rowCount() || point.y() < laid.tops[std::size_t(low)]) {
        return std::nullopt;
    }
    const int column = int(std::floor(point.x() / (laid.cellWidth + m_gap)));
    // With cells of 200 and a gap of 10, x = 205 is 205 into column 0 and so in the gap, while x =
    // 215 is 5 into column 1.
    if (column >= laid.columns || point.x() - column * (laid.cellWidth + m_gap) >= laid.cellWidth) {
        return std::nullopt;
    }
    // Counted from the first row of the line. With 5 rows in 2 columns, the right half of the
    // third line gives 4 + 1 = 5, which is no row.
    const int index = low - low % laid.columns + column;
    return index < rowCount() ? std::optional<int>(index) : std::nullopt;
}

// Rows take points relative to their own top left corner, the same origin they paint from.
QPointF PaintedRowList::localPoint(int index, QPointF point) const
{
    return point - rowRect(index).topLeft();
}

void PaintedRowList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layout read the height for the previous width; a new width asks again.
    if (height() != heightForWidth(width())) {
        updateGeometry();
    }
    // A new width can move and resize the current row's box.
    showCurrentRing();
}

void PaintedRowList::changeEvent(QEvent *event)
{
    // Rows measure with fonts of their own; a new style or palette lays them out again.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        m_laid.width = -1;
        heightsChanged();
    }
    QWidget::changeEvent(event);
}

// ---- reveal ----------------------------------------------------------------------------

void PaintedRowList::startReveal(int first, int last)
{
    // Without a fade the rows belong to no run, and revealProgress() answers 1: they are shown in
    // full at once.
    if (first > last || m_reveal.duration.count() <= 0 || MotionPolicy::duration(int(m_reveal.duration.count())) <= 0) {
        return;
    }
    auto *fade = new AnimationController(m_ticker, m_reveal.duration, this);
    m_reveals.push_back(RevealRun{first, last, fade});
    connect(fade, &AnimationController::valueChanged, this, [this, fade] {
        // The run is looked up at each step instead of keeping its indexes, since truncate() may
        // have shortened it.
        for (const RevealRun &run : m_reveals) {
            if (run.fade == fade) {
                const QRectF from = rowRect(run.first);
                const QRectF to = rowRect(run.last);
                update(QRectF(0, from.top(), width(), to.bottom() - from.top() + m_reveal.rise + 1).toAlignedRect());
            }
        }
    });
    connect(fade, &AnimationController::statusChanged, this, [this, fade](AnimationStatus status) {
        if (status == AnimationStatus::Completed) {
            endReveal(fade);
        }
    });
    MotionPolicy::animate(*fade, 1.0, m_reveal.duration, Curves::easeOut());
}

void PaintedRowList::endReveal(AnimationController *fade)
{
    const auto it = std::find_if(m_reveals.begin(), m_reveals.end(), [fade](const RevealRun &run) { return run.fade == fade; });
    if (it != m_reveals.end()) {
        // With the run gone, revealProgress() answers 1 for its rows in the repaint asked for
        // below.
        m_reveals.erase(it);
        // Not inside its own signal.
        fade->deleteLater();
        update();
    }
}

double PaintedRowList::revealProgress(int index) const
{
    // Runs do not share rows: each begins with rows just added, and truncate() cuts the older ones
    // back. The first match is therefore the only one.
    for (const RevealRun &run : m_reveals) {
        if (index >= run.first && index <= run.last) {
            return run.fade->value();
        }
    }
    return 1.0;
}

// ---- painting --------------------------------------------------------------------------

void PaintedRowList::paintEvent(QPaintEvent *event)
{
    const Laid &laid = laidFor(width());
    if (m_focusStale) {
        // A Tab stop only while some row takes taps.
        m_focusStale = false;
        bool taps = false;
        for (int i = 0; i < rowCount() && !taps; ++i) {
            taps = takesTaps(i);
        }
        // Tab focus alone: a click on a row leaves the keyboard focus where it was.
        setFocusPolicy(taps ? Qt::TabFocus : Qt::NoFocus);
    }
    m_lastPainted.clear();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF dirty = event->rect();
    // A row still rising is drawn lower than its place.
    const double reach = m_reveals.empty() ? 0.0 : m_reveal.rise;
    int first = 0;
    int high = rowCount();
    // Finds the first row that can reach into the dirty area. The same `reach` is added to each
    // bottom, which keeps the order that a search by halves needs.
    while (first < high) {
        const int middle = (first + high) / 2;
        if (laid.tops[std::size_t(middle)] + laid.heights[std::size_t(middle)] + reach < dirty.top()) {
            first = middle + 1;
        } else {
            high = middle;
        }
    }
    for (int i = first; i < rowCount() && laid.tops[std::size_t(i)] <= dirty.bottom() + 1; ++i) {
        const QRectF box = rowRect(i);
        // In several columns a row can be at the right height and still lie beside the dirty area.
        if (box.right() < dirty.left() || box.left() > dirty.right() + 1) {
            continue;
        }
        const double shown = revealProgress(i);
        if (shown <= 0) {
            continue;
        }
        painter.save();
        // The row paints from its own origin. At a progress of 0.25 with a rise of 20 it is drawn
        // 15 lower, at a quarter of its opacity; save and restore keep both from the next row.
        painter.translate(box.left(), box.top() + (1 - shown) * m_reveal.rise);
        if (shown < 1) {
            painter.setOpacity(shown);
        }
        m_rows[std::size_t(i)]->paint(painter, QRectF(0, 0, box.width(), box.height()));
        painter.restore();
        m_lastPainted.append(i);
    }
}

bool PaintedRowList::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (const std::optional<int> index = rowAt(help->pos())) {
            const QRectF box = rowRect(*index);
            if (const std::optional<RowToolTip> tip = m_rows[std::size_t(*index)]->toolTipAt(help->pos() - box.topLeft())) {
                // The row answers in its own coordinates, so the tip's area is moved back into the
                // list's; Qt hides the tip once the pointer leaves that area.
                QToolTip::showText(help->globalPos(), tip->text, this, tip->rect.translated(box.topLeft()).toAlignedRect());
                return true;
            }
        }
        QToolTip::hideText();
        // Left unaccepted, the event goes on to the parent, which may have a tip of its own.
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

// ---- pointer ---------------------------------------------------------------------------

void PaintedRowList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed.reset();
    if (const std::optional<int> index = rowAt(event->position())) {
        ReaderRow *row = m_rows[std::size_t(*index)].get();
        const QPointF local = localPoint(*index, event->position());
        if (row->hasActionAt(local) || row->hasLongPressAt(local)) {
            m_pressed = index;
            // Set for each press, because one part of a row may answer a long press and another
            // not.
            m_tap->setLongPressEnabled(row->hasLongPressAt(local));
            row->setPressed(true);
            onRowRepaint(row);
        }
    }
    if (!m_pressed) {
        // Nothing here takes the press: whatever holds the list may.
        event->ignore();
        return;
    }
    // Starts after m_pressed is set, as the handlers of the tracker's signals read it.
    m_tap->press(event->position());
    event->accept();
}

void PaintedRowList::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        // While the left button is down, moves belong to the tap and the hover stays as it was.
        m_tap->move(event->position());
        return;
    }
    updateHover(event->position());
}

void PaintedRowList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_tap->isTracking()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The release may run a tap that deletes the list, so the hover is updated only if it still
    // exists. The event is not the list's and can be accepted either way.
    QPointer<PaintedRowList> self(this);
    m_tap->release(event->position());
    if (self) {
        updateHover(event->position());
    }
    event->accept();
}

void PaintedRowList::leaveEvent(QEvent *event)
{
    clearHover();
    QWidget::leaveEvent(event);
}

void PaintedRowList::updateHover(QPointF point)
{
    std::optional<int> hovered;
    const std::optional<int> index = rowAt(point);
    // Only a point with an action counts as hovered, not the whole row.
    if (index && m_rows[std::size_t(*index)]->hasActionAt(localPoint(*index, point))) {
        hovered = index;
    }
    if (hovered != m_hovered) {
        clearHover();
        m_hovered = hovered;
    }
    if (hovered) {
        ReaderRow *row = m_rows[std::size_t(*hovered)].get();
        // Passed on at each move, even within the same row, so that the row can follow the pointer
        // between its parts.
        row->setHover(localPoint(*hovered, point));
        onRowRepaint(row);
    }
    // Comes last, since clearHover() turns the action cursor off when the row changes.
    TapTracker::showActionCursor(this, hovered.has_value());
}

void PaintedRowList::clearHover()
{
    if (m_hovered && *m_hovered < rowCount()) {
        ReaderRow *row = m_rows[std::size_t(*m_hovered)].get();
        row->setHover(std::nullopt);
        onRowRepaint(row);
    }
    m_hovered.reset();
    TapTracker::showActionCursor(this, false);
}

bool PaintedRowList::takesTaps(int index) const
{
    if (index < 0 || index >= rowCount()) {
        return false;
    }
    const QRectF box = rowRect(index);
    // The centre decides for the whole row: one with an action only near its edge is passed over
    // by the keyboard and read as plain text.
    return m_rows[std::size_t(index)]->hasActionAt(QPointF(box.width() / 2, box.height() / 2));
}

// The shared path of the Enter and Space keys and of screen readers. It taps the same centre point
// that takesTaps() tested.
void PaintedRowList::tapRow(int index)
{
    if (!takesTaps(index)) {
        return;
    }
    const QRectF box = rowRect(index);
    dispatch([this, index, centre = QPointF(box.width() / 2, box.height() / 2)] { m_rows[std::size_t(index)]->tap(centre); });
}

// ---- keyboard --------------------------------------------------------------------------

std::optional<int> PaintedRowList::nextTappable(int from, int step) const
{
    // Tries `from` itself first, then goes on by `step`, which must not be 0. A start outside the
    // list gives nothing.
    for (int i = from; i >= 0 && i < rowCount(); i += step) {
        if (takesTaps(i)) {
            return i;
        }
    }
    return std::nullopt;
}

void PaintedRowList::setCurrentRow(std::optional<int> index)
{
    // An index outside the list clears the current row.
    moveCurrent(index && *index >= 0 && *index < rowCount() ? index : std::nullopt);
}

void PaintedRowList::moveCurrent(std::optional<int> index)
{
    if (index == m_current) {
        return;
    }
    m_current = index;
    showCurrentRing();
    // Without the focus the row changes silently: nothing is scrolled or announced.
    if (m_current && hasFocus()) {
        revealCurrentInPage();
        QAccessibleEvent focus(this, QAccessible::Focus);
        // The child number is the row's index, the same number its accessible cell has.
        focus.setChild(*m_current);
        QAccessible::updateAccessibility(&focus);
    }
}

void PaintedRowList::showCurrentRing()
{
    // The ring needs all three: keyboard use, a current row and the focus. Otherwise the value is
    // an invalid QVariant, which removes the property.
    const QVariant part = m_keyboardRing && m_current && hasFocus() ? QVariant(rowRect(*m_current).toAlignedRect()) : QVariant();
    if (property(FocusRingOverlay::kFocusRectProperty) != part) {
        setProperty(FocusRingOverlay::kFocusRectProperty, part);
    }
}

void PaintedRowList::revealCurrentInPage()
{
    if (!m_current) {
        return;
    }
    // The nearest page that scrolls this list brings the row into view, with a little room.
    for (QWidget *view = parentWidget(); view; view = view->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(view);
        // A scroll area that does not hold this list in its content cannot bring the row into
        // view, so the search goes on upwards.
        if (!area || !area->widget() || !area->widget()->isAncestorOf(this)) {
            continue;
        }
        const QRect box = rowRect(*m_current).toAlignedRect();
        const QPoint centre = mapTo(area->widget(), box.center());
        // The margins are half the row's size plus 8, measured from its centre: a row 40 high asks
        // for 28 above and below, which is the row and 8 pixels round it.
        area->ensureVisible(centre.x(), centre.y(), box.width() / 2 + 8, box.height() / 2 + 8);
        return;
    }
}

void PaintedRowList::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Focus that comes by a click or with the window's activation shows no ring.
    m_keyboardRing = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    // A row that still takes taps is kept, so that coming back resumes there. Otherwise Shift+Tab
    // enters at the last such row, and other ways in at the first.
    if (!m_current || !takesTaps(*m_current)) {
        m_current = reason == Qt::BacktabFocusReason ? nextTappable(rowCount() - 1, -1) : nextTappable(0, 1);
    }
    showCurrentRing();
    if (m_keyboardRing) {
        revealCurrentInPage();
    }
}

void PaintedRowList::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // The ring goes but m_current stays, ready for the focus to return.
    m_keyboardRing = false;
    showCurrentRing();
}

void PaintedRowList::keyPressEvent(QKeyEvent *event)
{
    const int columns = laidFor(width()).columns;
    // -1 stands for no current row: Down then starts at the first row that takes taps and Up at
    // the last.
    const int at = m_current.value_or(-1);
    std::optional<int> target;
    bool handled = true;
    switch (event->key()) {
    case Qt::Key_Down:
        // A step of one line keeps the column: with 3 columns, Down from row 1 tries 4, then 7.
        target = at < 0 ? nextTappable(0, 1) : nextTappable(at + columns, columns);
        break;
    case Qt::Key_Up:
        target = at < 0 ? nextTappable(rowCount() - 1, -1) : nextTappable(at - columns, -columns);
        break;
    case Qt::Key_Right:
        // In a single column, Left and Right have no meaning here and go to the page.
        handled = columns > 1;
        // Moves in reading order, so from the end of a line it goes on to the start of the next;
        // with no current row it begins at row 0.
        target = handled ? nextTappable(at + 1, 1) : std::nullopt;
        break;
    case Qt::Key_Left:
        handled = columns > 1;
        target = handled && at > 0 ? nextTappable(at - 1, -1) : std::nullopt;
        break;
    case Qt::Key_Home:
        target = nextTappable(0, 1);
        break;
    case Qt::Key_End:
        target = nextTappable(rowCount() - 1, -1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_current && takesTaps(*m_current)) {
            m_keyboardRing = true;
            // The tap may delete the list, so no member is used after it.
            tapRow(*m_current);
            event->accept();
            return;
        }
        handled = false;
        break;
    default:
        handled = false;
        break;
    }
    if (!handled || !target) {
        // At an end, or a key the rows have no use for: the page takes it (and scrolls).
        QWidget::keyPressEvent(event);
        return;
    }
    // Set before the move, because showCurrentRing() reads it. The first key that moves thus
    // brings up the ring even if the focus came without one.
    m_keyboardRing = true;
    moveCurrent(target);
    event->accept();
}

// ---- screen readers --------------------------------------------------------------------

QString PaintedRowList::accessibleCellName(int index) const
{
    if (index < 0 || index >= rowCount()) {
        return {};
    }
    QStringList texts;
    for (const RowAccessibleNode &node : m_rows[std::size_t(index)]->accessibleNodes()) {
        // Empty texts are left out, so that no stray commas are read: "A", "" and "B" give "A, B".
        if (!node.text.isEmpty()) {
            texts.append(node.text);
        }
    }
    return texts.join(QStringLiteral(", "));
}

QRect PaintedRowList::accessibleCellRect(int index) const
{
    return rowRect(index).toAlignedRect();
}

bool PaintedRowList::accessibleCellPressable(int index) const
{
    return takesTaps(index);
}

bool PaintedRowList::accessibleCellSelected(int) const
{
    // No row is marked as selected; the keyboard's row is made known by the focus event in
    // moveCurrent().
    return false;
}

void PaintedRowList::pressAccessibleCell(int index)
{
    // Pressing a cell does what Enter does on the current row, and nothing if the row takes no
    // tap.
    tapRow(index);
}
