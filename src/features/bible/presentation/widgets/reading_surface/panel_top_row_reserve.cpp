/*
 * Lets an outer container tell widgets at any depth below it how much width to keep free.
 * PanelTopRowReserve holds the width and signals its changes; PanelTopRowGap finds the nearest
 * reserve by walking up its parents, connects to it and keeps its own fixed width equal to the
 * reserved one.
 */
#include "features/bible/presentation/widgets/reading_surface/panel_top_row_reserve.h"

#include <QEvent>
#include <QVBoxLayout>

#include <cmath>

PanelTopRowReserve::PanelTopRowReserve(double reservedWidth, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_reservedWidth(reservedWidth)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (child) {
        column->addWidget(child);
    }
}

void PanelTopRowReserve::setReservedWidth(double width)
{
    if (width == m_reservedWidth) {
        return;
    }
    m_reservedWidth = width;
    Q_EMIT reservedWidthChanged(width);
}

PanelTopRowReserve *PanelTopRowReserve::enclosing(const QWidget *widget)
{
    // A null widget skips the loop and gives null, which of() turns into 0.
    for (QWidget *at = widget ? widget->parentWidget() : nullptr; at; at = at->parentWidget()) {
        if (auto *reserve = qobject_cast<PanelTopRowReserve *>(at)) {
            return reserve;
        }
    }
    return nullptr;
}

double PanelTopRowReserve::of(const QWidget *widget)
{
    const PanelTopRowReserve *reserve = enclosing(widget);
    return reserve ? reserve->reservedWidth() : 0.0;
}

PanelTopRowGap::PanelTopRowGap(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelTopRowGap"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    follow();
}

bool PanelTopRowGap::event(QEvent *event)
{
    // A row is often built before it is placed under its reserve, or inside a view that
    // is placed there only later.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        // ParentChange reaches only the widget whose own parent changed; when an ancestor is moved
        // instead, the next Show brings the gap up to date.
        follow();
    }
    return QWidget::event(event);
}

void PanelTopRowGap::follow()
{
    PanelTopRowReserve *reserve = PanelTopRowReserve::enclosing(this);
    if (reserve != m_reserve) {
        // The old connection goes before the new one is made, or the gap would follow two reserves
        // at once.
        disconnect(m_changes);
        m_reserve = reserve;
        if (reserve) {
            m_changes = connect(
                reserve, &PanelTopRowReserve::reservedWidthChanged, this, [this](double width) { setFixedWidth(int(std::ceil(width))); });
        }
    }
    // The signal reports only later changes, so the present width is read here, even when the
    // reserve is the same as before. Rounding up keeps the gap from being narrower than asked:
    // 47.2 becomes 48.
    setFixedWidth(int(std::ceil(PanelTopRowReserve::of(this))));
}
