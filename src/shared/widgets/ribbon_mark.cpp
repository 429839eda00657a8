/*
 * Turns the swallow-tail outline into a filled path and paints it, either straight onto a caller's
 * painter or through a small fixed-size widget.
 */
#include "shared/widgets/ribbon_mark.h"

#include "shared/verse_text/swallow_tail.h"

#include <QPainter>

#include <cmath>

QPainterPath SwallowTailPainter::path(const QSizeF &size) const
{
    const SwallowTailOutline outline = swallowTailOutline(size, notch, tail, radius);
    const auto &p = outline.points;
    QPainterPath shape;
    shape.moveTo(p[0]);
    // Each top corner is a quadratic curve whose control point is the outline's corner; the last
    // three points run along the foot before the path closes at p[0].
    shape.quadTo(outline.leftCorner, p[1]);
    shape.lineTo(p[2]);
    shape.quadTo(outline.rightCorner, p[3]);
    shape.lineTo(p[4]);
    shape.lineTo(p[5]);
    shape.lineTo(p[6]);
    shape.closeSubpath();
    return shape;
}

void SwallowTailPainter::paint(QPainter &painter, const QRectF &area) const
{
    // The tail counts towards the height, so an area of height 0 with a tail of 4 is still
    // painted.
    if (area.width() <= 0 || area.height() + tail <= 0) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.translate(area.topLeft());
    painter.fillPath(path(area.size()), color);
    painter.restore();
}

void paintSwallowTail(QPainter &painter, const QRectF &area, const QColor &colour, double notchDepth, double overhang, double radius)
{
    // The fields are filled by position, so their order in the struct matters: the three doubles
    // would swap silently.
    SwallowTailPainter{colour, notchDepth, overhang, radius}.paint(painter, area);
}

RibbonMark::RibbonMark(const QColor &colour, double width, double height, QWidget *parent)
    : QWidget(parent)
    , m_colour(colour)
    , m_size(width, height)
{
    // Presses pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
}

void RibbonMark::setColour(const QColor &colour)
{
    if (colour == m_colour) {
        return;
    }
    m_colour = colour;
    update();
}

QSize RibbonMark::sizeHint() const
{
    // Rounds up so that a fractional ribbon, painted at its exact size, fits: 7.5 wide gives 8.
    return QSize(int(std::ceil(m_size.width())), int(std::ceil(m_size.height())));
}

void RibbonMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    SwallowTailPainter{m_colour, 0.25, 0.0, 0.0}.paint(painter, QRectF(QPointF(0, 0), m_size));
}
