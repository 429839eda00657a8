/*
 * Paints the small triangles that point from a popover to its anchor, one outlined and pointing
 * up, the other plain and pointing down. The painting sits in static functions that take a size
 * and colours, so it also works on a painter other than the widget's own.
 */
#include "shared/widgets/popover_caret.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>

PopoverCaretUp::PopoverCaretUp(QWidget *parent)
    : QWidget(parent)
    , m_fill(toQColor(AppColors::surface()))
    , m_outline(toQColor(AppColors::border()))
{
    setFixedSize(kWidth, kHeight);
    // Clicks on the caret go to what lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PopoverCaretUp::paintCaret(QPainter &painter, QSizeF size, const QColor &fill, const QColor &outline)
{
    const double w = size.width();
    const double h = size.height();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    // Y grows downwards, so the tip is at 0 and the base at h.
    triangle.moveTo(w / 2, 0);
    triangle.lineTo(0, h);
    triangle.lineTo(w, h);
    triangle.closeSubpath();
    painter.fillPath(triangle, fill);
    // A second path, left open: stroking the closed triangle would draw a line along the base.
    QPainterPath sides;
    sides.moveTo(0, h);
    sides.lineTo(w / 2, 0);
    sides.lineTo(w, h);
    painter.strokePath(sides, QPen(outline, 1));
}

void PopoverCaretUp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCaret(painter, size(), m_fill, m_outline);
}

PopoverCaretDown::PopoverCaretDown(const QColor &colour, QWidget *parent)
    : QWidget(parent)
    , m_colour(colour)
{
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PopoverCaretDown::setColour(const QColor &colour)
{
    if (colour != m_colour) {
        m_colour = colour;
        update();
    }
}

void PopoverCaretDown::paintCaret(QPainter &painter, QSizeF size, const QColor &colour)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(0, 0);
    // The base is the top edge here, and the tip touches the bottom.
    triangle.lineTo(size.width(), 0);
    triangle.lineTo(size.width() / 2, size.height());
    triangle.closeSubpath();
    painter.fillPath(triangle, colour);
}

void PopoverCaretDown::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCaret(painter, size(), m_colour);
}
