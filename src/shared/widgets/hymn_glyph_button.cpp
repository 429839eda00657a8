/*
 * Draws a single glyph centred on a fixed-size button, taking its ink from a callback at each
 * paint, so a palette change needs only a repaint.
 */
#include "shared/widgets/hymn_glyph_button.h"

#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

HymnGlyphButton::HymnGlyphButton(
    QString glyph, double glyphPx, std::function<Color()> color, const QString &name, QSize size, QWidget *parent)
    : QAbstractButton(parent)
    , m_glyph(std::move(glyph))
    , m_glyphPx(glyphPx)
    , m_color(std::move(color))
    , m_size(size)
{
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(name);
    setAccessibleName(name);
}

void HymnGlyphButton::setGlyph(const QString &glyph, const QString &name)
{
    // Both must match to skip the work: the same glyph under a new name still updates the tooltip.
    if (glyph == m_glyph && name == accessibleName()) {
        return;
    }
    m_glyph = glyph;
    setToolTip(name);
    setAccessibleName(name);
    update();
}

void HymnGlyphButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ink = toQColor(m_color());
    if (isDown()) {
        // Pressing scales the colour's own alpha, so 0.5 becomes 0.3.
        ink.setAlphaF(ink.alphaF() * 0.6f);
    }
    MaterialIcons::paint(painter, QRectF(rect()), m_glyph, ink, m_glyphPx);
}
