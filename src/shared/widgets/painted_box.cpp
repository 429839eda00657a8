/*
 * Draws the rounded boxes and ellipses of the painted views. The free functions set the painter's
 * hint, pen and brush and leave them set; the three widgets open a painter on themselves at each
 * paint event and pass their own rect, colour and radius to those functions.
 */
#include "shared/widgets/painted_box.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QPainter>

void paintOutlinedBox(QPainter &painter, const QRectF &box, const QBrush &fill, double radius)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The line is centred on the box's edge, so half its width falls outside `box`.
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
}

void paintFilledBox(QPainter &painter, const QRectF &box, const QBrush &fill, double radius)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
}

void paintPrimaryButtonBox(QPainter &painter, const QRectF &box, bool pressed, double radius)
{
    QColor fill = toQColor(AppColors::primary());
    if (pressed) {
        // A factor of 112 divides the colour's brightness by 1.12: 200 becomes about 178.
        fill = fill.darker(112);
    }
    paintFilledBox(painter, box, fill, radius);
}

void paintFilledEllipse(QPainter &painter, const QRectF &box, const QBrush &fill)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(box);
}

OutlinedPanel::OutlinedPanel(std::function<Color()> fill, double radius, QWidget *parent)
    : QWidget(parent)
    , m_fill(std::move(fill))
    , m_radius(radius)
{ }

void OutlinedPanel::setInset(const QMarginsF &inset)
{
    m_inset = inset;
    update();
}

void OutlinedPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // With the default inset a widget 100 wide gets a box from 0.5 to 99.5, and its line fills the
    // outermost pixels exactly.
    const QRectF box = QRectF(rect()).marginsRemoved(m_inset);
    // Half the inset height, not the widget's: 40 high with the default inset gives 39 / 2 = 19.5.
    const double radius = m_radius < 0 ? box.height() / 2 : m_radius;
    paintOutlinedBox(painter, box, toQColor(m_fill()), radius);
}

ColorDot::ColorDot(Color color, int size, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setFixedSize(size, size);
}

void ColorDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFilledEllipse(painter, QRectF(rect()), toQColor(m_color));
}

ColorBar::ColorBar(Color color, int width, int height, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setFixedSize(width, height);
}

void ColorBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFilledBox(painter, QRectF(rect()), toQColor(m_color), width() / 2.0);
}
