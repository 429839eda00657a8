#pragma once

#include "shared/widgets/navigation_state.h"
#include "shared/widgets/navigator.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// How far a page is carried to the right by a back swipe, as a fraction of its width
// (0 at rest). Each back-swipe transition owns one; `rewinds` says that the page's own
// opening animation is run backwards instead of sliding it.
class BackSwipeSurface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    double value() const { return m_value; }
    void setValue(double value);
    bool rewinds() const { return m_rewinds; }
    void setRewinds(bool rewinds) { m_rewinds = rewinds; }

Q_SIGNALS:
    void valueChanged(double value);

private:
    double m_value = 0;
    bool m_rewinds = false;
};

// A pull of the round back indicator: `progress` from 0 to 1.4 (armed from 1) and the
// vertical position where the drag started, where the indicator is drawn.
struct BackSwipePull
{
    double progress = 0;
    double anchorY = 0;

    bool armed() const { return progress >= 1.0; }
    bool operator==(const BackSwipePull &) const = default;
};

// What an edge swipe does; the outcome of resolveBackSwipe.
class BackSwipeTarget
{
public:
    virtual ~BackSwipeTarget() = default;
};

// The edge swipe belongs to the side drawer.
class DrawerSwipeTarget final : public BackSwipeTarget
{
public:
    static std::shared_ptr<BackSwipeTarget> instance();
};

// The swipe does nothing.
class InertSwipeTarget final : public BackSwipeTarget
{
public:
    static std::shared_ptr<BackSwipeTarget> instance();
};

// The pull indicator; when armed and released, the navigator is asked to pop its top
// route (a pop the route may refuse).
class PopBackTarget final : public BackSwipeTarget
{
public:
    explicit PopBackTarget(Navigator *navigator)
        : navigator(navigator)
    { }
    QPointer<Navigator> navigator;
};

// The pull indicator; when armed and released, the action runs.
class ActionBackTarget final : public BackSwipeTarget
{
public:
    explicit ActionBackTarget(std::function<void()> action)
        : action(std::move(action))
    { }
    std::function<void()> action;
};

// A target that carries the navigator's top page; alive while the navigator exists and
// the route is still its top route.
class PageBackTarget : public BackSwipeTarget
{
public:
    PageBackTarget(Navigator *navigator, PageRoute *route)
        : navigator(navigator)
        , route(route)
    { }

    bool alive() const;
    // Applies a progress (0..1) to the page.
    virtual void setCarried(double progress) const = 0;
    // The progress the page shows now.
    virtual double carried() const = 0;

    QPointer<Navigator> navigator;
    QPointer<PageRoute> route;
};

// Progress carries the page's surface to the right.
class SlideBackTarget final : public PageBackTarget
{
public:
    SlideBackTarget(Navigator *navigator, PageRoute *route, BackSwipeSurface *surface)
        : PageBackTarget(navigator, route)
        , surface(surface)
    { }

    // Writes only while the registry still maps the route to this surface.
    void setCarried(double progress) const override;
    double carried() const override;

    QPointer<BackSwipeSurface> surface;
};

// Progress runs the route's own transition backwards (its animation at 1 − progress).
class RewindBackTarget final : public PageBackTarget
{
public:
    using PageBackTarget::PageBackTarget;

    void setCarried(double progress) const override;
    double carried() const override;
};

// A registered back-swipe action of a page: `action()` gives the action to run now.
struct BackSwipeActionEntry
{
    QPointer<Route> route;
    std::function<std::function<void()>()> action;
};

// What the shown pages have registered: which pages show a menu button (their edge
// swipe opens the drawer), which run an action instead of a pop, and which page surface
// belongs to which route. Routes are held weakly: a route that goes is forgotten.
class BackSwipeRegistry : public QObject
{
    Q_OBJECT

public:
    static BackSwipeRegistry &instance();

    // Maps `mark` to `route`; a null route removes the mark.
    void markMenu(const QObject *mark, Route *route);
    bool showsMenu(const Route *route) const;

    void addActionEntry(const std::shared_ptr<BackSwipeActionEntry> &entry);
    void removeActionEntry(const std::shared_ptr<BackSwipeActionEntry> &entry);
    // The most recently added entry for `route`, or null.
    std::shared_ptr<BackSwipeActionEntry> actionFor(const Route *route) const;

    void attachSurface(Route *route, BackSwipeSurface *surface);
    BackSwipeSurface *surfaceOf(const Route *route) const;
    // Clears the association only while `route` is still associated with `surface`.
    void detachSurface(const Route *route, const BackSwipeSurface *surface);

private:
    void watch(Route *route);
    void forget(const QObject *route);

    QHash<const QObject *, QPointer<Route>> m_menuMarks;
    std::vector<std::shared_ptr<BackSwipeActionEntry>> m_actions;
    // Keyed as QObjects: a route is forgotten from its destroyed signal, when only the
    // QObject part is left to point at.
    QHash<const QObject *, QPointer<BackSwipeSurface>> m_surfaces;
    QHash<const QObject *, QMetaObject::Connection> m_watched;
};

struct BackSwipeResolution
{
    // 0: the top page is on the root navigator.
    int depth = 0;
    std::shared_ptr<BackSwipeTarget> target;
};

// What an edge swipe does now, from the root navigator inwards.
BackSwipeResolution resolveBackSwipe(const NavigationState &state);
// The route an edge swipe would act on: the top route of the innermost navigator the
// resolution reaches (a popup or a page above the shells, else the shown page inside
// them); null without one.
Route *topRouteOf(const NavigationState &state);

// Whether a back swipe may carry `route` off its navigator, as a pop gesture would.
bool wouldSimplyPop(const PageRoute &route);

template<typename T>
bool isTarget(const std::shared_ptr<BackSwipeTarget> &target)
{
    return dynamic_cast<const T *>(target.get()) != nullptr;
}
