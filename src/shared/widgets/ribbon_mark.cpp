#include "shared/widgets/ribbon_mark.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

void paintSwallowTail(QPainter &painter, const QRectF &area, const QColor &colour, double notchDepth, double overhang, double radius)
{
    if (area.width() <= 0 || area.height() + overhang <= 0) {
        return;
    }
    const double left = area.left();
    const double right = area.right();
    const double top = area.top();
    const double bottom = area.bottom() + overhang;
    const double r = std::clamp(radius, 0.0, std::min(area.width() / 2, (bottom - top) / 2));
    const double notch = std::clamp(notchDepth, 0.0, 1.0) * area.width();

    QPainterPath path;
    path.moveTo(left, bottom);
    path.lineTo(left, top + r);
    path.quadTo(left, top, left + r, top);
    path.lineTo(right - r, top);
    path.quadTo(right, top, right, top + r);
    path.lineTo(right, bottom);
    path.lineTo(area.center().x(), std::max(top + r, bottom - notch));
    path.closeSubpath();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillPath(path, colour);
    painter.restore();
}

RibbonMark::RibbonMark(const QColor &colour, double width, double height, QWidget *parent)
    : QWidget(parent)
    , m_colour(colour)
    , m_size(width, height)
{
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
    return QSize(int(std::ceil(m_size.width())), int(std::ceil(m_size.height())));
}

void RibbonMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintSwallowTail(painter, QRectF(QPointF(0, 0), m_size), m_colour, 0.25, 0.0, 0.0);
}
