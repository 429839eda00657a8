/*
 * Draws an icon centred in a fixed square, over a faint disc while the mouse is on it, and leaves
 * the handling of taps to PressableBase.
 */
#include "shared/widgets/round_icon_button.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

#include <cmath>

RoundIconButton::RoundIconButton(
    QString icon, const QString &tooltip, double iconSize, Color color, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_icon(std::move(icon))
    , m_iconSize(iconSize)
    , m_color(color)
{
    // The icon gets 20 pixels more in each direction, rounded up: 24 gives a side of 44, 22.5
    // gives 43. sizeHint() must use the same sum to agree with the fixed size.
    const int side = int(std::ceil(iconSize + 20));
    setFixedSize(side, side);
    setToolTip(tooltip);
    markAsSemanticButton(this, tooltip);
    setOnTap(std::move(onTap));
}

QSize RoundIconButton::sizeHint() const
{
    const int side = int(std::ceil(m_iconSize + 20));
    return QSize(side, side);
}

void RoundIconButton::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void RoundIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::text().withOpacity(0.08)));
        painter.drawEllipse(QRectF(rect()));
    }
    // An icon of 24 in a side of 44 starts at 10.
    const QRectF icon((width() - m_iconSize) / 2, (height() - m_iconSize) / 2, m_iconSize, m_iconSize);
    MaterialIcons::paint(painter, icon, m_icon, toQColor(m_color), m_iconSize);
}
