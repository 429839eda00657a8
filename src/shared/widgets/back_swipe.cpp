/*
 * Decides what an edge swipe does and gives the gesture a target to drive. Pages register menu
 * marks, actions and surfaces in one shared registry; resolving walks the nested navigators from
 * the root inwards, then consults that registry and picks a single target. Page targets hold weak
 * pointers, so they can outlive the page they carry and do nothing once it is gone.
 */
#include "shared/widgets/back_swipe.h"

#include <algorithm>

void BackSwipeSurface::setValue(double value)
{
    if (m_value == value) {
        return;
    }
    m_value = value;
    Q_EMIT valueChanged(value);
}

// One shared object is enough, as this target has no state and is recognised by its type alone.
std::shared_ptr<BackSwipeTarget> DrawerSwipeTarget::instance()
{
    static const std::shared_ptr<BackSwipeTarget> target = std::make_shared<DrawerSwipeTarget>();
    return target;
}

std::shared_ptr<BackSwipeTarget> InertSwipeTarget::instance()
{
    static const std::shared_ptr<BackSwipeTarget> target = std::make_shared<InertSwipeTarget>();
    return target;
}

// The weak pointers turn null when their objects go, and the last test also fails once another
// route covers this one.
bool PageBackTarget::alive() const
{
    return navigator && route && navigator->topRoute() == route.data();
}

void SlideBackTarget::setCarried(double progress) const
{
    // A page may have been given another surface since the drag began; a late update must not move
    // the old one.
    if (route && surface && BackSwipeRegistry::instance().surfaceOf(route) == surface.data()) {
        surface->setValue(progress);
    }
}

double SlideBackTarget::carried() const
{
    return surface ? surface->value() : 0.0;
}

void RewindBackTarget::setCarried(double progress) const
{
    if (route && route->animation()) {
        // The opening animation rests at 1, so a swipe of 0.25 sets it to 0.75; carried() reverses
        // the same sum.
        route->animation()->setValue(1.0 - progress);
    }
}

double RewindBackTarget::carried() const
{
    return route && route->animation() ? 1.0 - route->animation()->value() : 0.0;
}

// --- Registry ----------------------------------------------------------------------

BackSwipeRegistry &BackSwipeRegistry::instance()
{
    static BackSwipeRegistry registry;
    return registry;
}

// Each mark points at one route, so marking again moves it. The mark itself is not watched: its
// entry stays until it is cleared with a null route or the route is destroyed.
void BackSwipeRegistry::markMenu(const QObject *mark, Route *route)
{
    if (!route) {
        m_menuMarks.remove(mark);
        return;
    }
    watch(route);
    m_menuMarks.insert(mark, route);
}

bool BackSwipeRegistry::showsMenu(const Route *route) const
{
    if (!route) {
        return false;
    }
    // Several marks may point at the same route, which counts as showing a menu until the last of
    // them is gone.
    return std::any_of(m_menuMarks.cbegin(), m_menuMarks.cend(), [route](const QPointer<Route> &marked) { return marked == route; });
}

void BackSwipeRegistry::addActionEntry(const std::shared_ptr<BackSwipeActionEntry> &entry)
{
    if (!entry) {
        return;
    }
    if (entry->route) {
        watch(entry->route);
    }
    m_actions.push_back(entry);
}

void BackSwipeRegistry::removeActionEntry(const std::shared_ptr<BackSwipeActionEntry> &entry)
{
    std::erase(m_actions, entry);
}

std::shared_ptr<BackSwipeActionEntry> BackSwipeRegistry::actionFor(const Route *route) const
{
    if (!route) {
        return nullptr;
    }
    // Searched from the back, so a later entry hides an earlier one for the same route, and
    // removing it brings the earlier one back.
    for (auto it = m_actions.crbegin(); it != m_actions.crend(); ++it) {
        if ((*it)->route == route) {
            return *it;
        }
    }
    return nullptr;
}

void BackSwipeRegistry::attachSurface(Route *route, BackSwipeSurface *surface)
{
    if (!route || !surface) {
        return;
    }
    watch(route);
    m_surfaces.insert(route, surface);
}

BackSwipeSurface *BackSwipeRegistry::surfaceOf(const Route *route) const
{
    return m_surfaces.value(route).data();
}

void BackSwipeRegistry::detachSurface(const Route *route, const BackSwipeSurface *surface)
{
    auto it = m_surfaces.find(route);
    // When a new surface has already replaced this one, the old one's late farewell must leave the
    // new association alone.
    if (it != m_surfaces.end() && it.value() == surface) {
        m_surfaces.erase(it);
    }
}

void BackSwipeRegistry::watch(Route *route)
{
    if (m_watched.contains(route)) {
        return;
    }
    // Keyed by address: forget everything about a route before another can reuse it.
    m_watched.insert(route, connect(route, &QObject::destroyed, this, [this, route] { forget(route); }));
}

// Runs from the destroyed signal, when weak pointers to the route are already null. That is why
// marks and actions are swept by a null test, while the two tables keyed by address use the
// pointer, which is not dereferenced.
void BackSwipeRegistry::forget(const QObject *route)
{
    m_watched.remove(route);
    m_surfaces.remove(route);
    for (auto it = m_menuMarks.begin(); it != m_menuMarks.end();) {
        it = it.value().isNull() ? m_menuMarks.erase(it) : std::next(it);
    }
    std::erase_if(m_actions, [](const std::shared_ptr<BackSwipeActionEntry> &entry) { return entry->route.isNull(); });
}

// --- Resolution --------------------------------------------------------------------

namespace {

struct Level
{
    Navigator *navigator;
    Route *route;
};

// Lists the top route of each navigator from the root inwards. It goes on into a shell only while
// the route on top was made from a page; a popup covers the shell, so the walk ends there. A
// detail page inside a shell gives two levels, a dialog above that shell only one.
std::vector<Level> levelsOf(const NavigationState &state)
{
    std::vector<Level> levels;
    const std::vector<NavigationMatch> matches = state.currentMatches();
    Navigator *navigator = state.rootNavigator();
    const NavigationMatch *entry = matches.empty() ? nullptr : &matches.back();
    while (navigator) {
        Route *top = navigator->topRoute();
        if (!top) {
            break;
        }
        levels.push_back({navigator, top});
        if (!top->madeFromPage() || !entry || !entry->shell || !entry->shellNavigator) {
            break;
        }
        navigator = entry->shellNavigator;
        entry = entry->children.empty() ? nullptr : &entry->children.back();
    }
    return levels;
}

std::shared_ptr<BackSwipeTarget> backOn(const Level &level)
{
    auto *page = qobject_cast<PageRoute *>(level.route);
    if (!page || level.navigator->userGestureInProgress()) {
        return InertSwipeTarget::instance();
    }
    // A page still opening or closing is left alone, since a swipe would fight over the same
    // animation.
    if (!page->animation() || page->animation()->status() != AnimationStatus::Completed) {
        return InertSwipeTarget::instance();
    }
    // Carrying the page needs both a surface and a route sure to go. Otherwise the swipe only asks
    // for a pop, which the route may refuse.
    if (BackSwipeSurface *surface = BackSwipeRegistry::instance().surfaceOf(page); surface && wouldSimplyPop(*page)) {
        if (surface->rewinds()) {
            return std::make_shared<RewindBackTarget>(level.navigator, page);
        }
        return std::make_shared<SlideBackTarget>(level.navigator, page, surface);
    }
    return std::make_shared<PopBackTarget>(level.navigator);
}

} // namespace

bool wouldSimplyPop(const PageRoute &route)
{
    if (route.isFirst() || route.willHandlePopInternally() || route.popDisposition() == RoutePopDisposition::DoNotPop) {
        return false;
    }
    if (route.fullscreenDialog()) {
        return true;
    }
    const Navigator *navigator = route.navigator();
    return !route.hasPopVeto() && route.animation() && route.animation()->status() == AnimationStatus::Completed
        && route.secondaryAnimationAtRest() && navigator && !navigator->userGestureInProgress();
}

Route *topRouteOf(const NavigationState &state)
{
    const std::vector<Level> levels = levelsOf(state);
    return levels.empty() ? nullptr : levels.back().route;
}

// The order of the checks is the order of precedence: a popup on top blocks the swipe, a menu page
// opens the drawer even if something could be popped, then comes going back, then the page's own
// action, and the drawer is the fallback.
BackSwipeResolution resolveBackSwipe(const NavigationState &state)
{
    const std::vector<Level> levels = levelsOf(state);
    if (levels.empty()) {
        return {0, DrawerSwipeTarget::instance()};
    }
    const int depth = int(levels.size()) - 1;
    Route *top = levels.back().route;
    if (!top->isPageRoute()) {
        return {depth, InertSwipeTarget::instance()};
    }
    if (depth == 0 && top->fullscreenDialog()) {
        return {depth, InertSwipeTarget::instance()};
    }
    const BackSwipeRegistry &registry = BackSwipeRegistry::instance();
    if (registry.showsMenu(top)) {
        return {depth, DrawerSwipeTarget::instance()};
    }
    // The innermost navigator that can pop wins, while depth still describes the top page. If the
    // shell cannot pop but the root can, the result is depth 1 with a target on the root.
    for (auto it = levels.crbegin(); it != levels.crend(); ++it) {
        if (it->navigator->canPop()) {
            return {depth, backOn(*it)};
        }
    }
    if (auto entry = registry.actionFor(top); entry && entry->action) {
        // The entry is asked now, so the target holds the action that applied when the swipe was
        // resolved, not one chosen at release.
        return {depth, std::make_shared<ActionBackTarget>(entry->action())};
    }
    return {depth, DrawerSwipeTarget::instance()};
}
