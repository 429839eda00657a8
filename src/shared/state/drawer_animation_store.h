#pragma once

#include "utils/animation_controller.h"

#include <QObject>

#include <memory>

// The one state of the side drawer: how far it is open (its controller, created by the
// drawer host), whether it may open (not while the reader has text selected), whether a
// pinch somewhere in the app has taken over, and the running drag. Calls in the wrong
// state are ignored; drawer movements need the host's controller and do nothing before
// it exists.
//
// Positions and velocities are measured in the drawer's opening direction: the host
// negates them for a drawer at the right edge.
class DrawerAnimationStore : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kRunDuration{200};

    static DrawerAnimationStore &instance();
    ~DrawerAnimationStore() override;

    // Replaces the controller with a new 200 ms linear one on `ticker`.
    void initializeController(TickerProvider &ticker);
    AnimationController *controller() const { return m_controller.get(); }

    // The controller's value; 0 without a controller.
    double dragProgress() const;
    // Only a progress of exactly 1 counts as open.
    bool isDrawerOpen() const;
    bool enabled() const { return m_enabled; }
    bool pinching() const { return m_pinching; }
    bool dragging() const { return m_dragging; }

    void openDrawer();
    // Also while disabled: selecting text must be able to close the drawer.
    void closeDrawer();
    void toggleDrawer();

    void startTextSelection();
    void endTextSelection();
    void startPinchGesture();
    void endPinchGesture();

    void startDrag(double x);
    void updateDrag(double x, double screenWidth);
    // `velocity` in pixels per millisecond.
    void endDrag(double velocity);

    // Lets the controller go (the drawer host that made it is going away).
    void dispose();

Q_SIGNALS:
    void changed();

private:
    friend class DrawerAnimationStoreTest;
    DrawerAnimationStore();

    // The lock changes notify on the next event-loop turn, and only if anyone still listens.
    void notifyLater();

    std::unique_ptr<AnimationController> m_controller;
    bool m_enabled = true;
    bool m_pinching = false;
    bool m_dragging = false;
    double m_dragStartX = 0;
    double m_dragStartProgress = 0;
};
