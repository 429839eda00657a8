#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

// Which navigator a route's page goes on: the router's own (full-window pages), the outer
// shell's (around which the drawer host sits) or the inner shell's (inside the tab
// scaffold: the tab roots).
enum class RouteLayer { Root, OuterShell, InnerShell };

// How a route's page comes and goes.
enum class PageKind {
    // The router's default page (the theme's transition).
    Plain,
    // No transition either way (tab roots).
    Instant,
    // Slides in from the bottom over 300 ms; a full-screen dialog.
    SlideUp,
    // A page above the tabs, without a tab scaffold of its own.
    Nested,
    // A page above the tabs that brings its own tab scaffold on wide windows.
    DesktopNested,
};

enum class NestedPageTransition { Slide, Expand };

// The options of the nested page builders.
struct PageOptions
{
    NestedPageTransition transition = NestedPageTransition::Slide;
    // Where an expand grows from, in the navigator's coordinates: the navigation's extra
    // when that is a rectangle.
    std::optional<QRectF> expandOrigin;
    // Animate a slide page (by default a nested page shows and leaves at once).
    bool forceAnimate = false;
    // The tab the scaffold highlights instead of the one the location names; -1: none.
    std::optional<int> selectedIndexOverride;
    // Keep the tab scaffold (the bottom bar) on narrow windows too.
    bool mobileBottomNav = false;
    // The screen shows its own audio controls: no now-playing column beside it.
    bool ownsAudioDock = false;

    bool operator==(const PageOptions &) const = default;
};

// The state a route's page is built from: the location split into its parts, and the
// navigation's extra value.
struct RouteState
{
    // The full location as navigated to, query included.
    QString uri;
    // The matched location: the path, without query or fragment.
    QString path;
    QHash<QString, QString> pathParameters;
    // Decoded, in order.
    QList<QPair<QString, QString>> queryParameters;
    QVariant extra;

    // The path parameter, "" when absent.
    QString pathParameter(const QString &name) const { return pathParameters.value(name); }
    // The first value of the query parameter; none when absent.
    std::optional<QString> query(const QString &name) const;
};

// One argument a route hands its screen. An invalid value means the argument is absent.
struct RouteArgument
{
    QString name;
    QVariant value;
    // How the value reads on a placeholder and in tests: "text" in quotes, numbers and
    // flags bare, enumerations by name, null when absent.
    QString text;
};

// What a location resolves to.
struct RouteMatch
{
    // The route's unique name ("confession-reader") and path pattern.
    QString name;
    QString pattern;
    // The class name of the screen the route shows ("ConfessionReaderScreen").
    QString screen;
    RouteLayer layer = RouteLayer::Root;
    PageKind pageKind = PageKind::Plain;
    PageOptions options;
    // The tab a tab root stands for; none for other routes.
    std::optional<int> tabIndex;
    QList<RouteArgument> arguments;
    RouteState state;
    // Identifies the page on its navigator: the matched location. The same page shows a
    // change of query without being rebuilt.
    QString pageKey;
    // Identifies the screen inside its page when the route keys it: a new key builds a
    // new screen.
    std::optional<QString> screenKey;

    const RouteArgument *argument(const QString &name) const;
    // "name=text" for every argument, joined by spaces.
    QString argumentSummary() const;
    // The navigation came from the drawer's menu (its extra is OpenedFromMenu).
    bool openedFromMenu() const;
};

// The path of a location: its query and fragment dropped, a trailing "/" removed.
QString routePathOf(const QString &location);
// The query parameters of a location, decoded ("+" is a space), in order.
QList<QPair<QString, QString>> routeQueryOf(const QString &location);
