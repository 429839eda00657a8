/*
 * Keeps the hover state and paints a translucent tint from it and from the pressed state of the
 * base class.
 */
#include "shared/widgets/ink_pressable.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>

InkPressable::InkPressable(double radius, QWidget *parent)
    : PaintedPressable(parent)
    , m_radius(radius)
{ }

void InkPressable::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void InkPressable::paintEvent(QPaintEvent *)
{
    if (!hasAction()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintInk(painter, QRectF(rect()));
}

// Does not check for an action itself, so a subclass that calls it directly must decide that
// first.
void InkPressable::paintInk(QPainter &painter, const QRectF &box) const
{
    if (!pressed() && !m_hovered) {
        return;
    }
    QColor ink = toQColor(AppColors::primary());
    // Pressed wins over hovered; the two tints are never added together.
    ink.setAlphaF(pressed() ? 0.12F : 0.05F);
    QPainterPath path;
    path.addRoundedRect(box, m_radius, m_radius);
    painter.fillPath(path, ink);
}
