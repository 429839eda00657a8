/*
 * Moves a value between two bounds over time, on the frames of a ticker that calls onTick(). The
 * run methods set a direction, then animateInternal() stops the old run, works out the length and
 * either finishes at once or records a Run and starts the ticker; repeat() records a starting
 * phase instead. Each frame computes the value from the time since the start, so a late frame
 * causes no drift. Value and status are both stored before their signals go out.
 */
#include "utils/animation_controller.h"

#include <algorithm>
#include <cmath>

AnimationController::AnimationController(TickerProvider &ticker, Duration duration, QObject *parent)
    : AnimationController(ticker, duration, Options(), parent)
{ }

// The upper bound is raised to the lower one if it is below it, since std::clamp needs an ordered
// range: bounds 2 and 1 become 2 and 2.
AnimationController::AnimationController(TickerProvider &ticker, Duration duration, Options options, QObject *parent)
    : QObject(parent)
    , m_ticker(ticker.createTicker([this](std::chrono::microseconds elapsed) { onTick(elapsed); }))
    , m_duration(duration)
    , m_reverseDuration(options.reverseDuration)
    , m_lowerBound(options.lowerBound)
    , m_upperBound(std::max(options.lowerBound, options.upperBound))
    , m_value(std::clamp(options.value.value_or(options.lowerBound), m_lowerBound, m_upperBound))
{
    setStatusForValue();
    // The starting status counts as already reported, so only a later change is signalled.
    m_lastReportedStatus = m_status;
}

AnimationController::~AnimationController() = default;

void AnimationController::setValue(double value)
{
    stop();
    const double clamped = std::clamp(value, m_lowerBound, m_upperBound);
    const bool changed = clamped != m_value;
    m_value = clamped;
    setStatusForValue();
    if (changed) {
        Q_EMIT valueChanged(m_value);
    }
    emitStatusIfChanged();
}

void AnimationController::forward(std::optional<double> from)
{
    // Set before setValue(), which reads the direction for a value between the bounds:
    // forward(0.4) then reports Forward even after a reverse run.
    m_direction = Direction::Forward;
    if (from) {
        setValue(*from);
    }
    animateInternal(m_upperBound, std::nullopt, Curve());
}

void AnimationController::reverse(std::optional<double> from)
{
    m_direction = Direction::Reverse;
    if (from) {
        setValue(*from);
    }
    animateInternal(m_lowerBound, std::nullopt, Curve());
}

void AnimationController::animateTo(double target, std::optional<Duration> duration, Curve curve)
{
    m_direction = Direction::Forward;
    animateInternal(target, duration, curve);
}

void AnimationController::animateBack(double target, std::optional<Duration> duration, Curve curve)
{
    m_direction = Direction::Reverse;
    animateInternal(target, duration, curve);
}

void AnimationController::repeat(bool reverse)
{
    stop();
    const double range = m_upperBound - m_lowerBound;
    if (range <= 0 || m_duration.count() <= 0) {
        return;
    }
    m_repeating = true;
    m_repeatReverse = reverse;
    // With `reverse`, a value of 0.4 in bounds 0 to 1 has phase 0.2 when rising and 0.8 when
    // falling; onTick() turns either back into 0.4.
    const double fraction = (m_value - m_lowerBound) / range;
    // A reversing cycle is a rise and a fall; a run already heading down resumes falling.
    m_repeatPhase = reverse ? (m_direction == Direction::Reverse ? 1.0 - fraction / 2.0 : fraction / 2.0) : fraction;
    if (!reverse && fraction >= 1.0) {
        m_repeatPhase = 0;
    }
    m_direction = reverse && m_repeatPhase > 0.5 ? Direction::Reverse : Direction::Forward;
    m_status = m_direction == Direction::Forward ? AnimationStatus::Forward : AnimationStatus::Reverse;
    m_ticker->start();
    emitStatusIfChanged();
}

void AnimationController::stop()
{
    m_ticker->stop();
    m_repeating = false;
}

void AnimationController::animateInternal(double target, std::optional<Duration> duration, Curve curve)
{
    target = std::clamp(target, m_lowerBound, m_upperBound);
    std::chrono::microseconds length{0};
    if (!duration) {
        const double range = m_upperBound - m_lowerBound;
        const double remaining = range > 0 ? std::abs(target - m_value) / range : 0.0;
        const Duration base = (m_direction == Direction::Reverse && m_reverseDuration) ? *m_reverseDuration : m_duration;
        length = std::chrono::microseconds(std::llround(std::chrono::duration<double, std::micro>(base).count() * remaining));
    } else if (target != m_value) {
        // A given duration is not scaled by the distance. When the value is already at the target,
        // the length stays zero.
        length = *duration;
    }

    stop();
    m_repeating = false;
    // Finishes without waiting for a frame, so the signals go out before the calling method
    // returns.
    if (length.count() <= 0) {
        const bool changed = target != m_value;
        m_value = target;
        // The direction decides, not the target: animateTo(0.5) also ends as Completed.
        m_status = m_direction == Direction::Forward ? AnimationStatus::Completed : AnimationStatus::Dismissed;
        if (changed) {
            Q_EMIT valueChanged(m_value);
        }
        emitStatusIfChanged();
        return;
    }

    m_run = Run{m_value, target, length, curve};
    m_status = m_direction == Direction::Forward ? AnimationStatus::Forward : AnimationStatus::Reverse;
    m_ticker->start();
    emitStatusIfChanged();
}

void AnimationController::onTick(std::chrono::microseconds elapsed)
{
    if (m_repeating) {
        const double span = std::chrono::duration<double, std::micro>(m_duration).count();
        const double cycles = m_repeatReverse ? 2.0 : 1.0;
        // fmod drops whole cycles. With 200 ms and `reverse` a cycle is 400 ms: phase 0.2 after
        // 300 ms becomes 0.95, a fraction of 0.1 on the way down.
        double phase = std::fmod(m_repeatPhase + double(elapsed.count()) / (span * cycles), 1.0);
        double fraction = phase;
        if (m_repeatReverse) {
            fraction = phase < 0.5 ? phase * 2.0 : 2.0 - phase * 2.0;
            m_direction = phase < 0.5 ? Direction::Forward : Direction::Reverse;
            m_status = phase < 0.5 ? AnimationStatus::Forward : AnimationStatus::Reverse;
        }
        m_value = m_lowerBound + (m_upperBound - m_lowerBound) * fraction;
        Q_EMIT valueChanged(m_value);
        emitStatusIfChanged();
        return;
    }
    const bool done = elapsed >= m_run.length;
    if (done) {
        m_value = m_run.end;
        m_status = m_direction == Direction::Forward ? AnimationStatus::Completed : AnimationStatus::Dismissed;
        // Stopped before the signals, so handlers see isAnimating() as false and a run they start
        // is not stopped here.
        m_ticker->stop();
    } else {
        const double t = double(elapsed.count()) / double(m_run.length.count());
        // A curve may overshoot 0..1; the clamp keeps the value within the bounds.
        m_value = std::clamp(m_run.begin + (m_run.end - m_run.begin) * m_run.curve.transform(t), m_lowerBound, m_upperBound);
    }
    Q_EMIT valueChanged(m_value);
    emitStatusIfChanged();
}

void AnimationController::setStatusForValue()
{
    // Exact comparison works because clamping yields the bound itself. With equal bounds,
    // Dismissed wins.
    if (m_value == m_lowerBound) {
        m_status = AnimationStatus::Dismissed;
    } else if (m_value == m_upperBound) {
        m_status = AnimationStatus::Completed;
    } else {
        m_status = m_direction == Direction::Forward ? AnimationStatus::Forward : AnimationStatus::Reverse;
    }
}

void AnimationController::emitStatusIfChanged()
{
    if (m_status != m_lastReportedStatus) {
        m_lastReportedStatus = m_status;
        Q_EMIT statusChanged(m_status);
    }
}
