/*
 * Exercises tickers, which report the time since their start on each frame, and the animation
 * controller that turns this time into a value between two bounds. Most tests take frames from a
 * manual provider, so time moves only when they advance it and values can be checked exactly. One
 * test runs the timer-driven provider on the real event loop instead. The controller tests follow
 * value and status through runs, interruptions and repetition.
 */
#include "utils/animation_controller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Pulls the first argument out of each recorded signal, so a whole sequence of status changes can
// be compared as one list.
QList<AnimationStatus> statusesOf(const QSignalSpy &spy)
{
    QList<AnimationStatus> statuses;
    for (const QList<QVariant> &call : spy) {
        statuses.append(call.at(0).value<AnimationStatus>());
    }
    return statuses;
}

} // namespace

TEST(Ticker, ReportsTimeSinceStartUntilStopped)
{
    ManualTickerProvider frames;
    std::vector<std::chrono::microseconds> seen;
    auto ticker = frames.createTicker([&](std::chrono::microseconds elapsed) { seen.push_back(elapsed); });

    frames.advance(10ms); // not started: no frame
    ticker->start();
    EXPECT_EQ(frames.activeTickerCount(), 1);
    frames.advance(16ms);
    frames.advance(16ms);
    ticker->stop();
    frames.advance(16ms);
    ticker->start(); // a restart counts from zero again
    frames.advance(5ms);
    // Times are totals since the start, not frame lengths: the second 16 ms frame reports 32 ms.
    // The frames before the start and after the stop leave no entry.
    EXPECT_EQ(seen, (std::vector<std::chrono::microseconds>{16ms, 32ms, 5ms}));

    // A frame callback that destroys another ticker keeps the destroyed one from ticking.
    std::unique_ptr<Ticker> second;
    int secondTicks = 0;
    second = frames.createTicker([&](std::chrono::microseconds) { ++secondTicks; });
    auto killer = frames.createTicker([&](std::chrono::microseconds) { second.reset(); });
    // Started first, so its callback runs ahead of the other one within the same frame. The other
    // way round, second would tick once before it is destroyed.
    killer->start();
    second->start();
    frames.advance(16ms);
    EXPECT_EQ(secondTicks, 0);
    EXPECT_EQ(frames.activeTickerCount(), 2); // the first ticker and the killer
}

TEST(Ticker, OutlivesItsProvider)
{
    std::unique_ptr<Ticker> ticker;
    {
        // The inner scope destroys the provider while its ticker is still running. That leaves the
        // ticker inactive, and a later start has no effect.
        ManualTickerProvider frames;
        ticker = frames.createTicker([](std::chrono::microseconds) {});
        ticker->start();
    }
    EXPECT_FALSE(ticker->isActive());
    ticker->start();
    EXPECT_FALSE(ticker->isActive());
}

TEST(Ticker, FrameTimerDeliversFramesOnTheEventLoop)
{
    FrameTickerProvider frames;
    std::vector<std::chrono::microseconds> seen;
    auto ticker = frames.createTicker([&](std::chrono::microseconds elapsed) { seen.push_back(elapsed); });
    ticker->start();
    QElapsedTimer wait;
    wait.start();
    // The timer can fire only while events are processed. The five-second limit turns a timer that
    // never fires into a failed assertion instead of a hang.
    while (seen.size() < 3 && wait.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    ASSERT_GE(seen.size(), 3u);
    // Real frame times vary, so only their growth is checked, not their length.
    EXPECT_LT(seen[0], seen[1]);
    EXPECT_LT(seen[1], seen[2]);
}

TEST(AnimationController, ForwardAndReverseRunTheirDurationScaledByDistance)
{
    ManualTickerProvider frames;
    AnimationController controller(frames, 200ms);
    QSignalSpy statuses(&controller, &AnimationController::statusChanged);
    QSignalSpy values(&controller, &AnimationController::valueChanged);
    EXPECT_EQ(controller.status(), AnimationStatus::Dismissed);

    controller.forward();
    EXPECT_EQ(controller.status(), AnimationStatus::Forward);
    EXPECT_TRUE(controller.isAnimating());
    // 50 of 200 ms is a quarter of the way.
    frames.advance(50ms);
    EXPECT_DOUBLE_EQ(controller.value(), 0.25);
    frames.advance(150ms);
    EXPECT_DOUBLE_EQ(controller.value(), 1.0);
    EXPECT_EQ(controller.status(), AnimationStatus::Completed);
    EXPECT_FALSE(controller.isAnimating());
    // One signal for each of the two frames; starting the run from 0 adds none.
    EXPECT_EQ(values.count(), 2);

    // From 0.4 back to 0 the run takes 40 % of the reverse duration.
    controller.setReverseDuration(100ms);
    // The argument is the value to start from. 0.4 of 100 ms gives a run of 40 ms, so 20 ms later
    // the value has halved to 0.2.
    controller.reverse(0.4);
    frames.advance(20ms);
    EXPECT_NEAR(controller.value(), 0.2, 1e-12);
    frames.advance(20ms);
    EXPECT_EQ(controller.value(), 0.0);
    // The jump to 0.4 before the reverse run adds no status of its own.
    EXPECT_EQ(statusesOf(statuses),
        (QList<AnimationStatus>{
            AnimationStatus::Forward, AnimationStatus::Completed, AnimationStatus::Reverse, AnimationStatus::Dismissed}));

    // Forward at the end already: completes at once, without a frame.
    controller.setValue(1.0);
    controller.forward();
    EXPECT_FALSE(controller.isAnimating());
    EXPECT_EQ(controller.status(), AnimationStatus::Completed);
}

TEST(AnimationController, AnimateToFollowsTheCurveAndStopAndSetValueInterrupt)
{
    ManualTickerProvider frames;
    // The first status follows from the first value: at the upper bound it is Completed, where the
    // controller above began at 0 as Dismissed.
    AnimationController controller(frames, 200ms, AnimationController::Options{.value = 1.0});
    EXPECT_EQ(controller.status(), AnimationStatus::Completed);

    // An explicit duration is not scaled by the distance.
    controller.animateBack(0.0, 400ms, Curves::easeOutCubic());
    EXPECT_EQ(controller.status(), AnimationStatus::Reverse);
    frames.advance(200ms);
    // 200 of 400 ms is progress 0.5. The curve shapes that progress, and the result is taken off
    // the starting value 1.0.
    EXPECT_NEAR(controller.value(), 1.0 - Curves::easeOutCubic().transform(0.5), 1e-12);
    controller.stop();
    const double stoppedAt = controller.value();
    frames.advance(400ms);
    EXPECT_EQ(controller.value(), stoppedAt);
    // Stopping in mid-run keeps the value and the direction, so the status stays Reverse although
    // nothing moves.
    EXPECT_EQ(controller.status(), AnimationStatus::Reverse);

    controller.animateTo(1.0, 600ms, Curves::easeInOutCubic());
    frames.advance(300ms);
    // The new run starts from the value where the last one stopped, and the curve is applied to
    // the remaining distance up to 1.0.
    EXPECT_NEAR(controller.value(), stoppedAt + (1.0 - stoppedAt) * Curves::easeInOutCubic().transform(0.5), 1e-12);
    // Setting a value ends the run in progress, so the 300 ms it had left change nothing.
    controller.setValue(0.5);
    EXPECT_FALSE(controller.isAnimating());
    frames.advance(300ms);
    EXPECT_EQ(controller.value(), 0.5);

    // Values are kept within the bounds.
    controller.setValue(7.0);
    EXPECT_EQ(controller.value(), 1.0);
    // The target is limited too: the run ends at the lower bound 0, not at -3.
    controller.animateTo(-3.0, 100ms);
    frames.advance(100ms);
    EXPECT_EQ(controller.value(), 0.0);
    EXPECT_EQ(controller.status(), AnimationStatus::Completed); // animateTo runs forward whatever the target
}

TEST(AnimationController, RunsBetweenCustomBounds)
{
    ManualTickerProvider frames;
    // The range is 4 wide and takes 100 ms, so one unit takes 25 ms. From 1.0 the first 25 ms
    // reach 2.0 and the next 25 ms reach 3.0.
    AnimationController controller(frames, 100ms, AnimationController::Options{.lowerBound = -1.0, .upperBound = 3.0});
    EXPECT_EQ(controller.value(), -1.0);
    controller.forward(1.0); // half the range left: 50 ms
    frames.advance(25ms);
    EXPECT_DOUBLE_EQ(controller.value(), 2.0);
    frames.advance(25ms);
    EXPECT_EQ(controller.status(), AnimationStatus::Completed);
    EXPECT_EQ(controller.value(), 3.0);
}

TEST(AnimationController, RepeatsFromWhereItStandsUntilStopped)
{
    ManualTickerProvider frames;
    AnimationController spin(frames, 1000ms);
    spin.repeat();
    EXPECT_TRUE(spin.isRepeating());
    frames.advance(250ms);
    EXPECT_DOUBLE_EQ(spin.value(), 0.25);
    // 1250 ms in all: the full turn drops out and the remaining 250 ms give 0.25 again.
    frames.advance(1000ms); // a whole turn later
    EXPECT_DOUBLE_EQ(spin.value(), 0.25);
    spin.stop();
    EXPECT_FALSE(spin.isAnimating());
    frames.advance(400ms);
    EXPECT_DOUBLE_EQ(spin.value(), 0.25);
    // Resumes where it stopped.
    spin.repeat();
    // 0.25 plus 1.4 turns is 1.65, which wraps to 0.65. The 400 ms spent stopped do not count.
    frames.advance(1400ms);
    EXPECT_NEAR(spin.value(), 0.65, 1e-9);
    // Any other run or a set value ends the repetition.
    spin.setValue(0.1);
    EXPECT_FALSE(spin.isAnimating());
    frames.advance(100ms);
    EXPECT_DOUBLE_EQ(spin.value(), 0.1);

    AnimationController drift(frames, 1000ms);
    // With true the value swings back instead of jumping to the start, so a full cycle takes 2000
    // ms and the status shows the current direction.
    drift.repeat(true);
    frames.advance(600ms);
    EXPECT_NEAR(drift.value(), 0.6, 1e-9);
    frames.advance(600ms); // up to 1 at 1000 ms, back down to 0.8
    EXPECT_NEAR(drift.value(), 0.8, 1e-9);
    EXPECT_EQ(drift.status(), AnimationStatus::Reverse);
    // 2200 ms in all is one full cycle plus 200 ms, so the value is rising again at 0.2. This one
    // frame passes the turn at the bottom and still ends with the right direction.
    frames.advance(1000ms);
    EXPECT_NEAR(drift.value(), 0.2, 1e-9);
    EXPECT_EQ(drift.status(), AnimationStatus::Forward);
}
