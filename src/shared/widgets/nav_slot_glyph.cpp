/*
 * Draws a slot option's glyph centred in a box, through one free function that the small widget
 * class also paints with, so a glyph drawn within another widget's painting and one standing as
 * its own view look alike.
 */
#include "shared/widgets/nav_slot_glyph.h"

#include "shared/widgets/tinted_svg.h"
#include "theme/material_icons.h"

#include <QPainter>

#include <cmath>

void paintNavSlotGlyph(QPainter &painter, const QRectF &box, const NavSlotOption &option, const QColor &color, double size)
{
    const QRectF square(box.center().x() - size / 2, box.center().y() - size / 2, size, size);
    if (!option.svgAsset) {
        MaterialIcons::paint(painter, square, option.iconName, color, size);
        return;
    }
    // The scale changes only SVG assets and keeps their centre: size 24 at a scale of 1.25 draws
    // 30 px, 3 px past the square on each side.
    const double drawn = size * option.glyphScale;
    const QRectF target(square.center().x() - drawn / 2, square.center().y() - drawn / 2, drawn, drawn);
    paintTintedSvgAsset(painter, target, *option.svgAsset, color);
}

NavSlotGlyph::NavSlotGlyph(NavSlotOption option, QColor color, double size, QWidget *parent)
    : QWidget(parent)
    , m_option(std::move(option))
    , m_color(color)
    , m_size(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Rounded up so a fractional size is not cut off: 22.5 gives a 23 px widget.
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
}

void NavSlotGlyph::setOption(const NavSlotOption &option)
{
    m_option = option;
    update();
}

void NavSlotGlyph::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize NavSlotGlyph::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return {side, side};
}

void NavSlotGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintNavSlotGlyph(painter, rect(), m_option, m_color, m_size);
}

QWidget *navSlotGlyph(const NavSlotOption &option, const QColor &color, double size)
{
    return new NavSlotGlyph(option, color, size);
}
