#pragma once

#include "services/navigation/location_navigator.h"
#include "shared/navigation/route_match.h"
#include "utils/async.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <QVariant>

#include <optional>

class NavigationState;

// The app's router as views see it: the current location ("/bible?book=john&chapter=3"),
// `go` (replace the current location) and `push` (open a location above it, handing it an
// optional value), popping the page on top, and the navigators the back swipe reads.
// The route table and page stack (routes/) implement it; views and screens hold only this,
// and find the one that shows them with `routerOf` (shared/widgets/router_scope.h).
class AppRouter : public QObject, public LocationNavigator
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The full location with its query.
    virtual QString location() const = 0;
    virtual void go(const QString &location) = 0;
    // The same with a value the destination may read; a router that keeps no values drops it.
    void go(const QString &location, const QVariant &extra) override
    {
        Q_UNUSED(extra);
        go(location);
    }
    virtual void push(const QString &location, const QVariant &extra = QVariant()) = 0;
    // Replaces the top location with this one.
    virtual void pushReplacement(const QString &location, const QVariant &extra = QVariant()) = 0;
    // Adds the location above the current one; the future completes with the value the
    // page is popped with. A router without pages completes it at once, with none.
    virtual SharedFuture<QVariant> pushForResult(const QString &location, const QVariant &extra = QVariant());
    // True when there is a page to pop. A router without pages has none.
    virtual bool canPop() const { return false; }
    // Pops the page on top (a page may handle it itself), handing `result` to whoever
    // pushed it.
    virtual void pop(const QVariant &result = QVariant()) { Q_UNUSED(result); }
    // The top location is a page opened from the drawer's menu (shared/navigation/menu_destination.h).
    virtual bool showsMenuDestination() const { return false; }

    // The navigators the back swipe reads (shared/widgets/navigation_state.h); null for a
    // router without pages.
    virtual NavigationState *navigationState() { return nullptr; }

    // The location without its query, and its query parameters.
    QString path() const { return routePathOf(location()); }
    QUrlQuery query() const { return QUrlQuery(location().section(QLatin1Char('?'), 1)); }

Q_SIGNALS:
    void locationChanged();
};

// The navigators of `router` for the back swipe and BackOrGo; null without a router or
// its pages.
inline NavigationState *navigationStateOf(AppRouter *router)
{
    return router ? router->navigationState() : nullptr;
}

// A router over a plain stack of locations, for views shown before the route table exists
// and for tests.
class StackRouter final : public AppRouter
{
    Q_OBJECT

public:
    explicit StackRouter(const QString &location = QStringLiteral("/"), QObject *parent = nullptr);

    QString location() const override { return m_stack.last(); }
    void go(const QString &location) override;
    void push(const QString &location, const QVariant &extra = QVariant()) override;
    void pushReplacement(const QString &location, const QVariant &extra = QVariant()) override;
    // The future completes when the location is closed, with the value it is closed with.
    SharedFuture<QVariant> pushForResult(const QString &location, const QVariant &extra = QVariant()) override;
    bool canPop() const override { return m_stack.size() > 1; }
    // Closes the top location; the last one stays.
    void pop(const QVariant &result = QVariant()) override;
    QVariant lastExtra() const { return m_lastExtra; }

private:
    QStringList m_stack;
    // Beside each location above the first: the promise of its pushForResult, if any.
    QList<std::optional<Promise<QVariant>>> m_results;
    QVariant m_lastExtra;
};
