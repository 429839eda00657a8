#pragma once

#include "utils/curves.h"
#include "utils/ticker.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

enum class AnimationStatus {
    // At the lower bound, not running.
    Dismissed,
    // Running towards the upper bound.
    Forward,
    // Running towards the lower bound.
    Reverse,
    // At the upper bound, not running.
    Completed,
};

// The one animation driver of the shell: a value between two bounds (0 and 1 unless
// given) that runs towards a target over a duration on the frames of a TickerProvider.
// Every timed visual rule uses it, so that tests drive it with a ManualTickerProvider.
//
// forward() and reverse() run to the upper or lower bound in `duration` scaled by the
// distance left (a run from 0.4 to 1 of a 200 ms controller takes 120 ms); animateTo()
// and animateBack() take an explicit duration and curve. Setting the value stops a run.
class AnimationController : public QObject
{
    Q_OBJECT

public:
    using Duration = std::chrono::milliseconds;

    struct Options
    {
        // For runs towards the lower bound; `duration` when none.
        std::optional<Duration> reverseDuration = {};
        double lowerBound = 0.0;
        double upperBound = 1.0;
        // The lower bound when none.
        std::optional<double> value = {};
    };

    AnimationController(TickerProvider &ticker, Duration duration, QObject *parent = nullptr);
    AnimationController(TickerProvider &ticker, Duration duration, Options options, QObject *parent = nullptr);
    ~AnimationController() override;

    double value() const { return m_value; }
    // Stops any run, then sets the value (clamped to the bounds).
    void setValue(double value);
    AnimationStatus status() const { return m_status; }
    bool isAnimating() const { return m_ticker->isActive(); }
    bool isCompleted() const { return m_status == AnimationStatus::Completed; }
    bool isDismissed() const { return m_status == AnimationStatus::Dismissed; }
    double lowerBound() const { return m_lowerBound; }
    double upperBound() const { return m_upperBound; }

    Duration duration() const { return m_duration; }
    void setDuration(Duration duration) { m_duration = duration; }
    std::optional<Duration> reverseDuration() const { return m_reverseDuration; }
    void setReverseDuration(std::optional<Duration> duration) { m_reverseDuration = duration; }

    // Runs towards the upper bound, from `from` when given.
    void forward(std::optional<double> from = std::nullopt);
    // Runs towards the lower bound, from `from` when given.
    void reverse(std::optional<double> from = std::nullopt);
    // Runs to `target` in the forward direction (Completed at its end); without a
    // duration the run takes `duration` scaled by the distance.
    void animateTo(double target, std::optional<Duration> duration = std::nullopt, Curve curve = Curve());
    // As animateTo, in the reverse direction (Dismissed at its end).
    void animateBack(double target, std::optional<Duration> duration = std::nullopt, Curve curve = Curve());
    // Runs from the current value to the upper bound over and over, a whole span taking
    // `duration` (so a run stopped part-way resumes where it stopped); with `reverse`, it
    // runs back down after each rise instead of jumping to the lower bound. Runs until
    // stop() or setValue().
    void repeat(bool reverse = false);
    bool isRepeating() const { return isAnimating() && m_repeating; }
    // Ends a run where it is; the status keeps its direction.
    void stop();
    // setValue(lowerBound).
    void reset() { setValue(m_lowerBound); }

Q_SIGNALS:
    void valueChanged(double value);
    void statusChanged(AnimationStatus status);

private:
    enum class Direction { Forward, Reverse };

    void animateInternal(double target, std::optional<Duration> duration, Curve curve);
    void onTick(std::chrono::microseconds elapsed);
    void setStatusForValue();
    void emitStatusIfChanged();

    std::unique_ptr<Ticker> m_ticker;
    Duration m_duration;
    std::optional<Duration> m_reverseDuration;
    double m_lowerBound;
    double m_upperBound;
    double m_value;
    Direction m_direction = Direction::Forward;
    AnimationStatus m_status = AnimationStatus::Dismissed;
    AnimationStatus m_lastReportedStatus = AnimationStatus::Dismissed;

    struct Run
    {
        double begin = 0;
        double end = 0;
        std::chrono::microseconds length{0};
        Curve curve;
    };
    Run m_run;
    bool m_repeating = false;
    bool m_repeatReverse = false;
    // Where the repeating run stood when it started, as a fraction of its cycle.
    double m_repeatPhase = 0;
};
