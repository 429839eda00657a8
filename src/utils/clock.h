#pragma once

#include <QDateTime>

#include <chrono>

// Time as services see it. Every timed rule (grace periods, debounces, retries, time-outs)
// reads the clock it was given, so tests can run days in milliseconds with FakeClock.
class Clock
{
public:
    virtual ~Clock() = default;

    // Wall time, UTC.
    virtual QDateTime now() const = 0;
    // Monotonic milliseconds since an arbitrary origin; never goes back.
    virtual qint64 monotonicMs() const = 0;

    qint64 nowMs() const { return now().toMSecsSinceEpoch(); }
    qint64 nowUs() const { return now().toMSecsSinceEpoch() * 1000; }

    // The process-wide real clock.
    static Clock &system();
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
    qint64 monotonicMs() const override;
};

// A clock that moves only when told to.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(const QDateTime &start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));

    QDateTime now() const override { return m_now; }
    qint64 monotonicMs() const override { return m_monotonic; }

    void advance(std::chrono::milliseconds by);
    // Sets the wall time (monotonic time moves forward by the difference when positive).
    void setNow(const QDateTime &now);

private:
    QDateTime m_now;
    qint64 m_monotonic = 0;
};
