#pragma once

#include "shared/navigation/route_match.h"

#include <QGraphicsEffect>
#include <QPainterPath>
#include <QPointer>
#include <QRectF>
#include <QTransform>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class PageRoute;

namespace RouteTimings {
inline constexpr std::chrono::milliseconds kSlide{240};
inline constexpr std::chrono::milliseconds kExpandForward{420};
inline constexpr std::chrono::milliseconds kExpandReverse{300};
inline constexpr std::chrono::milliseconds kSlideUp{300};
inline constexpr std::chrono::milliseconds kPlain{300};
} // namespace RouteTimings

// The expand transition at one moment: where the page is clipped, how opaque and how
// large it is. All in the page's own coordinates (logical pixels).
struct ExpandFrame
{
    QRectF origin;
    QRectF clip;
    double radius = 0;
    double opacity = 1;
    double scale = 1;
    // The point the page is scaled about: the origin's centre.
    QPointF scaleCentre;
};

// The expand transition of a page of `area` at the route's animation value `t`. Without
// an origin it grows from a 44-pixel circle centred 92 pixels above the bottom edge.
// Under a user gesture (a back swipe rewinding it) growth and scale follow `t` linearly.
ExpandFrame expandFrameAt(const QSizeF &area, const std::optional<QRectF> &origin, double t, bool userGesture);

// Paints a widget clipped, faded and transformed, for the few frames a page transition
// runs; the transitions remove it at rest so that the page paints directly.
class PageTransitionEffect : public QGraphicsEffect
{
    Q_OBJECT

public:
    explicit PageTransitionEffect(QObject *parent = nullptr);

    void set(const QPainterPath &clip, double opacity, const QTransform &transform);
    double opacity() const { return m_opacity; }
    const QTransform &transform() const { return m_transform; }
    const QPainterPath &clip() const { return m_clip; }

protected:
    void draw(QPainter *painter) override;

private:
    QPainterPath m_clip;
    double m_opacity = 1;
    QTransform m_transform;
};

// A transition view: holds the page and follows the route's animation.
class RouteTransition : public QWidget
{
    Q_OBJECT

public:
    RouteTransition(PageRoute &route, QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    PageRoute *route() const { return m_route; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Places the child for the animation's value.
    virtual void apply(double value) = 0;
    double animationValue() const;

    QPointer<PageRoute> m_route;
    QPointer<QWidget> m_child;
};

// Moves the page in from an offset (in fractions of its size) along the route's animation:
// (1, 0) for the horizontal slide, (0, 1) for the slide up.
class SlideTransition : public RouteTransition
{
    Q_OBJECT

public:
    SlideTransition(PageRoute &route, QWidget *child, QPointF beginOffset, QWidget *parent = nullptr);

    // The child's current offset in pixels.
    QPoint offset() const;

protected:
    void apply(double value) override;

private:
    QPointF m_begin;
};

// Grows the page out of the control that opened it: clipped to a rounded rectangle that
// widens from the origin to the full page, fading in over the first 45 % and scaling from
// 0.92 about the origin's centre.
class ExpandFromOrigin : public RouteTransition
{
    Q_OBJECT

public:
    ExpandFromOrigin(PageRoute &route, QWidget *child, std::optional<QRectF> origin, QWidget *parent = nullptr);

    // The frame shown now.
    ExpandFrame frame() const;
    // Null at rest.
    PageTransitionEffect *effect() const;

protected:
    void apply(double value) override;

private:
    std::optional<QRectF> m_origin;
};

// The theme's page transition on this platform: the page fades in while rising from a
// quarter of its height below.
class FadeUpwardsTransition : public RouteTransition
{
    Q_OBJECT

public:
    FadeUpwardsTransition(PageRoute &route, QWidget *child, QWidget *parent = nullptr);

protected:
    void apply(double value) override;
};

// The page's material: the palette's scaffold colour behind the page.
class PageMaterial : public QWidget
{
    Q_OBJECT

public:
    explicit PageMaterial(QWidget *child, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QWidget> m_child;
};

// Placed above every nested page's screen: whether the page was opened from the drawer's
// menu.
class MenuDestinationScope : public QWidget
{
    Q_OBJECT

public:
    MenuDestinationScope(bool openedFromMenu, QWidget *child, QWidget *parent = nullptr);

    bool openedFromMenu() const { return m_openedFromMenu; }
    // Notifies only when the flag changes.
    void setOpenedFromMenu(bool opened);

    // The nearest scope above `widget`, or null.
    static MenuDestinationScope *of(const QWidget *widget);

Q_SIGNALS:
    void openedFromMenuChanged(bool opened);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_openedFromMenu;
    QPointer<QWidget> m_child;
};

// True when the page holding `widget` was opened from the menu and the desktop shell is
// not in use; false without a scope.
bool isMenuDestination(const QWidget *widget);

// Wraps a page in its transition for the back swipe. `rewinds` for an expanded page.
QWidget *wrapForBackSwipe(PageRoute &route, bool rewinds, QWidget *page);

// The page builders. The page takes the route's name and, as content, `child`.
PageRoute *buildInstantPage(QWidget *child);
PageRoute *buildSlideUpPage(QWidget *child);
PageRoute *buildPlainPage(QWidget *child);
// A page shown above the tabs: at once by default, sliding with `forceAnimate`, growing
// from its origin with the expand transition (sliding when it has no origin).
PageRoute *buildNestedPage(const RouteMatch &match, QWidget *child, const PageOptions &options);
