/*
 * Paints the strip of book cells, the testament labels and the readout line, with no child
 * widgets. Geometry flows one way: partsFor divides the width between the testaments, cellRect
 * places a cell within its part, and painting, hit testing and accessibility all use cellRect, so
 * they agree at any width. Books, counts and the values derived from them are fixed at
 * construction. The hovered index is the only state that changes; it selects the outlined cell and
 * the readout's text.
 */
#include "features/topics/presentation/widgets/topics_map_canon.h"

#include "features/topic_orbit/domain/orbit_node_color.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double kCanonLabelGap = 5;
constexpr double kCanonReadoutGap = 10;
constexpr int kCanonMinimumWidth = 200;

QFont canonLabelFont(double spacing)
{
    QFont font = fontPx(10);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

QFont canonReadoutFont(bool bookName)
{
    return fontPx(12.5, bookName ? QFont::DemiBold : QFont::Normal);
}

// Letter spacing does not affect a font's height, so the value measured with the edge labels'
// spacing serves the testament titles too. Rounding up gives whole pixels, and sizeHint and
// paintEvent both use this result.
double canonLabelHeight()
{
    return std::ceil(QFontMetricsF(canonLabelFont(0.4)).height());
}

double canonReadoutHeight()
{
    return std::ceil(QFontMetricsF(canonReadoutFont(true)).height());
}

} // namespace

// The maximum and the split are computed from the members, not the parameters, which have been
// moved from by then. This relies on m_books and m_counts being declared before m_max and m_split
// in the class.
TopicsMapCanon::TopicsMapCanon(TopicsMapBooks books, TopicsMapBookCounts counts, QWidget *parent)
    : QWidget(parent)
    , m_books(std::move(books))
    , m_counts(std::move(counts))
    , m_max(topicsMapCanonMax(m_counts))
    , m_split(topicsMapCanonSplit(int(m_books.size())))
{
    setObjectName(QStringLiteral("TopicsMapCanon"));
    // Without tracking, move events would arrive only while a mouse button is held, and hovering
    // would not work.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    installPaintedCellsAccessibility();
    setAccessibleName(QStringLiteral("Where the topic's verses fall in the Bible"));
}

QSize TopicsMapCanon::sizeHint() const
{
    // These are the same heights and gaps that paintEvent stacks to place the readout; a change to
    // one must be made in the other, or the last line is cut off.
    const double height = kTopicsMapCanonCellHeight + kCanonLabelGap + canonLabelHeight() + kCanonReadoutGap + canonReadoutHeight();
    return QSize(400, int(std::ceil(height)));
}

QSize TopicsMapCanon::minimumSizeHint() const
{
    return QSize(kCanonMinimumWidth, sizeHint().height());
}

TopicsMapCanon::Parts TopicsMapCanon::partsFor(double width) const
{
    // The gap comes off first and the rest is shared in the ratio oldBooks to newFlex. With 660 to
    // share and a split of 39 to 27, the old part gets 390 and the new part 270. A width smaller
    // than the gap gives both parts zero.
    const double shared = std::max(0.0, width - kTopicsMapCanonTestamentGap);
    const double total = m_split.oldBooks + m_split.newFlex;
    Parts parts;
    parts.oldWidth = total > 0 ? shared * m_split.oldBooks / total : 0;
    parts.newLeft = parts.oldWidth + kTopicsMapCanonTestamentGap;
    // Taking the remainder, instead of computing a second share, makes the two parts and the gap
    // add up to the full width.
    parts.newWidth = shared - parts.oldWidth;
    return parts;
}

QRectF TopicsMapCanon::cellRect(int index) const
{
    // A bad index gives a null rectangle, which contains no point and so can never be hit.
    if (index < 0 || index >= m_books.size()) {
        return {};
    }
    const Parts parts = partsFor(width());
    const bool old = index < m_split.oldBooks;
    const int first = old ? 0 : m_split.oldBooks;
    const int cells = old ? m_split.oldBooks : int(m_books.size()) - m_split.oldBooks;
    const double left = old ? parts.oldLeft : parts.newLeft;
    const double span = old ? parts.oldWidth : parts.newWidth;
    // A part with n cells has n - 1 gaps. Three cells in a span of 100 with gaps of 2 would be
    // (100 - 4) / 3 = 32 wide, at offsets 0, 34 and 68, the last ending at 100. The count cannot
    // be zero, because the index checked above lies in this part.
    const double cell = (span - kTopicsMapCanonCellGap * (cells - 1)) / cells;
    return QRectF(left + (index - first) * (cell + kTopicsMapCanonCellGap), 0, cell, kTopicsMapCanonCellHeight);
}

int TopicsMapCanon::cellAt(QPointF point) const
{
    if (point.y() < 0 || point.y() > kTopicsMapCanonCellHeight) {
        return -1;
    }
    // A point in a gap between cells matches none of them and gives -1, like a point over the
    // labels or the readout.
    for (int index = 0; index < m_books.size(); ++index) {
        if (cellRect(index).contains(point)) {
            return index;
        }
    }
    return -1;
}

QString TopicsMapCanon::accessibleCellName(int index) const
{
    if (index < 0 || index >= m_books.size()) {
        return {};
    }
    const auto &[bookId, bookName] = m_books.at(index);
    return topicsMapCanonCellLabel(bookName, topicsMapCanonCount(m_counts, bookId));
}

QString TopicsMapCanon::readoutText() const
{
    return topicsMapReadoutText(topicsMapCanonReadout(m_books, m_counts, m_hovered));
}

void TopicsMapCanon::setHovered(std::optional<int> index)
{
    // Moving within one cell ends here, so a repaint is requested only when the hovered cell
    // changes.
    if (index == m_hovered) {
        return;
    }
    m_hovered = index;
    update();
}

void TopicsMapCanon::mouseMoveEvent(QMouseEvent *event)
{
    const int index = cellAt(event->position());
    if (index >= 0) {
        setHovered(index);
    } else if (m_hovered && !cellRect(*m_hovered).contains(event->position())) {
        // Leaving a cell clears the hover only while it is still that cell's.
        setHovered(std::nullopt);
    }
    QWidget::mouseMoveEvent(event);
}

void TopicsMapCanon::leaveEvent(QEvent *event)
{
    // No more move events come once the pointer is outside, so without this the last cell would
    // stay outlined.
    setHovered(std::nullopt);
    QWidget::leaveEvent(event);
}

void TopicsMapCanon::paintLabels(QPainter &painter, double left, double width, const QString &first, const QString &title, const QString &last) const
{
    const double top = kTopicsMapCanonCellHeight + kCanonLabelGap;
    const double height = canonLabelHeight();
    painter.setPen(toQColor(AppColors::textMuted()));
    const QFont edge = canonLabelFont(0.4);
    const QFontMetricsF edgeMetrics(edge);
    painter.setFont(edge);
    const double firstWidth = edgeMetrics.horizontalAdvance(first);
    const double lastWidth = edgeMetrics.horizontalAdvance(last);
    // The extra pixel of width keeps rounding from clipping the last letter; the label at the
    // right edge has the same allowance.
    painter.drawText(QRectF(left, top, firstWidth + 1, height), Qt::AlignLeft | Qt::AlignVCenter, first);
    painter.drawText(QRectF(left + width - lastWidth - 1, top, lastWidth + 1, height), Qt::AlignRight | Qt::AlignVCenter, last);
    const QFont middle = canonLabelFont(0.8);
    painter.setFont(middle);
    // The title gets what the edge labels leave, less 4 on each side. With a width of 200 and
    // labels of 20 and 18, it starts 24 in and is 154 wide. On a narrow strip the width stops at
    // zero, and a title that does not fit is elided.
    const QRectF titleRect(left + firstWidth + 4, top, std::max(0.0, width - firstWidth - lastWidth - 8), height);
    painter.drawText(titleRect, Qt::AlignCenter, QFontMetricsF(middle).elidedText(title.toUpper(), Qt::ElideRight, titleRect.width()));
}

void TopicsMapCanon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color topic = orbitKindColor(OrbitNodeKind::topic);
    const Color background = AppColors::background();
    const Color text = AppColors::text();
    for (int index = 0; index < m_books.size(); ++index) {
        const QRectF cell = cellRect(index);
        const int count = topicsMapCanonCount(m_counts, m_books.at(index).first);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(topicsMapCanonFill(m_counts, count, m_max, topic, background, text)));
        painter.drawRoundedRect(cell, kTopicsMapCanonCellRadius, kTopicsMapCanonCellRadius);
    }
    if (m_hovered) {
        // A pen is centred on its path, so moving the path in by half the outline keeps the whole
        // line within the cell. It is drawn after all the fills so that no neighbour covers it.
        const double inset = kTopicsMapCanonHoverOutline / 2;
        painter.setPen(QPen(toQColor(text), kTopicsMapCanonHoverOutline));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(cellRect(*m_hovered).adjusted(inset, inset, -inset, -inset), kTopicsMapCanonCellRadius, kTopicsMapCanonCellRadius);
    }

    const Parts parts = partsFor(width());
    paintLabels(painter, parts.oldLeft, parts.oldWidth, QStringLiteral("Gen"), QStringLiteral("Old Testament"), QStringLiteral("Mal"));
    paintLabels(painter, parts.newLeft, parts.newWidth, QStringLiteral("Matt"), QStringLiteral("New Testament"), QStringLiteral("Rev"));

    const double top = kTopicsMapCanonCellHeight + kCanonLabelGap + canonLabelHeight() + kCanonReadoutGap;
    const double height = canonReadoutHeight();
    double x = 0;
    for (const TopicsMapReadoutRun &run : topicsMapCanonReadout(m_books, m_counts, m_hovered)) {
        const QFont font = canonReadoutFont(run.bookName);
        const QFontMetricsF metrics(font);
        const double advance = metrics.horizontalAdvance(run.text);
        // Runs follow each other on one line, each limited to the width left. At width 300 with
        // advances of 120 and 250, the second has 180 and is elided; x then becomes 370, so a
        // third would have no room and the loop ends.
        const double room = width() - x;
        if (room <= 0) {
            break;
        }
        painter.setFont(font);
        painter.setPen(toQColor(run.bookName ? AppColors::text() : AppColors::textSecondary()));
        painter.drawText(QRectF(x, top, room, height), Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(run.text, Qt::ElideRight, room));
        x += advance;
    }
}
