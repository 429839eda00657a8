#pragma once

#include "features/letters/domain/page_anchor_rules.h"
#include "features/letters/presentation/widgets/letter_anchor_ref.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/reader_row.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class AnimationController;
class ReaderScrollView;
class TickerProvider;
class LetterIndexTileSource;

// The navigation aids of a long reading page, over the page's ReaderScrollView and one
// list of anchors: the index rail beside the text on a wide window; the quick scroller,
// the "Contents" pill with its sheet and the back-to-top button on a narrow one. Each is a
// child of the area over the page and places itself in it as that area resizes.
//
// Offsets are measured after a frame, never while the page lays out: an anchor whose row
// is not built gives an empty offset, and whoever finds its offsets incomplete measures
// again after the next frame, until a measurement agrees with the stored one.

// The page's offset that puts the key's top at the viewport's top (unclamped), or none
// while its row is not built in `page`.
std::optional<double> measureAnchorOffset(const ReaderScrollView *page, const LetterAnchorRef &anchor);
AnchorOffsets measureAnchorOffsets(const ReaderScrollView *page, const std::vector<LetterAnchorRef> &anchors);
// Measures the anchors in `page` again and keeps the result in `offsets` unless it agrees
// with them; answers whether it kept it.
bool remeasureAnchorOffsets(const ReaderScrollView *page, const std::vector<LetterAnchorRef> &anchors, AnchorOffsets &offsets);
// A view that can be measured: laid out, with a viewport.
bool hasScrollMetrics(const ReaderScrollView *page);
// (pixels, maximum extent), or (0, 0) while the page cannot be measured.
std::pair<double, double> railScrollMetrics(const ReaderScrollView *page);
// Scrolls `page` so the anchor's top reaches the viewport's top over 320 ms ease-out cubic
// (at once with animations off); false when the anchor's row is not built there.
bool scrollPageToAnchor(ReaderScrollView *page, const LetterAnchorRef &anchor);

// What an aid hears of the page it follows: every scroll and one more signal of the page
// (its extents changing, its layout done), both to `onChange`. Following another page, or
// going, drops the old connections, before the aid's own members go.
class LetterAidPageSignals
{
public:
    using PageSignal = void (ReaderScrollView::*)();

    LetterAidPageSignals() = default;
    LetterAidPageSignals(const LetterAidPageSignals &) = delete;
    LetterAidPageSignals &operator=(const LetterAidPageSignals &) = delete;
    ~LetterAidPageSignals() { drop(); }

    void follow(ReaderScrollView *page, QObject *owner, PageSignal other, const std::function<void()> &onChange);

private:
    void drop();

    QMetaObject::Connection m_scroll;
    QMetaObject::Connection m_other;
};

// The area over a page that holds its aids: it covers the page, and only its shown children
// take the pointer (everything else reaches the page below).
class LetterPageAidsLayer : public QWidget
{
    Q_OBJECT

public:
    explicit LetterPageAidsLayer(QWidget *parent = nullptr);
    // A child changed what part of it takes the pointer (its own mask).
    void updateMask();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// "On this page", the position "i/n" and a progress bar.
class LetterIndexHeader : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 46;

    explicit LetterIndexHeader(QWidget *parent = nullptr);
    void setPosition(int currentIndex, int total, double progress);

    int currentIndex() const { return m_current; }
    int total() const { return m_total; }
    double progress() const { return m_progress; }
    QString positionText() const;
    QSize sizeHint() const override { return QSize(200, kHeight); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_current = 0;
    int m_total = 0;
    double m_progress = 0.0;
};

// One row of the rail and of the sheet: a painted row carrying its own key, so the list
// can bring it into view.
class LetterIndexTile : public ReaderRow
{
public:
    static constexpr double kRadius = 8.0;
    static constexpr double kPadX = 10.0;
    static constexpr double kPadY = 8.0;
    static constexpr double kHeadingGap = 8.0;
    static constexpr double kGap = 2.0;
    static constexpr double kBarWidth = 2.5;

    LetterIndexTile(
        QString label, bool isCurrent, bool isHeading, bool emphasizeLead, std::function<void()> onTap, AnchorKey rowKey = AnchorKey());

    // The row's height at `width` without building it (the list's sizing).
    static double heightFor(const QString &label, bool strong, bool isHeading, bool emphasizeLead, double width);

    bool isCurrent() const { return m_current; }
    void setCurrent(bool current);
    const QString &label() const { return m_label; }
    const AnchorKey &rowKey() const { return m_key; }
    // The label as laid out: the lead (extra bold) and the rest, in their fonts.
    AnchorLabelSplit split() const { return splitAnchorLabel(m_label, m_lead); }
    QFont baseFont() const;

    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;
    QList<RowAnchor> anchors() const override { return {RowAnchor{m_key, 0.0}}; }
    bool hasActionAt(QPointF) const override { return bool(m_onTap); }
    void tap(QPointF) override;
    void setPressed(bool pressed) override;
    QList<RowAccessibleNode> accessibleNodes() const override;

private:
    QString m_label;
    bool m_current;
    bool m_heading;
    bool m_lead;
    std::function<void()> m_onTap;
    AnchorKey m_key;
    bool m_pressed = false;
    double m_width = 0.0;
    double m_height = 0.0;
};

// The rail's and the sheet's list: one tile per anchor, built lazily, one row key per
// index kept until the count changes.
class LetterIndexList : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kPadX = 8.0;

    LetterIndexList(double bottomPad, TickerProvider *ticker, QWidget *parent = nullptr);
    ~LetterIndexList() override;

    // New anchors; the row keys are dropped when their count changed.
    void setAnchors(const std::vector<LetterAnchorRef> &anchors, int currentIndex, std::function<void(int)> onTap);
    void setCurrentIndex(int index);
    int currentIndex() const { return m_current; }
    // The height the rows need at `width`, measured without building them, up to `cap`.
    double neededHeight(double width, double cap) const;
    ReaderScrollView *view() const { return m_view; }
    std::optional<AnchorKey> rowKey(int index) const;
    LetterIndexTile *tile(int index) const;
    // Brings the row into view at `alignment` of the list's height, animated over `ms`
    // (0: at once); false while the row is not built.
    bool revealRow(int index, double alignment, int ms);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class LetterIndexTileSource;
    std::unique_ptr<LetterIndexTileSource> m_source;
    ReaderScrollView *m_view;
    std::vector<LetterAnchorRef> m_anchors;
    std::map<int, AnchorKey> m_rowKeys;
    std::function<void(int)> m_onTap;
    int m_current = 0;
    double m_bottomPad;
};

// The rail beside a long page on a wide window: a card headed "On this page" listing the
// anchors, the one being read highlighted and kept in view, a tap jumping to any; an
// optional footer (a rail player) under it.
class LetterIndexRail : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 248;
    static constexpr int kTop = 8;
    static constexpr int kRight = 16;
    static constexpr int kBottom = 16;
    static constexpr int kMaxHeight = 720;
    static constexpr int kFooterGap = 12;
    static constexpr int kRadius = 16;
    static constexpr int kListBottom = 10;
    static constexpr int kJumpMs = 320;
    static constexpr int kRevealMs = 250;

    // Placed in `parent` (the area over the page); the footer is taken over.
    LetterIndexRail(
        ReaderScrollView *page, std::vector<LetterAnchorRef> anchors, QWidget *footer, QWidget *parent, TickerProvider *ticker = nullptr);
    ~LetterIndexRail() override;

    // A new anchor list: a different count drops the stored offsets, the row keys and the
    // revealed row and measures again; the same count keeps the offsets.
    void setAnchors(std::vector<LetterAnchorRef> anchors);
    // Moves the scroll listener to another page.
    void setScrollView(ReaderScrollView *page);

    const std::vector<LetterAnchorRef> &anchors() const { return m_anchors; }
    const AnchorOffsets &storedOffsets() const { return m_offsets; }
    int currentIndex() const;
    double progress() const;
    int lastRevealedIndex() const { return m_revealed; }
    // How many times the rail rebuilt (its scroll listener, a remeasure, a new list).
    int rebuildCount() const { return m_rebuilds; }
    // How many measurements ran.
    int remeasureCount() const { return m_remeasures; }
    LetterIndexHeader *header() const { return m_header; }
    LetterIndexList *list() const { return m_list; }
    QWidget *card() const { return m_card; }
    QWidget *footer() const { return m_footer; }

    // Jumps to an anchor as a tap on its row does; completes when the scroll ends.
    Task<> jumpTo(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scheduleRemeasure();
    void remeasure();
    void onScroll();
    void rebuild();
    void revealInRail(int index);
    void place();
    void connectPage();

    QPointer<ReaderScrollView> m_page;
    std::vector<LetterAnchorRef> m_anchors;
    AnchorOffsets m_offsets;
    int m_lastIndex = 0;
    double m_lastProgress = 0.0;
    int m_revealed = -1;
    int m_rebuilds = 0;
    int m_remeasures = 0;
    FrameQueuedWork m_remeasure{this, [this] { remeasure(); }};
    TickerProvider *m_ticker;
    QWidget *m_card;
    LetterIndexHeader *m_header;
    LetterIndexList *m_list;
    QWidget *m_footer;
    // Last, so that it is dropped first.
    LetterAidPageSignals m_pageSignals;
};

// The thumb of the quick scroller: a rounded box with a drag handle, idle or held.
class QuickScrollerThumb : public QWidget
{
    Q_OBJECT

public:
    explicit QuickScrollerThumb(TickerProvider &ticker, QWidget *parent = nullptr);
    ~QuickScrollerThumb() override;
    void setDragging(bool dragging);
    bool dragging() const { return m_dragging; }
    // 0 idle, 1 held.
    double heldness() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_dragging = false;
    std::unique_ptr<AnimationController> m_look;
};

// The label beside the thumb while it is dragged.
class QuickScrollerBubble : public QWidget
{
    Q_OBJECT

public:
    explicit QuickScrollerBubble(QWidget *parent = nullptr);
    void setLabel(const QString &label);
    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};

// A thumb on the right edge that drags through the page, with a bubble naming the anchor
// at the current offset while it is held. Covers the area over the page; only the thumb
// and the bubble take the pointer.
class LetterQuickScroller : public QWidget
{
    Q_OBJECT

public:
    LetterQuickScroller(ReaderScrollView *page, std::vector<LetterAnchorRef> anchors, QWidget *parent, TickerProvider *ticker = nullptr);
    ~LetterQuickScroller() override;

    // New anchors: different keys drop the stored offsets and measure again.
    void setAnchors(std::vector<LetterAnchorRef> anchors);
    void setScrollView(ReaderScrollView *page);

    const AnchorOffsets &storedOffsets() const { return m_offsets; }
    bool isDragging() const { return m_dragging; }
    double grabOffset() const { return m_grab; }
    bool thumbShown() const;
    QRectF thumbRect() const;
    QuickScrollerThumb *thumb() const { return m_thumb; }
    QuickScrollerBubble *bubble() const { return m_bubble; }
    std::optional<QString> labelForOffset(double offset) const;
    int rebuildCount() const { return m_rebuilds; }
    int remeasureCount() const { return m_remeasures; }

    // The drag, in this widget's coordinates (what the pointer handlers call).
    void dragStart(std::optional<double> localY);
    void dragUpdate(std::optional<double> localY);
    void dragEnd();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void scheduleRemeasure();
    void remeasure();
    void rebuild();
    void connectPage();

    QPointer<ReaderScrollView> m_page;
    std::vector<LetterAnchorRef> m_anchors;
    AnchorOffsets m_offsets;
    bool m_dragging = false;
    double m_grab = 0.0;
    bool m_shown = false;
    double m_thumbTop = QuickScrollerGeometry::kTrackInset;
    // As of the last build.
    double m_travel = 0.0;
    double m_maxExtent = 0.0;
    int m_rebuilds = 0;
    int m_remeasures = 0;
    FrameQueuedWork m_remeasure{this, [this] { remeasure(); }};
    TickerProvider *m_ticker;
    QuickScrollerThumb *m_thumb;
    QuickScrollerBubble *m_bubble;
    // Last, so that it is dropped first.
    LetterAidPageSignals m_pageSignals;
};

// The "Contents" pill at the bottom left: opens the sheet of the anchors at the place
// being read.
class LetterIndexFab : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kInset = 16;

    LetterIndexFab(ReaderScrollView *page, std::vector<LetterAnchorRef> anchors, QWidget *parent);

    void setAnchors(std::vector<LetterAnchorRef> anchors) { m_anchors = std::move(anchors); }
    QSize sizeHint() const override;
    // What a tap does.
    Task<> open();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void place();

    QPointer<ReaderScrollView> m_page;
    std::vector<LetterAnchorRef> m_anchors;
};

// The sheet of the anchors: the header and the rows as of its opening (it does not follow
// the page); a row closes it, runs the anchor's jump and scrolls the page.
class LetterIndexSheet : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    static constexpr int kHandleTop = 10;
    static constexpr int kHandleBottom = 2;
    static constexpr int kHandleWidth = 36;
    static constexpr int kHandleHeight = 4;
    static constexpr int kListBottom = 12;
    static constexpr double kRevealAlignment = 0.4;
    static constexpr double kMaxHeightShare = 0.6;

    LetterIndexSheet(ReaderScrollView *page, std::vector<LetterAnchorRef> anchors, int currentIndex, double progress,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    LetterIndexHeader *header() const { return m_header; }
    LetterIndexList *list() const { return m_list; }
    int currentIndex() const { return m_current; }
    void jumpTo(int index);

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<ReaderScrollView> m_page;
    std::vector<LetterAnchorRef> m_anchors;
    int m_current;
    LetterIndexHeader *m_header;
    LetterIndexList *m_list;
};

// Opens the sheet over `context`'s navigator; completes when it closes.
Task<> showLetterIndexSheet(
    QWidget *context, ReaderScrollView *page, std::vector<LetterAnchorRef> anchors, int currentIndex, double progress);

// The round button that brings the page back to the top once it is more than 500 px down.
// It follows one page for its whole life.
class LetterBackToTopFab : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSize = 48;
    static constexpr int kScaleMs = 220;
    static constexpr int kFadeMs = 200;
    static constexpr int kToTopMs = 420;

    LetterBackToTopFab(ReaderScrollView *page, double rightInset, double bottomInset, QWidget *parent, TickerProvider *ticker = nullptr);
    ~LetterBackToTopFab() override;

    bool isShown() const { return m_visible; }
    double scale() const;
    double opacity() const;
    int rebuildCount() const { return m_rebuilds; }
    void toTop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void onScroll();
    void place();

    QPointer<ReaderScrollView> m_page;
    double m_right;
    double m_bottom;
    bool m_visible = false;
    int m_rebuilds = 0;
    std::unique_ptr<AnimationController> m_scale;
    std::unique_ptr<AnimationController> m_opacity;
};
