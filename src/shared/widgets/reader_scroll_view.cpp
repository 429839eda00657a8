/*
 * Shows two lazily built lists of painted rows that meet at offset 0, and scrolls them by an
 * offset, m_pixels, which the view owns and the scroll bar mirrors. The scroll bar, drags, the
 * wheel, keys, jumps and animations bracket their moves with beginScroll and endScroll and set the
 * offset through setPixelsInternal. That runs layoutNow, which measures rows outwards, clamps the
 * offset, builds or releases rows around the viewport and then signals what changed. Row positions
 * come from each list's running sums of heights, so they are current only after ensureLayout.
 */
#include "shared/widgets/reader_scroll_view.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/focus_ring_overlay.h"
#include "shared/widgets/reader_rows_accessible.h"
#include "shared/widgets/tap_tracker.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/freed_memory.h"
#include "utils/scheduler.h"
#include "utils/scroll_extent_estimate.h"
#include "utils/ticker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kKeyboardScrollMs = 160;

} // namespace

// ---- AnchorKey and ReaderRow -----------------------------------------------------------

AnchorKey::AnchorKey()
    : m_state(std::make_shared<State>())
{ }

bool AnchorKey::isMounted() const
{
    return m_state->view != nullptr;
}

const ReaderScrollView *AnchorKey::view() const
{
    return m_state->view;
}

std::optional<RowList> AnchorKey::list() const
{
    if (!isMounted()) {
        return std::nullopt;
    }
    return m_state->list;
}

int AnchorKey::row() const
{
    return isMounted() ? m_state->row : -1;
}

// Keeps its last value after the key is unmounted, so check isMounted() before relying on it.
double AnchorKey::localTop() const
{
    return m_state->localTop;
}

ReaderRow::~ReaderRow() = default;

// A row outside the live window has no host, so its request is dropped; it is painted anyway when
// it comes back.
void ReaderRow::requestRepaint()
{
    if (m_view) {
        m_view->onRowRepaint(this);
    }
}

void ReaderRow::requestRelayout()
{
    if (m_view) {
        m_view->onRowRelayout(this);
    }
}

// ---- construction ----------------------------------------------------------------------

ReaderScrollView::ReaderScrollView(QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_scheduler(&Scheduler::system())
    , m_ticker(&TickerProvider::system())
    , m_tap(new TapTracker(this))
{
    // The factory has to be registered before assistive technology asks for this view's interface.
    installReaderRowsAccessibility();
    // Its own ring, inside the viewport: the window's would stand outside the page.
    setProperty(FocusRingOverlay::kOwnRingProperty, true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    styleScrollBar();

    QScrollBar *bar = verticalScrollBar();
    // stopAnimation goes before beginScroll here and in the other input paths: finishing an
    // animation ends the active scroll, and in the other order that would be the one just begun.
    connect(bar, &QScrollBar::sliderPressed, this, [this] {
        stopAnimation();
        beginScroll(ScrollCause::scrollbar);
    });
    connect(bar, &QScrollBar::sliderReleased, this, [this] {
        // Another kind of scroll may have taken over while the thumb was held; that one ends by
        // its own rules.
        if (m_activeCause == ScrollCause::scrollbar) {
            endScroll();
        }
    });
    // Handles changes made through the bar itself. The flag filters out the echo of syncScrollBar,
    // which would otherwise replace the exact offset with the bar's rounded one and count as a
    // user scroll.
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_syncingScrollBar) {
            return;
        }
        if (m_activeCause != ScrollCause::scrollbar) {
            stopAnimation();
            beginScroll(ScrollCause::scrollbar);
        }
        // The direction is the difference from the current offset, so it is noted before the
        // offset changes.
        noteUserDirection(value - m_pixels);
        setPixelsInternal(value);
        if (!verticalScrollBar()->isSliderDown()) {
            // A click on the track or an arrow: one step, ended like a wheel notch.
            restartWheelEndTimer();
        }
    });

    connectTapTracker();
}

ReaderScrollView::~ReaderScrollView()
{
    // The frame scheduler and the wheel timer both hold a way back to this view, so they are
    // detached before anything is torn down.
    FrameScheduler::instance().removeClient(this);
    if (m_wheelTimer) {
        m_scheduler->cancel(m_wheelTimer);
    }
    // Whoever waits on a running animation gets an answer, false for not completed, instead of
    // waiting for ever.
    if (m_animationDone) {
        m_animationDone->setValue(false);
    }
    releaseAll();
}

// The rows of the old sources are released first, and with them the kept rows, so that no index of
// a new source finds a row built by an old one. A null source counts as an empty list.
void ReaderScrollView::setSources(ReaderRowSource *upper, ReaderRowSource *centre)
{
    releaseAll();
    state(RowList::upper).source = upper;
    state(RowList::centre).source = centre;
    invalidateMeasurements();
    requestLayout();
}

// Rows before `from` keep their heights and stay built, and everything from it onwards is
// forgotten and rebuilt on demand. With 10 measured rows and `from` 4, rows 0 to 3 survive.
// Content changed in an earlier row needs a lower `from`.
void ReaderScrollView::rowsChanged(RowList list, int from)
{
    ListState &s = state(list);
    from = std::max(0, from);
    if (int(s.ends.size()) > from) {
        s.ends.resize(from);
    }
    for (auto it = s.live.lower_bound(from); it != s.live.end();) {
        const int index = it->first;
        // Moves on before the release, which erases the entry the iterator stood on.
        ++it;
        releaseRow(list, index);
    }
    dropKept(list, from);
    requestLayout();
}

// Rebuilds the rows but leaves the extent marks alone, unlike a new layout key.
void ReaderScrollView::resetRows()
{
    releaseAll();
    invalidateMeasurements();
    requestLayout();
}

// The key stands for whatever the caller's row heights depend on besides the width. A new one
// discards rows, heights and extent marks together, since none of them hold under the new layout;
// the same key again costs nothing.
void ReaderScrollView::setLayoutKey(const QString &key)
{
    if (key == m_layoutKey) {
        return;
    }
    m_layoutKey = key;
    releaseAll();
    invalidateMeasurements();
    resetExtentMarks();
    requestLayout();
}

void ReaderScrollView::setCacheExtent(double extent)
{
    if (extent == m_cacheExtent) {
        return;
    }
    m_cacheExtent = std::max(0.0, extent);
    requestLayout();
}

// The tap tracker is given its scheduler when it is built, so a new scheduler means a new tracker
// and new connections. Null goes back to the system scheduler.
void ReaderScrollView::setScheduler(Scheduler *scheduler)
{
    m_scheduler = scheduler ? scheduler : &Scheduler::system();
    delete m_tap;
    m_tap = new TapTracker(this, m_scheduler);
    connectTapTracker();
}

void ReaderScrollView::setTickerProvider(TickerProvider *ticker)
{
    // A running animation was built on the old ticker and cannot move to the new one.
    stopAnimation();
    m_ticker = ticker ? ticker : &TickerProvider::system();
}

void ReaderScrollView::connectTapTracker()
{
    // Taps and long presses reach the row they started on, if the pointer is still on it.
    auto onPressedRow = [this](QPointF pos, void (ReaderRow::*action)(QPointF)) {
        // A row rebuilt under the press is built again first, so that it can take the press.
        m_gestureLanding = true;
        ensureLayout();
        resumeCarriedPress();
        m_gestureLanding = false;
        // The pressed row is compared by list and index, not by pointer, because the layout above
        // may have replaced the row object.
        const auto slot = slotAt(pos);
        if (slot && m_pressedRow == std::make_pair(slot->list, slot->index)) {
            (slot->row->*action)(QPointF(pos.x(), pos.y() - slot->top));
        }
    };
    connect(m_tap, &TapTracker::tapped, this, [this, onPressedRow](QPointF pos) {
        // A press that began on no actionable row belongs to the page, even if a row with an
        // action now lies under it.
        if (m_pressOnPage) {
            Q_EMIT pageTapped(pos);
            return;
        }
        onPressedRow(pos, &ReaderRow::tap);
    });
    connect(m_tap, &TapTracker::longPressed, this, [this](QPointF pos) {
        m_gestureLanding = true;
        ensureLayout();
        resumeCarriedPress();
        m_gestureLanding = false;
        // A held finger keeps the row it came down on, though a reflow moved the row away
        // from under it: the row answers for what the press was on.
        if (m_pressedRow) {
            if (ReaderRow *row = builtRow(m_pressedRow->first, m_pressedRow->second)) {
                row->longPress(QPointF(pos.x(), pos.y() - (rowTop(m_pressedRow->first, m_pressedRow->second) - m_pixels)));
            }
        }
    });
    connect(m_tap, &TapTracker::released, this, [this] {
        // With the press over, a later layout must not hand it to a rebuilt row.
        m_carriedPress.reset();
        if (m_pressedRow) {
            if (ReaderRow *row = builtRow(m_pressedRow->first, m_pressedRow->second)) {
                row->setPressed(false);
                onRowRepaint(row);
            }
            m_pressedRow.reset();
        }
    });
}

void ReaderScrollView::styleScrollBar()
{
    // A slim thumb in the muted text colour over a clear track, in every palette.
    QColor thumb = toQColor(AppColors::textMuted());
    thumb.setAlphaF(0.6);
    verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 32px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(thumb.name(QColor::HexArgb)));
}

// ---- geometry --------------------------------------------------------------------------

int ReaderScrollView::rowCount(RowList list) const
{
    const ListState &s = state(list);
    return s.source ? std::max(0, s.source->rowCount()) : 0;
}

// The sums in `ends` are distances from offset 0, which the upper list counts upwards. With ends
// {100, 250}, centre row 1 spans 100 to 250 and upper row 1 spans -250 to -100, so its top is
// -ends[1]. The index must be a measured one.
double ReaderScrollView::rowTop(RowList list, int index) const
{
    const auto &ends = state(list).ends;
    if (list == RowList::centre) {
        return index == 0 ? 0.0 : ends[index - 1];
    }
    return -ends[index];
}

double ReaderScrollView::rowBottom(RowList list, int index) const
{
    const auto &ends = state(list).ends;
    if (list == RowList::centre) {
        return ends[index];
    }
    return index == 0 ? 0.0 : -ends[index - 1];
}

double ReaderScrollView::viewportHeight() const
{
    return viewport()->height();
}

double ReaderScrollView::extentBefore() const
{
    return std::max(0.0, m_pixels - m_minExtent);
}

double ReaderScrollView::extentAfter() const
{
    return std::max(0.0, m_maxExtent - m_pixels);
}

int ReaderScrollView::measuredRows(RowList list) const
{
    return int(state(list).ends.size());
}

double ReaderScrollView::extentMark(RowList list) const
{
    return state(list).mark;
}

void ReaderScrollView::resetExtentMarks()
{
    for (ListState &s : m_lists) {
        s.mark = 0.0;
    }
    requestLayout();
}

// Answers in scroll offsets, not viewport positions. The row check covers a key whose row is
// mounted but whose heights have been forgotten and not yet measured again.
std::optional<double> ReaderScrollView::anchorOffset(const AnchorKey &key) const
{
    if (key.m_state->view != this) {
        return std::nullopt;
    }
    const RowList list = key.m_state->list;
    const int row = key.m_state->row;
    if (row < 0 || row >= measuredRows(list)) {
        return std::nullopt;
    }
    return rowTop(list, row) + key.m_state->localTop;
}

// An alignment of 0 puts the anchor at the viewport's top and 1 at its bottom edge. An anchor at
// 1000 with alignment 0.25 in a 600 px viewport gives 850, then the clamp keeps the result within
// the current extents.
std::optional<double> ReaderScrollView::revealOffset(const AnchorKey &key, double alignment) const
{
    const auto top = anchorOffset(key);
    if (!top) {
        return std::nullopt;
    }
    return std::clamp(*top - alignment * viewportHeight(), m_minExtent, m_maxExtent);
}

std::optional<double> ReaderScrollView::lineTopAt(double pixels) const
{
    for (const RowSlot &slot : builtRows()) {
        // Slots are placed relative to the viewport; adding m_pixels gives the row's scroll
        // offset, in which `pixels` is stated.
        const double top = slot.top + m_pixels;
        if (top <= pixels && pixels < top + slot.height) {
            const std::optional<double> line = slot.row->lineTopAt(pixels - top);
            return line ? std::optional<double>(top + *line) : std::nullopt;
        }
    }
    return std::nullopt;
}

// Answers only for rows already measured; measuredRowTop measures the missing ones instead.
std::optional<double> ReaderScrollView::revealRowOffset(RowList list, int index, double alignment) const
{
    if (index < 0 || index >= measuredRows(list)) {
        return std::nullopt;
    }
    return std::clamp(rowTop(list, index) - alignment * viewportHeight(), m_minExtent, m_maxExtent);
}

std::optional<double> ReaderScrollView::measuredRowTop(RowList list, int index)
{
    ensureLayout();
    // Inside a layout the sums are still being built, so the question goes unanswered then, as it
    // does for an index outside the list.
    if (index < 0 || index >= rowCount(list) || m_layingOut) {
        return std::nullopt;
    }
    ListState &s = state(list);
    if (index >= int(s.ends.size())) {
        // As a layout would: a row built here that asks for a scroll waits until after it.
        m_layingOut = true;
        {
            FrameScheduler::LayoutScope scope(FrameScheduler::instance());
            while (int(s.ends.size()) <= index) {
                measureRow(list, int(s.ends.size()));
            }
        }
        m_layingOut = false;
        // The rows built only to be measured go again in the next layout, which also takes
        // their heights into the extents.
        requestLayout();
    }
    return rowTop(list, index);
}

// Returns rows from top to bottom on screen. The upper list is walked backwards because its
// highest index lies farthest up: upper rows 0 and 1 and centre row 0 come out as upper 1, upper
// 0, centre 0. The row pointers hold only until the next release of rows.
QList<RowSlot> ReaderScrollView::builtRows() const
{
    QList<RowSlot> built;
    const auto &upper = state(RowList::upper).live;
    for (auto it = upper.rbegin(); it != upper.rend(); ++it) {
        const double top = rowTop(RowList::upper, it->first);
        built.append(RowSlot{RowList::upper, it->first, top - m_pixels, rowBottom(RowList::upper, it->first) - top, it->second.get()});
    }
    for (const auto &[index, row] : state(RowList::centre).live) {
        const double top = rowTop(RowList::centre, index);
        built.append(RowSlot{RowList::centre, index, top - m_pixels, rowBottom(RowList::centre, index) - top, row.get()});
    }
    return built;
}

QList<RowSlot> ReaderScrollView::rowsInViewport() const
{
    const double height = viewportHeight();
    QList<RowSlot> visible;
    for (const RowSlot &slot : builtRows()) {
        // A row that merely touches the viewport's edge shows nothing and is left out.
        if (slot.top + slot.height > 0.0 && slot.top < height) {
            visible.append(slot);
        }
    }
    return visible;
}

ReaderRow *ReaderScrollView::builtRow(RowList list, int index) const
{
    const auto &live = state(list).live;
    const auto it = live.find(index);
    return it == live.end() ? nullptr : it->second.get();
}

// Builds throwaway rows for the whole of both lists and leaves the view's own rows and heights
// untouched. The cost grows with the content, since nothing here is lazy.
double ReaderScrollView::contentExtentForWidth(double width) const
{
    double total = 0.0;
    for (const ListState &s : m_lists) {
        if (!s.source) {
            continue;
        }
        const int count = s.source->rowCount();
        for (int i = 0; i < count; ++i) {
            if (auto row = s.source->buildRow(i)) {
                total += row->layout(width);
            }
        }
    }
    return total;
}

QSize ReaderScrollView::viewportSizeHint() const
{
    return QSize(320, 240);
}

// ---- layout ----------------------------------------------------------------------------

void ReaderScrollView::requestLayout()
{
    // Any number of requests before the next frame end in one layout. The repaint is asked for as
    // well, because painting also runs a layout that is due.
    m_dirty = true;
    FrameScheduler::instance().requestLayout(this);
    viewport()->update();
}

void ReaderScrollView::ensureLayout()
{
    // Comparing the size catches a viewport that has been resized before the request for a new
    // layout arrived.
    if (m_dirty || viewport()->width() != m_layoutWidth || viewport()->height() != m_layoutHeight) {
        layoutNow();
    }
}

void ReaderScrollView::layoutForFrame()
{
    ensureLayout();
}

// Forgets the heights but not the rows: live and kept rows are laid out again when they are next
// measured, without being rebuilt.
void ReaderScrollView::invalidateMeasurements()
{
    for (ListState &s : m_lists) {
        s.ends.clear();
    }
}

void ReaderScrollView::layoutNow()
{
    // A row's build or layout can call back into the view; a nested pass would change the sums and
    // live rows the outer one is walking.
    if (m_layingOut) {
        return;
    }
    m_layingOut = true;
    FrameScheduler::LayoutScope scope(FrameScheduler::instance());

    const double oldMin = m_minExtent;
    const double oldMax = m_maxExtent;
    const double width = viewport()->width();
    const double height = viewport()->height();
    // Heights depend on the width alone, so a change of height only moves the reach of the
    // measuring.
    if (width != m_layoutWidth) {
        invalidateMeasurements();
        m_layoutWidth = width;
    }
    m_layoutHeight = height;

    // Rows past the end of a shrunk list are forgotten.
    for (RowList list : {RowList::upper, RowList::centre}) {
        ListState &s = state(list);
        const int count = rowCount(list);
        if (int(s.ends.size()) > count) {
            s.ends.resize(count);
        }
        for (auto it = s.live.lower_bound(count); it != s.live.end();) {
            const int index = it->first;
            ++it;
            releaseRow(list, index);
        }
        dropKept(list, count);
    }

    // The set is emptied before the rows are measured, so a request made meanwhile lands in the
    // next set. Rows no longer measured are skipped, as they get a fresh height when they are
    // reached.
    const auto remeasure = std::exchange(m_remeasure, {});
    for (const auto &[list, index] : remeasure) {
        if (index < measuredRows(RowList(list))) {
            measureRow(RowList(list), index);
        }
    }

    // Clamping can move the offset into rows not measured yet; a few passes settle it.
    for (int pass = 0; pass < 4; ++pass) {
        // Each list is measured as far as the viewport and the cache need it. At offset 0 with a
        // 600 px viewport and a 250 px cache, the centre list is measured to 850 and the upper one
        // to 250. At offset 1000 the upper reach is -750, which measures nothing.
        measureOutwards(RowList::centre, m_pixels + height + m_cacheExtent);
        measureOutwards(RowList::upper, m_cacheExtent - m_pixels);
        computeExtents();
        const double clamped = std::clamp(m_pixels, m_minExtent, m_maxExtent);
        if (clamped == m_pixels) {
            break;
        }
        m_pixels = clamped;
    }
    // The window follows the settled offset, and the bar and the row widgets follow the window:
    // both read what the steps before them produced.
    updateLiveWindow();
    syncScrollBar();
    placeWidgets();
    m_dirty = false;
    m_layingOut = false;
    // Only now do the rebuilt rows have the positions needed to find what was under the press.
    resumeCarriedPress();

    // Signals come after the dirty and laying-out flags are cleared, so that a slot reads the
    // finished geometry.
    if (m_minExtent != oldMin || m_maxExtent != oldMax) {
        Q_EMIT extentsChanged();
    }
    // Compared with the last reported offset, not the one at the start of this layout:
    // setPixelsInternal has already changed m_pixels by the time the layout begins.
    if (m_pixels != m_reportedPixels) {
        m_reportedPixels = m_pixels;
        viewport()->update();
        Q_EMIT pixelsChanged(m_pixels);
    }
    Q_EMIT laidOut();
}

// Extends the measured run row by row until it reaches `reach` or the list ends. Measured rows
// always form a gapless run from index 0, because each sum builds on the one before.
void ReaderScrollView::measureOutwards(RowList list, double reach)
{
    ListState &s = state(list);
    const int count = rowCount(list);
    while (int(s.ends.size()) < count && (s.ends.empty() ? 0.0 : s.ends.back()) < reach) {
        measureRow(list, int(s.ends.size()));
    }
}

// Takes a row from the live set, then from the kept ones, and only then from the source. The
// caller must lay it out, as a kept row may date from another width. Null means the source had no
// row for the index.
ReaderRow *ReaderScrollView::buildLive(RowList list, int index)
{
    ListState &s = state(list);
    if (auto it = s.live.find(index); it != s.live.end()) {
        return it->second.get();
    }
    std::unique_ptr<ReaderRow> built;
    if (auto kept = s.kept.find(index); kept != s.kept.end()) {
        built = std::move(kept->second);
        s.kept.erase(kept);
    } else if (s.source) {
        built = s.source->buildRow(index);
        ++m_rowsBuilt;
    }
    if (!built) {
        return nullptr;
    }
    // Requests from the row reach the view from here on; its list and index are needed to find it
    // again.
    built->m_view = this;
    built->m_list = list;
    built->m_index = index;
    if (QWidget *widget = built->widget()) {
        widget->setParent(viewport());
    }
    ReaderRow *row = built.get();
    s.live.emplace(index, std::move(built));
    return row;
}

// Lays a row out and records where it ends, either adding it to the run or correcting it. A
// missing row counts as 0 high, so the run still advances past it. The index can be at most the
// number of rows measured so far.
void ReaderScrollView::measureRow(RowList list, int index)
{
    ListState &s = state(list);
    ReaderRow *row = buildLive(list, index);
    const double height = row ? std::max(0.0, row->layout(m_layoutWidth)) : 0.0;
    const double start = index == 0 ? 0.0 : s.ends[index - 1];
    if (index == int(s.ends.size())) {
        s.ends.push_back(start + height);
    } else {
        // A changed height shifts every later row by the same amount. With ends {100, 250, 300},
        // row 1 growing from 150 to 170 gives a delta of 20 and {100, 270, 320}.
        const double delta = start + height - s.ends[index];
        if (delta != 0.0) {
            for (std::size_t i = index; i < s.ends.size(); ++i) {
                s.ends[i] += delta;
            }
        }
    }
    if (row) {
        mountAnchors(row);
    }
}

// Copies of a key share this state, so a holder sees the new place without being told. It runs
// after each measurement, since a new layout can move the anchors within the row.
void ReaderScrollView::mountAnchors(ReaderRow *row)
{
    for (const RowAnchor &anchor : row->anchors()) {
        AnchorKey::State &key = *anchor.key.m_state;
        key.view = this;
        key.list = row->m_list;
        key.row = row->m_index;
        key.localTop = anchor.localTop;
    }
}

void ReaderScrollView::unmountAnchors(ReaderRow *row)
{
    for (const RowAnchor &anchor : row->anchors()) {
        AnchorKey::State &key = *anchor.key.m_state;
        // The key may have moved to another row since.
        if (key.view == this && key.list == row->m_list && key.row == row->m_index) {
            key.view = nullptr;
            key.row = -1;
        }
    }
}

// Takes a row out of the live set, with its anchors, hover and press. With `keep` the row object
// waits in `kept` for its return; otherwise it is destroyed at the end of this method.
void ReaderScrollView::releaseRow(RowList list, int index, bool keep)
{
    ListState &s = state(list);
    auto it = s.live.find(index);
    if (it == s.live.end()) {
        return;
    }
    std::unique_ptr<ReaderRow> row = std::move(it->second);
    s.live.erase(it);
    unmountAnchors(row.get());
    // The row can no longer ask for repaints, so the hover reset below stays silent.
    row->m_view = nullptr;
    if (m_hoverRow == std::make_pair(list, index)) {
        m_hoverRow.reset();
        row->setHover(std::nullopt);
    }
    const bool pressed = m_pressedRow == std::make_pair(list, index);
    // Read now, because the row is moved away or about to go by the time the press is handled.
    const QString pressIdentity = pressed ? row->pressIdentity() : QString();
    if (keep) {
        if (QWidget *widget = row->widget()) {
            widget->hide();
        }
        s.kept[index] = std::move(row);
    }
    if (pressed) {
        m_pressedRow.reset();
        // A press is carried over only while it can still become a tap or a long press; one that
        // has turned into a drag has no use for the row.
        if (m_pressActive && !m_dragging && m_tap->isTracking()) {
            // Rows are rebuilt whenever the reader's state changes (a chapter's word
            // numbers arriving, the audio cursor moving); a press held meanwhile must not
            // be lost with the old row.
            m_carriedPress = std::make_pair(list, index);
            m_carriedPressIdentity = pressIdentity;
            requestLayout();
        } else {
            m_tap->cancel();
        }
    }
}

// Hands a press to the row that replaced the pressed one. It looks first for the piece the row
// named, then for an action at the original press position, and cancels the press if neither is
// there.
void ReaderScrollView::resumeCarriedPress()
{
    if (!m_carriedPress) {
        return;
    }
    // Taken out before the checks, so that one carried press is tried once and not again at every
    // layout.
    const std::pair<RowList, int> carried = *std::exchange(m_carriedPress, std::nullopt);
    const QString identity = std::exchange(m_carriedPressIdentity, QString());
    // The tracker stops tracking just before it reports the tap or long press it lands.
    if (!m_tap->isTracking() && !m_gestureLanding) {
        return;
    }
    // The row built in the old one's place takes the piece the press was on, wherever the
    // text moved meanwhile.
    if (ReaderRow *row = identity.isEmpty() ? nullptr : builtRow(carried.first, carried.second)) {
        if (const std::optional<QPointF> local = row->pressPointFor(identity); local && row->hasLongPressAt(*local)) {
            m_pressedRow = carried;
            m_tap->setLongPressEnabled(true);
            row->setPressed(true);
            onRowRepaint(row);
            return;
        }
    }
    const QPointF pos = m_tap->pressPosition();
    // Without a named piece, the press goes on only if the same list and index still lie under the
    // pointer; a neighbour that moved there does not inherit it.
    if (const auto slot = slotAt(pos); slot && std::make_pair(slot->list, slot->index) == carried) {
        const QPointF local(pos.x(), pos.y() - slot->top);
        if (slot->row->hasActionAt(local) || slot->row->hasLongPressAt(local)) {
            m_pressedRow = carried;
            m_tap->setLongPressEnabled(slot->row->hasLongPressAt(local));
            slot->row->setPressed(true);
            onRowRepaint(slot->row);
            return;
        }
    }
    m_tap->cancel();
}

// The lowest index with a row object, live or kept. With none, it is the row count, one past the
// last valid index.
int ReaderScrollView::firstHeldRow(RowList list) const
{
    const ListState &s = state(list);
    int first = rowCount(list);
    if (!s.live.empty()) {
        first = std::min(first, s.live.begin()->first);
    }
    if (!s.kept.empty()) {
        first = std::min(first, s.kept.begin()->first);
    }
    return first;
}

void ReaderScrollView::releaseAll()
{
    // Live rows go through releaseRow, which also settles anchors, hover and press. Kept rows were
    // detached when they left the live set and can simply be dropped. The kept range refers to the
    // old indices, so it goes too.
    for (RowList list : {RowList::upper, RowList::centre}) {
        while (!state(list).live.empty()) {
            releaseRow(list, state(list).live.begin()->first);
        }
        state(list).kept.clear();
        state(list).keptRange.reset();
    }
}

void ReaderScrollView::dropKept(RowList list, int from)
{
    auto &kept = state(list).kept;
    kept.erase(kept.lower_bound(std::max(0, from)), kept.end());
}

// The limit applies to each list separately; 0 or less keeps no released rows.
void ReaderScrollView::setKeptRowLimit(int rows)
{
    m_keptRowLimit = std::max(0, rows);
    trimKept(RowList::upper);
    trimKept(RowList::centre);
}

// The range includes `from` and excludes `to`: with 3 to 6, kept rows 3, 4 and 5 stay. It holds
// until all rows are released.
void ReaderScrollView::setKeptRowRange(RowList list, int from, int to)
{
    state(list).keptRange = std::make_pair(from, to);
    trimKept(list);
}

void ReaderScrollView::trimKept(RowList list)
{
    auto &kept = state(list).kept;
    const size_t before = kept.size();
    if (const std::optional<std::pair<int, int>> range = state(list).keptRange) {
        kept.erase(kept.begin(), kept.lower_bound(range->first));
        // Taking the larger bound makes a reversed range empty, so nothing is kept and the erase
        // never runs backwards.
        kept.erase(kept.lower_bound(std::max(range->first, range->second)), kept.end());
    }
    if (kept.size() < before) {
        // Rows hold laid-out text; what they freed is handed back rather than kept
        // resident for rows that may never be built again.
        FreedMemory::releaseSoon();
    }
    if (int(kept.size()) <= m_keptRowLimit) {
        return;
    }
    // The rows nearest the live window stay; a row index stands for its distance.
    const auto &live = state(list).live;
    // The middle of the live window. With live rows 10 to 14 it is 12, so of the kept rows 5 and
    // 20, at distances 7 and 8, row 20 goes first.
    const int centre = live.empty() ? 0 : (live.begin()->first + live.rbegin()->first) / 2;
    while (int(kept.size()) > m_keptRowLimit) {
        // The map is sorted by index, so the farthest row is at one of its two ends. On a tie the
        // lower index goes.
        const auto first = kept.begin();
        const auto last = std::prev(kept.end());
        kept.erase(std::abs(first->first - centre) >= std::abs(last->first - centre) ? first : last);
    }
}

// Builds and lays out the whole rest of the list, so that its extent no longer rests on unmeasured
// rows. The infinite reach leaves the row count as the loop's only limit, and the cost grows with
// the list.
void ReaderScrollView::measureToEnd(RowList list)
{
    ensureLayout();
    {
        FrameScheduler::LayoutScope scope(FrameScheduler::instance());
        measureOutwards(list, std::numeric_limits<double>::infinity());
    }
    // Forces a layout that takes the new heights into the extents and releases the rows outside
    // the live window.
    m_dirty = true;
    layoutNow();
}

void ReaderScrollView::updateLiveWindow()
{
    const double low = m_pixels - m_cacheExtent;
    const double high = m_pixels + viewportHeight() + m_cacheExtent;
    for (RowList list : {RowList::upper, RowList::centre}) {
        ListState &s = state(list);
        std::vector<int> drop;
        for (const auto &[index, row] : s.live) {
            // The measured check comes first: after a width change a live row can lie past the
            // measured run, and rowBottom and rowTop would read beyond the sums.
            if (index >= measuredRows(list) || rowBottom(list, index) < low || rowTop(list, index) > high) {
                drop.push_back(index);
            }
        }
        // Released in a second loop because releaseRow erases from the map walked above. The rows
        // are kept, so scrolling back need not build them again.
        for (int index : drop) {
            releaseRow(list, index, true);
        }
        // Measured rows that came back into range are built again. In distance from
        // offset 0, the range is [near, far] for this list.
        const double near = list == RowList::centre ? low : -high;
        const double far = list == RowList::centre ? high : -low;
        const int measured = measuredRows(list);
        // The sums never decrease, so a binary search finds the first row ending at or after
        // `near`. Touching counts as inside both here and in the drop test, so no row is dropped
        // and rebuilt in one pass.
        int index = int(std::lower_bound(s.ends.begin(), s.ends.end(), near) - s.ends.begin());
        for (; index < measured; ++index) {
            const double start = index == 0 ? 0.0 : s.ends[index - 1];
            if (start > far) {
                break;
            }
            if (!s.live.count(index)) {
                // Measured and not just built: the returning row needs a layout for the current
                // width and its anchors mounted again.
                measureRow(list, index);
            }
        }
        trimKept(list);
    }
}

// Turns the measured run, the row count and the source's known tail into an estimate for each
// list, and the estimates into the scroll range. The ends can therefore move as more rows are
// measured.
void ReaderScrollView::computeExtents()
{
    for (RowList list : {RowList::upper, RowList::centre}) {
        ListState &s = state(list);
        ExtentEstimateInput input;
        input.childCount = rowCount(list);
        if (s.source) {
            input.tailRows = s.source->tailRows();
            input.tailExtent = s.source->tailExtent();
        }
        std::optional<BuiltRowSpan> built;
        if (!s.ends.empty()) {
            built = BuiltRowSpan{0, int(s.ends.size()) - 1, 0.0, s.ends.back()};
        }
        s.estimate = estimateMaxScrollOffset(input, built, s.mark);
    }
    m_minExtent = std::min(0.0, -state(RowList::upper).estimate);
    // The viewport's height comes off because the offset is that of its top edge: 2000 px of
    // centre rows in a 600 px viewport end at 1400. The limits at 0 keep the range valid and
    // offset 0 inside it, even for short or empty lists.
    m_maxExtent = std::max(0.0, state(RowList::centre).estimate - viewportHeight());
}

// Puts row widgets where their rows are painted, and shows again those hidden when their row left
// the live window.
void ReaderScrollView::placeWidgets()
{
    for (const RowSlot &slot : builtRows()) {
        if (QWidget *widget = slot.row->widget()) {
            widget->setGeometry(QRect(0, int(std::round(slot.top)), viewport()->width(), int(std::round(slot.height))));
            widget->show();
        }
    }
}

void ReaderScrollView::syncScrollBar()
{
    // Setting the range can change the value too, so the flag covers both calls.
    m_syncingScrollBar = true;
    QScrollBar *bar = verticalScrollBar();
    // The bar works in whole pixels, so the range is rounded outwards: -10.4 to 99.2 becomes -11
    // to 100, and both true ends stay within reach.
    bar->setRange(int(std::floor(m_minExtent)), int(std::ceil(m_maxExtent)));
    bar->setPageStep(std::max(1, int(viewportHeight())));
    bar->setSingleStep(int(kLinePx));
    bar->setValue(int(std::round(m_pixels)));
    m_syncingScrollBar = false;
}

void ReaderScrollView::onRowRepaint(ReaderRow *row)
{
    if (row->m_index < 0 || row->m_index >= measuredRows(row->m_list)) {
        return;
    }
    const double top = rowTop(row->m_list, row->m_index) - m_pixels;
    const double bottom = rowBottom(row->m_list, row->m_index) - m_pixels;
    // Row edges are fractions, so the area is rounded outwards: a row from 10.6 to 30.2 repaints
    // from 10 to 31.
    viewport()->update(QRect(0, int(std::floor(top)), viewport()->width(), int(std::ceil(bottom - top)) + 1));
}

// Requests are collected by list and index, and the next layout measures those rows again.
void ReaderScrollView::onRowRelayout(ReaderRow *row)
{
    m_remeasure.insert({int(row->m_list), row->m_index});
    requestLayout();
}

// ---- scrolling -------------------------------------------------------------------------

void ReaderScrollView::setPixelsInternal(double pixels)
{
    // A NaN fails both comparisons of a clamp and would stay as the offset, and an infinite one
    // would measure a whole list.
    if (!std::isfinite(pixels)) {
        return;
    }
    if (FrameScheduler::instance().inLayoutPhase()) {
        // Asked from inside a layout (a row builder): applied after it.
        FrameScheduler::instance().postFrame(this, [this, pixels] { setPixelsInternal(pixels); });
        return;
    }
    // Stored unclamped. The layout first measures rows towards the new offset and clamps
    // afterwards, so a move past an estimated end can go as far as the rows really reach.
    m_pixels = pixels;
    m_dirty = true;
    layoutNow();
}

// A scroll that continues with the same cause stays one scroll, so a run of wheel notches reports
// one start. A different cause ends the running scroll first, which keeps starts and ends paired.
void ReaderScrollView::beginScroll(ScrollCause cause)
{
    if (m_activeCause == cause) {
        return;
    }
    if (m_activeCause) {
        endScroll();
    }
    m_activeCause = cause;
    m_userDirection = 0;
    Q_EMIT scrollStarted(cause);
    if (isUserScrollCause(cause)) {
        Q_EMIT userScrolled();
    }
}

void ReaderScrollView::endScroll()
{
    if (!m_activeCause) {
        return;
    }
    if (m_wheelTimer) {
        m_scheduler->cancel(m_wheelTimer);
        m_wheelTimer = 0;
    }
    // Cleared before the signal, so that a slot can begin a scroll of its own.
    m_activeCause.reset();
    m_userDirection = 0;
    Q_EMIT scrollEnded();
}

// Reports the user again when the direction turns within one scroll: steps of 10, 5 and -3 signal
// once, at the -3. The first step of a scroll only sets the direction.
void ReaderScrollView::noteUserDirection(double delta)
{
    if (delta == 0.0) {
        return;
    }
    const int direction = delta > 0 ? 1 : -1;
    if (m_userDirection != 0 && direction != m_userDirection) {
        Q_EMIT userScrolled();
    }
    m_userDirection = direction;
}

// A wheel reports no end of its own, so the scroll ends once kWheelEndMs pass without another
// step; each step starts the wait afresh.
void ReaderScrollView::restartWheelEndTimer()
{
    if (m_wheelTimer) {
        m_scheduler->cancel(m_wheelTimer);
    }
    m_wheelTimer = m_scheduler->schedule(std::chrono::milliseconds(kWheelEndMs), [this] {
        m_wheelTimer = 0;
        endScroll();
    });
}

void ReaderScrollView::jumpTo(double pixels)
{
    if (FrameScheduler::instance().inLayoutPhase()) {
        // Asked from inside a layout (a row builder): the jump happens after it.
        FrameScheduler::instance().postFrame(this, [this, pixels] { jumpTo(pixels); });
        return;
    }
    stopAnimation();
    // Settles and clamps the offset first, so that a jump to where the view already stands is
    // recognised and sends no signals.
    ensureLayout();
    if (pixels == m_pixels) {
        return;
    }
    beginScroll(ScrollCause::programmatic);
    setPixelsInternal(pixels);
    endScroll();
}

SharedFuture<bool> ReaderScrollView::animateTo(double pixels, int ms, Curve curve)
{
    // Leaves a pending result only if an animation really started. If the view was already there
    // or moved at once, the caller gets a future that is already true.
    animateWithCause(pixels, ms, curve, ScrollCause::programmatic);
    if (m_animationDone) {
        return m_animationDone->future();
    }
    Promise<bool> done;
    done.setValue(true);
    return done.future();
}

void ReaderScrollView::animateWithCause(double pixels, int ms, Curve curve, ScrollCause cause)
{
    stopAnimation();
    ensureLayout();
    // The motion policy can bring the duration down to 0, in which case the move becomes a single
    // step with its own start and end.
    const int duration = MotionPolicy::duration(ms);
    if (duration <= 0 || pixels == m_pixels) {
        if (pixels != m_pixels) {
            beginScroll(cause);
            setPixelsInternal(pixels);
            endScroll();
        }
        return;
    }
    beginScroll(cause);
    m_animationDone.emplace();
    // Each frame is computed from the fixed start and target, so rounding and clamping do not add
    // up: from 200 to 600, a value of 0.25 gives 300.
    m_animationFrom = m_pixels;
    m_animationTarget = pixels;
    m_animation = new AnimationController(*m_ticker, std::chrono::milliseconds(duration), this);
    connect(m_animation, &AnimationController::valueChanged, this, [this](double t) {
        const double next = m_animationFrom + (m_animationTarget - m_animationFrom) * t;
        noteUserDirection(next - m_pixels);
        setPixelsInternal(next);
    });
    connect(m_animation, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        if (status == AnimationStatus::Completed) {
            finishAnimation(true);
        }
    });
    m_animation->animateTo(1.0, std::chrono::milliseconds(duration), curve);
}

void ReaderScrollView::stopAnimation()
{
    if (m_animation) {
        finishAnimation(false);
    }
}

void ReaderScrollView::finishAnimation(bool completed)
{
    // Deleted later: this may run inside the controller's own signal.
    if (AnimationController *animation = std::exchange(m_animation, nullptr)) {
        // Disconnected before it is stopped, so that no signal of the controller leads back into
        // this method.
        animation->disconnect(this);
        animation->stop();
        animation->deleteLater();
    }
    // Taken out before endScroll, whose signal may start another animation; that one's result must
    // not be settled here.
    auto done = std::exchange(m_animationDone, std::nullopt);
    endScroll();
    if (done) {
        done->setValue(completed);
    }
}

void ReaderScrollView::scrollContentsBy(int, int)
{
    // The offset is ours; the scroll bar only mirrors it.
}

// ---- painting and input ----------------------------------------------------------------

bool ReaderScrollView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Leave) {
        clearHover();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ReaderScrollView::paintEvent(QPaintEvent *event)
{
    // Painting can come before the scheduled frame, and stale positions would be drawn otherwise.
    ensureLayout();
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF dirty = event->rect();
    const double width = viewport()->width();
    for (const RowSlot &slot : builtRows()) {
        if (slot.top + slot.height < dirty.top() || slot.top > dirty.bottom() + 1) {
            continue;
        }
        // A row paints from 0, 0 at its own top left. Saving and restoring keeps its pen, clip or
        // transform from reaching the next row.
        painter.save();
        painter.translate(0.0, slot.top);
        slot.row->paint(painter, QRectF(0.0, 0.0, width, slot.height));
        painter.restore();
    }
    if (m_focusRing && hasFocus()) {
        painter.setPen(QPen(toQColor(AppColors::primary()), 2.0));
        painter.setBrush(Qt::NoBrush);
        // The 2 px stroke is centred on its path, so an inset of 1.5 px keeps it between 0.5 and
        // 2.5 px from the edge, inside the viewport.
        painter.drawRoundedRect(QRectF(viewport()->rect()).adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
    }
}

void ReaderScrollView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Given by a click or by the screen itself, the text needs no ring; reached with the
    // keyboard, it shows where the keys now go.
    const Qt::FocusReason reason = event->reason();
    m_focusRing = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    viewport()->update();
}

void ReaderScrollView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_focusRing = false;
    viewport()->update();
}

void ReaderScrollView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    requestLayout();
}

// The top edge belongs to a row and the bottom edge to the next one, so a point on a shared border
// finds one row.
std::optional<RowSlot> ReaderScrollView::slotAt(QPointF pos) const
{
    for (const RowSlot &slot : builtRows()) {
        if (pos.y() >= slot.top && pos.y() < slot.top + slot.height) {
            return slot;
        }
    }
    return std::nullopt;
}

void ReaderScrollView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    ensureLayout();
    // A press catches a moving page. The drag origin below must be the offset at which it came to
    // rest.
    stopAnimation();
    const QPointF pos = event->position();
    m_pressActive = true;
    m_dragging = false;
    m_dragOrigin = pos;
    m_dragOriginPixels = m_pixels;
    m_pressedRow.reset();
    if (const auto slot = slotAt(pos)) {
        const QPointF local(pos.x(), pos.y() - slot->top);
        // Only a row with something to do at this point takes the press. The same test is applied
        // when a press is resumed on a rebuilt row.
        if (slot->row->hasActionAt(local) || slot->row->hasLongPressAt(local)) {
            m_pressedRow = std::make_pair(slot->list, slot->index);
            m_tap->setLongPressEnabled(slot->row->hasLongPressAt(local));
            slot->row->setPressed(true);
            onRowRepaint(slot->row);
        }
    }
    m_pressOnPage = !m_pressedRow;
    if (m_pressOnPage) {
        // The page has no long press: a slow click on it is still a tap.
        m_tap->setLongPressEnabled(false);
    }
    // The pressed row and the long-press setting are in place before the tracker starts, as its
    // signals rely on them.
    m_tap->press(pos);
    event->accept();
}

void ReaderScrollView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    if (!m_pressActive || !(event->buttons() & Qt::LeftButton)) {
        updateHover(pos);
        return;
    }
    if (!m_dragging) {
        if (QLineF(m_dragOrigin, pos).length() <= m_tap->slop()) {
            return;
        }
        // The drag starts where it left the slop, so the content does not jump.
        m_dragging = true;
        m_tap->cancel();
        m_dragOrigin = pos;
        m_dragOriginPixels = m_pixels;
        beginScroll(ScrollCause::drag);
        return;
    }
    // Measured from the drag's origin: from y 310 at offset 500, a pointer at 290 gives 520.
    // Movement past an end is not forgotten, so the pointer has to come back by that much before
    // the content moves again.
    const double next = m_dragOriginPixels - (pos.y() - m_dragOrigin.y());
    noteUserDirection(next - m_pixels);
    setPixelsInternal(next);
    event->accept();
}

void ReaderScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressActive) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_pressActive = false;
    if (m_dragging) {
        m_dragging = false;
        // A wheel turn during the drag may have started another scroll, which has its own end.
        if (m_activeCause == ScrollCause::drag) {
            endScroll();
        }
    } else {
        m_tap->release(event->position());
    }
    updateHover(event->position());
    event->accept();
}

// Positive deltas scroll towards the top. Pixel deltas are used as they come; otherwise 120 angle
// units are one notch, worth the system's number of lines times kWheelLinePx.
void ReaderScrollView::wheelEvent(QWheelEvent *event)
{
    double delta = 0.0;
    if (!event->pixelDelta().isNull()) {
        delta = event->pixelDelta().y();
    } else {
        delta = event->angleDelta().y() / 120.0 * QApplication::wheelScrollLines() * kWheelLinePx;
    }
    ensureLayout();
    const double target = std::clamp(m_pixels - delta, m_minExtent, m_maxExtent);
    if (delta == 0.0 || target == m_pixels) {
        // A wheel turned against an end is still the user reaching for more (the reader
        // loads the chapter above on it).
        if (delta != 0.0 && !m_activeCause) {
            Q_EMIT userScrolled();
        }
        // Left unaccepted, so that a scrollable parent can take the turn this view has no use for.
        event->ignore();
        return;
    }
    stopAnimation();
    // The content is about to move under the pointer, so a press in progress can no longer count
    // as a tap.
    m_tap->cancel();
    beginScroll(ScrollCause::wheel);
    noteUserDirection(target - m_pixels);
    setPixelsInternal(target);
    restartWheelEndTimer();
    event->accept();
}

void ReaderScrollView::keyPressEvent(QKeyEvent *event)
{
    ensureLayout();
    // One line of the old page stays visible for orientation, and the step never falls below a
    // line in a very low viewport.
    const double page = std::max(kLinePx, viewportHeight() - kLinePx);
    // Repeated presses move on from where the running key scroll is heading.
    const double from = (m_animation && m_activeCause == ScrollCause::keyboard) ? m_animationTarget : m_pixels;
    std::optional<double> target;
    switch (event->key()) {
    case Qt::Key_PageDown:
        target = from + page;
        break;
    case Qt::Key_PageUp:
        target = from - page;
        break;
    case Qt::Key_Space:
        target = (event->modifiers() & Qt::ShiftModifier) ? from - page : from + page;
        break;
    case Qt::Key_Down:
        target = from + kLinePx;
        break;
    case Qt::Key_Up:
        target = from - kLinePx;
        break;
    case Qt::Key_Home:
        // The ends of lazy lists are estimates until their last rows are measured.
        measureToEnd(RowList::upper);
        target = m_minExtent;
        break;
    case Qt::Key_End:
        measureToEnd(RowList::centre);
        target = m_maxExtent;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // The list never scrolls sideways: the keys are its host's (the reader's chapters).
        event->ignore();
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // The clamped target is also what the next key press starts from, so holding a key at an end
    // does not build up distance.
    const double clamped = std::clamp(*target, m_minExtent, m_maxExtent);
    if (clamped != m_pixels) {
        animateWithCause(clamped, kKeyboardScrollMs, Curves::easeOut(), ScrollCause::keyboard);
    } else if (!m_activeCause) {
        // As with the wheel: a key pressed against an end still reaches for more.
        Q_EMIT userScrolled();
    }
    event->accept();
}

void ReaderScrollView::leaveEvent(QEvent *event)
{
    clearHover();
    QAbstractScrollArea::leaveEvent(event);
}

// Only a row with an action at the pointer counts as hovered. It is told on every move, as its
// feedback can depend on the exact spot, and the row left behind is told first.
void ReaderScrollView::updateHover(QPointF pos)
{
    const auto slot = slotAt(pos);
    std::optional<std::pair<RowList, int>> hovered;
    bool action = false;
    if (slot) {
        const QPointF local(pos.x(), pos.y() - slot->top);
        action = slot->row->hasActionAt(local);
        if (action) {
            hovered = std::make_pair(slot->list, slot->index);
        }
    }
    if (hovered != m_hoverRow) {
        if (m_hoverRow) {
            // Looked up again by index, since the row may have been rebuilt or released since it
            // was hovered.
            if (ReaderRow *old = builtRow(m_hoverRow->first, m_hoverRow->second)) {
                old->setHover(std::nullopt);
                onRowRepaint(old);
            }
        }
        m_hoverRow = hovered;
    }
    if (hovered && slot) {
        slot->row->setHover(QPointF(pos.x(), pos.y() - slot->top));
        onRowRepaint(slot->row);
    }
    TapTracker::showActionCursor(viewport(), action);
}

// Can run twice for one exit, from the viewport and from the view; the second time there is no
// hovered row left to tell.
void ReaderScrollView::clearHover()
{
    if (m_hoverRow) {
        if (ReaderRow *old = builtRow(m_hoverRow->first, m_hoverRow->second)) {
            old->setHover(std::nullopt);
            onRowRepaint(old);
        }
        m_hoverRow.reset();
    }
    TapTracker::showActionCursor(viewport(), false);
}
