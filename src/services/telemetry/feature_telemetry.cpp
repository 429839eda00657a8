#include "services/telemetry/feature_telemetry.h"

#include "services/device/device_registration_service.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/preferences/preference_store.h"
#include "services/telemetry/feature_screen_keys.h"
#include "services/telemetry/telemetry_day_counts.h"
#include "utils/clock.h"
#include "utils/test_runner.h"

Json FeatureTelemetryDay::toJson() const
{
    return Json{{"day", ss(day)}, {"opens", opens}, {"ms", ms}};
}

std::optional<FeatureTelemetryDay> FeatureTelemetryDay::decode(const QString &text)
{
    Json record;
    try {
        record = parseJson(text);
    } catch (const FormatError &) {
        return std::nullopt;
    }
    if (!record.is_object()) {
        return std::nullopt;
    }
    const auto day = record.find("day");
    if (day == record.end() || !day->is_string()) {
        return std::nullopt;
    }
    FeatureTelemetryDay decoded;
    decoded.day = qs(day->get<std::string>());
    decoded.opens = telemetryCountsFrom(record, "opens");
    decoded.ms = telemetryCountsFrom(record, "ms");
    return decoded;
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
    , m_prefs(deps.prefs ? *deps.prefs : PreferenceStore::instance())
    , m_scheduler(deps.scheduler ? *deps.scheduler : Scheduler::system())
    , m_devices(deps.devices ? *deps.devices : DeviceRegistrationService::instance())
    , m_transport(kProcedure, kPendingKey, TelemetryTransportDeps{&m_prefs, &m_scheduler, deps.client, deps.online})
    , m_enabled(deps.enabled.value_or(!isUnderTestRunner()))
    , m_tracker(SlideDwellOptions{kDwellCapMs, std::nullopt}, SlideDwellDeps{&m_scheduler.clock(), deps.lifecycle})
    , m_loop(
          m_transport, m_scheduler, kDebounce, [this] { return nextPayload(); }, [this] { ensureLoaded(); })
{
    m_day.day = localDay();
    m_tracker.setOnPauseBanked([this] { m_loop.mark(true); });
}

FeatureTelemetry::~FeatureTelemetry() = default;

QString FeatureTelemetry::localDay() const
{
    return m_scheduler.clock().now().toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

FeatureTelemetryDay &FeatureTelemetry::today()
{
    const QString day = localDay();
    if (day == m_day.day) {
        return m_day;
    }
    FeatureTelemetryDay previous = std::move(m_day);
    // The dwell since the last flush still belongs to the day that ended.
    previous.ms = dwellOf(previous);
    m_tracker.resetAll();
    // Timing starts again at the next location, even when it names the same screen.
    m_currentKey.reset();
    m_day = FeatureTelemetryDay{};
    m_day.day = day;
    if (m_loaded && !previous.isEmpty()) {
        m_transport.sendOnce(buildPayload(previous));
    }
    return m_day;
}

void FeatureTelemetry::locationChanged(const QString &location)
{
    if (!m_enabled) {
        return;
    }
    try {
        const std::optional<QString> key = featureScreenKey(location);
        FeatureTelemetryDay &day = today();
        if (key) {
            if (key == m_currentKey) {
                return;
            }
            m_currentKey = key;
            m_tracker.enter(*key);
            addTelemetryCount(day.opens, ss(*key), 1);
            m_loop.mark();
        } else if (m_currentKey) {
            m_currentKey.reset();
            m_tracker.leave();
            m_loop.mark();
        }
    } catch (...) { }
}

void FeatureTelemetry::recordEvent(const QString &eventKey)
{
    if (!m_enabled || !isFeatureEventKey(eventKey)) {
        return;
    }
    try {
        addTelemetryCount(today().opens, ss(eventKey), 1);
        m_loop.mark();
    } catch (...) { }
}

QCoro::Task<> FeatureTelemetry::flushPendingOnBoot()
{
    if (!m_enabled) {
        co_return;
    }
    auto flushing = m_transport.flushPending();
    co_await flushing;
}

void FeatureTelemetry::ensureLoaded()
{
    if (m_loaded) {
        return;
    }
    try {
        FeatureTelemetryDay &day = today();
        const auto text = m_prefs.getString(kDayKey);
        const auto stored = text ? FeatureTelemetryDay::decode(*text) : std::nullopt;
        if (stored && stored->day == day.day) {
            sumTelemetryCounts(day.opens, stored->opens);
            sumTelemetryCounts(day.ms, stored->ms);
            day.restoredMs = stored->ms;
        }
    } catch (...) { }
    m_loaded = true;
}

Json FeatureTelemetry::dwellOf(const FeatureTelemetryDay &day)
{
    Json ms = day.restoredMs;
    for (const auto &[key, total] : m_tracker.snapshotMs()) {
        addTelemetryCount(ms, ss(key), total);
    }
    return ms;
}

Json FeatureTelemetry::buildPayload(const FeatureTelemetryDay &day)
{
    Json payload = {
        {"p_device_id", ss(m_devices.getDeviceId())},
        {"p_day", ss(day.day)},
        {"p_platform", "linux"},
    };
    if (!day.opens.empty()) {
        payload["p_screen_opens"] = day.opens;
    }
    if (!day.ms.empty()) {
        payload["p_screen_ms"] = day.ms;
    }
    return payload;
}

Json FeatureTelemetry::nextPayload()
{
    FeatureTelemetryDay &day = today();
    day.ms = dwellOf(day);
    try {
        m_prefs.setString(kDayKey, toJsonString(day.toJson()));
    } catch (...) { }
    return buildPayload(day);
}
