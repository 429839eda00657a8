/*
 * Paints a glyph rotated about the widget's centre, at the angle last set, and asks for the colour
 * afresh in each paint.
 */
#include "shared/widgets/turning_icon.h"

#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

TurningIcon::TurningIcon(QString name, std::function<Color()> color, int size, int glyphSize, QWidget *parent)
    : QWidget(parent)
    , m_name(std::move(name))
    , m_color(std::move(color))
    , m_glyphSize(glyphSize)
{
    setFixedSize(size, size);
}

TurningIcon::TurningIcon(QString name, Color color, int size, int glyphSize, QWidget *parent)
    : TurningIcon(
        std::move(name), [color] { return color; }, size, glyphSize, parent)
{ }

void TurningIcon::setTurn(double turn)
{
    m_turn = turn;
    update();
}

void TurningIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre for the rotation and back again, so the glyph turns in place:
    // a turn of 0.5 is 90 degrees clockwise.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(180.0 * m_turn);
    painter.translate(-width() / 2.0, -height() / 2.0);
    MaterialIcons::paint(painter, QRectF(rect()), m_name, toQColor(m_color()), m_glyphSize);
}
