/*
 * Places a subclass's content in a padded, centred column and translates between row and content
 * coordinates. Layout stores the content's rectangle; points coming in have its origin subtracted,
 * and positions going out have it added. Layout must therefore run first: until then the rectangle
 * is empty and no point counts as inside it.
 */
#include "features/bible/presentation/widgets/reading_surface/reader_column_row.h"

#include "features/bible/domain/reading_surface/reader_screen_metrics.h"

#include <QPainter>

ReaderColumnRow::ReaderColumnRow(const Frame &frame)
    : m_frame(frame)
{ }

double ReaderColumnRow::layout(double width)
{
    const double available = std::max(0.0, width - m_frame.left - m_frame.right);
    const double column = readerColumnWidth(available, m_frame.desktopColumn, m_frame.textPx);
    const double height = layoutContent(column);
    // Spare width is split evenly: with 16 of left padding, 1000 available and a column of 700,
    // the content starts at 16 + 150 = 166.
    m_content = QRectF(m_frame.left + (available - column) / 2, m_frame.top, column, height);
    return m_frame.top + height + m_frame.bottom;
}

void ReaderColumnRow::paint(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.translate(rect.topLeft() + m_content.topLeft());
    paintContent(painter, m_content.width());
    painter.restore();
}

QList<RowAnchor> ReaderColumnRow::anchors() const
{
    QList<RowAnchor> anchors = contentAnchors();
    for (RowAnchor &anchor : anchors) {
        anchor.localTop += m_content.top();
    }
    return anchors;
}

std::optional<double> ReaderColumnRow::lineTopAt(double y) const
{
    // Shifted both ways: with the content at 20, a query for 50 asks about 30, and an answer of 24
    // returns as 44.
    const std::optional<double> top = contentLineTopAt(y - m_content.top());
    return top ? std::optional<double>(*top + m_content.top()) : std::nullopt;
}

bool ReaderColumnRow::hasActionAt(QPointF point) const
{
    return m_content.contains(point) && contentActionAt(point - m_content.topLeft());
}

void ReaderColumnRow::tap(QPointF point)
{
    if (m_content.contains(point)) {
        contentTap(point - m_content.topLeft());
    }
}

void ReaderColumnRow::setPressed(bool pressed)
{
    contentPressed(pressed);
}

bool ReaderColumnRow::hasLongPressAt(QPointF point) const
{
    return m_content.contains(point) && contentLongPressAt(point - m_content.topLeft());
}

void ReaderColumnRow::longPress(QPointF point)
{
    // The press keeps what it came down on even when the text moved from under the finger.
    contentLongPress(point - m_content.topLeft());
}

std::optional<QPointF> ReaderColumnRow::pressPointFor(const QString &identity) const
{
    const std::optional<QPointF> point = contentPressPointFor(identity);
    return point ? std::optional<QPointF>(*point + m_content.topLeft()) : std::nullopt;
}

QList<RowAccessibleNode> ReaderColumnRow::accessibleNodes() const
{
    QList<RowAccessibleNode> nodes = contentAccessibleNodes();
    for (RowAccessibleNode &node : nodes) {
        node.rect.translate(m_content.topLeft());
    }
    return nodes;
}
