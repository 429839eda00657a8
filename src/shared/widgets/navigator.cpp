/*
 * Holds the stack of routes and takes each one from entrance through exit to deletion. A push
 * appends an entry and starts its animation; a pop only marks the entry as leaving, answers its
 * waiter and reverses the animation, and the status signal then leads to finalize, which drops the
 * entry and schedules the deletions. Leaving entries no longer count as present but are still
 * stacked, resized and shown. Completing a route or emitting a signal can run code that changes
 * the stack, so entries are looked up again by route after such calls.
 */
#include "shared/widgets/navigator.h"

#include "shared/widgets/pending_resize_updates.h"
#include "shared/widgets/shell_window.h"

#include <QApplication>
#include <QPointer>
#include <QResizeEvent>

Navigator::Navigator(QWidget *parent)
    : Navigator(TickerProvider::system(), parent)
{ }

Navigator::Navigator(TickerProvider &ticker, QWidget *parent)
    : QWidget(parent)
    , m_ticker(ticker)
    , m_overlay(new QWidget(this))
{
    // Covered pages are hidden, so a new window size reaches them late, inside a render.
    PendingResizeUpdates::install();
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlay->setGeometry(rect());
    m_overlay->show();
}

Navigator::~Navigator()
{
    // Routes first, while the navigator is whole: their views are its children.
    const QList<Entry> entries = std::exchange(m_entries, {});
    // The member list is already empty here, so a status signal raised during these deletes finds
    // no index in onRouteStatus and does nothing. The view is reached through its route and
    // therefore goes before it.
    for (const Entry &entry : entries) {
        delete entry.route->view();
        delete entry.route;
    }
}

SharedFuture<QVariant> Navigator::push(Route *route)
{
    // The page about to be covered remembers the control that has the keyboard, but only one
    // inside its own view. Focus held elsewhere is stored as null, and handFocusToTop later falls
    // back to the page itself.
    if (const Entry *below = topPresent()) {
        Entry &entry = m_entries[indexOf(below->route)];
        entry.revisited = true;
        QWidget *focused = QApplication::focusWidget();
        QWidget *view = entry.route->view();
        entry.lastFocus = focused && view && view->isAncestorOf(focused) ? focused : nullptr;
    }
    route->setParent(this);
    m_entries.append({route, false, false, nullptr});
    route->install(this, m_ticker);
    // install must leave the route with a view and an animation, since both are used from here on
    // without a null check.
    QWidget *view = route->view();
    view->setParent(this);
    view->setGeometry(rect());
    connect(route, &Route::coverageChanged, this, &Navigator::updateVisibility);
    // Connected before forward(), so that an entrance which finishes at once still reaches
    // onRouteStatus.
    connect(route->animation(), &AnimationController::statusChanged, this,
        [this, route](AnimationStatus status) { onRouteStatus(route, status); });
    restack();
    updateVisibility();
    route->animation()->forward();
    route->didPush();
    // Repeated because the started animation and didPush may have changed what the route covers;
    // pages beneath are then hidden without waiting for a later signal.
    updateVisibility();
    Q_EMIT routesChanged();
    return route->result();
}

bool Navigator::pop(const QVariant &result)
{
    const Entry *top = topPresent();
    if (!top) {
        return false;
    }
    Route *route = top->route;
    // The first route stays in the stack, yet it may still use up a pop internally, so it refuses
    // only when it has nothing of its own to undo.
    if (!route->willHandlePopInternally() && route->isFirst()) {
        return false;
    }
    // False means that the route absorbed the pop itself: it stays present and its future is not
    // completed here.
    if (!route->handlePop(result)) {
        Q_EMIT routesChanged();
        return true;
    }
    m_entries[indexOf(route)].leaving = true;
    updateVisibility();
    Q_EMIT routesChanged();
    // The answer goes out once the route no longer counts, so that what its waiter does
    // next (close the sheet beneath, push a page) meets the stack without it.
    const QPointer<Route> popped(route);
    route->complete(result);
    // The waiter may have removed or deleted the route during complete(), and then there is no
    // exit left to run.
    if (!popped || indexOf(route) < 0) {
        return true;
    }
    AnimationController *animation = route->animation();
    // An animation that ends at once can finalize the route through onRouteStatus before reverse()
    // returns, so the index is tested again before the status is read.
    animation->reverse();
    // A route already at 0 (a rewound page) reports no new status.
    if (indexOf(route) >= 0 && animation->status() == AnimationStatus::Dismissed && !animation->isAnimating()) {
        finalize(route);
    }
    return true;
}

bool Navigator::maybePop(const QVariant &result)
{
    Route *top = topRoute();
    if (!top) {
        return false;
    }
    // Bubble leaves the pop to the caller, DoNotPop counts as handled with the stack unchanged,
    // and Pop counts as handled whatever pop() returned.
    switch (top->popDisposition()) {
    case RoutePopDisposition::Bubble:
        return false;
    case RoutePopDisposition::DoNotPop:
        return true;
    case RoutePopDisposition::Pop:
        pop(result);
        return true;
    }
    return false;
}

bool Navigator::canPop() const
{
    const QList<Route *> present = routes();
    if (present.isEmpty()) {
        return false;
    }
    // Leaving routes are not counted: with two entries of which the upper is on its way out, one
    // is present, and only its local history can make this true.
    return present.last()->willHandlePopInternally() || present.size() > 1;
}

SharedFuture<QVariant> Navigator::pushReplacement(Route *route, const QVariant &result)
{
    // Read before the push, after which topRoute() would name the new route.
    Route *old = topRoute();
    SharedFuture<QVariant> future = push(route);
    if (old) {
        retireWhenEntered(old, route, result);
    }
    return future;
}

void Navigator::retireWhenEntered(Route *old, Route *entering, const QVariant &result)
{
    if (indexOf(old) < 0) {
        return;
    }
    // The old page stays painted beneath until the new one has entered.
    m_entries[indexOf(old)].leaving = true;
    QPointer<Route> guard(old);
    old->complete(result);
    if (!guard || indexOf(old) < 0) {
        return;
    }
    // This can run twice, from the status signal and from the destruction of the entering route;
    // the guard and the index turn the later run into a no-op.
    auto finish = [this, guard] {
        if (guard && indexOf(guard) >= 0) {
            finalize(guard);
        }
    };
    if (!entering || !entering->animation() || entering->animation()->isCompleted()) {
        finish();
    } else {
        // The lambda has to disconnect itself but is built before connect() returns the handle, so
        // both sides share it through the heap.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection
            = connect(entering->animation(), &AnimationController::statusChanged, this, [finish, connection](AnimationStatus status) {
                  // Dismissed ends the wait too: an entering route that is popped halfway takes
                  // the old one with it.
                  if (status == AnimationStatus::Completed || status == AnimationStatus::Dismissed) {
                      QObject::disconnect(*connection);
                      finish();
                  }
              });
        // An entering route that goes first lets the old one go with it.
        connect(entering, &QObject::destroyed, this, finish);
    }
    updateVisibility();
    Q_EMIT routesChanged();
}

void Navigator::removeRoute(Route *route)
{
    if (indexOf(route) < 0) {
        return;
    }
    route->complete(QVariant());
    // finalize looks the route up again and does nothing if the waiter has already removed it.
    finalize(route);
}

void Navigator::popUntil(const std::function<bool(Route *)> &keep)
{
    while (Route *top = topRoute()) {
        // A successful pop() may have used up only local history, in which case `keep` is asked
        // about the same route again. The loop also ends when pop() refuses at the first route.
        if (keep(top) || !pop()) {
            return;
        }
    }
}

QList<Route *> Navigator::routes() const
{
    QList<Route *> present;
    for (const Entry &entry : m_entries) {
        if (!entry.leaving) {
            present.append(entry.route);
        }
    }
    return present;
}

Route *Navigator::topRoute() const
{
    const Entry *top = topPresent();
    return top ? top->route : nullptr;
}

void Navigator::didStartUserGesture()
{
    // Two overlapping gestures count 1, 2, 1, 0 and emit true once and false once; a stop without
    // a start is ignored below.
    if (++m_userGestures == 1) {
        Q_EMIT userGestureChanged(true);
    }
}

void Navigator::didStopUserGesture()
{
    if (m_userGestures == 0) {
        return;
    }
    if (--m_userGestures == 0) {
        Q_EMIT userGestureChanged(false);
    }
}

Navigator *Navigator::of(const QWidget *widget)
{
    // The search starts at the parent, so a navigator is not its own answer here, whereas rootOf
    // starts at the widget itself.
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<Navigator *>(w)) {
            return navigator;
        }
    }
    return nullptr;
}

Navigator *Navigator::rootOf(const QWidget *widget)
{
    Navigator *root = nullptr;
    for (QWidget *w = const_cast<QWidget *>(widget); w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<Navigator *>(w)) {
            root = navigator;
        }
    }
    return root;
}

Route *Navigator::routeForView(const QWidget *view) const
{
    for (const Entry &entry : m_entries) {
        if (entry.route->view() == view) {
            return entry.route;
        }
    }
    return nullptr;
}

void Navigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (const Entry &entry : m_entries) {
        if (QWidget *view = entry.route->view()) {
            view->setGeometry(rect());
        }
    }
    m_overlay->setGeometry(rect());
}

void Navigator::onRouteStatus(Route *route, AnimationStatus status)
{
    const int index = indexOf(route);
    if (index < 0) {
        return;
    }
    // Only a leaving route is removed at Dismissed; a page merely rewound to 0 stays in the stack.
    if (status == AnimationStatus::Dismissed && m_entries[index].leaving) {
        finalize(route);
        return;
    }
    updateVisibility();
    if (status == AnimationStatus::Completed || status == AnimationStatus::Dismissed) {
        Q_EMIT routesChanged();
    }
}

void Navigator::finalize(Route *route)
{
    const int index = indexOf(route);
    if (index < 0) {
        return;
    }
    // Removed before anything else runs, so that a nested call for the same route returns at the
    // test above. A popped route was already completed by pop(), so complete() has to accept a
    // second call.
    m_entries.removeAt(index);
    route->complete(QVariant());
    route->m_navigator = nullptr;
    bool focusLeft = false;
    if (QWidget *view = route->view()) {
        const QWidget *focused = QApplication::focusWidget();
        // Read before hide(), which moves the focus away. The deletions are deferred because this
        // can run inside a signal of the route's own animation.
        focusLeft = focused && view->isAncestorOf(focused);
        view->hide();
        view->deleteLater();
    }
    route->animation()->stop();
    route->deleteLater();
    updateVisibility();
    if (focusLeft) {
        handFocusToTop();
    }
    Q_EMIT routesChanged();
}

void Navigator::restack()
{
    // Raising from bottom to top leaves the last route highest, and the overlay is raised after
    // all of them.
    for (const Entry &entry : m_entries) {
        if (QWidget *view = entry.route->view()) {
            view->raise();
        }
    }
    m_overlay->raise();
}

void Navigator::updateVisibility()
{
    const QWidget *focused = QApplication::focusWidget();
    bool focusLeft = false;
    bool shown = true;
    // Walks down from the top and hides everything beneath the first route that covers. With three
    // pages of which the middle one covers, the upper two are shown and the lowest is hidden.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        QWidget *view = it->route->view();
        if (!view) {
            continue;
        }
        // isVisibleTo(this) leaves out whether the navigator itself is on screen, so pages are
        // also sorted out correctly while it is hidden.
        if (view->isVisibleTo(this) != shown) {
            const bool held = !shown && focused && view->isAncestorOf(focused);
            if (held) {
                it->revisited = true;
                it->lastFocus = const_cast<QWidget *>(focused);
            }
            focusLeft = focusLeft || held;
            view->setVisible(shown);
        }
        if (shown && it->route->coversBelow()) {
            shown = false;
        }
    }
    // Handed over after the loop, when the top page already has its final visibility.
    if (focusLeft) {
        handFocusToTop();
    }
}

void Navigator::handFocusToTop()
{
    // The window would pass the keys along its focus chain, which begins with the shell's
    // rail: the page on top takes them, in its first control outside the shell's chrome.
    const Entry *top = topPresent();
    QWidget *view = top ? top->route->view() : nullptr;
    if (!view || !view->isVisible()) {
        return;
    }
    // Back on a page the user left: the control they left it in, while it is still there,
    // else the page itself.
    Entry &entry = m_entries[indexOf(top->route)];
    // Taken out and cleared before the focus moves, so that the memory serves a single return to
    // the page.
    const QPointer<QWidget> left = entry.lastFocus;
    const bool revisited = entry.revisited;
    entry.lastFocus = nullptr;
    entry.revisited = false;
    if (left && view->isAncestorOf(left) && left->isVisible() && left->isEnabled()) {
        left->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (revisited) {
        view->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The focus chain is a ring through the whole window, so the walk ends when it is back at the
    // view.
    for (QWidget *w = view->nextInFocusChain(); w && w != view; w = w->nextInFocusChain()) {
        if (view->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !isInShellChrome(w, view)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    view->setFocus(Qt::OtherFocusReason);
}

int Navigator::indexOf(const Route *route) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].route == route) {
            return i;
        }
    }
    return -1;
}

const Navigator::Entry *Navigator::topPresent() const
{
    // The pointer refers into m_entries and holds only until the list changes.
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
        if (!it->leaving) {
            return &*it;
        }
    }
    return nullptr;
}
