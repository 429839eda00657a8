#pragma once

#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/reader_row.h"
#include "utils/async.h"
#include "utils/curves.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QSet>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class AnimationController;
class Scheduler;
class TapTracker;
class TickerProvider;

// What moved the view. Every user cause counts as the user taking over the scroll
// (wheel and keyboard readers must not be pulled back by narration, for example).
enum class ScrollCause { drag, wheel, keyboard, scrollbar, programmatic };

inline bool isUserScrollCause(ScrollCause cause)
{
    return cause != ScrollCause::programmatic;
}

// A row of the view as laid out now, in viewport coordinates.
struct RowSlot
{
    RowList list = RowList::centre;
    int index = -1;
    double top = 0.0;
    double height = 0.0;
    ReaderRow *row = nullptr;
};

// The scroll view of the reader and of every long painted list: two lazy row lists that
// meet at offset 0 (see RowList), with a double-precision scroll offset.
//
// Rows are measured in a contiguous run from offset 0 outwards, as far as the viewport
// plus the cache extent reaches, so every measured row has an exact offset; rows beyond
// are unbuilt and the scroll range past them is an estimate that never shrinks while
// rows remain unbuilt. Only rows within the cache extent of the viewport stay built; a
// row scrolled further away is released and its anchors unmount. A released row is kept
// aside (up to kKeptRows per list, the nearest to the viewport) until its source says it
// changed: a new width, a step of a panel's width animation say, then lays the measured
// rows out again instead of building every one of them anew, and a row scrolled back
// into range is not built again either.
//
// Layout runs in the frame (FrameScheduler) after a change, on paint, and at once when
// the offset is set; a row builder that asks for a scroll during layout is deferred to
// after it.
class ReaderScrollView : public QAbstractScrollArea, public FrameLayoutClient, public ReaderRowHost
{
    Q_OBJECT

public:
    static constexpr double kDefaultCacheExtent = 250.0;
    static constexpr int kWheelEndMs = 150;
    static constexpr double kLinePx = 40.0;
    static constexpr double kWheelLinePx = 20.0;
    static constexpr int kKeptRows = 256;

    explicit ReaderScrollView(QWidget *parent = nullptr);
    ~ReaderScrollView() override;

    // The row sources (not owned). A single list is the centre list with no upper one.
    void setSources(ReaderRowSource *upper, ReaderRowSource *centre);
    // Rows of `list` from `from` on changed, or the count changed (rows added at the far
    // end, or removed); they are built and measured again.
    void rowsChanged(RowList list, int from = 0);
    // Both lists changed entirely.
    void resetRows();
    // Released rows of `list` are kept aside only within [from, to) (the rows of the
    // chapters around the reading position, say): the kept rows outside are destroyed now,
    // rows released outside later are destroyed at once, and both are built again when they
    // come back into range. Until it is set, and again after setSources and resetRows, any
    // row may be kept.
    void setKeptRowRange(RowList list, int from, int to);
    int keptRowCount(RowList list) const { return int(state(list).kept.size()); }

    // The layout key names what row heights depend on (font, size, layout kind). A new
    // key drops every measurement and both extent marks.
    void setLayoutKey(const QString &key);
    QString layoutKey() const { return m_layoutKey; }

    // How far beyond the viewport rows are built (250 by default; 100,000 lays out a
    // whole chapter while a target verse is brought into view).
    void setCacheExtent(double extent);
    double cacheExtent() const { return m_cacheExtent; }

    // Timers of the view (the end of a wheel scroll, long presses) go through `scheduler`,
    // animated scrolls run on `ticker` (the system ones by default).
    void setScheduler(Scheduler *scheduler);
    void setTickerProvider(TickerProvider *ticker);

    double pixels() const { return m_pixels; }
    double minScrollExtent() const { return m_minExtent; }
    double maxScrollExtent() const { return m_maxExtent; }
    double extentBefore() const;
    double extentAfter() const;
    double viewportHeight() const;
    bool isScrolling() const { return m_activeCause.has_value(); }
    std::optional<ScrollCause> activeCause() const { return m_activeCause; }

    void jumpTo(double pixels);
    // Animates to `pixels` over `ms` (instant while animations are off). The future is
    // true when the animation reached its end, false when something interrupted it.
    SharedFuture<bool> animateTo(double pixels, int ms, Curve curve);
    void stopAnimation();

    // The key's top in scroll coordinates while it is mounted here.
    std::optional<double> anchorOffset(const AnchorKey &key) const;
    // The offset that puts the key's top at `alignment` × viewport height (0 = the top),
    // clamped to the scroll extents; nullopt when the key is not mounted here.
    std::optional<double> revealOffset(const AnchorKey &key, double alignment) const;
    // The same for the top of a measured row.
    std::optional<double> revealRowOffset(RowList list, int index, double alignment) const;
    // The same for any row: the rows up to it are measured first when they are not yet (at
    // the current width); none past the list's end.
    std::optional<double> measuredRowTop(RowList list, int index);
    // In scroll coordinates, the top of the line of text that a built row shows at
    // `pixels`, or none where no line stands.
    std::optional<double> lineTopAt(double pixels) const;

    // Rows that overlap the viewport, top to bottom.
    QList<RowSlot> rowsInViewport() const;
    // Every built row (the viewport and its cache extent), top to bottom.
    QList<RowSlot> builtRows() const;
    ReaderRow *builtRow(RowList list, int index) const;
    // Number of rows of `list` measured so far.
    int measuredRows(RowList list) const;
    // The nearest row to offset 0 of `list` that is built or kept aside; the row count when
    // there is none. rowsChanged(list, firstHeldRow(list)) builds again every row that
    // shows or may show again without being built, while the rows nearer offset 0 keep
    // their measurements: enough for a change that moves nothing (a look, say).
    int firstHeldRow(RowList list) const;
    // Whether the viewport shows the focus ring: the keyboard came here by Tab.
    bool showsFocusRing() const { return m_focusRing && hasFocus(); }
    // Rows the sources have built so far (each row built once until it changes).
    quint64 rowsBuiltCount() const { return m_rowsBuilt; }
    // How many released rows each list keeps (kKeptRows unless set). With none kept every
    // row that comes back into range, or is measured again at a new width, is built anew:
    // what a benchmark compares the kept rows against.
    void setKeptRowLimit(int rows);

    // The high-water mark of a list's extent estimate.
    double extentMark(RowList list) const;
    void resetExtentMarks();

    // The height of every row at `width`, built apart from the view's own rows (for
    // short lists that size themselves to their content).
    double contentExtentForWidth(double width) const;

    // The width the rows were last measured at.
    double layoutWidth() const { return m_layoutWidth; }
    // Lays out now if anything changed.
    void ensureLayout();
    void layoutForFrame() override;

Q_SIGNALS:
    void pixelsChanged(double pixels);
    void extentsChanged();
    void scrollStarted(ScrollCause cause);
    void scrollEnded();
    // The user moves the view: at the start of a user scroll, when its direction turns, and
    // when a wheel or a key pushes against an end.
    void userScrolled();
    // A layout finished.
    void laidOut();
    // A tap that no row takes: beside the rows' content, on what a row leaves blank, or
    // below the last row (viewport coordinates).
    void pageTapped(QPointF position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    QSize viewportSizeHint() const override;

private:
    friend class ReaderRow;

    struct ListState
    {
        ReaderRowSource *source = nullptr;
        // Bottom of each measured row, measured from offset 0 outwards.
        std::vector<double> ends;
        std::map<int, std::unique_ptr<ReaderRow>> live;
        // Released rows kept for a new measure or a return into range.
        std::map<int, std::unique_ptr<ReaderRow>> kept;
        // Where rows may be kept (setKeptRowRange); anywhere when unset.
        std::optional<std::pair<int, int>> keptRange;
        double mark = 0.0;
        double estimate = 0.0;
    };

    ListState &state(RowList list) { return m_lists[int(list)]; }
    const ListState &state(RowList list) const { return m_lists[int(list)]; }
    int rowCount(RowList list) const;
    // Top and bottom of a measured row in scroll coordinates.
    double rowTop(RowList list, int index) const;
    double rowBottom(RowList list, int index) const;

    void requestLayout();
    void layoutNow();
    void measureOutwards(RowList list, double reach);
    void measureToEnd(RowList list);
    void connectTapTracker();
    void styleScrollBar();
    void measureRow(RowList list, int index);
    ReaderRow *buildLive(RowList list, int index);
    // Releases a built row; `keep` puts it aside unchanged instead of destroying it.
    void releaseRow(RowList list, int index, bool keep = false);
    void releaseAll();
    // Destroys kept rows of `list` from `from` on (their content changed).
    void dropKept(RowList list, int from);
    void trimKept(RowList list);
    void mountAnchors(ReaderRow *row);
    void unmountAnchors(ReaderRow *row);
    void updateLiveWindow();
    void computeExtents();
    void placeWidgets();
    void syncScrollBar();
    void invalidateMeasurements();

    void setPixelsInternal(double pixels);
    void beginScroll(ScrollCause cause);
    void endScroll();
    void noteUserDirection(double delta);
    void restartWheelEndTimer();
    void animateWithCause(double pixels, int ms, Curve curve, ScrollCause cause);
    void finishAnimation(bool completed);

    std::optional<RowSlot> slotAt(QPointF viewportPos) const;
    void resumeCarriedPress();
    void updateHover(QPointF viewportPos);
    void clearHover();
    void onRowRepaint(ReaderRow *row) override;
    void onRowRelayout(ReaderRow *row) override;

    ListState m_lists[2];
    QString m_layoutKey;
    double m_cacheExtent = kDefaultCacheExtent;
    double m_pixels = 0.0;
    double m_reportedPixels = 0.0;
    double m_minExtent = 0.0;
    double m_maxExtent = 0.0;
    double m_layoutWidth = -1.0;
    double m_layoutHeight = -1.0;
    bool m_dirty = true;
    bool m_layingOut = false;
    std::set<std::pair<int, int>> m_remeasure;
    quint64 m_rowsBuilt = 0;
    int m_keptRowLimit = kKeptRows;

    Scheduler *m_scheduler;
    std::optional<ScrollCause> m_activeCause;
    int m_userDirection = 0;
    quint64 m_wheelTimer = 0;
    bool m_syncingScrollBar = false;

    TickerProvider *m_ticker;
    AnimationController *m_animation = nullptr;
    std::optional<Promise<bool>> m_animationDone;
    double m_animationFrom = 0.0;
    double m_animationTarget = 0.0;

    TapTracker *m_tap;
    std::optional<std::pair<RowList, int>> m_pressedRow;
    // The pressed row was rebuilt while the press went on; the next layout hands the
    // press to the row built in its place.
    std::optional<std::pair<RowList, int>> m_carriedPress;
    // What the rebuilt row's press was on, as that row named it.
    QString m_carriedPressIdentity;
    // The press started where no row takes taps.
    bool m_pressOnPage = false;
    bool m_gestureLanding = false;
    std::optional<std::pair<RowList, int>> m_hoverRow;
    bool m_dragging = false;
    QPointF m_dragOrigin;
    double m_dragOriginPixels = 0.0;
    bool m_pressActive = false;
    // The keyboard came here by Tab: the viewport shows a focus ring.
    bool m_focusRing = false;
};
