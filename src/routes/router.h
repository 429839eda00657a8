#pragma once

#include "routes/route_table.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/navigation_state.h"
#include "shared/widgets/navigator.h"
#include "utils/async.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class OnboardingStore;
class PageRoute;
class Router;
class TickerProvider;

// One location on the router's stack: what it resolved to, or the location no route
// matches (an error entry).
struct RouterEntry
{
    quint64 id = 0;
    RouteMatch match;
    // The page's key on its navigator: the matched location, made unique for a push.
    QString key;
    bool pushed = false;
    bool error = false;
    // The location as navigated to.
    QString uri;

    // The page for a location that matches nothing sits inside the drawer's shell, as the
    // app's other detail pages do, so that the rail and a way back stay on screen.
    RouteLayer layer() const { return error ? RouteLayer::OuterShell : match.layer; }
};

// Makes the pages the router shows. The app's pages come from route_pages.h; tests can
// count or replace them.
class RouterPages
{
public:
    virtual ~RouterPages() = default;

    // The page of a route entry.
    virtual PageRoute *createPage(Router &router, const RouterEntry &entry) = 0;
    // The same page shows a new match of its route (a new query, a new extra).
    virtual void updatePage(PageRoute *page, const RouterEntry &entry) = 0;
    // The page of a shell (outer or inner) around `navigator`, which it takes over.
    virtual PageRoute *createShellPage(Router &router, RouteLayer shell, Navigator *navigator) = 0;
};

struct RouterDeps
{
    // Required: whether the intro was completed, and its changes re-run the redirect.
    OnboardingStore *onboarding = nullptr;
    // Required: the pages.
    std::shared_ptr<RouterPages> pages;
    // The route table; the app's own (reading no translation store) when left out.
    std::shared_ptr<const RouteTable> table;
    // The frames the navigators animate on; the app's when left out.
    TickerProvider *ticker = nullptr;
};

// The application's one router: a stack of locations shown on three navigators, the
// root one (full-window pages), the outer shell's (the drawer host's pages) and the inner
// shell's (the tab roots, inside the tab scaffold). `locationChanged` follows every
// change of the stack (a navigation, a pop, a redirect on refresh). `go` replaces the stack with one
// location, `push` adds one above; the application-wide redirect runs on every
// navigation and again whenever the intro flag changes. A location no route matches
// shows a plain error page naming it.
//
// Pages keep their identity across navigations by key, so a new query on the page
// already shown updates it in place; pops made by the navigators themselves (a back
// swipe, Escape on a page) shorten the stack.
class Router : public AppRouter, public NavigationState
{
    Q_OBJECT

public:
    explicit Router(RouterDeps deps, QObject *parent = nullptr);
    ~Router() override;

    // The router's output: its root navigator. Whoever shows it takes it as a child.
    QWidget *view() const;

    // Goes to the platform's default location "/", which the redirect turns into
    // "/bible" or "/welcome".
    void start();

    void go(const QString &location) override { go(location, QVariant()); }
    void go(const QString &location, const QVariant &extra) override;
    // Adds the location above the current one.
    void push(const QString &location, const QVariant &extra = QVariant()) override { pushForResult(location, extra); }
    // The same; the future completes with the pop result.
    SharedFuture<QVariant> pushForResult(const QString &location, const QVariant &extra = QVariant()) override;
    // Replaces the top location with this one.
    void pushReplacement(const QString &location, const QVariant &extra = QVariant()) override;
    // Goes to a route by its name, its path parameters filled in, with a query.
    void goNamed(const QString &name, const QHash<QString, QString> &pathParameters = {}, const QList<QPair<QString, QString>> &query = {},
        const QVariant &extra = QVariant());
    // True when the innermost navigator that shows the current page can pop.
    bool canPop() const override;
    // Pops the innermost navigator that can pop (a page may handle it itself).
    void pop(const QVariant &result = QVariant()) override;
    // The top entry is a page pushed from the drawer's menu.
    bool showsMenuDestination() const override;
    // Runs the redirect again for the current location.
    void refresh();

    // The full location of the top entry, query included; "" before the first navigation.
    QString location() const override;
    // The top entry's match; null before the first navigation and on the error page.
    const RouteMatch *currentMatch() const;
    bool isError() const;
    const QList<RouterEntry> &entries() const { return m_entries; }
    const RouteTable &table() const { return *m_table; }

    NavigationState *navigationState() override { return this; }
    Navigator *rootNavigator() const override;
    std::vector<NavigationMatch> currentMatches() const override;
    // Null while the shell is not shown.
    Navigator *outerShellNavigator() const;
    Navigator *innerShellNavigator() const;

    // The router whose navigators hold `widget`, or null.
    static Router *of(const QWidget *widget);

private:
    struct Item;
    struct Layer;

    // The entry the location leads to after the redirects; none when the location (after
    // its redirects) is the one shown and nothing changes.
    RouterEntry entryFor(const QString &location, const QVariant &extra, bool pushed);
    void apply();
    void reconcile(Layer &layer, const QList<Item> &desired);
    void onNavigatorChanged(Layer *layer);
    Layer *layerOf(RouteLayer layer);
    // The navigators from the root inwards that show the current page.
    QList<Navigator *> shownLevels() const;
    void notify();

    RouterDeps m_deps;
    std::shared_ptr<const RouteTable> m_table;
    TickerProvider &m_ticker;
    QPointer<Navigator> m_root;
    std::unique_ptr<Layer> m_rootLayer;
    std::unique_ptr<Layer> m_outerLayer;
    std::unique_ptr<Layer> m_innerLayer;
    QList<RouterEntry> m_entries;
    quint64 m_nextId = 1;
    quint64 m_pushCount = 0;
    int m_reconciling = 0;
};

// The location the router reports to the feature telemetry: the current location, or on
// the error page the location that matched nothing.
QString telemetryLocationOf(const Router &router);
