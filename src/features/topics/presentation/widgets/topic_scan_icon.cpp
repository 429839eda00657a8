/*
 * Draws one named material glyph in a fixed colour, repainting from the name, size and colour kept
 * at construction.
 */
#include "features/topics/presentation/widgets/topic_scan_icon.h"

#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

#include <cmath>

TopicScanIcon::TopicScanIcon(const QString &name, double size, Color color, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
    , m_size(size)
    , m_color(color)
{
    // Rounded up so a fractional size is not clipped: 22.5 gives a 23 px square.
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TopicScanIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    MaterialIcons::paint(painter, QRectF(rect()), m_name, toQColor(m_color), m_size);
}
