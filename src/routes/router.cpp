/*
 * Keeps a list of locations and the pages on up to three nested navigators in step, in both
 * directions. A navigation runs the redirect and the route table to make an entry and changes the
 * list; `apply` then sorts the entries by layer, and `reconcile` changes each navigator as little
 * as the page keys allow. When a navigator loses a page by itself, `onNavigatorChanged` takes the
 * matching entry out of the list. A counter held during `apply` silences that second path while
 * the first is at work.
 */
#include "routes/router.h"

#include "services/onboarding/onboarding_store.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/router_scope.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/ticker.h"

#include <QUrl>

namespace {

const QString kOuterShellKey = QStringLiteral("shell:outer");
const QString kInnerShellKey = QStringLiteral("shell:inner");

QString encodeComponent(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

// One page the router wants on a navigator or has there. `apply` leaves `route` null and
// `reconcile` fills it in. Shell items keep `entryId` at 0, which matches no entry because ids
// start at 1.
struct Router::Item
{
    enum class Kind { Entry, OuterShell, InnerShell };

    Kind kind = Kind::Entry;
    quint64 entryId = 0;
    QString key;
    QPointer<PageRoute> route;
};

struct Router::Layer
{
    RouteLayer which = RouteLayer::Root;
    QPointer<Navigator> navigator;
    QList<Item> owned;
    QMetaObject::Connection connection;

    void reset()
    {
        // Disconnected first, so that a navigator let go can no longer shorten the entry list.
        // Nothing is deleted here: a shell's navigator belongs to its page, the root one to the
        // destructor.
        QObject::disconnect(connection);
        navigator = nullptr;
        owned.clear();
    }
};

Router::Router(RouterDeps deps, QObject *parent)
    : AppRouter(parent)
    , m_deps(deps)
    , m_table(deps.table ? deps.table : std::make_shared<const RouteTable>())
    , m_ticker(deps.ticker ? *deps.ticker : TickerProvider::system())
    , m_rootLayer(std::make_unique<Layer>())
    , m_outerLayer(std::make_unique<Layer>())
    , m_innerLayer(std::make_unique<Layer>())
{
    if (!m_deps.onboarding || !m_deps.pages) {
        throw ArgumentError(QStringLiteral("The router needs the onboarding store and its pages"));
    }
    m_root = new Navigator(m_ticker);
    markRouterRoot(m_root, this);
    m_rootLayer->which = RouteLayer::Root;
    m_rootLayer->navigator = m_root;
    m_rootLayer->connection = connect(m_root, &Navigator::routesChanged, this, [this] { onNavigatorChanged(m_rootLayer.get()); });
    m_outerLayer->which = RouteLayer::OuterShell;
    m_innerLayer->which = RouteLayer::InnerShell;
    // Every change of the intro flag runs the redirect again for the location shown.
    connect(m_deps.onboarding, &OnboardingStore::changed, this, &Router::refresh);
}

Router::~Router()
{
    // The layers let go before the navigators are deleted, so no `routesChanged` from the teardown
    // reaches a router half gone. If a parent widget has already deleted the root, the pointer is
    // null and the delete does nothing.
    m_rootLayer->reset();
    m_outerLayer->reset();
    m_innerLayer->reset();
    delete m_root.data();
}

QWidget *Router::view() const
{
    return m_root;
}

void Router::start()
{
    go(QStringLiteral("/"));
}

RouterEntry Router::entryFor(const QString &location, const QVariant &extra, bool pushed)
{
    RouterEntry entry;
    entry.id = m_nextId++;
    entry.pushed = pushed;
    const RedirectOutcome outcome = m_table->redirect(location, m_deps.onboarding->introCompleted());
    // The end of the redirect chain, not the location asked for; `location` and `refresh` start
    // from this one.
    entry.uri = outcome.location;
    // Keyed by the location: another unknown location is another page.
    const auto errorKey = [&] {
        return QStringLiteral("error:") + outcome.location + (pushed ? QStringLiteral("#p") + QString::number(++m_pushCount) : QString());
    };
    if (outcome.error) {
        debugPrint(QStringLiteral("[router] ") + *outcome.error);
        entry.error = true;
        entry.key = errorKey();
        return entry;
    }
    std::optional<RouteMatch> match = m_table->resolve(outcome.location, extra);
    if (!match) {
        entry.error = true;
        entry.key = errorKey();
        return entry;
    }
    entry.match = std::move(*match);
    entry.key = entry.match.pageKey;
    // The suffix makes each push a page of its own: page key "/a" pushed twice gives "/a#p1" and
    // "/a#p2", so neither is taken for the other, or for a plain "/a", in `reconcile`.
    if (pushed) {
        entry.key += QStringLiteral("#p") + QString::number(++m_pushCount);
    }
    return entry;
}

void Router::go(const QString &location, const QVariant &extra)
{
    m_entries = {entryFor(location, extra, false)};
    apply();
}

SharedFuture<QVariant> Router::pushForResult(const QString &location, const QVariant &extra)
{
    RouterEntry entry = entryFor(location, extra, true);
    const quint64 id = entry.id;
    // An unknown location goes on top like any page, and its back arrow leads back.
    m_entries.append(std::move(entry));
    apply();
    // `apply` has made the page by now, but its navigator depends on the entry's layer, so all
    // three are searched by id.
    for (Layer *layer : {m_rootLayer.get(), m_outerLayer.get(), m_innerLayer.get()}) {
        for (const Item &item : layer->owned) {
            if (item.kind == Item::Kind::Entry && item.entryId == id && item.route) {
                return item.route->result();
            }
        }
    }
    Promise<QVariant> none;
    none.setValue(QVariant());
    return none.future();
}

void Router::pushReplacement(const QString &location, const QVariant &extra)
{
    if (m_entries.isEmpty()) {
        go(location, extra);
        return;
    }
    // Marked as pushed even if the replaced entry was not: the key is then new, and the page is
    // built afresh instead of updated in place.
    m_entries.last() = entryFor(location, extra, true);
    apply();
}

void Router::goNamed(
    const QString &name, const QHash<QString, QString> &pathParameters, const QList<QPair<QString, QString>> &query, const QVariant &extra)
{
    const std::optional<QString> pattern = m_table->patternOf(name);
    if (!pattern) {
        throw ArgumentError(QStringLiteral("No route named ") + name);
    }
    QStringList segments;
    for (const QString &segment : pattern->split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Encoding keeps a slash inside a value from splitting the path: "a/b" for ":id" becomes
        // "a%2Fb". A parameter missing from the hash leaves an empty segment.
        segments << (segment.startsWith(QLatin1Char(':')) ? encodeComponent(pathParameters.value(segment.mid(1))) : segment);
    }
    QString location = QLatin1Char('/') + segments.join(QLatin1Char('/'));
    QStringList pairs;
    for (const auto &[key, value] : query) {
        pairs << encodeComponent(key) + QLatin1Char('=') + encodeComponent(value);
    }
    if (!pairs.isEmpty()) {
        location += QLatin1Char('?') + pairs.join(QLatin1Char('&'));
    }
    go(location, extra);
}

namespace {

// The navigators from the root inwards that show the current page.
QList<Navigator *> levelsOf(
    Navigator *root, Navigator *outer, Navigator *inner, const QPointer<PageRoute> &outerPage, const QPointer<PageRoute> &innerPage)
{
    QList<Navigator *> levels;
    if (!root) {
        return levels;
    }
    levels << root;
    // A level counts only while its shell page is on top of the navigator outside it. With a
    // full-window page above the outer shell the list is just the root, so a pop cannot take away
    // a page hidden behind that one.
    if (outer && outerPage && root->topRoute() == outerPage) {
        levels << outer;
        if (inner && innerPage && outer->topRoute() == innerPage) {
            levels << inner;
        }
    }
    return levels;
}

} // namespace

QList<Navigator *> Router::shownLevels() const
{
    QPointer<PageRoute> outerPage;
    for (const Item &item : m_rootLayer->owned) {
        if (item.kind == Item::Kind::OuterShell) {
            outerPage = item.route;
        }
    }
    QPointer<PageRoute> innerPage;
    for (const Item &item : m_outerLayer->owned) {
        if (item.kind == Item::Kind::InnerShell) {
            innerPage = item.route;
        }
    }
    return levelsOf(m_root, m_outerLayer->navigator, m_innerLayer->navigator, outerPage, innerPage);
}

bool Router::canPop() const
{
    for (Navigator *navigator : shownLevels()) {
        if (navigator->canPop()) {
            return true;
        }
    }
    return false;
}

void Router::pop(const QVariant &result)
{
    const QList<Navigator *> levels = shownLevels();
    // Goes from the inside out, and one navigator at most pops. The entry list is not touched
    // here; `onNavigatorChanged` drops the entry once the page has left.
    for (auto it = levels.crbegin(); it != levels.crend(); ++it) {
        if ((*it)->canPop()) {
            (*it)->pop(result);
            return;
        }
    }
}

bool Router::showsMenuDestination() const
{
    if (m_entries.isEmpty()) {
        return false;
    }
    const RouterEntry &last = m_entries.last();
    return last.pushed && !last.error && last.match.openedFromMenu();
}

void Router::refresh()
{
    if (m_entries.isEmpty()) {
        return;
    }
    const QString current = m_entries.last().uri;
    const RedirectOutcome outcome = m_table->redirect(current, m_deps.onboarding->introCompleted());
    // While the redirect leaves the location as it is, pushed pages survive a change of the flag.
    // Otherwise `go` replaces the whole stack; it gets the old location because it follows the
    // redirect itself.
    if (outcome.location != current || outcome.error) {
        go(current);
    }
}

QString Router::location() const
{
    return m_entries.isEmpty() ? QString() : m_entries.last().uri;
}

const RouteMatch *Router::currentMatch() const
{
    if (m_entries.isEmpty() || m_entries.last().error) {
        return nullptr;
    }
    return &m_entries.last().match;
}

bool Router::isError() const
{
    return !m_entries.isEmpty() && m_entries.last().error;
}

Navigator *Router::rootNavigator() const
{
    return m_root;
}

Navigator *Router::outerShellNavigator() const
{
    return m_outerLayer->navigator;
}

Navigator *Router::innerShellNavigator() const
{
    return m_innerLayer->navigator;
}

std::vector<NavigationMatch> Router::currentMatches() const
{
    // A `std::function`, so that the lambda can call itself for a shell's contents. A tab root
    // beneath a full-window page comes out as shell(shell(route)), route.
    std::function<std::vector<NavigationMatch>(const Layer &)> build = [&](const Layer &layer) {
        std::vector<NavigationMatch> matches;
        for (const Item &item : layer.owned) {
            switch (item.kind) {
            case Item::Kind::Entry:
                matches.push_back(NavigationMatch::route());
                break;
            case Item::Kind::OuterShell:
                matches.push_back(NavigationMatch::shellOf(m_outerLayer->navigator, build(*m_outerLayer)));
                break;
            case Item::Kind::InnerShell:
                matches.push_back(NavigationMatch::shellOf(m_innerLayer->navigator, build(*m_innerLayer)));
                break;
            }
        }
        return matches;
    };
    return build(*m_rootLayer);
}

Router *Router::of(const QWidget *widget)
{
    return qobject_cast<Router *>(routerOf(widget));
}

Router::Layer *Router::layerOf(RouteLayer layer)
{
    switch (layer) {
    case RouteLayer::Root:
        return m_rootLayer.get();
    case RouteLayer::OuterShell:
        return m_outerLayer.get();
    case RouteLayer::InnerShell:
        return m_innerLayer.get();
    }
    return m_rootLayer.get();
}

void Router::apply()
{
    // The pushes and removals below make the navigators signal. Without the count,
    // `onNavigatorChanged` would take entries out while the lists built from them are still being
    // applied.
    ++m_reconciling;
    QList<Item> root;
    QList<Item> outer;
    QList<Item> inner;
    for (const RouterEntry &entry : std::as_const(m_entries)) {
        const Item item{Item::Kind::Entry, entry.id, entry.key, nullptr};
        if (entry.layer() == RouteLayer::Root) {
            root << item;
            continue;
        }
        // A shell is added once, at the place of the first entry that needs it. A tab root
        // followed by a full-window page gives root [outer shell, page], outer [inner shell],
        // inner [tab root].
        if (std::none_of(root.cbegin(), root.cend(), [](const Item &i) { return i.kind == Item::Kind::OuterShell; })) {
            root << Item{Item::Kind::OuterShell, 0, kOuterShellKey, nullptr};
        }
        if (entry.layer() == RouteLayer::OuterShell) {
            outer << item;
            continue;
        }
        if (std::none_of(outer.cbegin(), outer.cend(), [](const Item &i) { return i.kind == Item::Kind::InnerShell; })) {
            outer << Item{Item::Kind::InnerShell, 0, kInnerShellKey, nullptr};
        }
        inner << item;
    }
    const bool outerShown = !outer.isEmpty();
    const bool innerShown = !inner.isEmpty();

    // The order is from the outside in: reconciling the root may create the outer shell's
    // navigator, which the next call fills, and the same holds one level further in. A layer left
    // without items is let go instead.
    reconcile(*m_rootLayer, root);
    if (outerShown) {
        reconcile(*m_outerLayer, outer);
    } else {
        m_outerLayer->reset();
    }
    if (innerShown) {
        reconcile(*m_innerLayer, inner);
    } else {
        m_innerLayer->reset();
    }
    --m_reconciling;
    notify();
}

// Keeps the longest run of equal keys from the bottom and replaces what lies above it. With [A,
// B#p1, C#p2] owned, wanting [A] removes B at once and pops C; wanting [A, D#p3] removes B, pushes
// D and retires C once D has entered.
void Router::reconcile(Layer &layer, const QList<Item> &desired)
{
    Navigator *navigator = layer.navigator;
    if (!navigator) {
        return;
    }
    const QList<Route *> present = navigator->routes();
    QList<Item> owned;
    for (const Item &item : std::as_const(layer.owned)) {
        if (item.route && present.contains(item.route.data())) {
            owned << item;
        }
    }

    QList<Item> next = desired;
    qsizetype prefix = 0;
    while (prefix < owned.size() && prefix < next.size() && owned[prefix].key == next[prefix].key) {
        // The kept page moves to the new item, which carries the new entry's id. A later pop finds
        // the entry to drop by that id.
        next[prefix].route = owned[prefix].route;
        if (next[prefix].kind == Item::Kind::Entry) {
            for (const RouterEntry &entry : std::as_const(m_entries)) {
                if (entry.id == next[prefix].entryId) {
                    m_deps.pages->updatePage(next[prefix].route, entry);
                }
            }
        }
        ++prefix;
    }
    const QList<Item> removed = owned.mid(prefix);
    const bool wasEmpty = present.isEmpty();

    if (prefix == next.size()) {
        // Only removals: the top page leaves with its exit, the others at once.
        for (qsizetype i = 0; i + 1 < removed.size(); ++i) {
            navigator->removeRoute(removed[i].route);
        }
        if (!removed.isEmpty()) {
            PageRoute *top = removed.last().route;
            // A pop takes whatever is on top, and a page may handle it internally and stay. So it
            // is used only when this page is the top one, will really leave and is not the first;
            // otherwise the route is taken out directly.
            if (navigator->topRoute() == top && !top->willHandlePopInternally() && !top->isFirst()) {
                navigator->pop();
            } else {
                navigator->removeRoute(top);
            }
        }
    } else {
        for (qsizetype i = 0; i + 1 < removed.size(); ++i) {
            navigator->removeRoute(removed[i].route);
        }
        PageRoute *entering = nullptr;
        for (qsizetype i = prefix; i < next.size(); ++i) {
            Item &item = next[i];
            PageRoute *route = nullptr;
            if (item.kind == Item::Kind::Entry) {
                for (const RouterEntry &entry : std::as_const(m_entries)) {
                    if (entry.id == item.entryId) {
                        route = m_deps.pages->createPage(*this, entry);
                        route->setName(entry.uri);
                    }
                }
            } else {
                Layer *shell = item.kind == Item::Kind::OuterShell ? m_outerLayer.get() : m_innerLayer.get();
                // A shell built anew starts with an empty layer. For the outer shell this means
                // its own `reconcile` finds nothing owned and builds the inner shell anew too, if
                // one is wanted.
                shell->reset();
                auto *shellNavigator = new Navigator(m_ticker);
                shell->navigator = shellNavigator;
                shell->connection = connect(shellNavigator, &Navigator::routesChanged, this, [this, shell] { onNavigatorChanged(shell); });
                route = m_deps.pages->createShellPage(*this, shell->which, shellNavigator);
            }
            route->setMadeFromPage(true);
            item.route = route;
            navigator->push(route);
            // Pages beneath the new top, and the first pages of a navigator, are simply there.
            if (i + 1 < next.size() || wasEmpty) {
                route->animation()->setValue(route->animation()->upperBound());
            }
            entering = route;
        }
        if (!removed.isEmpty() && removed.last().route) {
            navigator->retireWhenEntered(removed.last().route, entering);
        }
    }
    layer.owned = next;
}

void Router::onNavigatorChanged(Layer *layer)
{
    if (m_reconciling > 0 || !layer->navigator) {
        return;
    }
    const QList<Route *> present = layer->navigator->routes();
    bool changed = false;
    // Backwards, so that a removal does not shift the items still to be visited, and with a copy
    // of the item, since its place is erased before the switch reads it. The resets below clear
    // only layers further in, never the list being walked.
    for (qsizetype i = layer->owned.size() - 1; i >= 0; --i) {
        const Item item = layer->owned[i];
        if (item.route && present.contains(item.route.data())) {
            continue;
        }
        changed = true;
        layer->owned.removeAt(i);
        switch (item.kind) {
        case Item::Kind::Entry:
            m_entries.removeIf([&item](const RouterEntry &entry) { return entry.id == item.entryId; });
            break;
        case Item::Kind::OuterShell:
            // The shell page took its contents with it, so the entries inside it go too, error
            // entries included, as their layer is the outer shell.
            m_entries.removeIf([](const RouterEntry &entry) { return entry.layer() != RouteLayer::Root; });
            m_outerLayer->reset();
            m_innerLayer->reset();
            break;
        case Item::Kind::InnerShell:
            m_entries.removeIf([](const RouterEntry &entry) { return entry.layer() == RouteLayer::InnerShell; });
            m_innerLayer->reset();
            break;
        }
    }
    if (changed) {
        notify();
    }
}

void Router::notify()
{
    Q_EMIT locationChanged();
}

QString telemetryLocationOf(const Router &router)
{
    // On the error page the location is the one that matched nothing, which is what the
    // stack holds as its location as well.
    return router.location();
}
