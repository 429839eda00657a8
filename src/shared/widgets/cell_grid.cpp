#include "shared/widgets/cell_grid.h"

#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

CellGrid::CellGrid(QStringList labels, CellGridStyle style, Tap tap, QWidget *parent)
    : QWidget(parent)
    , m_labels(std::move(labels))
    , m_style(std::move(style))
    , m_tap(std::move(tap))
{
    m_style.columns = std::max(1, m_style.columns);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
}

void CellGrid::setChosen(std::optional<int> index)
{
    if (index != m_chosen) {
        m_chosen = index;
        update();
    }
}

void CellGrid::setHiddenCell(std::optional<int> index)
{
    if (index != m_hidden) {
        m_hidden = index;
        update();
    }
}

int CellGrid::heightForWidth(int) const
{
    const int rows = (int(m_labels.size()) + m_style.columns - 1) / m_style.columns;
    if (rows == 0) {
        return 0;
    }
    // Gaps only between rows unless a gap below each row was asked for.
    const double gaps = m_style.rowGap ? rows * rowGap() : (rows - 1) * rowGap();
    return int(std::ceil(rows * m_style.cellHeight + gaps));
}

QSize CellGrid::sizeHint() const
{
    return QSize(320, heightForWidth(320));
}

QRectF CellGrid::cellRect(int index) const
{
    const int columns = m_style.columns;
    const double cell = std::max(0.0, (width() - (columns - 1) * m_style.spacing) / columns);
    const int row = index / columns;
    const int column = index % columns;
    return QRectF(column * (cell + m_style.spacing), row * (m_style.cellHeight + rowGap()), cell, m_style.cellHeight);
}

void CellGrid::tapCell(int index)
{
    if (index < 0 || index >= m_labels.size() || !m_tap) {
        return;
    }
    // Without a size the cell has no centre yet: the origin, which callers read as none.
    const QRectF cell = cellRect(index);
    const QPointF centre = cell.isEmpty() ? QPointF() : QPointF(mapTo(window(), cell.center().toPoint()));
    m_tap(index, centre);
}

std::optional<int> CellGrid::indexAt(QPointF position) const
{
    for (int i = 0; i < m_labels.size(); ++i) {
        if (cellRect(i).contains(position)) {
            return i;
        }
    }
    return std::nullopt;
}

void CellGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(fontPx(m_style.fontPx, QFont::Weight(m_style.weight)));
    for (int i = 0; i < m_labels.size(); ++i) {
        const QRectF cell = cellRect(i);
        const bool chosen = m_chosen == i;
        QColor fill = toQColor(chosen ? m_style.chosenFill : m_style.fill);
        if (!chosen && (m_hover == i || m_pressed == i)) {
            // A light wash of the ink shows where the pointer is, on any fill.
            QColor wash = toQColor(m_style.ink);
            wash.setAlphaF(m_pressed == i ? 0.16F : 0.08F);
            QPainterPath path;
            path.addRoundedRect(cell, m_style.radius, m_style.radius);
            if (fill.alpha() > 0) {
                painter.fillPath(path, fill);
            }
            painter.fillPath(path, wash);
        } else if (fill.alpha() > 0) {
            QPainterPath path;
            path.addRoundedRect(cell, m_style.radius, m_style.radius);
            painter.fillPath(path, fill);
        }
        if (m_hidden == i) {
            continue;
        }
        painter.setPen(toQColor(chosen ? m_style.chosenInk : m_style.ink));
        painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, m_labels[i]);
    }
}

void CellGrid::mousePressEvent(QMouseEvent *event)
{
    // Taken here, or the press would travel on to a barrier and dismiss a dialog.
    event->accept();
    if (event->button() == Qt::LeftButton) {
        m_pressed = indexAt(event->position());
        update();
    }
}

void CellGrid::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const std::optional<int> pressed = std::exchange(m_pressed, std::nullopt);
    update();
    if (event->button() == Qt::LeftButton && pressed && indexAt(event->position()) == pressed) {
        tapCell(*pressed);
    }
}

void CellGrid::mouseMoveEvent(QMouseEvent *event)
{
    const std::optional<int> hover = indexAt(event->position());
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
}

void CellGrid::leaveEvent(QEvent *)
{
    m_hover.reset();
    update();
}
