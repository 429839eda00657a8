/*
 * Drives a scroll bar with a fresh AnimationController for each run, which goes from 0 to 1 and is
 * mapped onto the distance between start and target.
 */
#include "shared/widgets/scroll_bar_run.h"

#include "shared/platform/motion_policy.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QScrollBar>

#include <cmath>

ScrollBarRun::ScrollBarRun(TickerProvider *ticker, QObject *parent)
    : QObject(parent)
    , m_ticker(ticker ? *ticker : TickerProvider::system())
{ }

ScrollBarRun::~ScrollBarRun() = default;

void ScrollBarRun::run(QScrollBar *bar, int to, std::chrono::milliseconds duration, Curve curve)
{
    if (!bar) {
        return;
    }
    // The old run stops before the start value is read, so the new one sets out from where the bar
    // stands.
    stop();
    const int from = bar->value();
    const int ms = MotionPolicy::duration(int(duration.count()));
    if (ms <= 0 || from == to) {
        bar->setValue(to);
        return;
    }
    m_run = std::make_unique<AnimationController>(m_ticker, std::chrono::milliseconds(ms));
    const QPointer<QScrollBar> guard(bar);
    connect(m_run.get(), &AnimationController::valueChanged, this, [guard, from, to](double t) {
        if (guard) {
            // From 100 to 201, t = 0.5 gives 150.5, which rounds to 151. The guard covers a bar
            // deleted during the run.
            guard->setValue(int(std::lround(from + (to - from) * t)));
        }
    });
    m_run->animateTo(1.0, std::chrono::milliseconds(ms), curve);
}

void ScrollBarRun::stop()
{
    if (m_run) {
        m_run->stop();
        m_run.reset();
    }
}

bool ScrollBarRun::isRunning() const
{
    return m_run && m_run->isAnimating();
}
