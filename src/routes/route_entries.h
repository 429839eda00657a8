#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// How a user reaches each route of the route table from the window: the control that
// opens it, or why it has none. One row per route name; a route added to the table needs
// its row here, and the walk of the application's screens keeps every control true.

// Why a route has no control of its own, or that it has one.
enum class RouteEntryKind {
    // Controls open it: `controls`.
    Control,
    // Opened from an item of data (a letter, a topic, a Strong's number, a study of the
    // user's): `link` is one such location.
    DataLink,
    // Opened by the steps of another page's own flow (after a sign-up, while a hymn
    // plays), not by a control that names it.
    Flow,
    // The router never shows it: its redirect sends the location on.
    Diverted,
    // Offered only to accounts the backend knows as admins.
    AdminOnly,
    // A demonstration page, opened only by its location.
    Demonstration,
};

// The window widths a control is found at: the desktop shell's (at least 1180 px), the
// narrow layout's, or both.
enum class RouteEntryLayout { Any, Wide, Narrow };

// One way of opening a route by clicks.
struct RouteControl
{
    RouteEntryLayout layout = RouteEntryLayout::Any;
    // The location of the screen the first control sits on.
    QString from;
    // The controls clicked in turn, each found by its object name, else by its accessible
    // name; those before the last reveal it (a menu, a drawer, a dock), the last opens
    // the route.
    QStringList clicks;
    // What the location begins with once the last is clicked, when the route name alone
    // does not say it (one tour of several); empty: the route name decides.
    QString expect = {};
    // A state of the user's that the control needs, named for the walk (a pinned creed in
    // a bottom-bar slot); empty: none.
    QString needs = {};
};

struct RouteEntry
{
    // The route's name in the route table.
    QString route;
    RouteEntryKind kind = RouteEntryKind::Control;
    QList<RouteControl> controls = {};
    // A data link: one location of the route made from the shipped data.
    QString link = {};
    // Every kind but Control: why there is no control.
    QString reason = {};
};

// Every route's row, in the route table's order.
const QList<RouteEntry> &routeEntries();
// The row of a route name; none for a name without one.
std::optional<RouteEntry> routeEntryFor(const QString &route);
// The name of a kind, as the rows print it ("control", "data link").
QString routeEntryKindName(RouteEntryKind kind);
