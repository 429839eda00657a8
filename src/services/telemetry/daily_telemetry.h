#pragma once

#include "services/device/device_registration_service.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/telemetry/slide_dwell_tracker.h"
#include "services/telemetry/telemetry_day_counts.h"
#include "services/telemetry/telemetry_flush_loop.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/scheduler.h"
#include "utils/task.h"
#include "utils/test_runner.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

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
    // The key of the day record, kept per user (UserSession::keyIn).
    QString dayKey;
    std::chrono::milliseconds delay;
    qint64 dwellCapMs;
};

// The day record and the flush every usage reporter shares: one record per local day and
// user, dwell timed by a SlideDwellTracker and settled into the record at each flush, the
// record stored under its user's key before each send and read back (once) for the same
// day after a restart, and a day that ended sent once on its own. The record belongs to
// the user signed in when it was counted (none while signed out): at a change of user it
// is stored for its user, to go on when that user is back, and the new user's day starts
// from their own stored record, so one account's use is never reported as another's. The
// reporter counts into `today()`, calls `mark()` after each change and decides what a new
// day (or user) resets.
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
        , m_loop(m_transport, m_scheduler, m_spec.delay,
              TelemetryFlushSteps{[this] { return nextPayload(); }, [this] { ensureLoaded(); }})
        , m_owner(UserSession::currentNamespace())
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

    // What the reporter resets when a day ends or the user changes, after the dwell timing
    // was reset.
    void setOnNewDay(std::function<void()> onNewDay) { m_onNewDay = std::move(onNewDay); }
    // Brings the day up to date at each flush round, before its dwell is settled and it is
    // stored and sent (figures read from other stores, for instance).
    void setBeforeRound(std::function<void(Day &)> beforeRound) { m_beforeRound = std::move(beforeRound); }

    // Today's record. When the local day changed, the old record takes the dwell since
    // the last flush and, once the stored record was read, is sent on its own.
    Day &today()
    {
        const QString owner = UserSession::currentNamespace();
        if (owner != m_owner) {
            switchOwner(owner);
        }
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
    Task<> flushPendingOnBoot()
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

    QString dayKey() const { return UserSession::keyIn(m_spec.dayKey, m_owner); }

    void ensureLoaded()
    {
        if (m_loaded) {
            return;
        }
        try {
            today();
        } catch (...) { }
        absorbStoredDay();
        m_loaded = true;
    }

    // The owner's stored record of the same day joins what this run counted.
    void absorbStoredDay()
    {
        try {
            const std::optional<QString> text = m_prefs.getString(dayKey());
            const std::optional<Day> stored = text ? Day::decode(*text) : std::nullopt;
            if (stored && stored->day == m_day.day) {
                m_day.absorbStored(*stored);
            }
        } catch (...) { }
    }

    // The record so far is its user's: stored under their key, never sent with the next
    // user's session. What it held went out a delay after each change (or was parked for
    // them); the last changes before the switch go on with that user's day when they are
    // back.
    void switchOwner(const QString &owner)
    {
        if (!m_loaded) {
            absorbStoredDay();
        }
        settleDwell(m_day);
        try {
            if (!m_day.isEmpty()) {
                m_prefs.setString(dayKey(), toJsonString(m_day.toJson()));
            }
        } catch (...) { }
        m_owner = owner;
        m_ownerSwitched = true;
        m_day = Day{};
        m_day.day = localDay();
        m_loaded = false;
        m_tracker.resetAll();
        if (m_onNewDay) {
            m_onNewDay();
        }
        if (m_enabled) {
            // What this user parked in an earlier session goes now that they are back.
            m_transport.flushPendingLater();
        }
    }

    // None right after a change of user while the new user's day holds nothing yet.
    std::optional<Json> nextPayload()
    {
        Day &day = today();
        if (m_beforeRound) {
            try {
                m_beforeRound(day);
            } catch (...) { }
        }
        settleDwell(day);
        // A round marked by the previous user that finds the new one's day still empty
        // has nothing of theirs to send (the previous user's changes stayed theirs).
        const bool afterSwitch = std::exchange(m_ownerSwitched, false);
        if (afterSwitch && day.isEmpty()) {
            return std::nullopt;
        }
        try {
            m_prefs.setString(dayKey(), toJsonString(day.toJson()));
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
    // The namespace of the user the day record belongs to.
    QString m_owner;
    // The owner changed since the last flush round.
    bool m_ownerSwitched = false;
};
