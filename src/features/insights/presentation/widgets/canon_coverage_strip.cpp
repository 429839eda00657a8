/*
 * Paints one square per book under a header for each half of the canon, and handles hover, clicks
 * and accessibility on those painted cells instead of child widgets. Sizing, hit testing and
 * painting all take their geometry from layoutFor, so they agree for a given width. A cell's index
 * is also used as the book's index in m_books, so the halves must list the books in that same
 * order. Mouse clicks end in the same method as accessible presses.
 */
#include "features/insights/presentation/widgets/canon_coverage_strip.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr double kCoverageCellRadius = 3;
constexpr double kCoverageHeaderGap = 5;
constexpr double kCoverageHalfGap = 10;
constexpr double kCoverageOutline = 1.5;

// Used both to measure the header height and to draw the text, so the two cannot drift apart.
QFont coverageHeaderFont()
{
    QFont font = fontPx(10.5, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    return font;
}

} // namespace

// The halves and the maximum are computed from the members, not from the moved-from parameters, so
// m_books and m_counts must be declared before them.
CanonCoverageStrip::CanonCoverageStrip(QList<CanonBook> books, QHash<QString, int> counts, std::optional<QString> currentBookId,
    std::function<void(const CanonBook &)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_books(std::move(books))
    , m_counts(std::move(counts))
    , m_currentBookId(std::move(currentBookId))
    , m_onTap(std::move(onTap))
    , m_halves(canonCoverageHalves(m_books, m_counts))
    , m_max(canonCoverageMax(m_counts))
{
    installPaintedCellsAccessibility();
    setAccessibleName(QStringLiteral("Where they wrote"));
    // Without tracking, move events arrive only while a button is held, and hovering would show
    // nothing.
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A narrower strip wraps into more lines, so the layout has to ask for the height at its
    // actual width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_tooltipDelay.setSingleShot(true);
    m_tooltipDelay.setInterval(400ms);
    connect(&m_tooltipDelay, &QTimer::timeout, this, [this] { showTooltip(); });
}

// Keeps one layout, for the last width asked. Asking for another width replaces it, so a returned
// reference should not be held across calls.
const CanonCoverageStrip::Layout &CanonCoverageStrip::layoutFor(int width) const
{
    if (m_layout.width == width) {
        return m_layout;
    }
    Layout layout;
    layout.width = width;
    const double headerHeight = std::ceil(QFontMetricsF(coverageHeaderFont()).height());
    // A line of n cells has only n - 1 gaps, so one gap is added to the width before dividing. The
    // minimum of 1 keeps the divisions below valid at tiny widths.
    const int perLine = std::max(1, int((width + kGap) / (kCell + kGap)));
    double y = 0;
    for (int h = 0; h < m_halves.size(); ++h) {
        if (h > 0) {
            y += kCoverageHalfGap;
        }
        layout.headers.append(QRectF(0, y, width, headerHeight));
        y += headerHeight + kCoverageHeaderGap;
        const qsizetype count = m_halves.at(h).books.size();
        for (qsizetype i = 0; i < count; ++i) {
            const int line = int(i / perLine);
            const int column = int(i % perLine);
            // Cells of both halves go into one flat list, so the second half's indexes continue
            // where the first half's stop.
            layout.cells.append(QRectF(column * (kCell + kGap), y + line * (kCell + kGap), kCell, kCell));
        }
        // Rounds up: 39 books at 10 per line give 48 / 10 = 4 lines. An empty half gives 0 lines
        // and adds no cell height.
        const int lines = int((count + perLine - 1) / perLine);
        y += lines * kCell + std::max(0, lines - 1) * kGap;
    }
    layout.height = y;
    m_layout = layout;
    return m_layout;
}

int CanonCoverageStrip::heightForWidth(int width) const
{
    return int(std::ceil(layoutFor(width).height));
}

QSize CanonCoverageStrip::sizeHint() const
{
    const int width = std::max(this->width(), 320);
    return QSize(width, heightForWidth(width));
}

QRectF CanonCoverageStrip::cellRect(int index) const
{
    // An index out of range, including the -1 for no cell, gives an empty rectangle.
    const Layout &layout = layoutFor(width());
    return index >= 0 && index < layout.cells.size() ? layout.cells.at(index) : QRectF();
}

// The index must be valid. A book without an entry in the counts reads as 0.
int CanonCoverageStrip::countOf(int index) const
{
    return m_counts.value(m_books.at(index).id);
}

QString CanonCoverageStrip::tooltipAt(int index) const
{
    return canonCoverageTooltip(m_books.at(index).name, countOf(index));
}

QString CanonCoverageStrip::accessibleCellName(int index) const
{
    return canonCoverageSpoken(m_books.at(index).name, countOf(index));
}

bool CanonCoverageStrip::accessibleCellPressable(int index) const
{
    return countOf(index) > 0;
}

bool CanonCoverageStrip::accessibleCellSelected(int index) const
{
    // With no current book the comparison is false for every cell.
    return m_currentBookId == m_books.at(index).id;
}

void CanonCoverageStrip::pressAccessibleCell(int index)
{
    // The range is tested before countOf, which needs a valid index. Books without commentary
    // ignore the press.
    if (index >= 0 && index < m_books.size() && countOf(index) > 0 && m_onTap) {
        m_onTap(m_books.at(index));
    }
}

// The gaps between cells and the headers belong to no cell and give -1.
int CanonCoverageStrip::cellAt(QPointF point) const
{
    const Layout &layout = layoutFor(width());
    for (int i = 0; i < layout.cells.size(); ++i) {
        if (layout.cells.at(i).contains(point)) {
            return i;
        }
    }
    return -1;
}

void CanonCoverageStrip::showTooltip()
{
    // The pointer may have left by the time the delay ends. The cell's rectangle makes Qt hide the
    // tooltip once the pointer moves out of it.
    if (m_hovered >= 0 && underMouse()) {
        QToolTip::showText(QCursor::pos(), tooltipAt(m_hovered), this, cellRect(m_hovered).toAlignedRect());
    }
}

bool CanonCoverageStrip::event(QEvent *event)
{
    // Its own delay, shorter than the platform's.
    if (event->type() == QEvent::ToolTip) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void CanonCoverageStrip::mouseMoveEvent(QMouseEvent *event)
{
    const int index = cellAt(event->position());
    // Movement within one cell must not restart the delay, or the tooltip would wait until the
    // pointer stood still.
    if (index != m_hovered) {
        m_hovered = index;
        QToolTip::hideText();
        if (index >= 0) {
            m_tooltipDelay.start();
        } else {
            m_tooltipDelay.stop();
        }
        setCursor(index >= 0 && countOf(index) > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void CanonCoverageStrip::leaveEvent(QEvent *)
{
    // Forgetting the cell makes a return to it count as a change, which starts the delay again.
    m_hovered = -1;
    m_tooltipDelay.stop();
}

void CanonCoverageStrip::mousePressEvent(QMouseEvent *event)
{
    m_pressed = cellAt(event->position());
    event->accept();
}

void CanonCoverageStrip::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = cellAt(event->position());
    // A click counts only when press and release hit the same cell, so dragging away cancels it.
    // The first test keeps a press and release in the gaps, both -1, from matching.
    if (index >= 0 && index == m_pressed) {
        pressAccessibleCell(index);
    }
    m_pressed = -1;
    event->accept();
}

void CanonCoverageStrip::paintEvent(QPaintEvent *)
{
    const Layout &layout = layoutFor(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(coverageHeaderFont());
    painter.setPen(toQColor(AppColors::textMuted()));
    for (int h = 0; h < m_halves.size() && h < layout.headers.size(); ++h) {
        painter.drawText(layout.headers.at(h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_halves.at(h).header());
    }
    const Color primary = AppColors::primary();
    const Color uncovered = AppColors::border().withOpacity(0.35);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < layout.cells.size(); ++i) {
        const int count = countOf(i);
        // The opacity scale is used only for covered books, so a strip without any never depends
        // on the maximum.
        painter.setBrush(toQColor(count > 0 ? primary.withOpacity(canonCoverageOpacity(count, m_max)) : uncovered));
        painter.drawRoundedRect(layout.cells.at(i), kCoverageCellRadius, kCoverageCellRadius);
    }
    if (m_currentBookId) {
        for (int i = 0; i < layout.cells.size(); ++i) {
            if (m_books.at(i).id == *m_currentBookId) {
                // The pen is centred on the path, so moving the path in by half of 1.5, or 0.75,
                // keeps the outline inside the cell.
                const double inset = kCoverageOutline / 2;
                painter.setPen(QPen(toQColor(AppColors::text()), kCoverageOutline));
                painter.setBrush(Qt::NoBrush);
                painter.drawRoundedRect(
                    layout.cells.at(i).adjusted(inset, inset, -inset, -inset), kCoverageCellRadius, kCoverageCellRadius);
            }
        }
    }
}
