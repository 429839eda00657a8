#include "services/telemetry/feature_telemetry.h"

#include "services/device/device_registration_service.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/preferences/preference_store.h"
#include "services/telemetry/feature_screen_keys.h"
#include "utils/clock.h"
#include "utils/test_runner.h"

#include <limits>

namespace {

void addCount(Json &map, const std::string &key, qint64 amount)
{
    const auto found = map.find(key);
    const qint64 before = found == map.end() ? 0 : found->get<qint64>();
    map[key] = before + amount;
}

void addAll(Json &into, const Json &from)
{
    for (const auto &[key, value] : from.items()) {
        addCount(into, key, value.get<qint64>());
    }
}

// Only numbers count; decimals are cut to whole numbers.
Json countsFrom(const Json &record, const char *name)
{
    Json counts = Json::object();
    const auto found = record.find(name);
    if (found == record.end() || !found->is_object()) {
        return counts;
    }
    for (const auto &[key, value] : found->items()) {
        if (value.is_number_integer()) {
            counts[key] = value.get<qint64>();
        } else if (value.is_number()) {
            constexpr double limit = double(std::numeric_limits<qint64>::max() / 2);
            counts[key] = qint64(std::clamp(value.get<double>(), -limit, limit));
        }
    }
    return counts;
}

// A day's last record goes out once when the date changes; it is never parked.
QCoro::Task<> sendOnce(QCoro::Task<bool> sending)
{
    try {
        co_await sending;
    } catch (...) { }
}

} // namespace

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
    decoded.opens = countsFrom(record, "opens");
    decoded.ms = countsFrom(record, "ms");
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
{
    m_day.day = localDay();
    m_tracker.setOnPauseBanked([this] { mark(true); });
}

FeatureTelemetry::~FeatureTelemetry()
{
    *m_alive = false;
    if (m_timer != 0) {
        m_scheduler.cancel(m_timer);
    }
}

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
        auto sending = m_transport.send(buildPayload(previous));
        sendOnce(std::move(sending));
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
            addCount(day.opens, ss(*key), 1);
            mark();
        } else if (m_currentKey) {
            m_currentKey.reset();
            m_tracker.leave();
            mark();
        }
    } catch (...) { }
}

void FeatureTelemetry::recordEvent(const QString &eventKey)
{
    if (!m_enabled || !isFeatureEventKey(eventKey)) {
        return;
    }
    try {
        addCount(today().opens, ss(eventKey), 1);
        mark();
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

void FeatureTelemetry::mark(bool immediate)
{
    m_dirty = true;
    if (m_timer != 0) {
        m_scheduler.cancel(m_timer);
        m_timer = 0;
    }
    if (immediate) {
        startFlush();
        return;
    }
    m_timer = m_scheduler.schedule(kDebounce, [this] {
        m_timer = 0;
        startFlush();
    });
}

void FeatureTelemetry::startFlush()
{
    // flush() catches everything itself; the task needs no awaiter.
    flush();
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
            addAll(day.opens, stored->opens);
            addAll(day.ms, stored->ms);
            day.restoredMs = stored->ms;
        }
    } catch (...) { }
    m_loaded = true;
}

Json FeatureTelemetry::dwellOf(const FeatureTelemetryDay &day)
{
    Json ms = day.restoredMs;
    for (const auto &[key, total] : m_tracker.snapshotMs()) {
        addCount(ms, ss(key), total);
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

QCoro::Task<> FeatureTelemetry::flush()
{
    if (m_flushing) {
        co_return;
    }
    m_flushing = true;
    const std::shared_ptr<bool> alive = m_alive;
    try {
        ensureLoaded();
        while (m_dirty) {
            m_dirty = false;
            FeatureTelemetryDay &day = today();
            day.ms = dwellOf(day);
            try {
                m_prefs.setString(kDayKey, toJsonString(day.toJson()));
            } catch (...) { }
            const Json payload = buildPayload(day);
            auto sending = m_transport.send(payload);
            const bool sent = co_await sending;
            if (!*alive) {
                co_return;
            }
            if (!sent) {
                m_transport.park(payload);
                break;
            }
            m_transport.clearParked();
        }
    } catch (...) { }
    m_flushing = false;
}
