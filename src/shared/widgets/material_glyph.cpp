/*
 * Paints one icon in one colour through MaterialIcons.
 */
#include "shared/widgets/material_glyph.h"

#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

#include <cmath>

MaterialGlyph::MaterialGlyph(QString icon, Color color, double size, QWidget *parent)
    : QWidget(parent)
    , m_icon(std::move(icon))
    , m_color(color)
    , m_size(size)
{
    // A fractional size rounds up: 18.5 gives a 19 pixel square, while the glyph is still painted
    // at 18.5.
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MaterialGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    MaterialIcons::paint(painter, QRectF(rect()), m_icon, toQColor(m_color), m_size);
}
