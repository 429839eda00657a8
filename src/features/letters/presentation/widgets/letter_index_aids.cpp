/*
 * Builds the index aids laid over a letter's scrolling page: a rail and a sheet that list the
 * anchors, a quick scroller thumb with a label bubble, a pill that opens the sheet, and a button
 * back to the top. The rail and the quick scroller keep measured anchor offsets, filled after
 * layout; their rebuild() turns those and the page's scroll position into the current row or the
 * thumb's place. Scroll signals lead to rebuild(), rebuild() asks for another measurement while
 * offsets are missing, and remeasure() rebuilds just when the offsets changed, which ends that
 * loop. Taps run the other way: a row passes its index to jumpTo(), which calls the anchor's own
 * hook and then scrolls the page. The aids place themselves by filtering their parent's resize
 * events, and the layer masks itself to its children so that the page below still gets the mouse.
 */
#include "features/letters/presentation/widgets/letter_index_aids.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QChildEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

// A line's height as a multiple of the font's pixel size: 13 px text gets a pitch of 16.9, 15 px
// headings 19.5. Measuring and painting both use it.
constexpr double kIndexLineHeight = 1.3;
constexpr int kIndexMaxLines = 2;

QColor indexColor(Color color)
{
    return toQColor(color);
}

double indexTilePx(bool heading)
{
    return heading ? 15.0 : 13.0;
}

QFont indexTileFont(bool strong, bool heading)
{
    return fontPx(indexTilePx(heading), strong ? QFont::Bold : QFont::Medium);
}

// Lays `label` out at `width`; the lead is drawn extra bold. Returns the number of lines
// (at most two) and fills `layout` when given.
int layoutIndexLabel(QTextLayout &layout, const QString &label, const QFont &font, bool emphasizeLead, double width)
{
    // The lead has to stay at the front of the joined text, because the format range below starts
    // at character 0.
    const AnchorLabelSplit split = splitAnchorLabel(label, emphasizeLead);
    layout.setText(split.lead + split.rest);
    layout.setFont(font);
    QList<QTextLayout::FormatRange> formats;
    if (!split.lead.isEmpty()) {
        QTextCharFormat lead;
        lead.setFontWeight(QFont::ExtraBold);
        formats.append({0, int(split.lead.size()), lead});
    }
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double pitch = fontPxOf(font) * kIndexLineHeight;
    int lines = 0;
    layout.beginLayout();
    // Stops after two lines even when text is left over; paint() detects the leftover by comparing
    // where the last line ends with the label's length.
    while (lines < kIndexMaxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // A tile narrower than its padding would pass zero or a negative width; 1 keeps the line
        // breaking valid.
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, lines * pitch + (pitch - line.height()) / 2.0));
        ++lines;
    }
    layout.endLayout();
    // At least one line is reported, so a tile with an empty label still has the height of one
    // line.
    return std::max(1, lines);
}

// Lets an aid see its parent's events in its own eventFilter(), where it places itself again.
// Without a parent nothing is installed.
void connectAidToParent(QWidget *aid, QWidget *parent)
{
    if (parent) {
        parent->installEventFilter(aid);
    }
}

} // namespace

// Drops the former connections first, so changing the page never leaves the owner listening to two
// of them. A null page thus means following nothing. `owner` is the connections' context object:
// they end when it is destroyed.
void LetterAidPageSignals::follow(ReaderScrollView *page, QObject *owner, PageSignal other, const std::function<void()> &onChange)
{
    drop();
    if (page) {
        m_scroll = QObject::connect(page, &ReaderScrollView::pixelsChanged, owner, [onChange] { onChange(); });
        m_other = QObject::connect(page, other, owner, onChange);
    }
}

void LetterAidPageSignals::drop()
{
    QObject::disconnect(m_scroll);
    QObject::disconnect(m_other);
}

// Empty unless the anchor is mounted in this very page; a key mounted in another view would give
// an offset in that view's coordinates.
std::optional<double> measureAnchorOffset(const ReaderScrollView *page, const LetterAnchorRef &anchor)
{
    if (!page || !anchor.key.isMounted() || anchor.key.view() != page) {
        return std::nullopt;
    }
    return page->anchorOffset(anchor.key);
}

// Keeps one entry per anchor in the same order, empty where it can't be measured, so that an index
// means the same in both lists.
AnchorOffsets measureAnchorOffsets(const ReaderScrollView *page, const std::vector<LetterAnchorRef> &anchors)
{
    AnchorOffsets offsets;
    offsets.reserve(anchors.size());
    for (const auto &anchor : anchors) {
        offsets.push_back(measureAnchorOffset(page, anchor));
    }
    return offsets;
}

// Replaces `offsets` and returns true just when the new measurement differs. Callers rebuild on
// true, and rebuilding may ask for another measurement, so returning true without a change would
// keep that cycle running.
bool remeasureAnchorOffsets(const ReaderScrollView *page, const std::vector<LetterAnchorRef> &anchors, AnchorOffsets &offsets)
{
    AnchorOffsets measured = measureAnchorOffsets(page, anchors);
    if (anchorOffsetsMatch(measured, offsets)) {
        return false;
    }
    offsets = std::move(measured);
    return true;
}

// Guards reads of the scroll position: a null page or a viewport without height counts as not
// ready.
bool hasScrollMetrics(const ReaderScrollView *page)
{
    return page && page->layoutWidth() >= 0.0 && page->viewportHeight() > 0.0;
}

// The scroll position and the largest one. Both are zero while the page isn't ready, so callers
// can compute an index and a progress without a check of their own.
std::pair<double, double> railScrollMetrics(const ReaderScrollView *page)
{
    if (!hasScrollMetrics(page)) {
        return {0.0, 0.0};
    }
    return {page->pixels(), page->maxScrollExtent()};
}

// True means that the scroll was started, not that it has arrived. False leaves the page where it
// is: no page, an anchor not mounted in it, or no offset to reveal.
bool scrollPageToAnchor(ReaderScrollView *page, const LetterAnchorRef &anchor)
{
    if (!page || !anchor.key.isMounted() || anchor.key.view() != page) {
        return false;
    }
    const auto target = page->revealOffset(anchor.key, 0.0);
    if (!target) {
        return false;
    }
    page->animateTo(*target, LetterIndexRail::kJumpMs, Curves::easeOutCubic());
    return true;
}

// ---------------------------------------------------------------- layer

LetterPageAidsLayer::LetterPageAidsLayer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("letterPageAids"));
    // Masks the layer from the start, since without a mask an empty layer would catch the mouse
    // over its whole area.
    updateMask();
}

bool LetterPageAidsLayer::event(QEvent *event)
{
    // The event arrives while the child is still being constructed, so nothing beyond its being a
    // QWidget can be relied on here. Its later size, position and visibility reach the layer
    // through the event filter installed on it.
    if (event->type() == QEvent::ChildAdded) {
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child())) {
            child->installEventFilter(this);
        }
        updateMask();
    } else if (event->type() == QEvent::ChildRemoved || event->type() == QEvent::Resize) {
        updateMask();
    }
    return QWidget::event(event);
}

// Watches the children's geometry and visibility and lets each event go on to them. A child that
// changes just its mask triggers none of these cases and has to call updateMask() itself, as the
// quick scroller does.
bool LetterPageAidsLayer::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        updateMask();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void LetterPageAidsLayer::updateMask()
{
    QRegion region;
    for (QObject *object : children()) {
        auto *child = qobject_cast<QWidget *>(object);
        // isHidden() rather than isVisible(): the latter is false for all children while the layer
        // itself isn't shown yet, which would leave them out of the mask.
        if (!child || child->isHidden()) {
            continue;
        }
        // A child without a mask counts with its whole rectangle. Both are in the child's own
        // coordinates, so a region starting at (5, 5) in a child at (300, 100) lands at (305, 105)
        // in the layer.
        const QRegion own = child->mask().isEmpty() ? QRegion(child->rect()) : child->mask();
        region += own.translated(child->pos());
    }
    // An empty mask would mean no mask: one pixel off the corner stands for "nothing".
    setMask(region.isEmpty() ? QRegion(width() - 1, height() - 1, 1, 1) : region);
}

// ---------------------------------------------------------------- header

LetterIndexHeader::LetterIndexHeader(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
}

void LetterIndexHeader::setPosition(int currentIndex, int total, double progress)
{
    // Called on each rebuild of the rail, so equal values return early and save a repaint.
    if (m_current == currentIndex && m_total == total && m_progress == progress) {
        return;
    }
    m_current = currentIndex;
    m_total = total;
    m_progress = progress;
    update();
}

QString LetterIndexHeader::positionText() const
{
    // The index counts from zero and the text from one: index 0 of 12 reads "1/12".
    return QStringLiteral("%1/%2").arg(m_current + 1).arg(m_total);
}

void LetterIndexHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double left = 14.0;
    const double right = width() - 14.0;
    const double rowTop = 12.0;
    const double rowHeight = 18.0;
    MaterialIcons::paint(painter, QRectF(left, rowTop + 1, 16, 16), QStringLiteral("toc"), indexColor(AppColors::textMuted()), 16);

    // The default figures of the UI font are tabular, so "10/12" does not shift as it counts.
    const QFont position = fontPx(12, QFont::Bold);
    const QString positionLabel = positionText();
    const double positionWidth = QFontMetricsF(position).horizontalAdvance(positionLabel);

    const QFont title = fontPx(13, QFont::Bold);
    // The title gets what the position text leaves. At a width of 280 with a position 30 wide: 266
    // − 30 − 8 − 38 = 190. On a very narrow header the width stops at zero and the title is
    // elided.
    const QRectF titleBox(left + 16 + 8, rowTop, std::max(0.0, right - positionWidth - 8 - (left + 24)), rowHeight);
    painter.setFont(title);
    painter.setPen(indexColor(AppColors::text()));
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(title).elidedText(QStringLiteral("On this page"), Qt::ElideRight, titleBox.width()));
    painter.setFont(position);
    painter.setPen(indexColor(AppColors::textMuted()));
    painter.drawText(QRectF(right - positionWidth, rowTop, positionWidth, rowHeight), Qt::AlignRight | Qt::AlignVCenter, positionLabel);

    const QRectF track(left, rowTop + rowHeight + 8, right - left, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(indexColor(AppColors::border()));
    painter.drawRoundedRect(track, 2, 2);
    // Nothing is filled at zero progress, and the clamp keeps a value above 1 from painting past
    // the end of the track.
    if (m_progress > 0.0) {
        painter.setBrush(indexColor(AppColors::primary()));
        painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * std::clamp(m_progress, 0.0, 1.0), 4)), 2, 2);
    }
}

// ---------------------------------------------------------------- tile

LetterIndexTile::LetterIndexTile(
    QString label, bool isCurrent, bool isHeading, bool emphasizeLead, std::function<void()> onTap, AnchorKey rowKey)
    : m_label(std::move(label))
    , m_current(isCurrent)
    , m_heading(isHeading)
    , m_lead(emphasizeLead)
    , m_onTap(std::move(onTap))
    , m_key(std::move(rowKey))
{ }

// Headings are bold whether current or not, the other rows just while current. layout() passes the
// same condition to heightFor(), so the measured and painted fonts agree.
QFont LetterIndexTile::baseFont() const
{
    return indexTileFont(m_current || m_heading, m_heading);
}

// Static, so the list can add up the heights of rows it hasn't built. It has to use the same font,
// padding and line layout as paint(), or the text would not fit the box. Two lines of a plain row
// add 2 × 13 × 1.3 = 33.8 to the gaps and the padding.
double LetterIndexTile::heightFor(const QString &label, bool strong, bool isHeading, bool emphasizeLead, double width)
{
    const QFont font = indexTileFont(strong, isHeading);
    QTextLayout layout;
    const int lines = layoutIndexLabel(layout, label, font, emphasizeLead, width - 2 * kPadX);
    return (isHeading ? kHeadingGap : kGap) + kGap + 2 * kPadY + lines * indexTilePx(isHeading) * kIndexLineHeight;
}

void LetterIndexTile::setCurrent(bool current)
{
    if (m_current == current) {
        return;
    }
    m_current = current;
    // A relayout, not just a repaint: the bolder font of the current row can wrap the label onto a
    // second line and so change the height.
    requestRelayout();
}

double LetterIndexTile::layout(double width)
{
    // The width and height are kept for accessibleNodes(), which has no rectangle passed to it.
    m_width = width;
    m_height = heightFor(m_label, m_current || m_heading, m_heading, m_lead, width);
    return m_height;
}

void LetterIndexTile::paint(QPainter &painter, const QRectF &rect)
{
    // The gaps counted in heightFor() lie outside the tinted box; a heading has its own gap above,
    // to set it off from the rows before it.
    const double top = m_heading ? kHeadingGap : kGap;
    const QRectF box(rect.left(), rect.top() + top, rect.width(), rect.height() - top - kGap);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Being current wins over being pressed: a row that is both gets the stronger tint of 0.14 and
    // the bar.
    if (m_current || m_pressed) {
        QPainterPath path;
        path.addRoundedRect(box, kRadius, kRadius);
        painter.fillPath(path, indexColor(AppColors::primary().withOpacity(m_current ? 0.14 : 0.08)));
        if (m_current) {
            // The clip lets the square-cornered bar follow the rounded left corners. It has to be
            // lifted before the text is drawn.
            painter.setClipPath(path);
            painter.fillRect(QRectF(box.left(), box.top(), kBarWidth, box.height()), indexColor(AppColors::primary()));
            painter.setClipping(false);
        }
    }
    const bool strong = m_current || m_heading;
    const QFont font = baseFont();
    QTextLayout layout;
    const double textWidth = box.width() - 2 * kPadX;
    layoutIndexLabel(layout, m_label, font, m_lead, textWidth);
    painter.setPen(indexColor(strong ? AppColors::text() : AppColors::textSecondary()));
    const QPointF origin(box.left() + kPadX, box.top() + kPadY);
    // The label is cut when both lines are used and characters remain. With 80 characters and a
    // second line that starts at 30 and holds 25, the lines end at 55, so the last one is drawn
    // from character 30 on with an ellipsis. The positions count in the joined lead and rest, so
    // those two have to add up to the label unchanged.
    const int count = layout.lineCount();
    const bool cut
        = count == kIndexMaxLines && layout.lineAt(count - 1).textStart() + layout.lineAt(count - 1).textLength() < m_label.size();
    for (int i = 0; i < count; ++i) {
        const QTextLine line = layout.lineAt(i);
        if (cut && i == count - 1) {
            // The last line ends in an ellipsis when more would follow.
            const QString rest = m_label.mid(line.textStart());
            painter.setFont(font);
            const QString elided = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, textWidth);
            painter.drawText(QRectF(origin.x(), origin.y() + line.y(), textWidth, line.height()), Qt::AlignLeft | Qt::AlignVCenter, elided);
        } else {
            line.draw(&painter, origin);
        }
    }
    painter.restore();
}

void LetterIndexTile::tap(QPointF)
{
    if (m_onTap) {
        m_onTap();
    }
}

void LetterIndexTile::setPressed(bool pressed)
{
    if (m_pressed != pressed) {
        m_pressed = pressed;
        // The pressed tint doesn't affect the size, so a repaint is enough here.
        requestRepaint();
    }
}

QList<RowAccessibleNode> LetterIndexTile::accessibleNodes() const
{
    // Gives the full label even where the painted one ends in an ellipsis. The rectangle is the
    // size from the last layout().
    return {RowAccessibleNode{m_label, QRectF(0, 0, m_width, m_height)}};
}

// ---------------------------------------------------------------- list

class LetterIndexTileSource final : public ReaderRowSource
{
public:
    // Holds a plain reference to the list, which owns this source and therefore outlives it.
    explicit LetterIndexTileSource(LetterIndexList &list)
        : m_list(list)
    { }
    int rowCount() const override { return int(m_list.m_anchors.size()); }
    std::unique_ptr<ReaderRow> buildRow(int index) override
    {
        // The index isn't checked, so whatever replaces the anchors has to reset the view's rows
        // as well; setAnchors() does both.
        const auto &anchor = m_list.m_anchors[std::size_t(index)];
        // An existing key is reused, so a row that is built again keeps its identity and
        // revealRow() can still find it by index.
        auto key = m_list.m_rowKeys.try_emplace(index).first->second;
        // The tap callback is stored in the row, so it holds a guarded pointer and does nothing
        // once the list is gone.
        QPointer<LetterIndexList> list(&m_list);
        return std::make_unique<LetterIndexTile>(
            anchor.label, index == m_list.m_current, anchor.isHeading, anchor.emphasizeLead,
            [list, index] {
                if (list && list->m_onTap) {
                    list->m_onTap(index);
                }
            },
            key);
    }

private:
    LetterIndexList &m_list;
};

// The source receives the list before the list is fully constructed, which works because it stores
// the reference without using it. The view asks it for rows after setSources() in the body.
LetterIndexList::LetterIndexList(double bottomPad, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_source(std::make_unique<LetterIndexTileSource>(*this))
    , m_view(new ReaderScrollView(this))
    , m_bottomPad(bottomPad)
{
    if (ticker) {
        m_view->setTickerProvider(ticker);
    }
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither the viewport nor the view paints a background, so the card or sheet behind the list
    // shows through.
    m_view->viewport()->setAutoFillBackground(false);
    m_view->setAutoFillBackground(false);
    m_view->setSources(nullptr, m_source.get());
}

LetterIndexList::~LetterIndexList()
{
    // The source is a member and dies before the view, which is a child widget deleted later by
    // the QWidget destructor. Detaching it here keeps the view from holding a dangling pointer in
    // between.
    m_view->setSources(nullptr, nullptr);
}

void LetterIndexList::setAnchors(const std::vector<LetterAnchorRef> &anchors, int currentIndex, std::function<void(int)> onTap)
{
    // Keys belong to indexes, not to anchors. With the same count they are kept, and with another
    // count they all start anew.
    if (anchors.size() != m_anchors.size()) {
        m_rowKeys.clear();
    }
    m_anchors = anchors;
    m_current = currentIndex;
    m_onTap = std::move(onTap);
    // Needed even when the count stays the same, because built rows carry the old labels and
    // flags.
    m_view->resetRows();
}

// Touches just the two rows whose look changes, instead of resetting the list. A row not built at
// the moment needs nothing: buildRow() reads m_current when its turn comes.
void LetterIndexList::setCurrentIndex(int index)
{
    if (index == m_current) {
        return;
    }
    const int previous = m_current;
    m_current = index;
    for (int i : {previous, index}) {
        if (auto *row = tile(i)) {
            row->setCurrent(i == m_current);
        }
    }
}

// Adds up row heights until the cap is reached, so a long list doesn't lay out all its labels.
// With a bottom padding of 10, rows of 30 and a cap of 100, the sum goes 10, 40, 70, 100 and stops
// after three rows, however many follow.
double LetterIndexList::neededHeight(double width, double cap) const
{
    double height = m_bottomPad;
    // Takes off the same side padding as resizeEvent(); another width here could wrap labels
    // differently from the real rows.
    const double rowWidth = width - 2 * kPadX;
    for (int i = 0; i < int(m_anchors.size()) && height < cap; ++i) {
        const auto &anchor = m_anchors[std::size_t(i)];
        height += LetterIndexTile::heightFor(
            anchor.label, i == m_current || anchor.isHeading, anchor.isHeading, anchor.emphasizeLead, rowWidth);
    }
    return std::min(height, cap);
}

// Empty until the row has been built at least once since the keys were last cleared.
std::optional<AnchorKey> LetterIndexList::rowKey(int index) const
{
    const auto found = m_rowKeys.find(index);
    if (found == m_rowKeys.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Null when the row isn't built at the moment, which is normal for rows far from the visible part.
LetterIndexTile *LetterIndexList::tile(int index) const
{
    return dynamic_cast<LetterIndexTile *>(m_view->builtRow(RowList::centre, index));
}

// Works for a mounted row and returns false otherwise, without scrolling. `alignment` is where the
// row should end up in the view, as 0.5 for the middle. A duration of zero or less jumps instead
// of animating.
bool LetterIndexList::revealRow(int index, double alignment, int ms)
{
    const auto key = rowKey(index);
    if (!key || !key->isMounted()) {
        return false;
    }
    const auto target = m_view->revealOffset(*key, alignment);
    if (!target) {
        return false;
    }
    if (ms <= 0) {
        m_view->jumpTo(*target);
    } else {
        m_view->animateTo(*target, ms, Curves::easeOut());
    }
    return true;
}

void LetterIndexList::resizeEvent(QResizeEvent *)
{
    // The bottom padding is left free below the view, which is why neededHeight() starts its sum
    // with it.
    m_view->setGeometry(int(kPadX), 0, std::max(0, width() - int(2 * kPadX)), std::max(0, height() - int(m_bottomPad)));
}

// ---------------------------------------------------------------- rail

namespace { } // namespace

// The header and the list are created as children of the card, so the card has to be initialized
// before them. The first rebuild() runs without any offsets; the measurement requested just before
// it supplies them and rebuilds again.
LetterIndexRail::LetterIndexRail(
    ReaderScrollView *page, std::vector<LetterAnchorRef> anchors, QWidget *footer, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_page(page)
    , m_anchors(std::move(anchors))
    , m_ticker(ticker)
    // The rail's card: the panel behind the header and the list.
    , m_card(new OutlinedPanel([] { return AppColors::surface(); }, kRadius, this))
    , m_header(new LetterIndexHeader(m_card))
    , m_list(new LetterIndexList(kListBottom, ticker, m_card))
    , m_footer(footer)
{
    setObjectName(QStringLiteral("letterIndexRail"));
    if (m_footer) {
        // Makes the footer a child of the rail, which then also deletes it.
        m_footer->setParent(this);
    }
    m_list->setAnchors(m_anchors, 0, [this](int index) { jumpTo(index); });
    connectAidToParent(this, parent);
    connectPage();
    scheduleRemeasure();
    rebuild();
}

LetterIndexRail::~LetterIndexRail() = default;

void LetterIndexRail::connectPage()
{
    // Listens to the extents besides the position, because the progress depends on both: content
    // that grows changes it without any scrolling.
    m_pageSignals.follow(m_page, this, &ReaderScrollView::extentsChanged, [this] { onScroll(); });
}

void LetterIndexRail::setAnchors(std::vector<LetterAnchorRef> anchors)
{
    // Offsets are thrown away just when the count changes, since they are matched to the anchors
    // by index. Resetting m_revealed lets the next rebuild bring the current row into view even
    // when its index is the same as before.
    const bool countChanged = anchors.size() != m_anchors.size();
    m_anchors = std::move(anchors);
    if (countChanged) {
        m_offsets.clear();
        m_revealed = -1;
        scheduleRemeasure();
    }
    // currentIndex() reads the new anchors and offsets, so this has to follow both updates above.
    m_list->setAnchors(m_anchors, currentIndex(), [this](int index) { jumpTo(index); });
    rebuild();
}

void LetterIndexRail::setScrollView(ReaderScrollView *page)
{
    if (page == m_page) {
        return;
    }
    m_page = page;
    connectPage();
    rebuild();
}

// Worked out from the page on each call rather than stored. A page that isn't ready counts as
// standing at position 0.
int LetterIndexRail::currentIndex() const
{
    const auto [pixels, extent] = railScrollMetrics(m_page);
    return currentAnchorIndex(m_offsets, int(m_anchors.size()), pixels, extent);
}

double LetterIndexRail::progress() const
{
    const auto [pixels, extent] = railScrollMetrics(m_page);
    return anchorPageProgress(pixels, extent);
}

void LetterIndexRail::scheduleRemeasure()
{
    m_remeasure.request();
}

void LetterIndexRail::remeasure()
{
    if (!m_page) {
        return;
    }
    ++m_remeasures;
    // Unchanged offsets end here, so a rebuild that asked for this measurement isn't repeated for
    // nothing.
    if (remeasureAnchorOffsets(m_page, m_anchors, m_offsets)) {
        rebuild();
    }
}

void LetterIndexRail::onScroll()
{
    const auto [pixels, extent] = railScrollMetrics(m_page);
    const double nowProgress = anchorPageProgress(pixels, extent);
    const int index = currentAnchorIndex(m_offsets, int(m_anchors.size()), pixels, extent);
    // Compares with the values of the last accepted change, not with the previous scroll event.
    // Many small steps therefore add up until they count, instead of each being dropped as too
    // small.
    if (!railScrollNeedsRebuild(m_lastIndex, m_lastProgress, index, nowProgress)) {
        return;
    }
    m_lastIndex = index;
    m_lastProgress = nowProgress;
    rebuild();
}

// Brings the header, the highlighted row and the geometry in line with the page. With neither
// anchors nor a footer the rail hides and leaves its geometry alone; with a footer alone it stays
// and just the card is hidden.
void LetterIndexRail::rebuild()
{
    ++m_rebuilds;
    if (m_anchors.empty() && !m_footer) {
        hide();
        return;
    }
    show();
    // Some anchors weren't mounted when last measured, so another measurement is requested.
    if (anchorOffsetsIncomplete(m_offsets, int(m_anchors.size()))) {
        scheduleRemeasure();
    }
    const int index = currentIndex();
    m_header->setPosition(index, int(m_anchors.size()), progress());
    m_list->setCurrentIndex(index);
    revealInRail(index);
    m_card->setVisible(!m_anchors.empty());
    place();
}

void LetterIndexRail::revealInRail(int index)
{
    // Moves the list once per change of the current row. While the index stays the same, the
    // reader can scroll the list by hand without being pulled back.
    if (index == m_revealed) {
        return;
    }
    m_revealed = index;
    // Waits for the next frame, because rebuild() calls this before place() and the list may not
    // have its size or its rows yet.
    FrameScheduler::instance().postFrame(this, [this, index] { m_list->revealRow(index, 0.5, kRevealMs); });
}

// Sizes the rail from its content within the parent's height. The footer gets its height first and
// the card shares the rest. With 500 available, a footer of 100 and a gap of 10, the card may take
// up to 390, and less when its rows need less.
void LetterIndexRail::place()
{
    QWidget *area = parentWidget();
    if (!area) {
        return;
    }
    // Leaves 24 of the parent's height free: 600 gives 576, unless kMaxHeight is smaller. A parent
    // lower than 24 gives 0 rather than a negative height.
    const int available = std::clamp(area->height() - 24, 0, kMaxHeight);
    int footerHeight = 0;
    if (m_footer) {
        footerHeight = m_footer->hasHeightForWidth() ? m_footer->heightForWidth(kWidth) : m_footer->sizeHint().height();
        // A plain widget without a layout reports a size hint of −1, so zero is the floor here.
        footerHeight = std::max({footerHeight, m_footer->minimumHeight(), 0});
    }
    const int gap = (!m_anchors.empty() && m_footer) ? kFooterGap : 0;
    int cardHeight = 0;
    if (!m_anchors.empty()) {
        const int room = std::max(0, available - footerHeight - gap);
        const double listRoom = std::max(0, room - LetterIndexHeader::kHeight);
        // Rounded up, since row heights are fractional and rounding down would cut the last row by
        // part of a pixel.
        const int listHeight = int(std::ceil(m_list->neededHeight(kWidth, listRoom)));
        cardHeight = std::min(room, LetterIndexHeader::kHeight + listHeight);
        m_card->setGeometry(0, 0, kWidth, cardHeight);
        m_header->setGeometry(0, 0, kWidth, LetterIndexHeader::kHeight);
        m_list->setGeometry(0, LetterIndexHeader::kHeight, kWidth, std::max(0, cardHeight - LetterIndexHeader::kHeight));
    }
    if (m_footer) {
        m_footer->setGeometry(0, cardHeight + gap, kWidth, footerHeight);
    }
    // The total can't exceed the available height; whatever reaches below it is clipped by the
    // rail.
    const int total = std::min(available, cardHeight + gap + footerHeight);
    setGeometry(area->width() - kRight - kWidth, kTop, kWidth, total);
    raise();
}

bool LetterIndexRail::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

Task<> LetterIndexRail::jumpTo(int index)
{
    if (index < 0 || index >= int(m_anchors.size())) {
        co_return;
    }
    // A copy, because onJump() may run code that replaces m_anchors and would leave a reference
    // dangling.
    const LetterAnchorRef anchor = m_anchors[std::size_t(index)];
    if (anchor.onJump) {
        anchor.onJump();
    }
    // Read after onJump(), and the target is computed later still, so a page or a layout changed
    // by the hook is taken into account.
    QPointer<ReaderScrollView> page = m_page;
    if (!page || !anchor.key.isMounted() || anchor.key.view() != page) {
        co_return;
    }
    const auto target = page->revealOffset(anchor.key, 0.0);
    if (!target) {
        co_return;
    }
    co_await page->animateTo(*target, kJumpMs, Curves::easeOutCubic());
}

// ---------------------------------------------------------------- quick scroller

QuickScrollerThumb::QuickScrollerThumb(TickerProvider &ticker, QWidget *parent)
    : QWidget(parent)
    , m_look(std::make_unique<AnimationController>(ticker, 120ms))
{
    // The mouse goes to the quick scroller behind, which tests presses against thumbRect() and
    // runs the drag.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Room for the held look's shadow around the 28 × 56 box.
    setFixedSize(int(QuickScrollerGeometry::kThumbWidth) + 20, int(QuickScrollerGeometry::kThumbHeight) + 20);
    connect(m_look.get(), &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

QuickScrollerThumb::~QuickScrollerThumb() = default;

void QuickScrollerThumb::setDragging(bool dragging)
{
    if (m_dragging == dragging) {
        return;
    }
    m_dragging = dragging;
    // Animates toward the new state, and paintEvent() blends the idle and held looks by the
    // running value.
    MotionPolicy::animate(*m_look, dragging ? 1.0 : 0.0, 120ms, Curves::easeOut());
}

double QuickScrollerThumb::heldness() const
{
    return m_look->value();
}

void QuickScrollerThumb::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = m_look->value();
    // Starts at (10, 8) inside a widget 20 larger than the box, which leaves 10 on both sides, 8
    // above and 12 below, as the shadow falls 2 downward. rebuild() subtracts the same 10 and 8
    // when it places the widget, so both have to change together.
    const QRectF box(10, 8, QuickScrollerGeometry::kThumbWidth, QuickScrollerGeometry::kThumbHeight);
    if (t > 0.0) {
        paintBoxShadow(painter, box, 14, BoxShadowSpec{Color::rgb(0x000000).withOpacity(0.26 * t), QPointF(0, 2), 8});
    }
    const QColor idleFill = indexColor(AppColors::surface().withOpacity(0.85));
    const QColor heldFill = indexColor(AppColors::surface());
    const QColor idleBorder = indexColor(AppColors::border());
    const QColor heldBorder = indexColor(AppColors::text().withOpacity(0.4));
    // Blends each channel, alpha included: halfway, the fill's opacity is 0.85 + (1 − 0.85) × 0.5
    // = 0.925.
    auto mix = [t](const QColor &a, const QColor &b) {
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
    };
    painter.setPen(QPen(mix(idleBorder, heldBorder), 1.0));
    painter.setBrush(mix(idleFill, heldFill));
    // Moved in by half the pen's width, so the one pixel border lies inside the box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    MaterialIcons::paint(painter, box, QStringLiteral("drag_handle"), indexColor(AppColors::textMuted()), 18);
}

QuickScrollerBubble::QuickScrollerBubble(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QuickScrollerBubble::setLabel(const QString &label)
{
    if (m_label == label) {
        return;
    }
    m_label = label;
    // The size depends on the wrapped label, so it is set again before the repaint.
    resize(sizeHint());
    update();
}

namespace {
// Free margin on each side of the painted bubble, for its shadow. Code that aligns the bubble has
// to subtract it from the widget's size.
constexpr int kBubbleShadow = 14;
constexpr double kBubblePadX = 12;
constexpr double kBubblePadY = 8;
} // namespace

QSize QuickScrollerBubble::sizeHint() const
{
    // The font, the line limit and the paddings have to match paintEvent(), which wraps the label
    // a second time within the size given here.
    const QFont font = fontPx(13, QFont::DemiBold);
    const double maxText = QuickScrollerGeometry::kBubbleMaxWidth - 2 * kBubblePadX;
    const auto lines = ElidedTextLabel::wrap(m_label, font, int(maxText), 2);
    double textWidth = 0;
    for (const auto &line : lines.lines) {
        textWidth = std::max(textWidth, QFontMetricsF(font).horizontalAdvance(line));
    }
    const double lineHeight = QFontMetricsF(font).height();
    // Text 100.3 wide gives a box of 125 when the maximum allows it. Painting takes off the 24 of
    // padding and has 101 to wrap in; without rounding up, it would have less than the text needs
    // and could break the line differently.
    const int w = int(std::ceil(std::min(QuickScrollerGeometry::kBubbleMaxWidth, textWidth + 2 * kBubblePadX)));
    const int h = int(std::ceil(std::max<qsizetype>(1, lines.lines.size()) * lineHeight + 2 * kBubblePadY));
    return QSize(w + 2 * kBubbleShadow, h + 2 * kBubbleShadow);
}

void QuickScrollerBubble::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kBubbleShadow, kBubbleShadow, -kBubbleShadow, -kBubbleShadow);
    paintBoxShadow(painter, box, 10, BoxShadowSpec{Color::rgb(0x000000).withOpacity(0.26), QPointF(0, 3), 10});
    painter.setPen(QPen(indexColor(AppColors::border()), 1.0));
    painter.setBrush(indexColor(AppColors::surface()));
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const QFont font = fontPx(13, QFont::DemiBold);
    const auto lines = ElidedTextLabel::wrap(m_label, font, int(box.width() - 2 * kBubblePadX), 2);
    painter.setFont(font);
    painter.setPen(indexColor(AppColors::text()));
    const double lineHeight = QFontMetricsF(font).height();
    for (int i = 0; i < lines.lines.size(); ++i) {
        painter.drawText(
            QRectF(box.left() + kBubblePadX, box.top() + kBubblePadY + i * lineHeight, box.width() - 2 * kBubblePadX, lineHeight),
            Qt::AlignLeft | Qt::AlignVCenter, lines.lines[i]);
    }
}

// Covers the whole parent, and the mask set in rebuild() limits it to the thumb and the bubble.
// The ticker is settled before the thumb is created, because the thumb takes it by reference.
LetterQuickScroller::LetterQuickScroller(
    ReaderScrollView *page, std::vector<LetterAnchorRef> anchors, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_page(page)
    , m_anchors(std::move(anchors))
    , m_ticker(ticker ? ticker : &TickerProvider::system())
    , m_thumb(new QuickScrollerThumb(*m_ticker, this))
    , m_bubble(new QuickScrollerBubble(this))
{
    setObjectName(QStringLiteral("letterQuickScroller"));
    m_bubble->hide();
    connectAidToParent(this, parent);
    if (parent) {
        setGeometry(parent->rect());
    }
    connectPage();
    scheduleRemeasure();
    rebuild();
}

LetterQuickScroller::~LetterQuickScroller() = default;

void LetterQuickScroller::connectPage()
{
    // The thumb follows every scroll change.
    m_pageSignals.follow(m_page, this, &ReaderScrollView::laidOut, [this] { rebuild(); });
}

void LetterQuickScroller::setAnchors(std::vector<LetterAnchorRef> anchors)
{
    // Compares the keys, so anchors that were exchanged or reordered are measured again even when
    // their number is the same. New labels on the same keys keep the offsets.
    bool same = anchors.size() == m_anchors.size();
    for (std::size_t i = 0; same && i < anchors.size(); ++i) {
        same = anchors[i].key == m_anchors[i].key;
    }
    m_anchors = std::move(anchors);
    if (!same) {
        m_offsets.clear();
        scheduleRemeasure();
    }
    rebuild();
}

void LetterQuickScroller::setScrollView(ReaderScrollView *page)
{
    if (page == m_page) {
        return;
    }
    m_page = page;
    connectPage();
    rebuild();
}

void LetterQuickScroller::scheduleRemeasure()
{
    m_remeasure.request();
}

void LetterQuickScroller::remeasure()
{
    ++m_remeasures;
    if (remeasureAnchorOffsets(m_page, m_anchors, m_offsets)) {
        rebuild();
    }
}

bool LetterQuickScroller::thumbShown() const
{
    return m_shown;
}

// The thumb's box as painted, without the shadow margin. Placing the thumb and testing a press
// both use it, and it is as current as the last rebuild(), which sets m_thumbTop.
QRectF LetterQuickScroller::thumbRect() const
{
    using namespace QuickScrollerGeometry;
    return QRectF(width() - kThumbRight - kThumbWidth, m_thumbTop, kThumbWidth, kThumbHeight);
}

// Empty when no anchor applies to this offset; the bubble is then hidden even during a drag.
std::optional<QString> LetterQuickScroller::labelForOffset(double offset) const
{
    const auto index = quickScrollerLabelIndex(m_offsets, int(m_anchors.size()), offset);
    if (!index) {
        return std::nullopt;
    }
    return m_anchors[std::size_t(*index)].label;
}

// Has three outcomes: hidden and waiting while the page has no metrics, hidden when the page is
// too short to need a thumb, or shown with the thumb at the reading position. In the last case it
// also updates the bubble and the mask.
void LetterQuickScroller::rebuild()
{
    using namespace QuickScrollerGeometry;
    ++m_rebuilds;
    if (!hasScrollMetrics(m_page)) {
        m_shown = false;
        m_thumb->hide();
        m_bubble->hide();
        clearMask();
        setMask(QRegion(0, 0, 1, 1));
        hide();
        scheduleRemeasure();
        return;
    }
    if (!showsThumb(m_page->maxScrollExtent(), m_page->viewportHeight())) {
        m_shown = false;
        hide();
        return;
    }
    if (anchorOffsetsIncomplete(m_offsets, int(m_anchors.size()))) {
        scheduleRemeasure();
    }
    m_shown = true;
    show();
    raise();
    // The travel and the extent are stored for dragUpdate(), so a drag is converted with the same
    // geometry that placed the thumb.
    m_travel = travel(height());
    m_maxExtent = m_page->maxScrollExtent();
    m_thumbTop = thumbTop(anchorPageProgress(m_page->pixels(), m_maxExtent), m_travel);
    const QRectF thumbBox = thumbRect();
    // Shifts the widget by the shadow margin: for a box at (300, 40) the widget goes to (290, 32),
    // and the thumb paints itself at (10, 8) within it.
    m_thumb->move(int(std::round(thumbBox.left() - 10)), int(std::round(thumbBox.top() - 8)));
    m_thumb->show();
    QRegion region(m_thumb->geometry());
    // The bubble belongs to the drag; plain scrolling moves the thumb alone.
    const auto label = m_dragging ? labelForOffset(m_page->pixels()) : std::nullopt;
    if (label) {
        m_bubble->setLabel(*label);
        const QSize size = m_bubble->sizeHint();
        // Measures kBubbleRight to the painted box and not to the widget. In a scroller 400 wide,
        // a bubble widget 152 wide starts at 262 − kBubbleRight, and its box ends 14 before the
        // widget does, at 400 − kBubbleRight.
        m_bubble->setGeometry(int(std::round(width() - kBubbleRight - (size.width() - kBubbleShadow))),
            int(std::round(m_thumbTop + kBubbleDrop - kBubbleShadow)), size.width(), size.height());
        m_bubble->show();
        region += m_bubble->geometry();
    } else {
        m_bubble->hide();
    }
    // Outside this region the mouse reaches what lies below, though the widget covers the whole
    // parent.
    setMask(region);
    // The layer can't notice a changed mask through its event filter, so it is told directly.
    // Otherwise its own mask would keep clipping to the thumb's old place.
    if (auto *layer = qobject_cast<LetterPageAidsLayer *>(parentWidget())) {
        layer->updateMask();
    }
}

void LetterQuickScroller::dragStart(std::optional<double> localY)
{
    m_dragging = true;
    // Taken from where the thumb stands before the rebuild below, so the thumb can keep its
    // distance to the pointer during the drag.
    m_grab = QuickScrollerGeometry::grabOffset(localY, m_thumbTop);
    m_thumb->setDragging(true);
    rebuild();
}

void LetterQuickScroller::dragUpdate(std::optional<double> localY)
{
    // Written as "not greater than zero", which also turns away NaN. Without any travel or extent,
    // a pointer position can't be turned into a scroll position.
    if (!m_dragging || !m_page || !(m_travel > 0.0) || !(m_maxExtent > 0.0) || !localY) {
        return;
    }
    const auto fraction = QuickScrollerGeometry::dragFraction(*localY, m_grab, m_travel);
    if (fraction) {
        // A fraction of 0.25 on an extent of 4000 scrolls to 1000. The thumb isn't moved here: the
        // page's pixelsChanged signal leads to rebuild(), which places it.
        m_page->jumpTo(*fraction * m_maxExtent);
    }
}

void LetterQuickScroller::dragEnd()
{
    // Every mouse release arrives here, also one without a drag, which needs no rebuild.
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    m_thumb->setDragging(false);
    rebuild();
}

void LetterQuickScroller::mousePressEvent(QMouseEvent *event)
{
    // An ignored press is passed on to the parent widget. This concerns other buttons and presses
    // on the shadow margin or the bubble, which are inside the mask but not on the thumb.
    if (event->button() != Qt::LeftButton || !m_shown || !thumbRect().contains(event->position())) {
        event->ignore();
        return;
    }
    dragStart(event->position().y());
    event->accept();
}

void LetterQuickScroller::mouseMoveEvent(QMouseEvent *event)
{
    // Qt keeps sending moves to the pressed widget until the release, so the drag goes on when the
    // pointer leaves the masked region.
    if (m_dragging) {
        dragUpdate(event->position().y());
    }
}

void LetterQuickScroller::mouseReleaseEvent(QMouseEvent *)
{
    dragEnd();
}

bool LetterQuickScroller::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        // The thumb's travel depends on the height, so a new size needs a rebuild and not just new
        // geometry.
        rebuild();
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- Contents pill and sheet

namespace {
// Margin for the shadow around the pill, added in sizeHint() and taken off again in place() and
// paintEvent().
constexpr int kFabShadow = 10;
constexpr double kFabPadX = 16;
constexpr double kFabPadY = 10;
} // namespace

LetterIndexFab::LetterIndexFab(ReaderScrollView *page, std::vector<LetterAnchorRef> anchors, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
    , m_anchors(std::move(anchors))
{
    setObjectName(QStringLiteral("letterIndexFab"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Contents"));
    resize(sizeHint());
    connectAidToParent(this, parent);
    place();
}

QSize LetterIndexFab::sizeHint() const
{
    const QFont font = fontPx(13, QFont::Bold);
    const double text = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Contents"));
    // An icon of 18 and a gap of 8 come before the text, the 26 that paintEvent() skips. Text 60
    // wide gives a pill of 118 × 38 in a widget of 138 × 58.
    const double w = kFabPadX * 2 + 18 + 8 + text;
    const double h = kFabPadY * 2 + 18;
    return QSize(int(std::ceil(w)) + 2 * kFabShadow, int(std::ceil(h)) + 2 * kFabShadow);
}

void LetterIndexFab::place()
{
    if (QWidget *area = parentWidget()) {
        const QSize size = sizeHint();
        // Keeps kInset to the painted pill instead of the widget. In a parent 600 high, the widget
        // 58 high starts at 552 − kInset, and the pill, 10 shorter at its lower end, stops at 600
        // − kInset.
        setGeometry(kInset - kFabShadow, area->height() - kInset - size.height() + kFabShadow, size.width(), size.height());
        raise();
    }
}

bool LetterIndexFab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void LetterIndexFab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kFabShadow, kFabShadow, -kFabShadow, -kFabShadow);
    const double radius = box.height() / 2.0;
    paintBoxShadow(painter, box, radius, BoxShadowSpec{Color::rgb(0x000000).withOpacity(0.33), QPointF(0, 2), 8});
    painter.setPen(QPen(indexColor(AppColors::border()), 1.0));
    painter.setBrush(indexColor(AppColors::surface()));
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    MaterialIcons::paint(
        painter, QRectF(box.left() + kFabPadX, box.top() + kFabPadY, 18, 18), QStringLiteral("toc"), indexColor(AppColors::primary()), 18);
    painter.setFont(fontPx(13, QFont::Bold));
    painter.setPen(indexColor(AppColors::text()));
    painter.drawText(QRectF(box.left() + kFabPadX + 26, box.top(), box.width() - kFabPadX * 2 - 26, box.height()),
        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Contents"));
}

void LetterIndexFab::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the pill's widget does nothing, so a press can be called off by moving
    // away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        open();
    }
}

Task<> LetterIndexFab::open()
{
    // Without anchors or scroll metrics there is nothing to list or to measure, and no sheet is
    // opened.
    if (m_anchors.empty() || !hasScrollMetrics(m_page)) {
        co_return;
    }
    const double offset = m_page->pixels();
    const double progress = anchorPageProgress(offset, m_page->maxScrollExtent());
    // Measured now, as the page stands: the button measures only when tapped.
    const AnchorOffsets offsets = measureAnchorOffsets(m_page, m_anchors);
    const int current = currentAnchorIndex(offsets, int(m_anchors.size()), offset, m_page->maxScrollExtent());
    // The anchors are passed by value, so the sheet keeps its own list whatever happens to the
    // pill's.
    co_await showLetterIndexSheet(this, m_page, m_anchors, current, progress);
}

LetterIndexSheet::LetterIndexSheet(ReaderScrollView *page, std::vector<LetterAnchorRef> anchors, int currentIndex, double progress,
    QWidget *parent, TickerProvider *ticker)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(400), parent)
    , m_page(page)
    , m_anchors(std::move(anchors))
    , m_current(currentIndex)
    , m_header(new LetterIndexHeader(this))
    , m_list(new LetterIndexList(kListBottom, ticker, this))
{
    setObjectName(QStringLiteral("letterIndexSheet"));
    m_header->setPosition(currentIndex, int(m_anchors.size()), progress);
    m_list->setAnchors(m_anchors, currentIndex, [this](int index) { jumpTo(index); });
    // Opens near the current row, then puts it at 40 % of the list once it is built.
    const double start = indexSheetStartOffset(currentIndex);
    // Two frames are needed: the first jump lets the list build the rows around the current one,
    // and a row can be revealed just once it is mounted. The final 0 makes the second step a jump
    // too, without a visible scroll.
    FrameScheduler::instance().postFrame(this, [this, start] {
        m_list->view()->jumpTo(start);
        FrameScheduler::instance().postFrame(this, [this] { m_list->revealRow(m_current, kRevealAlignment, 0); });
    });
}

// Asks for the handle, the header and the rows, limited to a share of the window's height. With a
// cap of 600 and 80 for handle and header, rows of 300 give 380, while rows of 700 give 600 and
// the list scrolls.
int LetterIndexSheet::heightForWidth(int width) const
{
    const double chrome = kHandleTop + kHandleHeight + kHandleBottom + LetterIndexHeader::kHeight;
    const QWidget *top = window();
    const double cap = (top ? top->height() : 900) * kMaxHeightShare;
    return int(std::ceil(std::min(cap, chrome + m_list->neededHeight(width, cap))));
}

void LetterIndexSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFilledBox(
        painter, QRectF((width() - kHandleWidth) / 2.0, kHandleTop, kHandleWidth, kHandleHeight), indexColor(AppColors::border()), 2);
}

void LetterIndexSheet::resizeEvent(QResizeEvent *)
{
    // Stacks the same parts that heightForWidth() adds up; a part changed in one has to change in
    // the other.
    const int top = kHandleTop + kHandleHeight + kHandleBottom;
    m_header->setGeometry(0, top, width(), LetterIndexHeader::kHeight);
    m_list->setGeometry(0, top + LetterIndexHeader::kHeight, width(), std::max(0, height() - top - LetterIndexHeader::kHeight));
}

void LetterIndexSheet::jumpTo(int index)
{
    if (index < 0 || index >= int(m_anchors.size())) {
        return;
    }
    // The anchor and the page are copied to locals because closing the popup may end the sheet's
    // life. Nothing after closePopup() may touch a member.
    const LetterAnchorRef anchor = m_anchors[std::size_t(index)];
    QPointer<ReaderScrollView> page = m_page;
    closePopup(this);
    if (anchor.onJump) {
        anchor.onJump();
    }
    // Without waiting for the scroll.
    scrollPageToAnchor(page, anchor);
}

Task<> showLetterIndexSheet(
    QWidget *context, ReaderScrollView *page, std::vector<LetterAnchorRef> anchors, int currentIndex, double progress)
{
    auto *sheet = new LetterIndexSheet(page, std::move(anchors), currentIndex, progress);
    SheetShape shape;
    // The same share that heightForWidth() uses, so the host and the sheet agree on the largest
    // height.
    shape.maxHeightFraction = LetterIndexSheet::kMaxHeightShare;
    shape.radius = 20.0;
    // The sheet paints its handle in its own paintEvent(), and the host is told so, to avoid a
    // second one.
    shape.contentDrawsHandle = true;
    co_await SheetHost::show<bool>(context, sheet, SheetHost::defaultOptions(), shape);
}

// ---------------------------------------------------------------- back to top

namespace {
constexpr int kBackToTopShadow = 10;
}

// The widget is there all along; showing and hiding it means animating its scale and opacity and
// switching its reaction to the mouse. The insets are measured to the painted circle. Without a
// page it never appears.
LetterBackToTopFab::LetterBackToTopFab(
    ReaderScrollView *page, double rightInset, double bottomInset, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_page(page)
    , m_right(rightInset)
    , m_bottom(bottomInset)
    , m_scale(std::make_unique<AnimationController>(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kScaleMs)))
    , m_opacity(std::make_unique<AnimationController>(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kFadeMs)))
{
    setObjectName(QStringLiteral("letterBackToTop"));
    setAccessibleName(QStringLiteral("Back to top"));
    setCursor(Qt::PointingHandCursor);
    // Lets clicks through to the page until onScroll() finds the button visible.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(kSize + 2 * kBackToTopShadow, kSize + 2 * kBackToTopShadow);
    connect(m_scale.get(), &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_opacity.get(), &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // One page for the button's whole life: it subscribes once.
    if (m_page) {
        connect(m_page, &ReaderScrollView::pixelsChanged, this, [this] { onScroll(); });
    }
    connectAidToParent(this, parent);
    place();
    // A page already read past the threshold (a frame made again around it after a
    // resize) shows the button at once, not after the next scroll.
    onScroll();
}

LetterBackToTopFab::~LetterBackToTopFab() = default;

double LetterBackToTopFab::scale() const
{
    return m_scale->value();
}

double LetterBackToTopFab::opacity() const
{
    return m_opacity->value();
}

void LetterBackToTopFab::onScroll()
{
    // Without metrics the present state is kept, so the button doesn't flicker while the page is
    // being laid out.
    if (!hasScrollMetrics(m_page)) {
        return;
    }
    const bool visible = backToTopVisible(m_page->pixels());
    // Most scroll events don't cross the threshold; returning here keeps them from restarting the
    // animations.
    if (visible == m_visible) {
        return;
    }
    m_visible = visible;
    ++m_rebuilds;
    // Switched at once and not at the end of the animation, so a button that is fading out no
    // longer blocks the page.
    setAttribute(Qt::WA_TransparentForMouseEvents, !visible);
    // easeOutBack runs past its target before settling, so the circle is briefly larger than its
    // final size. The shadow margin around it gives that some room.
    MotionPolicy::animate(*m_scale, visible ? 1.0 : 0.0, std::chrono::milliseconds(kScaleMs), Curves::easeOutBack());
    MotionPolicy::animate(*m_opacity, visible ? 1.0 : 0.0, std::chrono::milliseconds(kFadeMs), Curves::linear());
    raise();
}

void LetterBackToTopFab::toTop()
{
    if (m_page && hasScrollMetrics(m_page)) {
        m_page->animateTo(0.0, kToTopMs, Curves::easeOutCubic());
    }
}

void LetterBackToTopFab::place()
{
    if (QWidget *area = parentWidget()) {
        // In a parent 400 wide with a right inset of 16, the circle's right edge lies at 384; the
        // widget reaches 10 further for the shadow.
        setGeometry(int(std::round(area->width() - m_right - kSize - kBackToTopShadow)),
            int(std::round(area->height() - m_bottom - kSize - kBackToTopShadow)), width(), height());
        raise();
    }
}

bool LetterBackToTopFab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void LetterBackToTopFab::paintEvent(QPaintEvent *)
{
    const double s = m_scale->value();
    // The scale isn't clamped, as its curve is meant to exceed 1; an opacity has to stay between 0
    // and 1.
    const double o = std::clamp(m_opacity->value(), 0.0, 1.0);
    if (s <= 0.0 || o <= 0.0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(o);
    const QPointF centre(width() / 2.0, height() / 2.0);
    // Moving the centre to the origin and back makes the circle grow from its middle; scaling
    // alone would grow it from the widget's top left corner.
    painter.translate(centre);
    painter.scale(s, s);
    painter.translate(-centre);
    const QRectF circle(kBackToTopShadow, kBackToTopShadow, kSize, kSize);
    paintBoxShadow(painter, circle, kSize / 2.0, BoxShadowSpec{Color::rgb(0x000000).withOpacity(0.20), QPointF(0, 3), 8});
    painter.setPen(Qt::NoPen);
    painter.setBrush(indexColor(AppColors::text()));
    painter.drawEllipse(circle);
    MaterialIcons::paint(painter, circle, QStringLiteral("arrow_upward"), indexColor(AppColors::background()), 22);
}

void LetterBackToTopFab::mouseReleaseEvent(QMouseEvent *event)
{
    // Checks m_visible as well, so a release during the fade-out doesn't scroll the page.
    if (m_visible && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        toTop();
    }
}
