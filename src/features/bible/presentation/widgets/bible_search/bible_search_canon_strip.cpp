/*
 * Paints one bar per book, as tall as its matches call for, and turns taps and slides over the
 * bars into calls of m_toggle with a book id. The strip does not change its own selection: a
 * choice shows once the caller hands it back through setInputs. Hovering and sliding both go
 * through track, which stores the hit in m_scrub; the highlight and the callout follow from that,
 * and release ends it. A tap is instead remembered at the press and carried out when the button
 * comes up. The callout is a child of the window, so it can reach outside the strip, and the strip
 * has to hide and delete it.
 */
#include "features/bible/presentation/widgets/bible_search/bible_search_canon_strip.h"

#include "features/bible/application/bible_search/bible_search_view_texts.h"
#include "shared/platform/haptics.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

namespace Canon = BibleSearchCanonGeometry;

// The paddings and the gap are used both to measure the box in boxSize and to place the text in
// paintEvent, so the text fits only while the two agree.
constexpr double kCanonCalloutPadX = 12.0;
constexpr double kCanonCalloutPadY = 8.0;
constexpr double kCanonCalloutGap = 8.0;
constexpr double kCanonCalloutRadius = 10.0;
constexpr double kCanonBarRadius = 1.5;

QFont canonCalloutNameFont()
{
    return fontPx(13, QFont::Bold);
}

QFont canonCalloutCountFont()
{
    return fontPx(13, QFont::Normal);
}

} // namespace

// The pointer passes through the callout, so the strip keeps getting moves even where the box
// covers it. It starts explicitly hidden, or it would appear along with its parent.
BibleSearchCanonCallout::BibleSearchCanonCallout(QWidget *overlay)
    : QWidget(overlay)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

QString BibleSearchCanonCallout::countText() const
{
    if (m_count == 0) {
        return QStringLiteral("No matches");
    }
    return BibleSearchViewTexts::counted(m_count, QStringLiteral("verse"));
}

// The size of the visible box, without the shadow margin. Rounding up here means the int casts in
// show() lose nothing.
QSizeF BibleSearchCanonCallout::boxSize() const
{
    const QFontMetricsF name(canonCalloutNameFont());
    const QFontMetricsF count(canonCalloutCountFont());
    const double width
        = kCanonCalloutPadX * 2 + name.horizontalAdvance(m_bookName) + kCanonCalloutGap + count.horizontalAdvance(countText());
    return QSizeF(std::ceil(width), std::ceil(kCanonCalloutPadY * 2 + std::max(name.height(), count.height())));
}

void BibleSearchCanonCallout::show(QPointF anchorInOverlay, const QString &bookName, int count)
{
    // Compared before the fields are overwritten. Visibility is part of the test because a callout
    // hidden since the last call must be shown again even with the same contents.
    const bool same = m_anchor == anchorInOverlay && m_bookName == bookName && m_count == count && isVisible();
    m_anchor = anchorInOverlay;
    m_bookName = bookName;
    m_count = count;
    if (same) {
        return;
    }
    const QSizeF box = boxSize();
    const double overlayWidth = parentWidget() ? parentWidget()->width() : box.width();
    // The position is worked out for the box alone; the widget is then grown by kShadowMargin on
    // all four sides to leave room for the shadow. boxInOverlay undoes that growth.
    const Canon::CalloutPosition at = Canon::calloutPosition(m_anchor.x(), m_anchor.y(), box.width(), box.height(), overlayWidth);
    setGeometry(int(std::round(at.x)) - kShadowMargin, int(std::round(at.y)) - kShadowMargin, int(box.width()) + 2 * kShadowMargin,
        int(box.height()) + 2 * kShadowMargin);
    raise();
    QWidget::show();
    // The new text may need a box of the same size at the same place, in which case setGeometry
    // would cause no repaint.
    update();
}

QRectF BibleSearchCanonCallout::boxInOverlay() const
{
    return QRectF(geometry()).adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin);
}

void BibleSearchCanonCallout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(kShadowMargin, kShadowMargin, width() - 2 * kShadowMargin, height() - 2 * kShadowMargin);
    QColor shadow = toQColor(AppColors::text());
    shadow.setAlphaF(0.18);
    paintSoftShadow(painter, box, kCanonCalloutRadius, shadow, QPointF(0, 3), 8);
    painter.setPen(QPen(toQColor(m_count >= 1 ? AppColors::primary() : AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::background()));
    // The half pixel puts the 1 px outline on whole pixels, so it stays sharp.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kCanonCalloutRadius, kCanonCalloutRadius);
    const QFont nameFont = canonCalloutNameFont();
    const double nameWidth = QFontMetricsF(nameFont).horizontalAdvance(m_bookName);
    painter.setPen(toQColor(AppColors::text()));
    painter.setFont(nameFont);
    // The extra pixel keeps rounding from clipping the name's last letter.
    painter.drawText(
        QRectF(box.left() + kCanonCalloutPadX, box.top(), nameWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, m_bookName);
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.setFont(canonCalloutCountFont());
    painter.drawText(QRectF(box.left() + kCanonCalloutPadX + nameWidth + kCanonCalloutGap, box.top(), box.width(), box.height()),
        Qt::AlignLeft | Qt::AlignVCenter, countText());
}

BibleSearchCanonStrip::BibleSearchCanonStrip(QList<BibleSearchBookCount> counts, std::optional<QString> selected,
    std::function<void(const QString &)> toggle, QMargins insets, QWidget *parent)
    : QWidget(parent)
    , m_toggle(std::move(toggle))
    , m_insets(insets)
{
    // Before anything asks for the strip's node, or a plain one would be kept for it.
    installPaintedCellsAccessibility();
    // Without tracking, moves arrive only while a button is held, and hovering would show nothing.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(QStringLiteral("Books with matches"));
    setInputs(std::move(counts), std::move(selected));
}

QString BibleSearchCanonStrip::accessibleCellName(int index) const
{
    const BibleSearchBookCount &book = m_counts.at(index);
    return book.bookName + QStringLiteral(": ") + QString::number(book.count);
}

// Passes on the book that is already selected too, unlike the end of a slide, so this path can
// also undo a selection.
void BibleSearchCanonStrip::pickBook(const QString &bookId)
{
    if (m_toggle) {
        m_toggle(bookId);
    }
}

// The callout belongs to the window, not to the strip, and would otherwise outlive it.
BibleSearchCanonStrip::~BibleSearchCanonStrip()
{
    if (m_callout) {
        delete m_callout.data();
    }
}

void BibleSearchCanonStrip::setInputs(QList<BibleSearchBookCount> counts, std::optional<QString> selected)
{
    if (counts == m_counts && selected == m_selected) {
        return;
    }
    m_counts = std::move(counts);
    m_selected = std::move(selected);
    // m_hitCounts repeats the counts as plain numbers in the same order, for hit testing and bar
    // heights. It must be rebuilt whenever m_counts changes.
    m_hitCounts.clear();
    m_hitCounts.reserve(m_counts.size());
    for (const BibleSearchBookCount &book : std::as_const(m_counts)) {
        m_hitCounts.append(book.count);
    }
    // A shorter list can leave the slide pointing past its end: slot 40 is dropped when 27 books
    // remain. A slot still in range is kept, and the callout is refreshed with the new name and
    // count.
    if (m_scrub && m_scrub->slot >= m_counts.size()) {
        release();
    }
    updateCallout();
    update();
}

// Also empty when the selected id is not among the books; the captions then read as if nothing
// were selected.
std::optional<int> BibleSearchCanonStrip::selectedIndex() const
{
    if (!m_selected) {
        return std::nullopt;
    }
    for (int i = 0; i < m_counts.size(); ++i) {
        if (m_counts[i].bookId == *m_selected) {
            return i;
        }
    }
    return std::nullopt;
}

// A hover or slide replaces the selection's highlight, even when it has snapped to no book and so
// highlights none.
std::optional<int> BibleSearchCanonStrip::highlightedIndex() const
{
    return m_scrub ? m_scrub->snapped : selectedIndex();
}

// Starts at 1, so a list without matches still gives the bar heights a scale above zero.
int BibleSearchCanonStrip::maxCount() const
{
    int most = 1;
    for (int count : m_hitCounts) {
        most = std::max(most, count);
    }
    return most;
}

double BibleSearchCanonStrip::usableWidth() const
{
    return std::max(0, width() - m_insets.left() - m_insets.right());
}

double BibleSearchCanonStrip::barCentreX(int index) const
{
    return m_insets.left() + Canon::barCentre(index, int(m_counts.size()), usableWidth());
}

// The full slot of a book, standing on the bottom of the bar area. With 660 px of usable width and
// 66 books a slot is 10 px, so index 3 starts 30 px after the left inset. The check for no books
// also guards the division.
QRectF BibleSearchCanonStrip::barRect(int index) const
{
    const int books = int(m_counts.size());
    if (books == 0 || index < 0 || index >= books) {
        return {};
    }
    const double slot = usableWidth() / books;
    const double height = Canon::barHeight(m_hitCounts[index], maxCount());
    const double bottom = m_insets.top() + Canon::kBarAreaHeight;
    return QRectF(m_insets.left() + index * slot, bottom - height, slot, height);
}

QFont BibleSearchCanonStrip::captionFont() const
{
    return fontPx(11.5, QFont::DemiBold);
}

int BibleSearchCanonStrip::captionHeight() const
{
    return int(std::ceil(QFontMetricsF(captionFont()).height()));
}

// The width plays no part: the height is the sum of the insets, the bar area, the gap and one
// caption line.
int BibleSearchCanonStrip::heightForWidth(int) const
{
    return m_insets.top() + int(Canon::kBarAreaHeight) + kCaptionGap + captionHeight() + m_insets.bottom();
}

QSize BibleSearchCanonStrip::sizeHint() const
{
    return QSize(360, heightForWidth(360));
}

QString BibleSearchCanonStrip::captionLeft() const
{
    if (const std::optional<int> selected = selectedIndex()) {
        return m_counts[*selected].bookName + QStringLiteral(" only");
    }
    return m_counts.isEmpty() ? QString() : m_counts.first().bookName;
}

QString BibleSearchCanonStrip::captionMiddle() const
{
    return selectedIndex() ? QString() : QStringLiteral("Tap or slide to pick a book");
}

QString BibleSearchCanonStrip::captionRight() const
{
    if (selectedIndex()) {
        return QStringLiteral("Show all books");
    }
    return m_counts.isEmpty() ? QString() : m_counts.last().bookName;
}

QRectF BibleSearchCanonStrip::showAllRect() const
{
    if (!selectedIndex()) {
        return {};
    }
    // Measured in bold because paintEvent draws this caption in bold; the regular weight would
    // give the link the wrong width.
    QFont bold = captionFont();
    bold.setWeight(QFont::Bold);
    const double textWidth = QFontMetricsF(bold).horizontalAdvance(captionRight());
    const double top = m_insets.top() + Canon::kBarAreaHeight + kCaptionGap;
    // A little room around the words, so the link is easy to hit.
    return QRectF(width() - m_insets.right() - textWidth - 6, top - 4, textWidth + 12, captionHeight() + 8);
}

// Tests the height only. The area reaches halfway into the gap above the captions, so a touch just
// below the bars still counts.
bool BibleSearchCanonStrip::inBarsArea(QPointF local) const
{
    return local.y() < m_insets.top() + Canon::kBarAreaHeight + kCaptionGap / 2.0;
}

// The hit test counts from the start of the first bar, hence the inset taken off. The result holds
// the slot under the pointer and, where there is one, the book it snaps to.
BibleSearchCanonStrip::Scrub BibleSearchCanonStrip::hitAt(QPointF local) const
{
    return canonStripHitAt(m_hitCounts, local.x() - m_insets.left(), usableWidth());
}

// Null while the callout is hidden, although m_callout itself is kept for reuse.
BibleSearchCanonCallout *BibleSearchCanonStrip::callout() const
{
    return m_callout && m_callout->isVisible() ? m_callout.data() : nullptr;
}

void BibleSearchCanonStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor border = toQColor(AppColors::border());
    const QColor accent = toQColor(AppColors::accent());
    const QColor primary = toQColor(AppColors::primary());
    const std::optional<int> highlighted = highlightedIndex();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < m_counts.size(); ++i) {
        // Half a pixel off each side leaves a 1 px gap between neighbours. Slots of 1 px or less
        // leave nothing to draw and are skipped.
        const QRectF bar = barRect(i).adjusted(0.5, 0, -0.5, 0);
        if (bar.width() <= 0) {
            continue;
        }
        const bool hits = m_hitCounts[i] > 0;
        // A book without matches keeps the border colour even when it is the selected one.
        const QColor fill = !hits ? border : (highlighted == i ? accent : primary);
        // Capped so the two corners cannot overlap: a bar 2 px wide gets a radius of 1.
        const double radius = std::min({kCanonBarRadius, bar.width() / 2, bar.height() / 2});
        QPainterPath path;
        // Rounded at the top only: the bars stand on the bottom edge.
        path.moveTo(bar.bottomLeft());
        path.lineTo(bar.left(), bar.top() + radius);
        path.quadTo(bar.topLeft(), QPointF(bar.left() + radius, bar.top()));
        path.lineTo(bar.right() - radius, bar.top());
        path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + radius));
        path.lineTo(bar.bottomRight());
        path.closeSubpath();
        painter.fillPath(path, fill);
    }
    if (m_counts.isEmpty()) {
        return;
    }
    const double top = m_insets.top() + Canon::kBarAreaHeight + kCaptionGap;
    const QRectF caption(m_insets.left(), top, usableWidth(), captionHeight());
    const QFont font = captionFont();
    painter.setFont(font);
    const QColor muted = toQColor(AppColors::textMuted());
    if (selectedIndex()) {
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, captionLeft());
        QFont bold = font;
        bold.setWeight(QFont::Bold);
        painter.setFont(bold);
        painter.setPen(primary);
        painter.drawText(caption, Qt::AlignRight | Qt::AlignVCenter, captionRight());
        return;
    }
    painter.setPen(muted);
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, captionLeft());
    painter.drawText(caption, Qt::AlignRight | Qt::AlignVCenter, captionRight());
    // The hint only where it clears both names.
    const QFontMetricsF metrics(font);
    const double ends = std::max(metrics.horizontalAdvance(captionLeft()), metrics.horizontalAdvance(captionRight()));
    // The hint is centred, so the longer name is counted on both sides, with 12 px of air at each.
    // A hint of 170 px and a longest name of 60 px need 170 + 120 + 24 = 314 px.
    if (metrics.horizontalAdvance(captionMiddle()) + 2 * ends + 24 <= caption.width()) {
        painter.drawText(caption, Qt::AlignHCenter | Qt::AlignVCenter, captionMiddle());
    }
}

void BibleSearchCanonStrip::track(QPointF local)
{
    const Scrub hit = hitAt(local);
    // Moves within the same hit end here, without a repaint or a tick.
    if (m_scrub && *m_scrub == hit) {
        return;
    }
    // Book to book ticks; the first touch does not.
    if (m_scrub && hit.snapped && hit.snapped != m_scrub->snapped) {
        Haptics::selectionClick();
    }
    // Stored after the tick is decided, since that compares the new hit with the old one.
    m_scrub = hit;
    update();
    updateCallout();
}

void BibleSearchCanonStrip::release(bool pick)
{
    // The book under the finger as the slide ends, or -1 (a plain index: GCC's -O3 takes a
    // copied optional here for one that may be read unset).
    const int snapped = m_scrub && m_scrub->snapped ? *m_scrub->snapped : -1;
    // The slide is cleared before m_toggle runs, so a setInputs call made from inside it finds no
    // slide in progress.
    if (m_scrub) {
        m_scrub.reset();
        update();
    }
    if (m_callout) {
        m_callout->hide();
    }
    if (pick && snapped >= 0 && snapped < m_counts.size()) {
        // Copied, because the callback may replace m_counts while the id is still in use.
        const QString bookId = m_counts[snapped].bookId;
        // Ending a slide on the book already chosen keeps it.
        if (bookId != m_selected && m_toggle) {
            m_toggle(bookId);
        }
    }
}

void BibleSearchCanonStrip::tapUp()
{
    // Taken out and cleared first, so one press gives at most one toggle. The books may have
    // changed since the press, so the index is checked again. Tapping the selected book passes its
    // id as well, which lets a second tap undo the first.
    const std::optional<int> pending = m_pendingTap;
    m_pendingTap.reset();
    if (pending && *pending < m_counts.size() && m_toggle) {
        m_toggle(m_counts[*pending].bookId);
    }
}

void BibleSearchCanonStrip::updateCallout()
{
    if (!m_scrub) {
        if (m_callout) {
            m_callout->hide();
        }
        return;
    }
    // Where nothing is snapped, the book under the pointer is named instead, so a book without
    // matches can show its callout too.
    const int index = m_scrub->snapped.value_or(m_scrub->slot);
    QWidget *overlay = window();
    // When the strip is itself the window, there is no larger surface to place the callout on, so
    // none is shown.
    if (index < 0 || index >= m_counts.size() || !overlay || overlay == this) {
        if (m_callout) {
            m_callout->hide();
        }
        return;
    }
    // The strip may have moved to another window since the callout was made; a child of the old
    // one would appear in the wrong place.
    if (!m_callout || m_callout->parentWidget() != overlay) {
        delete m_callout.data();
        m_callout = new BibleSearchCanonCallout(overlay);
    }
    // Above the bar's centre, at the top of the touch area.
    const QPointF anchor = mapTo(overlay, QPointF(barCentreX(index), 0));
    m_callout->show(anchor, m_counts[index].bookName, m_counts[index].count);
}

void BibleSearchCanonStrip::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_pressed = true;
    m_dragging = false;
    m_pressAt = event->position();
    m_pressOnShowAll = showAllRect().contains(m_pressAt);
    // The book is fixed at the press, so small movements before the release do not change which
    // one is tapped. A press outside the bars, or one that snaps to nothing, leaves no tap
    // pending.
    m_pendingTap = inBarsArea(m_pressAt) ? hitAt(m_pressAt).snapped : std::nullopt;
}

void BibleSearchCanonStrip::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const QPointF at = event->position();
    if (!m_pressed) {
        // Hovering shows the callout and moves the highlight; it never picks.
        if (inBarsArea(at)) {
            track(at);
        } else if (m_scrub) {
            release();
        }
        return;
    }
    if (!m_dragging) {
        const QPointF delta = at - m_pressAt;
        // A slide must start on the bars, cover kDragSlop sideways and go at least as far sideways
        // as up or down. A move of 12 px across and 15 px down is not one, and it leaves the
        // pending tap in place.
        if (std::abs(delta.x()) < kDragSlop || std::abs(delta.x()) < std::abs(delta.y()) || !inBarsArea(m_pressAt)) {
            return;
        }
        // A slide starts: the tap is cancelled.
        m_dragging = true;
        m_pendingTap.reset();
        m_pressOnShowAll = false;
        // The pressed book is tracked first, so a move that has already reached the next book
        // counts as a change and ticks.
        track(m_pressAt);
    }
    // Once a slide has begun, the height no longer matters, and the pointer may drift off the bars
    // without ending it.
    track(at);
}

void BibleSearchCanonStrip::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !m_pressed) {
        return;
    }
    m_pressed = false;
    if (m_dragging) {
        m_dragging = false;
        release(true);
        return;
    }
    // The link needs both the press and the release inside it, and it is asked before the tap.
    // Toggling the selected book's own id is how the selection is cleared.
    if (m_pressOnShowAll && showAllRect().contains(event->position())) {
        m_pressOnShowAll = false;
        if (m_selected && m_toggle) {
            m_toggle(*m_selected);
        }
        return;
    }
    tapUp();
}

void BibleSearchCanonStrip::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // During a slide the pointer may leave the strip and come back; only hovering ends here.
    if (!m_dragging) {
        release();
    }
}

void BibleSearchCanonStrip::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The release of a button held now may not reach a hidden strip, so the press is forgotten.
    // The callout, being the window's child, would stay on screen if release() did not hide it.
    m_pressed = false;
    m_dragging = false;
    m_pendingTap.reset();
    release();
}
