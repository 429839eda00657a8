#include "features/bible/application/bible_telemetry.h"

#include "features/settings/application/theme_today_key.h"
#include "services/device/device_registration_service.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/preferences/preference_store.h"
#include "services/telemetry/telemetry_day_counts.h"
#include "utils/clock.h"
#include "utils/test_runner.h"

bool BibleTelemetryDay::isEmpty() const
{
    return opens == 0 && sheets.empty() && panels.empty() && ms.empty() && actions.empty();
}

Json BibleTelemetryDay::toJson() const
{
    return Json{{"day", ss(day)}, {"opens", opens}, {"sheets", sheets}, {"panels", panels}, {"ms", ms}, {"actions", actions}};
}

std::optional<BibleTelemetryDay> BibleTelemetryDay::fromJson(const Json &json)
{
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto day = json.find("day");
    if (day == json.end() || !day->is_string()) {
        return std::nullopt;
    }
    BibleTelemetryDay decoded;
    decoded.day = qs(day->get<std::string>());
    const auto opens = json.find("opens");
    decoded.opens = opens != json.end() && opens->is_number() ? telemetryWholeNumber(*opens) : 0;
    decoded.sheets = telemetryCountsFrom(json, "sheets");
    decoded.panels = telemetryCountsFrom(json, "panels");
    decoded.ms = telemetryCountsFrom(json, "ms");
    decoded.actions = telemetryCountsFrom(json, "actions");
    return decoded;
}

void BibleTelemetryDay::absorb(const BibleTelemetryDay &other)
{
    opens += other.opens;
    sumTelemetryCounts(sheets, other.sheets);
    sumTelemetryCounts(panels, other.panels);
    sumTelemetryCounts(ms, other.ms);
    sumTelemetryCounts(actions, other.actions);
}

Json BibleTelemetryDay::toPayload(const QString &deviceId) const
{
    Json payload = {
        {"p_device_id", ss(deviceId)},
        {"p_day", ss(day)},
        {"p_platform", "linux"},
        {"p_opens", opens},
    };
    const std::pair<const char *, const Json *> maps[] = {
        {"p_sheet_opens", &sheets},
        {"p_panel_opens", &panels},
        {"p_panel_ms", &ms},
        {"p_actions", &actions},
    };
    for (const auto &[name, map] : maps) {
        if (!map->empty()) {
            payload[name] = *map;
        }
    }
    return payload;
}

BibleTelemetry &BibleTelemetry::instance()
{
    static BibleTelemetry telemetry;
    return telemetry;
}

BibleTelemetry::BibleTelemetry()
    : BibleTelemetry(BibleTelemetryDeps{})
{ }

BibleTelemetry::BibleTelemetry(BibleTelemetryDeps deps, QObject *parent)
    : QObject(parent)
    , m_prefs(deps.prefs ? *deps.prefs : PreferenceStore::instance())
    , m_scheduler(deps.scheduler ? *deps.scheduler : Scheduler::system())
    , m_devices(deps.devices ? *deps.devices : DeviceRegistrationService::instance())
    , m_transport(kProcedure, kPendingKey, TelemetryTransportDeps{&m_prefs, &m_scheduler, deps.client, deps.online})
    , m_enabled(deps.enabled.value_or(!isUnderTestRunner()))
    , m_tracker(SlideDwellOptions{kDwellCapMs, std::nullopt}, SlideDwellDeps{&m_scheduler.clock(), deps.lifecycle})
    , m_loop(
          m_transport, m_scheduler, kFlushDelay, [this] { return nextPayload(); }, [this] { ensureLoaded(); })
{
    m_day.day = themeTodayKey(m_scheduler.clock());
    m_tracker.setOnPauseBanked([this] { m_loop.mark(true); });
}

BibleTelemetry::~BibleTelemetry() = default;

void BibleTelemetry::settleDwell(BibleTelemetryDay &day)
{
    Json ms = day.priorMs;
    for (const auto &[kind, total] : m_tracker.snapshotMs()) {
        addTelemetryCount(ms, ss(kind), total);
    }
    day.ms = std::move(ms);
}

BibleTelemetryDay &BibleTelemetry::today()
{
    const QString key = themeTodayKey(m_scheduler.clock());
    if (key == m_day.day) {
        return m_day;
    }
    BibleTelemetryDay previous = std::move(m_day);
    // The dwell since the last flush still belongs to the day that ended.
    settleDwell(previous);
    m_day = BibleTelemetryDay{};
    m_day.day = key;
    m_tracker.resetAll();
    // A panel still in view goes on being timed, into the new day. One whose sheet has
    // gone (the reader was left) is not in view, whatever kind was last remembered.
    if (m_owner && m_kind) {
        m_tracker.enter(*m_kind);
    }
    if (m_loaded && !previous.isEmpty()) {
        m_transport.sendOnce(previous.toPayload(m_devices.getDeviceId()));
    }
    return m_day;
}

void BibleTelemetry::count(Json BibleTelemetryDay::*map, const QString &key)
{
    addTelemetryCount(today().*map, ss(key), 1);
}

void BibleTelemetry::pageOpened()
{
    if (!m_enabled) {
        return;
    }
    try {
        today().opens += 1;
        m_loop.mark();
    } catch (...) { }
}

void BibleTelemetry::pageLeft()
{
    if (!m_enabled) {
        return;
    }
    try {
        m_tracker.leave();
        m_owner = nullptr;
        m_loop.mark(true);
    } catch (...) { }
}

void BibleTelemetry::panelShown(const QObject *owner, const QString &kind)
{
    if (!m_enabled || (owner == m_owner && m_kind == kind)) {
        return;
    }
    try {
        m_owner = owner;
        m_kind = kind;
        m_tracker.enter(kind);
        count(&BibleTelemetryDay::panels, kind);
        m_loop.mark();
    } catch (...) { }
}

void BibleTelemetry::panelHidden(const QObject *owner)
{
    if (!m_enabled || !m_owner || owner != m_owner) {
        return;
    }
    try {
        m_owner = nullptr;
        m_kind.reset();
        m_tracker.leave();
        m_loop.mark();
    } catch (...) { }
}

void BibleTelemetry::sheetOpened(const QString &kind)
{
    if (!m_enabled) {
        return;
    }
    try {
        count(&BibleTelemetryDay::sheets, kind);
        m_loop.mark();
    } catch (...) { }
}

void BibleTelemetry::action(const QString &name)
{
    if (!m_enabled) {
        return;
    }
    try {
        count(&BibleTelemetryDay::actions, name);
        m_loop.mark();
    } catch (...) { }
}

QCoro::Task<> BibleTelemetry::flushPendingOnBoot()
{
    if (!m_enabled) {
        co_return;
    }
    auto flushing = m_transport.flushPending();
    co_await flushing;
}

void BibleTelemetry::ensureLoaded()
{
    if (m_loaded) {
        return;
    }
    try {
        BibleTelemetryDay &day = today();
        const auto text = m_prefs.getString(kDayKey);
        const auto stored = text ? BibleTelemetryDay::fromJson(parseJson(*text)) : std::nullopt;
        if (stored && stored->day == day.day) {
            day.absorb(*stored);
            day.priorMs = day.ms;
        }
    } catch (...) { }
    m_loaded = true;
}

Json BibleTelemetry::nextPayload()
{
    BibleTelemetryDay &day = today();
    settleDwell(day);
    try {
        m_prefs.setString(kDayKey, toJsonString(day.toJson()));
    } catch (...) { }
    return day.toPayload(m_devices.getDeviceId());
}
