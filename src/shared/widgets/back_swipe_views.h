#pragma once

#include "shared/widgets/back_swipe.h"
#include "shared/widgets/horizontal_drag_area.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BackSwipeDriver;
class LocationNavigator;
class NavigationState;
class QAbstractButton;

// An invisible strip that starts back-swipe drags. It covers nothing for pointer events:
// a press on it goes to the views below unless the "offered" test, asked at the press,
// says a back swipe is offered there; only then does the strip take the drag.
class BackSwipeEdge : public QWidget
{
    Q_OBJECT

public:
    struct Callbacks
    {
        std::function<bool()> offered;
        std::function<void(QPointF global)> start;
        std::function<void(QPointF global)> update;
        // The horizontal velocity in px/s; none when the drag was cancelled.
        std::function<void(std::optional<double> velocityX)> end;
    };

    explicit BackSwipeEdge(Callbacks callbacks, QWidget *parent = nullptr);

    HorizontalDragArea &dragArea() { return *m_drag; }

private:
    Callbacks m_callbacks;
    HorizontalDragArea *m_drag;
};

// The round back arrow of a pull, drawn at the pull's anchor; it slides in from just
// outside the left edge with the pull's progress and fills with the primary colour once
// armed. Fills its parent and never takes pointer events.
class BackSwipeIndicator : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kDiameter = 38.0;

    explicit BackSwipeIndicator(BackSwipeDriver *driver, QWidget *parent = nullptr);

    // The circle's rectangle for the current pull; empty when nothing is drawn.
    QRectF circleRect() const;
    double opacityNow() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<BackSwipeDriver> m_driver;
};

// Wraps a page's menu button: while shown on a page, the page takes drawer swipes
// rather than back swipes. An empty mark (no child) marks the page all the same.
class PageMenuMark : public QWidget
{
    Q_OBJECT

public:
    explicit PageMenuMark(QWidget *child = nullptr, QWidget *parent = nullptr);
    ~PageMenuMark() override;

    Route *markedRoute() const { return m_route; }

protected:
    bool event(QEvent *event) override;

private:
    void refresh();
    QPointer<Route> m_route;
};

// Registers, while shown on a page, the action that a back swipe on that page runs
// instead of a pop.
class BackSwipeAction : public QWidget
{
    Q_OBJECT

public:
    BackSwipeAction(std::function<void()> action, QWidget *child, QWidget *parent = nullptr);
    ~BackSwipeAction() override;

    void setAction(std::function<void()> action) { m_action = std::move(action); }

protected:
    bool event(QEvent *event) override;

private:
    void refresh();
    std::function<void()> m_action;
    std::shared_ptr<BackSwipeActionEntry> m_entry;
};

// Closes what shows on top: a sheet or dialog over the shell first, else the top page of
// the deepest navigator that has one to pop. False when nothing could be popped.
bool popTopPage(const NavigationState &state);

// Content with a back action for screens that may be opened directly, without a page
// beneath them: the action (given to the content and run by a back swipe) pops the top
// page when there is one, and otherwise goes to the fallback location.
class BackOrGo : public BackSwipeAction
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget *(std::function<void()> back)>;

    BackOrGo(NavigationState &state, LocationNavigator &navigator, QString fallback, const Builder &builder, QWidget *parent = nullptr);
};

// A page's back arrow (`back`, taken over) inside a BackOrGo, so that its click and a back
// swipe pop the top page or go to `fallback`; without navigation (`state` or `navigator`
// null, a page shown on its own) the arrow alone.
QWidget *backOrGoButton(
    QAbstractButton *back, NavigationState *state, LocationNavigator *navigator, const QString &fallback, QWidget *parent);
