#pragma once

#include "shared/widgets/back_swipe.h"
#include "utils/animation_controller.h"

#include <QObject>
#include <QPointF>

#include <memory>
#include <optional>

// Drives one back swipe of a host (the root back swipe, the drawer host) from drag
// events: carries or rewinds the top page with the finger and settles it on release, or
// pulls out the back indicator and pops (or runs the action) when released armed.
//
// States: idle → dragging (begin) → settling (page targets, after letGo) → idle. A page
// target that stops being alive is abandoned quietly; calls in the wrong state do nothing.
class BackSwipeDriver : public QObject
{
    Q_OBJECT

public:
    // The pull's progress per logical pixel of drag: armed after 72 px.
    static constexpr double kPullDistance = 72.0;
    static constexpr double kPullMax = 1.4;

    explicit BackSwipeDriver(TickerProvider &ticker, QObject *parent = nullptr);
    ~BackSwipeDriver() override;

    // Starts a swipe at `start` (global) on a window `width` wide. False when a swipe is
    // already active, the width is not positive, the target is a drawer or inert
    // target, or a page target is no longer alive.
    bool begin(const std::shared_ptr<BackSwipeTarget> &target, QPointF start, double width);
    void update(QPointF position);
    // The drag ended with `velocityX` (logical px/s, rightwards positive), or was
    // cancelled (none).
    void letGo(std::optional<double> velocityX);
    void cancel() { letGo(std::nullopt); }

    bool active() const { return m_target != nullptr; }
    bool settling() const { return m_settling; }
    const std::shared_ptr<BackSwipeTarget> &target() const { return m_target; }
    // The indicator's pull; none while no pull runs.
    std::optional<BackSwipePull> pull() const { return m_pull; }
    AnimationController &settleController() { return m_settle; }

Q_SIGNALS:
    void pullChanged();

private:
    // Whether a move or a release acts: a swipe runs and is not settling, and the page it
    // carries, if any, is still there (a page gone meanwhile abandons the swipe quietly).
    bool goesOn();
    void setPull(std::optional<BackSwipePull> pull);
    void settleTo(bool complete);
    void onSettleTick();
    void onSettleStatus(AnimationStatus status);
    void finish(const std::shared_ptr<BackSwipeTarget> &target, bool completed);
    void abandon() { finish(m_target, false); }

    AnimationController m_settle;
    std::optional<BackSwipePull> m_pull;
    std::shared_ptr<BackSwipeTarget> m_target;
    double m_startX = 0;
    double m_width = 1;
    bool m_settling = false;
    bool m_settleCompletes = false;
    bool m_settleRunning = false;
};
