/*
 * Paints the back arrow and its ring entirely by itself, without the tool button's own drawing,
 * from the settings in its look.
 */
#include "shared/widgets/back_icon_button.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

BackIconButton::BackIconButton(QWidget *parent)
    : BackIconButton(Look(), parent)
{ }

BackIconButton::BackIconButton(Look look, QWidget *parent)
    : QToolButton(parent)
    , m_look(look)
{
    setFixedSize(44, 44);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("Back"));
    setAccessibleName(QStringLiteral("Back"));
}

void BackIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Keyboard focus shows the ring even when the look turns it off under the mouse.
    if (hasFocus() || isDown() || (m_look.ringUnderMouse && underMouse())) {
        QColor ring = toQColor(m_look.ink.value_or(AppColors::text()));
        // Pressing wins over the look's opacity. Without an ink the text colour is read at each
        // paint, so a repaint picks up a new palette.
        ring.setAlphaF(isDown() ? 0.12 : m_look.ringOpacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ring);
        painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    MaterialIcons::paint(painter, rect(), QStringLiteral("arrow_back"), toQColor(m_look.ink.value_or(AppColors::text())), m_look.iconPx);
}
