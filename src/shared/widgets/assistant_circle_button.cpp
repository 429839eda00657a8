/*
 * Paints a round button whose colours all derive from one stored surface colour at each paint, so
 * a palette change needs only a new background.
 */
#include "shared/widgets/assistant_circle_button.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

namespace {

constexpr double kCircleButtonGlyphShare = 0.53;

} // namespace

AssistantCircleButton::AssistantCircleButton(Color background, int size, const QString &tooltip, QWidget *parent)
    : QAbstractButton(parent)
    , m_background(background)
{
    setFixedSize(size, size);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void AssistantCircleButton::setBackground(Color background)
{
    if (background != m_background) {
        m_background = background;
        update();
    }
}

Color AssistantCircleButton::accent() const
{
    return accentOn(m_background);
}

void AssistantCircleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color accent = this->accent();
    // The half pixel inset keeps the 1 wide outline inside the widget: at size 40 the ellipse is
    // 39 across and its stroke reaches the edge exactly.
    const QRectF disc = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(accent.withOpacity(0.55)), 1));
    painter.setBrush(toQColor(accent.withOpacity(isDown() ? 0.2 : 0.12)));
    painter.drawEllipse(disc);
    // At size 40 the glyph is 21.2 across, with 9.4 left on each side to centre it.
    const double glyph = width() * kCircleButtonGlyphShare;
    const QRectF box((width() - glyph) / 2, (height() - glyph) / 2, glyph, glyph);
    MaterialIcons::paint(painter, box, QStringLiteral("auto_awesome"), toQColor(accent), glyph);
}
