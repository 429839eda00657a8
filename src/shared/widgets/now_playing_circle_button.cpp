/*
 * Paints a round button of fixed size that shows its icon when it has one and its label otherwise;
 * the label is the accessible name in both cases.
 */
#include "shared/widgets/now_playing_circle_button.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

NowPlayingCircleButton::NowPlayingCircleButton(const QString &label, const QString &icon, QWidget *parent)
    : QAbstractButton(parent)
    , m_label(label)
    , m_icon(icon)
{
    setFixedSize(44, 44);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
}

void NowPlayingCircleButton::setLabel(const QString &label)
{
    if (label == m_label) {
        return;
    }
    m_label = label;
    setAccessibleName(label);
    update();
}

void NowPlayingCircleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is drawn only while the button has the focus.
    painter.setPen(hasFocus() ? QPen(toQColor(AppColors::primary()), 1.5) : Qt::NoPen);
    painter.setBrush(toQColor(AppColors::surfaceLight().withOpacity(0.6)));
    // The inset is half of the 1.5 px pen, which keeps the focus ring inside the widget: 44 px
    // leaves an ellipse of 42.5 px, or 44 px with the pen.
    painter.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
    const QColor ink = toQColor(AppColors::textSecondary());
    if (!m_icon.isEmpty()) {
        MaterialIcons::paint(painter, rect(), m_icon, ink, 20);
        return;
    }
    painter.setFont(fontPx(13, QFont::Bold));
    painter.setPen(ink);
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}
