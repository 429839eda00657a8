#pragma once

#include "services/telemetry/daily_telemetry.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

// One local day of screen usage: openings per screen and event key, milliseconds in
// front per screen.
struct FeatureTelemetryDay
{
    // "yyyy-MM-dd", local time.
    QString day;
    Json opens = Json::object();
    Json ms = Json::object();
    // The dwell of earlier runs of the same day, as loaded from storage; not stored itself.
    Json priorMs = Json::object();

    bool isEmpty() const { return opens.empty() && ms.empty(); }
    // {"day", "opens", "ms"}.
    Json toJson() const;
    // Forgiving, as a record written by an older build may be: not an object or a "day"
    // that is not text gives nothing; map entries that are not numbers are skipped.
    static std::optional<FeatureTelemetryDay> decode(const QString &text);
    // Adds the openings and dwell an earlier run of the same day stored.
    void absorbStored(const FeatureTelemetryDay &stored);
    // The parameters of "record_feature_activity"; empty maps are left out.
    Json toPayload(const QString &deviceId) const;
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

    bool isEnabled() const { return m_daily.isEnabled(); }
    const std::optional<QString> &currentKey() const { return m_currentKey; }
    // A flush loop is running (waiting for its send, for instance).
    bool isFlushing() const { return m_daily.isFlushing(); }

    // Called with the router's location on every navigation.
    void locationChanged(const QString &location);
    // Counts a feature event ("hymns_done"); other texts are ignored.
    void recordEvent(const QString &eventKey);
    // Resends a payload an earlier attempt parked.
    Task<> flushPendingOnBoot();

private:
    DailyTelemetry<FeatureTelemetryDay> m_daily;
    std::optional<QString> m_currentKey;
};
