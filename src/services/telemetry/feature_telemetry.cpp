/*
 * Counts screen openings and feature events into the current day's record and starts or stops the
 * dwell timer as the location changes. Each counted change marks the shared daily reporter, which
 * later settles the dwell into the record, stores it through toJson and sends it through
 * toPayload.
 */
#include "services/telemetry/feature_telemetry.h"

#include "services/telemetry/feature_screen_keys.h"
#include "services/telemetry/telemetry_day_counts.h"

// priorMs is left out because a settled ms already includes it.
Json FeatureTelemetryDay::toJson() const
{
    return Json{{"day", ss(day)}, {"opens", opens}, {"ms", ms}};
}

std::optional<FeatureTelemetryDay> FeatureTelemetryDay::decode(const QString &text)
{
    const std::optional<std::pair<Json, QString>> stored = telemetryStoredDay(text);
    if (!stored) {
        return std::nullopt;
    }
    const Json &record = stored->first;
    FeatureTelemetryDay decoded;
    decoded.day = stored->second;
    decoded.opens = telemetryCountsFrom(record, "opens");
    decoded.ms = telemetryCountsFrom(record, "ms");
    return decoded;
}

void FeatureTelemetryDay::absorbStored(const FeatureTelemetryDay &stored)
{
    sumTelemetryCounts(opens, stored.opens);
    sumTelemetryCounts(ms, stored.ms);
    // Each settlement rebuilds ms as priorMs plus the tracker's totals, so the stored dwell must
    // be kept here or the next flush would lose it: 60000 stored and 5000 timed give 65000.
    priorMs = stored.ms;
}

// Carries the day's totals so far, not the increase since the last send.
Json FeatureTelemetryDay::toPayload(const QString &deviceId) const
{
    Json payload = telemetryDayPayload(deviceId, day);
    if (!opens.empty()) {
        payload["p_screen_opens"] = opens;
    }
    if (!ms.empty()) {
        payload["p_screen_ms"] = ms;
    }
    return payload;
}

FeatureTelemetry &FeatureTelemetry::instance()
{
    static FeatureTelemetry telemetry;
    return telemetry;
}

FeatureTelemetry::FeatureTelemetry()
    : FeatureTelemetry(FeatureTelemetryDeps{})
{ }

FeatureTelemetry::FeatureTelemetry(FeatureTelemetryDeps deps, QObject *parent)
    : QObject(parent)
    , m_daily(DailyTelemetrySpec{kProcedure, kPendingKey, kDayKey, kDebounce, kDwellCapMs}, deps)
{
    // Timing starts again at the next location, even when it names the same screen.
    m_daily.setOnNewDay([this] { m_currentKey.reset(); });
}

FeatureTelemetry::~FeatureTelemetry() = default;

void FeatureTelemetry::locationChanged(const QString &location)
{
    if (!isEnabled()) {
        return;
    }
    try {
        const std::optional<QString> key = featureScreenKey(location);
        // Must run before the key is compared: a new day or user clears m_currentKey, so a screen
        // still in front counts as opened again.
        FeatureTelemetryDay &day = m_daily.today();
        if (key) {
            // Moving between two topics keeps the key "topic_detail", so it adds no opening and
            // the timing runs on.
            if (key == m_currentKey) {
                return;
            }
            m_currentKey = key;
            m_daily.tracker().enter(*key);
            addTelemetryCount(day.opens, ss(*key), 1);
            m_daily.mark();
        } else if (m_currentKey) {
            // Forgetting the key makes a return to the same screen count as a new opening.
            m_currentKey.reset();
            m_daily.tracker().leave();
            m_daily.mark();
        }
    } catch (...) { }
}

void FeatureTelemetry::recordEvent(const QString &eventKey)
{
    if (!isEnabled() || !isFeatureEventKey(eventKey)) {
        return;
    }
    try {
        addTelemetryCount(m_daily.today().opens, ss(eventKey), 1);
        m_daily.mark();
    } catch (...) { }
}

Task<> FeatureTelemetry::flushPendingOnBoot()
{
    auto flushing = m_daily.flushPendingOnBoot();
    co_await flushing;
}
