#pragma once

#include "services/telemetry/telemetry_flush_loop.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QMap>
#include <QString>

#include <chrono>
#include <optional>

class DeviceRegistrationService;
class PreferenceStore;

// A theme id as the backend counts it: every "-" becomes "_" ("hc-light" → "hc_light").
QString themeTelemetryKey(const QString &themeId);

// One local day of colour themes: the theme last in use or picked, whether the user chose
// it, and how often each theme was picked and from where ("settings", "onboarding").
struct ThemeTelemetryDay
{
    // "yyyy-MM-dd", local time.
    QString day;
    // A telemetry key (themeTelemetryKey).
    std::optional<QString> theme = {};
    bool chosen = false;
    QMap<QString, qint64> picks = {};
    QMap<QString, qint64> sources = {};

    bool hasContent() const { return theme.has_value() || !picks.isEmpty(); }
    // {"day", "theme" (null when none), "chosen", "picks", "sources"}.
    Json toJson() const;
    // None unless an object whose "day" is text. Forgiving otherwise, as an older build's
    // record may be: a "theme" that is not text is none, "chosen" is true only when it is
    // exactly true, count entries that are not numbers are skipped, others cut to integers.
    static std::optional<ThemeTelemetryDay> fromJson(const Json &value);
    // Takes an earlier run's record of the same day in: its theme only when this one has
    // none, its counts added.
    void absorb(const ThemeTelemetryDay &other);
    // The parameters of "record_theme_activity": the theme only when there is one, the
    // count maps only when not empty.
    Json toPayload(const QString &deviceId) const;
};

using ThemeTelemetryDeps = TelemetryReporterDeps;

// Which colour theme each device uses and how often themes are picked, one record per
// device and local day, reported to "record_theme_activity" five seconds after the last
// change. The day is kept device-wide so that a later start of the same day adds to it and
// a start on a later day sends it; a report already sent is not sent again. Nothing is
// flushed at shutdown. Telemetry never throws, shows or logs anything; under the test
// runner it reads, writes and sends nothing.
class ThemeTelemetry
{
public:
    static inline const QString kDayKey = QStringLiteral("theme_telemetry_day_v1");
    static inline const QString kSentKey = QStringLiteral("theme_telemetry_sent_v1");
    static constexpr std::chrono::seconds kFlushDelay{5};

    static ThemeTelemetry &instance();
    ThemeTelemetry();
    explicit ThemeTelemetry(ThemeTelemetryDeps deps);
    ThemeTelemetry(const ThemeTelemetry &) = delete;
    ThemeTelemetry &operator=(const ThemeTelemetry &) = delete;

    bool isEnabled() const { return m_enabled; }
    bool isFlushing() const { return m_loop.isFlushing(); }
    // The record as this run holds it, without a day change.
    const ThemeTelemetryDay &current() const { return m_day; }

    // The theme in use at start (`chosen`: the user picked it, not the default).
    void inUse(const QString &themeId, bool chosen);
    // A theme picked, with where (`source`).
    void picked(const QString &themeId, const QString &source);
    // Resends a payload an earlier start parked.
    Task<> flushPendingOnBoot();

private:
    ThemeTelemetryDay &today();
    void mark();
    void ensureLoaded();
    std::optional<Json> nextPayload();
    void persist(const ThemeTelemetryDay &day);
    void remember(const Json &payload);

    PreferenceStore &m_prefs;
    Scheduler &m_scheduler;
    DeviceRegistrationService &m_devices;
    TelemetrySnapshotTransport m_transport;
    bool m_enabled;
    ThemeTelemetryDay m_day;
    std::optional<QString> m_lastSent;
    bool m_loaded = false;
    TelemetryFlushLoop m_loop;
};
