#pragma once

#include "shared/state/pinch_gesture_tracker.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

class DrawerAnimationStore;
class QNativeGestureEvent;
class QTouchEvent;
class Scheduler;

// The common part of the pinch gestures that scale a setting (the hymn score zoom here,
// the reading font size in the readers): it wraps a view and watches, without taking
// them, the touch points and trackpad pinches over it: two fingers, or a trackpad pinch,
// make a target of the setting's baseline × the pinch's ratio, which `applyTarget`
// stores. The drawer store hears when a multi-finger gesture begins and ends (it closes
// an open drawer). A badge from `makeBadge` floats on the root navigator's overlay while
// the pinch lasts and for 1200 ms after it; without an overlay the setting still changes.
class PinchGestureHost : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        DrawerAnimationStore *drawer = nullptr;
        Scheduler *scheduler = nullptr;
    };

    ~PinchGestureHost() override;

    QWidget *child() const { return m_child; }
    bool badgeShown() const { return m_badgeTimer.shown(); }
    QWidget *badge() const { return m_badge; }

    // The gesture's steps, as the watched events deliver them: touch pointers by id and
    // position (global), and a trackpad pinch by its total scale since it began.
    void pointerDown(int id, QPointF position);
    void pointerMove(int id, QPointF position);
    void pointerUp(int id);
    void panZoomStart();
    void panZoomUpdate(double scale);
    void panZoomEnd();

protected:
    PinchGestureHost(QWidget *child, Deps deps, QWidget *parent);

    // The setting's value when a pinch takes its baseline.
    virtual double currentValue() const = 0;
    virtual void applyTarget(double target) = 0;
    // The badge's view, parented to the overlay by the host; it keeps itself current.
    virtual QWidget *makeBadge() = 0;
    // Extra listeners of a multi-finger gesture (the reader's pinch signal).
    virtual void onMultiTouchBegan() { }
    virtual void onAllReleased() { }
    // Ends what the subclass started, when the host goes away.
    virtual void onDispose() { }
    // Subclasses call this from their destructor, before their own members go.
    void dispose();

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool insertBadge();
    void removeBadge();
    void placeBadge();
    void watchWindow();
    void onTouch(QTouchEvent *event);
    void onNativeGesture(QNativeGestureEvent *event);

    QPointer<QWidget> m_child;
    DrawerAnimationStore *m_drawer;
    PinchGestureTracker m_tracker;
    PinchBadgeTimer m_badgeTimer;
    QPointer<QWidget> m_badge;
    QPointer<QWidget> m_overlay;
    QPointer<QObject> m_watchedWindow;
    QHash<int, bool> m_touches;
    std::optional<double> m_trackpadScale;
    bool m_disposed = false;
};
