#pragma once

#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class Navigator;
class QWidget;

// What a pop of a route should do, asked before a pop that the route may refuse.
enum class RoutePopDisposition {
    // Pop the route (or its last local history entry).
    Pop,
    // Keep it: a veto scope on the page says no.
    DoNotPop,
    // Nothing to pop here: the route is the first on its navigator.
    Bubble,
};

// One entry of a Navigator's stack: a page, a dialog, a sheet. The navigator owns its
// routes; a route makes its view when it is pushed and loses it when it has left.
//
// Every route has an entrance animation (0 = off, 1 = shown) run by the navigator on its
// ticker: forward on push, reverse on pop, over the route's transition durations (0 for
// a route that appears and leaves at once). The animation exists from the push on.
class Route : public QObject
{
    Q_OBJECT

public:
    using Duration = std::chrono::milliseconds;

    ~Route() override;

    // The navigator the route was pushed on; null before the push and after it has left.
    Navigator *navigator() const;
    // The route's view on the navigator (filling it); null before the push.
    QWidget *view() const { return m_view; }
    // The entrance animation; null before the push.
    AnimationController *animation() const { return m_animation.get(); }

    // On a navigator and not popped.
    bool isActive() const;
    // The topmost route of its navigator that is not leaving.
    bool isCurrent() const;
    // The lowest route of its navigator that is not leaving.
    bool isFirst() const;

    // Pages (made by the page builders, carried by back swipes) as opposed to popups.
    virtual bool isPageRoute() const { return false; }

    // An opaque route hides the routes beneath it once its entrance has completed.
    bool opaque() const { return m_opaque; }
    void setOpaque(bool opaque);
    // Uncovering makes the route non-opaque for a while (a back swipe moving the page
    // paints the one beneath); re-covering takes effect only after the entrance.
    bool overlayOpaque() const { return m_overlayOpaque; }
    void setOverlayOpaque(bool opaque);
    // True while the route hides everything beneath it.
    bool coversBelow() const;

    // Full-screen dialogs (the now-playing page, the feature tours) take no back swipe.
    bool fullscreenDialog() const { return m_fullscreenDialog; }
    void setFullscreenDialog(bool dialog) { m_fullscreenDialog = dialog; }
    // Made from one of the router's pages, as opposed to a route pushed directly (a
    // dialog or sheet); only such routes lead the back swipe into a nested navigator.
    bool madeFromPage() const { return m_madeFromPage; }
    void setMadeFromPage(bool made) { m_madeFromPage = made; }

    // The route's name and arguments, for whoever pushed it (the router keeps its
    // location here).
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QVariant arguments() const { return m_arguments; }
    void setArguments(const QVariant &arguments) { m_arguments = arguments; }

    Duration transitionDuration() const { return m_transitionDuration; }
    Duration reverseTransitionDuration() const { return m_reverseTransitionDuration; }
    // Before the push only.
    void setTransitionDurations(Duration forward, Duration reverse);

    // Local history: entries a page pops before the page itself (a search field that
    // a Back closes first). `onRemove` runs when a pop removes the entry.
    int addLocalHistoryEntry(std::function<void()> onRemove = {});
    void removeLocalHistoryEntry(int id);
    bool willHandlePopInternally() const { return !m_localHistory.empty(); }

    // Pop vetoes: a scope that says whether the page may be left now. Registered scopes
    // also keep back swipes from carrying the page. Removed when `scope` is destroyed.
    void addPopVeto(QObject *scope, std::function<bool()> canPop);
    void removePopVeto(QObject *scope);
    bool hasPopVeto() const { return !m_popVetoes.empty(); }
    RoutePopDisposition popDisposition() const;

    // The route above has finished entering or leaving (its animation is at rest).
    bool secondaryAnimationAtRest() const;

    // Completes with the pop result (an empty QVariant for none) when the route is
    // popped or removed.
    SharedFuture<QVariant> result() const { return m_result.future(); }

    // The route whose view holds `widget`, or null.
    static Route *of(const QWidget *widget);
    // Pops the route that holds `widget` when it is its navigator's current one and the
    // navigator can go back; false, and nothing popped, otherwise.
    static bool popCurrentOf(const QWidget *widget);

Q_SIGNALS:
    // After a change of what the route covers (entrance status, uncovering).
    void coverageChanged();

protected:
    explicit Route(QObject *parent = nullptr);

    // Makes the route's view; the navigator parents and sizes it.
    virtual QWidget *createView() = 0;
    // Called once the view is on the navigator and the entrance has started.
    virtual void didPush() { }

private:
    friend class Navigator;

    struct LocalHistoryEntry
    {
        int id;
        std::function<void()> onRemove;
    };
    struct PopVeto
    {
        QPointer<QObject> scope;
        std::function<bool()> canPop;
    };

    void install(Navigator *navigator, TickerProvider &ticker);
    // A pop that the route handles itself removes its last local history entry and
    // returns false; true means the route goes, and the navigator completes its result.
    bool handlePop(const QVariant &result);
    void complete(const QVariant &result);

    QPointer<Navigator> m_navigator;
    QPointer<QWidget> m_view;
    std::unique_ptr<AnimationController> m_animation;
    bool m_opaque = true;
    bool m_overlayOpaque = true;
    bool m_fullscreenDialog = false;
    bool m_madeFromPage = false;
    bool m_popped = false;
    QString m_name;
    QVariant m_arguments;
    Duration m_transitionDuration{0};
    Duration m_reverseTransitionDuration{0};
    std::vector<LocalHistoryEntry> m_localHistory;
    int m_nextLocalHistoryId = 1;
    std::vector<PopVeto> m_popVetoes;
    Promise<QVariant> m_result;
};

// A full page. Its view is the page, wrapped in the transition that the page's builder
// chose (a slide, an expand, a back-swipe carrier); the transition follows animation().
class PageRoute : public Route
{
    Q_OBJECT

public:
    using PageBuilder = std::function<QWidget *(PageRoute &route)>;
    using TransitionBuilder = std::function<QWidget *(PageRoute &route, QWidget *page)>;

    explicit PageRoute(PageBuilder page, QObject *parent = nullptr);

    bool isPageRoute() const override { return true; }

    // Before the push only; without one the page is the view.
    void setTransitionBuilder(TransitionBuilder transition) { m_transition = std::move(transition); }
    // The page the builder made; null before the push.
    QWidget *page() const { return m_page; }

protected:
    QWidget *createView() override;

private:
    PageBuilder m_pageBuilder;
    TransitionBuilder m_transition;
    QPointer<QWidget> m_page;
};

// A modal route over the page: a barrier that fades in with the route and the route's
// content, placed by the route's placement rule. Escape pops it; a click on the barrier
// pops it only when the barrier is dismissible. Never opaque.
class PopupRoute : public Route
{
    Q_OBJECT

public:
    using ContentBuilder = std::function<QWidget *(PopupRoute &route)>;
    // Places the content in the route's area for the animation's current value.
    using Placement = std::function<void(PopupRoute &route, QWidget *content, const QSize &area)>;

    struct Options
    {
        QColor barrierColor = QColor(0, 0, 0, 0x8A);
        QString barrierLabel;
        bool barrierDismissible = true;
        Duration transitionDuration{150};
    };

    PopupRoute(ContentBuilder content, Options options, QObject *parent = nullptr);

    // Before the push only; without one the content fills the area.
    void setPlacement(Placement placement) { m_placement = std::move(placement); }
    const Options &options() const { return m_options; }
    QWidget *content() const { return m_content; }

protected:
    QWidget *createView() override;
    void didPush() override;

private:
    ContentBuilder m_contentBuilder;
    Placement m_placement;
    Options m_options;
    QPointer<QWidget> m_content;
};
