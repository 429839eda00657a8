#pragma once

#include "services/device/device_registration_service.h"
#include "services/preferences/preference_store.h"
#include "services/telemetry/slide_dwell_tracker.h"
#include "services/telemetry/telemetry_day_counts.h"
#include "services/telemetry/telemetry_flush_loop.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/scheduler.h"
#include "utils/test_runner.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// What a usage reporter's day record gives the shared day and flush lines:
//   QString day;                    "yyyy-MM-dd", local time
//   Json ms, priorMs;               dwell per key; the dwell an earlier run of the same day
//                                   stored (this run's goes on top; not stored itself)
//   bool isEmpty() const;
//   Json toJson() const;            the stored record
//   Json toPayload(const QString &deviceId) const;   the procedure's parameters
//   static std::optional<Day> decode(const QString &text);   forgiving; none for no record
//   void absorbStored(const Day &stored);            takes an earlier run's counts in
// A record that keeps only this run's dwell (not an earlier run's of the day) instead
// gives `void settleDwell(const DwellTotals &totals)`, which takes the tracker's totals as
// they are, and needs no `ms` or `priorMs`.
struct DailyTelemetrySpec
{
    QString procedure;
    QString pendingKey;
    // The device-wide key of the day record.
    QString dayKey;
    std::chrono::milliseconds delay;
    qint64 dwellCapMs;
};

// The day record and the flush every usage reporter shares: one record per local day,
// dwell timed by a SlideDwellTracker and settled into the record at each flush, the
// record stored device-wide before each send and read back (once) for the same day after
// a restart, and a day that ended sent once on its own. The reporter counts into
// `today()`, calls `mark()` after each change and decides what a new day resets.
template<typename Day>
class DailyTelemetry
{
public:
    DailyTelemetry(DailyTelemetrySpec spec, const TelemetryReporterDeps &deps)
        : m_spec(std::move(spec))
        , m_prefs(deps.prefs ? *deps.prefs : PreferenceStore::instance())
        , m_scheduler(deps.scheduler ? *deps.scheduler : Scheduler::system())
        , m_devices(deps.devices ? *deps.devices : DeviceRegistrationService::instance())
        , m_transport(m_spec.procedure, m_spec.pendingKey, TelemetryTransportDeps{&m_prefs, &m_scheduler, deps.client, deps.online})
        , m_enabled(deps.enabled.value_or(!isUnderTestRunner()))
        , m_tracker(SlideDwellOptions{m_spec.dwellCapMs, std::nullopt}, SlideDwellDeps{&m_scheduler.clock(), deps.lifecycle})
        , m_loop(
              m_transport, m_scheduler, m_spec.delay, [this] { return nextPayload(); }, [this] { ensureLoaded(); })
    {
        m_day.day = localDay();
        m_tracker.setOnPauseBanked([this] { m_loop.mark(true); });
    }

    DailyTelemetry(const DailyTelemetry &) = delete;
    DailyTelemetry &operator=(const DailyTelemetry &) = delete;

    bool isEnabled() const { return m_enabled; }
    bool isFlushing() const { return m_loop.isFlushing(); }
    SlideDwellTracker &tracker() { return m_tracker; }
    // The record as this run holds it, without a day change.
    const Day &current() const { return m_day; }

    // What the reporter resets when a day ends, after the dwell timing was reset.
    void setOnNewDay(std::function<void()> onNewDay) { m_onNewDay = std::move(onNewDay); }
    // Brings the day up to date at each flush round, before its dwell is settled and it is
    // stored and sent (figures read from other stores, for instance).
    void setBeforeRound(std::function<void(Day &)> beforeRound) { m_beforeRound = std::move(beforeRound); }

    // Today's record. When the local day changed, the old record takes the dwell since
    // the last flush and, once the stored record was read, is sent on its own.
    Day &today()
    {
        const QString key = localDay();
        if (key == m_day.day) {
            return m_day;
        }
        Day previous = std::move(m_day);
        settleDwell(previous);
        m_day = Day{};
        m_day.day = key;
        m_tracker.resetAll();
        if (m_onNewDay) {
            m_onNewDay();
        }
        if (m_loaded && !previous.isEmpty()) {
            m_transport.sendOnce(previous.toPayload(m_devices.getDeviceId()));
        }
        return m_day;
    }

    void mark(bool immediate = false, bool restart = true) { m_loop.mark(immediate, restart); }

    // Resends a payload an earlier attempt parked.
    QCoro::Task<> flushPendingOnBoot()
    {
        if (!m_enabled) {
            co_return;
        }
        auto flushing = m_transport.flushPending();
        co_await flushing;
    }

private:
    QString localDay() const { return m_scheduler.clock().now().toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")); }

    void settleDwell(Day &day)
    {
        if constexpr (requires(Day & record, const DwellTotals &totals) { record.settleDwell(totals); }) {
            day.settleDwell(m_tracker.snapshotMs());
        } else {
            settleDwellOnPrior(day);
        }
    }

    void settleDwellOnPrior(Day &day)
    {
        Json ms = day.priorMs;
        for (const auto &[key, total] : m_tracker.snapshotMs()) {
            addTelemetryCount(ms, ss(key), total);
        }
        day.ms = std::move(ms);
    }

    void ensureLoaded()
    {
        if (m_loaded) {
            return;
        }
        try {
            Day &day = today();
            const std::optional<QString> text = m_prefs.getString(m_spec.dayKey);
            const std::optional<Day> stored = text ? Day::decode(*text) : std::nullopt;
            if (stored && stored->day == day.day) {
                day.absorbStored(*stored);
            }
        } catch (...) { }
        m_loaded = true;
    }

    Json nextPayload()
    {
        Day &day = today();
        if (m_beforeRound) {
            try {
                m_beforeRound(day);
            } catch (...) { }
        }
        settleDwell(day);
        try {
            m_prefs.setString(m_spec.dayKey, toJsonString(day.toJson()));
        } catch (...) { }
        return day.toPayload(m_devices.getDeviceId());
    }

    DailyTelemetrySpec m_spec;
    PreferenceStore &m_prefs;
    Scheduler &m_scheduler;
    DeviceRegistrationService &m_devices;
    TelemetrySnapshotTransport m_transport;
    bool m_enabled;
    SlideDwellTracker m_tracker;
    Day m_day;
    bool m_loaded = false;
    std::function<void()> m_onNewDay;
    std::function<void(Day &)> m_beforeRound;
    TelemetryFlushLoop m_loop;
};
