#include "utils/scheduler.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

namespace {
QtScheduler &systemScheduler()
{
    static QtScheduler scheduler;
    return scheduler;
}
} // namespace

Scheduler &Scheduler::system()
{
    return systemScheduler();
}

void Scheduler::dropSystemPending()
{
    systemScheduler().dropPending();
}

QtScheduler::QtScheduler() = default;

QtScheduler::~QtScheduler()
{
    deleteFired();
    // The system scheduler goes after main has returned, when a running timer can no longer
    // be stopped through the gone application; those are let go with the process.
    for (auto &entry : m_timers) {
        entry.second.timer->disconnect();
        entry.second.timer->deleteLater();
    }
}

void QtScheduler::dropPending()
{
    deleteFired();
    // Taken out first: a callback's destructor may cancel or schedule on this scheduler,
    // and what it schedules is dropped in the next round.
    while (!m_timers.empty()) {
        std::map<TimerId, Pending> dropped = std::exchange(m_timers, {});
        for (auto &entry : dropped) {
            delete entry.second.timer;
        }
    }
}

void QtScheduler::deleteFired()
{
    for (QTimer *timer : std::exchange(m_fired, {})) {
        delete timer;
    }
}

Scheduler::TimerId QtScheduler::schedule(std::chrono::milliseconds delay, std::function<void()> callback)
{
    deleteFired();
    const TimerId id = m_nextId++;
    auto *timer = new QTimer();
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    m_timers.emplace(id, Pending{timer, std::move(callback)});
    QObject::connect(timer, &QTimer::timeout, timer, [this, id]() {
        const auto it = m_timers.find(id);
        if (it == m_timers.end()) {
            return;
        }
        // The callback leaves with the entry, so what it holds goes once it has run.
        Pending fired = std::move(it->second);
        m_timers.erase(it);
        fired.callback();
        m_fired.push_back(fired.timer);
    });
    timer->start(int(std::max<qint64>(0, delay.count())));
    return id;
}

void QtScheduler::cancel(TimerId id)
{
    deleteFired();
    const auto it = m_timers.find(id);
    if (it == m_timers.end()) {
        return;
    }
    // Never the timer emitting now: that one left the map before its callback ran.
    delete it->second.timer;
    m_timers.erase(it);
}

FakeScheduler::FakeScheduler(FakeClock *clock)
{
    if (clock) {
        m_clock = clock;
    } else {
        m_ownClock = std::make_unique<FakeClock>();
        m_clock = m_ownClock.get();
    }
}

Scheduler::TimerId FakeScheduler::schedule(std::chrono::milliseconds delay, std::function<void()> callback)
{
    const TimerId id = m_nextId++;
    const qint64 due = m_clock->monotonicMs() + std::max<qint64>(0, delay.count());
    m_pending.emplace(std::make_pair(due, id), std::move(callback));
    return id;
}

void FakeScheduler::cancel(TimerId id)
{
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->first.second == id) {
            m_pending.erase(it);
            return;
        }
    }
}

void FakeScheduler::advance(std::chrono::milliseconds by)
{
    const qint64 target = m_clock->monotonicMs() + by.count();
    QCoreApplication::processEvents();
    while (!m_pending.empty() && m_pending.begin()->first.first <= target) {
        auto node = m_pending.extract(m_pending.begin());
        const qint64 due = node.key().first;
        if (due > m_clock->monotonicMs()) {
            m_clock->advance(std::chrono::milliseconds(due - m_clock->monotonicMs()));
        }
        node.mapped()();
        QCoreApplication::processEvents();
    }
    if (target > m_clock->monotonicMs()) {
        m_clock->advance(std::chrono::milliseconds(target - m_clock->monotonicMs()));
    }
    QCoreApplication::processEvents();
}

void FakeScheduler::runDue()
{
    advance(std::chrono::milliseconds(0));
}

qint64 FakeScheduler::nextDueInMs() const
{
    if (m_pending.empty()) {
        return -1;
    }
    return std::max<qint64>(0, m_pending.begin()->first.first - m_clock->monotonicMs());
}
