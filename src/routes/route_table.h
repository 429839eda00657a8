#pragma once

#include "shared/navigation/route_match.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

struct RouteTableDeps
{
    // The reader's current main translation, read once for a grammar page whose location
    // names none. Left out: "kjv".
    std::function<QString()> currentTranslationId;
};

// Where a redirect chain ended: the location to show, or the reason none can be shown.
struct RedirectOutcome
{
    QString location;
    // Redirects taken on the way.
    int redirects = 0;
    std::optional<QString> error;
};

// The route table: every location of the application, the screen it shows, the arguments
// read from it and the kind of page it gets. Routes match in table order, literal paths
// before the parameterised ones that share their prefix. GUI-free: the router builds
// pages from what `resolve` answers.
class RouteTable
{
public:
    static constexpr int kRedirectLimit = 5;

    struct Route;

    RouteTable();
    explicit RouteTable(RouteTableDeps deps);
    ~RouteTable();

    // The first route whose pattern matches the location's path, with its arguments; none
    // when no route matches. No redirect is applied.
    std::optional<RouteMatch> resolve(const QString &location, const QVariant &extra = QVariant()) const;

    // Follows the application-wide redirect and the routes' own redirects (an unknown tour
    // goes to "/bible") until none applies: at most 5, and never back to a location
    // already visited.
    RedirectOutcome redirect(const QString &location, bool introCompleted) const;

    // The route names in table order.
    QStringList routeNames() const;
    // The pattern of a named route; none for an unknown name.
    std::optional<QString> patternOf(const QString &name) const;

private:
    std::optional<QString> routeRedirect(const QString &location) const;

    RouteTableDeps m_deps;
    std::vector<Route> m_routes;
};
