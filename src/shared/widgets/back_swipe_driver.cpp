/*
 * Runs one back swipe at a time, with m_target set for as long as it is active. The swipe enters
 * through begin, follows the finger in update and is decided in letGo. A pull ends right there,
 * while a page keeps its target through the m_settle animation and ends in finish. The flags
 * m_settling and m_settleRunning decide whether the controller's signals count.
 */
#include "shared/widgets/back_swipe_driver.h"

#include "shared/platform/haptics.h"

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

// Null for a null target as well as for pop and action targets, so callers use the result to tell
// a carried page from a pull.
PageBackTarget *pageOf(const std::shared_ptr<BackSwipeTarget> &target)
{
    return dynamic_cast<PageBackTarget *>(target.get());
}

} // namespace

BackSwipeDriver::BackSwipeDriver(TickerProvider &ticker, QObject *parent)
    : QObject(parent)
    , m_settle(ticker, 300ms)
{
    connect(&m_settle, &AnimationController::valueChanged, this, &BackSwipeDriver::onSettleTick);
    connect(&m_settle, &AnimationController::statusChanged, this, &BackSwipeDriver::onSettleStatus);
}

BackSwipeDriver::~BackSwipeDriver()
{
    // A page swipe cut short here still goes through finish, so that the navigator is told its
    // gesture has stopped.
    if (pageOf(m_target)) {
        abandon();
    }
    m_target.reset();
    m_settle.stop();
}

bool BackSwipeDriver::begin(const std::shared_ptr<BackSwipeTarget> &target, QPointF start, double width)
{
    // Written as !(width > 0) so that NaN is refused too; the width is a divisor later.
    if (m_target || !(width > 0) || !target) {
        return false;
    }
    if (PageBackTarget *page = pageOf(target)) {
        if (!page->alive()) {
            return false;
        }
        // Paired with didStopUserGesture in finish. No path below this returns false, so a started
        // gesture has a stored target to end it.
        page->navigator->didStartUserGesture();
        if (auto *slide = dynamic_cast<SlideBackTarget *>(page)) {
            // The page beneath is painted while this one moves.
            page->route->setOverlayOpaque(false);
            slide->setCarried(0.0);
        } else {
            page->setCarried(0.0);
        }
    } else if (isTarget<PopBackTarget>(target) || isTarget<ActionBackTarget>(target)) {
        setPull(BackSwipePull{0.0, start.y()});
    } else {
        return false;
    }
    m_target = target;
    m_startX = start.x();
    m_width = width;
    return true;
}

bool BackSwipeDriver::goesOn()
{
    if (!m_target || m_settling) {
        return false;
    }
    if (const PageBackTarget *page = pageOf(m_target); page && !page->alive()) {
        abandon();
        return false;
    }
    return true;
}

void BackSwipeDriver::update(QPointF position)
{
    if (!goesOn()) {
        return;
    }
    if (PageBackTarget *page = pageOf(m_target)) {
        page->setCarried(std::clamp((position.x() - m_startX) / m_width, 0.0, 1.0));
        return;
    }
    // 36 px of drag gives 0.5 and 72 px gives 1.0; from 100.8 px on it stays at 1.4.
    const double progress = std::clamp((position.x() - m_startX) / kPullDistance, 0.0, kPullMax);
    const bool wasArmed = m_pull && m_pull->armed();
    const BackSwipePull next{progress, m_pull ? m_pull->anchorY : position.y()};
    // Clicks on the crossing only, not on each move while armed; dragging back and arming again
    // clicks again.
    if (next.armed() && !wasArmed) {
        Haptics::selectionClick();
    }
    setPull(next);
}

void BackSwipeDriver::letGo(std::optional<double> velocityX)
{
    if (!goesOn()) {
        return;
    }
    if (PageBackTarget *page = pageOf(m_target)) {
        bool complete = false;
        if (velocityX) {
            // Speed in page widths per second. On a 400 px page, 500 px/s is 1.25 and completes
            // from any position, and -500 px/s rewinds; 200 px/s is 0.5, so the position decides,
            // and exactly half way rewinds.
            const double v = *velocityX / m_width;
            complete = std::abs(v) >= 1.0 ? v > 0 : page->carried() > 0.5;
        }
        settleTo(complete);
        return;
    }
    const bool complete = velocityX && m_pull && m_pull->armed();
    // The driver is made idle before the pop or the action runs, so either may start another
    // swipe; the local pointer keeps the target alive meanwhile.
    const std::shared_ptr<BackSwipeTarget> target = std::exchange(m_target, nullptr);
    setPull(std::nullopt);
    if (!complete) {
        return;
    }
    if (auto *pop = dynamic_cast<PopBackTarget *>(target.get())) {
        if (pop->navigator) {
            pop->navigator->maybePop();
        }
    } else if (auto *action = dynamic_cast<ActionBackTarget *>(target.get()); action && action->action) {
        action->action();
    }
}

void BackSwipeDriver::setPull(std::optional<BackSwipePull> pull)
{
    if (m_pull == pull) {
        return;
    }
    m_pull = pull;
    Q_EMIT pullChanged();
}

void BackSwipeDriver::settleTo(bool complete)
{
    PageBackTarget *page = pageOf(m_target);
    m_settling = true;
    m_settleCompletes = complete;
    const double from = page->carried();
    const double to = complete ? 1.0 : 0.0;
    const double distance = std::abs(to - from);
    if (distance < 0.001) {
        finish(m_target, complete);
        return;
    }
    // From 110 ms up to 300 ms by the distance left: completing from 0.6 leaves 0.4, which takes
    // 76 + 110 = 186 ms.
    const auto duration = std::chrono::milliseconds(std::lround(distance * 190.0 + 110.0));
    // Lowered around setValue, so that a signal it raises is not taken for the animation's own
    // tick or end.
    m_settleRunning = false;
    m_settle.setValue(from);
    m_settleRunning = true;
    if (complete) {
        m_settle.animateTo(to, duration, Curves::easeOutCubic());
    } else {
        m_settle.animateBack(to, duration, Curves::easeOutCubic());
    }
}

void BackSwipeDriver::onSettleTick()
{
    if (!m_settling || !m_settleRunning) {
        return;
    }
    PageBackTarget *page = pageOf(m_target);
    if (!page) {
        return;
    }
    if (!page->alive()) {
        abandon();
        return;
    }
    page->setCarried(m_settle.value());
}

void BackSwipeDriver::onSettleStatus(AnimationStatus status)
{
    if (!m_settling || !m_settleRunning || m_settle.isAnimating()) {
        return;
    }
    if (status == AnimationStatus::Completed || status == AnimationStatus::Dismissed) {
        finish(m_target, m_settleCompletes);
    }
}

void BackSwipeDriver::finish(const std::shared_ptr<BackSwipeTarget> &target, bool completed)
{
    if (!target || target != m_target) {
        return;
    }
    // Callers pass m_target itself, so `target` turns null at the reset below; this copy keeps the
    // page reachable.
    const std::shared_ptr<BackSwipeTarget> ended = m_target;
    m_target.reset();
    m_settling = false;
    m_settleRunning = false;
    // Stopped after the flags are cleared, so a signal from the stop finds no settle to act on.
    m_settle.stop();
    PageBackTarget *page = pageOf(ended);
    if (!page) {
        return;
    }
    if (completed && page->alive()) {
        page->navigator->pop();
    } else if (page->route && page->route->isActive()) {
        if (auto *slide = dynamic_cast<SlideBackTarget *>(page)) {
            slide->setCarried(0.0);
            page->route->setOverlayOpaque(true);
        } else {
            page->setCarried(0.0);
        }
    }
    // Told last, so the pop or the rewind still happens within the gesture.
    if (page->navigator) {
        page->navigator->didStopUserGesture();
    }
}
