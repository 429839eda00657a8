#pragma once

#include "shared/widgets/route.h"
#include "utils/ticker.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

// A stack of routes shown in one area. Every route's view fills the navigator; the views
// are stacked in route order, and a route hides the routes beneath it once it covers
// them (opaque, entered, not uncovered), so the top page is painted and, while it is
// uncovered or still moving, the page beneath as well.
//
// Pushing starts the route's entrance; popping starts its exit, and the route leaves the
// stack (and is deleted) once its exit has finished. A popped route no longer counts:
// routes(), topRoute() and canPop() see only the routes that are not leaving.
//
// A layer above every route (overlayLayer()) holds short-lived views that must outlive
// route changes, such as a flight between two routes. It never takes pointer events.
class Navigator : public QWidget
{
    Q_OBJECT

public:
    explicit Navigator(QWidget *parent = nullptr);
    explicit Navigator(TickerProvider &ticker, QWidget *parent = nullptr);
    ~Navigator() override;

    TickerProvider &ticker() const { return m_ticker; }

    // Takes ownership of `route`, shows it on top and starts its entrance. The future
    // completes with the pop result.
    SharedFuture<QVariant> push(Route *route);
    // Pops the top route (or its last local history entry). The first route is never
    // popped: returns false when nothing was popped.
    bool pop(const QVariant &result = QVariant());
    // A pop that the top route may refuse (a veto) or hand up (the first route).
    // True when the navigator handled it, popped or vetoed.
    bool maybePop(const QVariant &result = QVariant());
    // True when a pop would do something: more than one route, or a top route with
    // local history.
    bool canPop() const;
    // Pushes `route` and removes the route beneath it without an exit animation.
    SharedFuture<QVariant> pushReplacement(Route *route, const QVariant &result = QVariant());
    // Takes `old` out of the stack at once (it no longer counts) but keeps it painted
    // beneath `entering` until that route has entered; then it is deleted.
    void retireWhenEntered(Route *old, Route *entering, const QVariant &result = QVariant());
    // Takes `route` out of the stack at once, wherever it is.
    void removeRoute(Route *route);
    // Pops routes from the top until `keep` says true for the top route (or one is left).
    void popUntil(const std::function<bool(Route *)> &keep);

    // The routes that are not leaving, bottom to top.
    QList<Route *> routes() const;
    // The top route that is not leaving; null when there is none.
    Route *topRoute() const;

    // A user gesture (a back swipe) drives the top route; transitions follow the finger
    // linearly meanwhile. Counted, so that nested gestures balance.
    bool userGestureInProgress() const { return m_userGestures > 0; }
    void didStartUserGesture();
    void didStopUserGesture();

    QWidget *overlayLayer() const { return m_overlay; }

    // The nearest navigator that holds `widget`, or null.
    static Navigator *of(const QWidget *widget);
    // The outermost navigator that holds `widget` (or is it), or null.
    static Navigator *rootOf(const QWidget *widget);

    // The route whose view is `view`, or null.
    Route *routeForView(const QWidget *view) const;

Q_SIGNALS:
    // After a push, a pop, a removal, or a route's entrance or exit finishing.
    void routesChanged();
    void userGestureChanged(bool inProgress);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Entry
    {
        Route *route = nullptr;
        bool leaving = false;
        // A page was pushed over this one: when it is on top again, the keyboard goes back
        // to the control that held it then (`lastFocus`), or to the page itself, never
        // to a control the user did not choose.
        bool revisited = false;
        QPointer<QWidget> lastFocus;
    };

    void onRouteStatus(Route *route, AnimationStatus status);
    void finalize(Route *route);
    void restack();
    void updateVisibility();
    // After the page that held the keyboard was hidden or went.
    void handFocusToTop();
    int indexOf(const Route *route) const;
    const Entry *topPresent() const;

    TickerProvider &m_ticker;
    QList<Entry> m_entries;
    QWidget *m_overlay = nullptr;
    int m_userGestures = 0;

    friend class Route;
};
