#pragma once

#include "utils/velocity_tracker.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <optional>

class QMouseEvent;
class QWidget;

// Recognises horizontal drags that start over a widget's area, seen from the window
// before any widget gets them, so that an area can start drags over views it does not
// cover for pointer events (a strip at the window's edge, a whole page). Mouse drags act
// as pans; touches arrive as the mouse events the toolkit makes of them.
//
// A claiming area takes the pointer when its "offered" test says yes at the press (the
// views below never see it) and lets it pass otherwise; a sharing area lets the views
// below have the press and takes the pointer over only once a drag has started (the
// views below then see no more moves, and a release far away from their press).
//
// A view that drags on its own (a selection handle) is marked with `keepOwnDrags`: a press
// on it, or on a view inside it, is never tracked, so no area takes its drag over.
//
// A drag starts once the pointer has moved `slop` pixels from the press and the accept
// test agrees with the movement; when it disagrees the pointer is let go for good. Start
// reports the press position. End reports the horizontal fling velocity (px/s, 0 for
// none), or nothing when the drag was cancelled.
class HorizontalDragArea : public QObject
{
    Q_OBJECT

public:
    enum class Claim { Claiming, Sharing };

    struct Handlers
    {
        std::function<void(QPointF globalStart)> start;
        std::function<void(QPointF global)> update;
        std::function<void(std::optional<double> velocityX)> end;
        // A press and release without a drag.
        std::function<void()> tap;
    };

    HorizontalDragArea(QWidget *area, Claim claim, QObject *parent = nullptr);
    ~HorizontalDragArea() override;

    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    // Asked on every press over the area; without one, every press is offered.
    void setOffered(std::function<bool(QPointF global)> offered) { m_offered = std::move(offered); }
    // Asked once the slop is passed, with the movement since the press; without one a
    // drag starts when the movement is at least as much horizontal as vertical.
    void setAccept(std::function<bool(QPointF delta)> accept) { m_accept = std::move(accept); }
    void setSlop(double slop) { m_slop = slop; }
    // Only horizontal movement counts towards the slop (a recogniser that decides by the
    // horizontal sum alone).
    void setHorizontalSlopOnly(bool only) { m_horizontalSlopOnly = only; }

    bool tracking() const { return m_tracking; }
    bool dragging() const { return m_dragging; }
    // Ends a running drag as cancelled and forgets the pointer.
    void cancel();

    // True when a press at `global` would reach `area` (nothing above it covers the point).
    static bool reaches(const QWidget *area, QPointF global);
    // Keeps every drag pressed on `view` (or a view inside it) with the view.
    static void keepOwnDrags(QWidget *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool onPress(QMouseEvent *event);
    bool onMove(QMouseEvent *event);
    bool onRelease(QMouseEvent *event);
    void reset();

    QPointer<QWidget> m_area;
    Claim m_claim;
    Handlers m_handlers;
    std::function<bool(QPointF)> m_offered;
    std::function<bool(QPointF)> m_accept;
    double m_slop = 4.0;
    bool m_horizontalSlopOnly = false;
    bool m_tracking = false;
    bool m_dragging = false;
    QPointF m_pressGlobal;
    VelocityTracker m_velocity;
};
