/*
 * Holds a width that descendant widgets find by walking up their parents, and announces its
 * changes.
 */
#include "features/bible/presentation/widgets/panel_top_row_reserve.h"

#include <QVBoxLayout>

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
    // Stored before the signal, so a slot that asks reservedWidth() already gets the new value.
    m_reservedWidth = width;
    Q_EMIT reservedWidthChanged(width);
}

PanelTopRowReserve *PanelTopRowReserve::enclosing(const QWidget *widget)
{
    // Starting at the parent means a reserve asked about itself finds the next one outward.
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
