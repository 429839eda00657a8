#pragma once

#include "features/onboarding/application/slide_dwell_tracker.h"
#include "services/telemetry/telemetry_flush_loop.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "utils/json.h"
#include "utils/scheduler.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class AppLifecycle;
class DeviceRegistrationService;

// One local day of screen usage: openings per screen and event key, milliseconds in
// front per screen.
struct FeatureTelemetryDay
{
    // "yyyy-MM-dd", local time.
    QString day;
    Json opens = Json::object();
    Json ms = Json::object();
    // The dwell of earlier runs of the same day, as loaded from storage; not stored itself.
    Json restoredMs = Json::object();

    bool isEmpty() const { return opens.empty() && ms.empty(); }
    // {"day", "opens", "ms"}.
    Json toJson() const;
    // Forgiving, as a record written by an older build may be: not an object or a "day"
    // that is not text gives nothing; map entries that are not numbers are skipped.
    static std::optional<FeatureTelemetryDay> decode(const QString &text);
};

using FeatureTelemetryDeps = TelemetryReporterDeps;

// Counts per local day how often each screen opens, how long it stays in front and a few
// feature events, and reports the day's totals to the backend a few seconds after each
// change. The router reports every location; screens are named by featureScreenKey.
class FeatureTelemetry : public QObject
{
    Q_OBJECT

public:
    static inline const QString kProcedure = QStringLiteral("record_feature_activity");
    static inline const QString kPendingKey = QStringLiteral("feature_telemetry_pending_v1");
    static inline const QString kDayKey = QStringLiteral("feature_telemetry_day_v1");
    static constexpr qint64 kDwellCapMs = 14400000;
    static constexpr std::chrono::seconds kDebounce{5};

    static FeatureTelemetry &instance();
    FeatureTelemetry();
    explicit FeatureTelemetry(FeatureTelemetryDeps deps, QObject *parent = nullptr);
    ~FeatureTelemetry() override;

    bool isEnabled() const { return m_enabled; }
    const std::optional<QString> &currentKey() const { return m_currentKey; }
    // A flush loop is running (waiting for its send, for instance).
    bool isFlushing() const { return m_loop.isFlushing(); }

    // Called with the router's location on every navigation.
    void locationChanged(const QString &location);
    // Counts a feature event ("hymns_done"); other texts are ignored.
    void recordEvent(const QString &eventKey);
    // Resends a payload an earlier attempt parked.
    QCoro::Task<> flushPendingOnBoot();

private:
    QString localDay() const;
    FeatureTelemetryDay &today();
    void ensureLoaded();
    Json nextPayload();
    Json buildPayload(const FeatureTelemetryDay &day);
    Json dwellOf(const FeatureTelemetryDay &day);

    PreferenceStore &m_prefs;
    Scheduler &m_scheduler;
    DeviceRegistrationService &m_devices;
    TelemetrySnapshotTransport m_transport;
    bool m_enabled;
    SlideDwellTracker m_tracker;
    FeatureTelemetryDay m_day;
    bool m_loaded = false;
    std::optional<QString> m_currentKey;
    TelemetryFlushLoop m_loop;
};
