#pragma once

#include "shared/widgets/back_swipe.h"
#include "shared/widgets/child_host_widget.h"

#include <QPointer>
#include <QWidget>

// Paints its child carried right by the surface's value: the strip the page uncovers
// gets a light scrim, the page's new left edge a short shadow, and the child (and so
// every click on it) moves with it. Repaints on the surface's changes only; the child is
// moved, never laid out again.
class BackSwipeSlide : public ChildHostWidget
{
    Q_OBJECT

public:
    static constexpr double kShadowWidth = 14.0;

    BackSwipeSlide(BackSwipeSurface *surface, QWidget *child, QWidget *parent = nullptr);

    void setSurface(BackSwipeSurface *surface);
    BackSwipeSurface *surface() const { return m_surface; }
    // How far the child is moved, in logical pixels.
    double dx() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChild();

    QPointer<BackSwipeSurface> m_surface;
    QMetaObject::Connection m_connection;
};

// The wrapper every router page is shown in: owns the page's surface, registers it with
// the page's route while shown, and shows the page in a BackSwipeSlide. `rewinds` is set
// for pages that opened with the expand transition, whose back swipe runs that
// transition backwards instead.
class BackSwipeTransition : public QWidget
{
    Q_OBJECT

public:
    BackSwipeTransition(Route *route, bool rewinds, QWidget *child, QWidget *parent = nullptr);
    ~BackSwipeTransition() override;

    // Moves the registration to another route.
    void setRoute(Route *route);
    Route *route() const { return m_route; }
    void setRewinds(bool rewinds);
    BackSwipeSurface *surface() const { return m_surface; }
    BackSwipeSlide *slide() const { return m_slide; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    BackSwipeSurface *m_surface;
    BackSwipeSlide *m_slide;
    QPointer<Route> m_route;
};
