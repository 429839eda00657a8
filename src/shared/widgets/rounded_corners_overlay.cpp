/*
 * Paints the four corners outside a rounded rectangle and an outline along its edge, leaving the
 * middle untouched.
 */
#include "shared/widgets/rounded_corners_overlay.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>

RoundedCornersOverlay::RoundedCornersOverlay(double radius, std::optional<Color> outside, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_outside(outside)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void RoundedCornersOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outside;
    outside.addRect(QRectF(rect()));
    QPainterPath inside;
    inside.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    // Subtracting the rounded shape from the full rectangle leaves just the corner pieces to fill.
    painter.fillPath(outside.subtracted(inside), toQColor(m_outside.value_or(AppColors::background())));
    // The half-pixel inset puts a 1-pixel line on pixel centres, so it stays sharp and within the
    // widget.
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Qt::NoBrush, m_radius);
}
