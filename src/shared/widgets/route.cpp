/*
 * Gives a navigator's entry its view, entrance animation, pop rules and result. install() sets the
 * navigator and the animation before createView() runs, and didPush() later starts what needs the
 * finished view. For a pop, popDisposition() tells whether it may happen, handlePop() either uses
 * up a local history entry or lets the route go, and complete() delivers the result. PageRoute can
 * wrap its page in a transition, while PopupRoute lays its content over a barrier and places it
 * again as the animation moves.
 */
#include "shared/widgets/route.h"

#include "shared/widgets/navigator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

Route::Route(QObject *parent)
    : QObject(parent)
{ }

Navigator *Route::navigator() const
{
    return m_navigator;
}

Route::~Route()
{
    // A route that goes away unpopped (its navigator was destroyed) still answers the
    // one who waits for it.
    m_result.setValue(QVariant());
}

bool Route::isActive() const
{
    // m_popped is checked as well, since a popped route can stay among the navigator's entries
    // while its exit runs.
    return m_navigator && !m_popped && m_navigator->indexOf(this) >= 0;
}

bool Route::isCurrent() const
{
    if (!m_navigator) {
        return false;
    }
    return m_navigator->topRoute() == this;
}

bool Route::isFirst() const
{
    if (!m_navigator) {
        return false;
    }
    const QList<Route *> routes = m_navigator->routes();
    return !routes.isEmpty() && routes.first() == this;
}

void Route::setOpaque(bool opaque)
{
    if (m_opaque == opaque) {
        return;
    }
    m_opaque = opaque;
    Q_EMIT coverageChanged();
}

void Route::setOverlayOpaque(bool opaque)
{
    if (m_overlayOpaque == opaque) {
        return;
    }
    m_overlayOpaque = opaque;
    Q_EMIT coverageChanged();
}

bool Route::coversBelow() const
{
    // Before the push there is no animation, and during an entrance or exit its status is not
    // Completed; in both cases the routes beneath count as uncovered.
    return m_opaque && m_overlayOpaque && m_animation && m_animation->status() == AnimationStatus::Completed;
}

void Route::setTransitionDurations(Duration forward, Duration reverse)
{
    // install() reads both durations when it makes the controller, so a later change does not
    // reach a running route.
    m_transitionDuration = forward;
    m_reverseTransitionDuration = reverse;
}

int Route::addLocalHistoryEntry(std::function<void()> onRemove)
{
    // Ids count up from 1 and are not reused, so removing an entry that has already gone does
    // nothing.
    const int id = m_nextLocalHistoryId++;
    m_localHistory.push_back({id, std::move(onRemove)});
    return id;
}

void Route::removeLocalHistoryEntry(int id)
{
    // The entry goes without its onRemove, which runs only when a pop takes it.
    std::erase_if(m_localHistory, [id](const LocalHistoryEntry &entry) { return entry.id == id; });
}

void Route::addPopVeto(QObject *scope, std::function<bool()> canPop)
{
    if (!scope) {
        return;
    }
    // A scope has one veto at most: adding again replaces the earlier one.
    removePopVeto(scope);
    m_popVetoes.push_back({scope, std::move(canPop)});
    connect(scope, &QObject::destroyed, this, [this, scope] { removePopVeto(scope); });
}

void Route::removePopVeto(QObject *scope)
{
    // When destroyed() is emitted, the QPointer already reads null, so comparing pointers alone
    // would miss the entry of the dying scope.
    std::erase_if(m_popVetoes, [scope](const PopVeto &veto) { return veto.scope.isNull() || veto.scope == scope; });
}

RoutePopDisposition Route::popDisposition() const
{
    // Vetoes come before local history, so a scope that says no also keeps the last history entry
    // from being popped. An entry without a callback blocks nothing.
    for (const PopVeto &veto : m_popVetoes) {
        if (veto.scope && veto.canPop && !veto.canPop()) {
            return RoutePopDisposition::DoNotPop;
        }
    }
    // Asked before isFirst(), so that the first route with a history entry still answers Pop
    // instead of Bubble.
    if (willHandlePopInternally()) {
        return RoutePopDisposition::Pop;
    }
    return isFirst() ? RoutePopDisposition::Bubble : RoutePopDisposition::Pop;
}

bool Route::secondaryAnimationAtRest() const
{
    if (!m_navigator) {
        return true;
    }
    // A route above, entering, shown or still leaving, keeps this one's secondary
    // animation moving or covered; the leaving one goes once its exit has finished.
    const int index = m_navigator->indexOf(this);
    // Of three entries, the one at index 1 is not at rest and the one at index 2 is. A route not
    // on the stack counts as at rest.
    return index < 0 || index == m_navigator->m_entries.size() - 1;
}

Route *Route::of(const QWidget *widget)
{
    // Climbs until a widget's parent is a navigator that knows it as a route's view. With nested
    // navigators the innermost route is found first.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<const Navigator *>(w->parentWidget())) {
            if (Route *route = navigator->routeForView(w)) {
                return route;
            }
        }
    }
    return nullptr;
}

bool Route::popCurrentOf(const QWidget *widget)
{
    Route *route = of(widget);
    if (!route || !route->navigator() || !route->isCurrent() || !route->navigator()->canPop()) {
        return false;
    }
    route->navigator()->pop();
    return true;
}

void Route::install(Navigator *navigator, TickerProvider &ticker)
{
    m_navigator = navigator;
    AnimationController::Options options;
    options.reverseDuration = m_reverseTransitionDuration;
    m_animation = std::make_unique<AnimationController>(ticker, m_transitionDuration, options);
    // Coverage depends on the status being Completed, so every status change is passed on.
    connect(m_animation.get(), &AnimationController::statusChanged, this, [this] { Q_EMIT coverageChanged(); });
    m_view = createView();
}

bool Route::handlePop(const QVariant &result)
{
    if (!m_localHistory.empty()) {
        // The entry is taken off the list before its callback runs, so the callback may itself add
        // or remove entries.
        LocalHistoryEntry entry = std::move(m_localHistory.back());
        m_localHistory.pop_back();
        if (entry.onRemove) {
            entry.onRemove();
        }
        return false;
    }
    // The navigator completes the result once the route has left the stack, so that whoever
    // waits for it sees the routes beneath on top.
    Q_UNUSED(result);
    return true;
}

void Route::complete(const QVariant &result)
{
    // Set before the result, so that code woken by the result already finds the route inactive.
    m_popped = true;
    m_result.setValue(result);
}

// --- PageRoute ---------------------------------------------------------------------

PageRoute::PageRoute(PageBuilder page, QObject *parent)
    : Route(parent)
    , m_pageBuilder(std::move(page))
{ }

QWidget *PageRoute::createView()
{
    QWidget *page = m_pageBuilder ? m_pageBuilder(*this) : nullptr;
    // With no builder, or one that returns null, an empty widget stands in. A transition that
    // returns null likewise leaves the bare page as the view.
    if (!page) {
        page = new QWidget;
    }
    m_page = page;
    if (m_transition) {
        if (QWidget *wrapped = m_transition(*this, page)) {
            return wrapped;
        }
    }
    return page;
}

// --- PopupRoute --------------------------------------------------------------------

namespace {

// The popup's area: the barrier painted under the content, its clicks and Escape.
class PopupRouteView : public QWidget
{
public:
    explicit PopupRouteView(PopupRoute &route)
        : m_route(route)
    {
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(route.options().barrierLabel);
    }

    void setContent(QWidget *content)
    {
        m_content = content;
        if (content) {
            content->setParent(this);
        }
    }

    // Runs on a resize, on a layout request and on each animation step. The update() is needed
    // even if the content stays put, because the barrier's opacity follows the animation.
    void place()
    {
        if (!m_content) {
            return;
        }
        if (m_placement) {
            m_placement(m_route, m_content, size());
        } else {
            m_content->setGeometry(rect());
        }
        update();
    }

    void setPlacement(PopupRoute::Placement placement) { m_placement = std::move(placement); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const double v = m_route.animation() ? m_route.animation()->value() : 1.0;
        QColor color = m_route.options().barrierColor;
        // The barrier's own alpha is scaled by the eased value: clear at 0, its full set alpha at
        // 1. The clamp keeps values beyond that range out of the curve.
        color.setAlphaF(color.alphaF() * Curves::ease().transform(std::clamp(v, 0.0, 1.0)));
        QPainter painter(this);
        painter.fillRect(rect(), color);
    }

    void resizeEvent(QResizeEvent *) override { place(); }

    bool event(QEvent *event) override
    {
        // The content asks for another size (a dialog that unfolds a part of itself): it
        // is placed again for it.
        if (event->type() == QEvent::LayoutRequest) {
            place();
        }
        return QWidget::event(event);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // The barrier: a press outside the content.
        event->accept();
        // isCurrent() keeps a second press during the exit, or one with another route on top, from
        // popping anything more.
        if (m_route.options().barrierDismissible && m_route.isCurrent() && m_route.navigator()) {
            m_route.navigator()->pop();
        }
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape && m_route.isCurrent() && m_route.navigator()) {
            event->accept();
            // Through the route's vetoes: a sheet that guards its content decides.
            m_route.navigator()->maybePop();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    PopupRoute &m_route;
    QPointer<QWidget> m_content;
    PopupRoute::Placement m_placement;
};

} // namespace

PopupRoute::PopupRoute(ContentBuilder content, Options options, QObject *parent)
    : Route(parent)
    , m_contentBuilder(std::move(content))
    , m_options(std::move(options))
{
    // The routes beneath must stay painted behind the barrier, even once the entrance has
    // completed.
    setOpaque(false);
    setTransitionDurations(m_options.transitionDuration, m_options.transitionDuration);
}

QWidget *PopupRoute::createView()
{
    auto *view = new PopupRouteView(*this);
    view->setPlacement(m_placement);
    m_content = m_contentBuilder ? m_contentBuilder(*this) : nullptr;
    // Reparents the content to the view, so the two are destroyed together; null is accepted and
    // leaves just the barrier.
    view->setContent(m_content);
    return view;
}

void PopupRoute::didPush()
{
    auto *view = static_cast<PopupRouteView *>(this->view());
    // The view is the connection's context, so the steps stop reaching it once it is destroyed.
    // The cast above holds because createView() makes this very type.
    connect(animation(), &AnimationController::valueChanged, view, [view] { view->place(); });
    // Gives the content its geometry without waiting for the first animation step.
    view->place();
    // The view needs the focus for Escape to reach its keyPressEvent().
    view->setFocus(Qt::PopupFocusReason);
}
