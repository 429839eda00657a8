/*
 * Turns a surface's value, 0 at rest and 1 fully carried off, into a moved child with a scrim and
 * a shadow. The wrapper creates the surface and registers it under the route; each value change
 * then makes the slide place its child and repaint. Registration follows the route, so a surface
 * is detached from the old one before it is attached to the next.
 */
#include "shared/widgets/back_swipe_transition.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

BackSwipeSlide::BackSwipeSlide(BackSwipeSurface *surface, QWidget *child, QWidget *parent)
    : ChildHostWidget(child, parent)
{
    // Only the scrim and the shadow are painted here.
    setSurface(surface);
}

void BackSwipeSlide::setSurface(BackSwipeSurface *surface)
{
    if (m_surface == surface) {
        return;
    }
    // Without this the former surface would go on triggering moves and repaints here.
    disconnect(m_connection);
    m_surface = surface;
    if (surface) {
        m_connection = connect(surface, &BackSwipeSurface::valueChanged, this, [this] {
            placeChild();
            update();
        });
    }
    placeChild();
    update();
}

double BackSwipeSlide::dx() const
{
    // A value of 0.25 on a width of 800 gives 200. A surface already destroyed reads as null and
    // leaves the child at 0.
    return m_surface ? m_surface->value() * width() : 0.0;
}

void BackSwipeSlide::paintEvent(QPaintEvent *)
{
    const double v = m_surface ? m_surface->value() : 0.0;
    if (v <= 0) {
        return;
    }
    QPainter painter(this);
    const double edge = width() * v;
    // The scrim lightens as the page leaves: alpha 0.06 at half way, 0 at the end.
    painter.fillRect(QRectF(0, 0, edge, height()), QColor::fromRgbF(0, 0, 0, 0.12 * (1.0 - v)));

    // Ends at the page's left edge. With the edge at 10 it begins at -4, and the widget clips the
    // rest.
    const QRectF shadow(edge - kShadowWidth, 0, kShadowWidth, height());
    QLinearGradient gradient(shadow.topLeft(), shadow.topRight());
    gradient.setColorAt(0, QColor(0, 0, 0, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, 0x26));
    // The shadow fades only in the last eighth of the travel.
    painter.setOpacity(std::clamp((1.0 - v) * 8.0, 0.0, 1.0));
    painter.fillRect(shadow, gradient);
}

void BackSwipeSlide::resizeEvent(QResizeEvent *)
{
    placeChild();
}

void BackSwipeSlide::placeChild()
{
    if (child()) {
        child()->setGeometry(QRectF(dx(), 0, width(), height()).toRect());
    }
}

// --- BackSwipeTransition -----------------------------------------------------------

BackSwipeTransition::BackSwipeTransition(Route *route, bool rewinds, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_surface(new BackSwipeSurface(this))
    , m_slide(new BackSwipeSlide(m_surface, child, this))
{
    setAttribute(Qt::WA_NoSystemBackground);
    m_surface->setRewinds(rewinds);
    // Comes after setRewinds, so the surface already has its mode when it is registered.
    setRoute(route);
}

BackSwipeTransition::~BackSwipeTransition()
{
    // The surface is a child widget's sibling object owned by this wrapper and is still alive
    // here; a route that is gone has cleared m_route.
    if (m_route) {
        BackSwipeRegistry::instance().detachSurface(m_route, m_surface);
    }
}

void BackSwipeTransition::setRoute(Route *route)
{
    if (m_route == route) {
        return;
    }
    if (m_route) {
        BackSwipeRegistry::instance().detachSurface(m_route, m_surface);
    }
    m_route = route;
    if (route) {
        BackSwipeRegistry::instance().attachSurface(route, m_surface);
    }
}

void BackSwipeTransition::setRewinds(bool rewinds)
{
    m_surface->setRewinds(rewinds);
}

void BackSwipeTransition::resizeEvent(QResizeEvent *)
{
    m_slide->setGeometry(rect());
}
