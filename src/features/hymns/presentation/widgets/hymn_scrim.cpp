/*
 * Fills a rounded rectangle the size of the widget with a vertical gradient and lets the mouse
 * through.
 */
#include "features/hymns/presentation/widgets/hymn_scrim.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

HymnScrim::HymnScrim(double radius, QGradientStops stops, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_stops(std::move(stops))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HymnScrim::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Built on each paint, because its end follows the height: stop 0.5 lies at 60 in a widget 120
    // high.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setStops(m_stops);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.fillPath(box, gradient);
}
