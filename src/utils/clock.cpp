/*
 * Supplies a real clock shared by the process and a manual one that keeps wall and monotonic time
 * in step.
 */
#include "utils/clock.h"

#include <QElapsedTimer>

Clock &Clock::system()
{
    static SystemClock clock;
    return clock;
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

qint64 SystemClock::monotonicMs() const
{
    // Started once, by the first call, so readings count from there.
    static const QElapsedTimer origin = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return origin.elapsed();
}

FakeClock::FakeClock(const QDateTime &start)
    : m_now(start.toUTC())
{ }

void FakeClock::advance(std::chrono::milliseconds by)
{
    m_now = m_now.addMSecs(by.count());
    m_monotonic += by.count();
}

void FakeClock::setNow(const QDateTime &now)
{
    // Measured before m_now is replaced; a step backwards leaves monotonic time where it was.
    const qint64 delta = m_now.msecsTo(now);
    m_now = now.toUTC();
    if (delta > 0) {
        m_monotonic += delta;
    }
}
