/*
 * Counts theme use and picks per day and sends the day's totals as telemetry. inUse() and picked()
 * change the record that today() returns, then mark() merges in the stored record, saves the
 * result and wakes the flush loop. The loop calls back for the next payload, for the load and to
 * remember a payload. When the day changes, the old record is sent and a new one begins with the
 * same theme. Failures in counting, loading and saving are swallowed, so they don't reach the
 * caller.
 */
#include "features/settings/application/theme_telemetry.h"

#include "features/settings/application/theme_today_key.h"
#include "services/device/device_registration_service.h"
#include "services/preferences/preference_store.h"
#include "services/telemetry/telemetry_reporters.h"
#include "utils/scheduler.h"
#include "utils/test_runner.h"

namespace {

Json themeCountsJson(const QMap<QString, qint64> &counts)
{
    Json object = Json::object();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        object[ss(it.key())] = it.value();
    }
    return object;
}

// Entries with a number, cut toward zero; anything else is skipped.
QMap<QString, qint64> themeCountsFrom(const Json &value)
{
    QMap<QString, qint64> counts;
    if (!value.is_object()) {
        return counts;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        // Integers are read directly, since a double is exact only up to 2^53. Other numbers lose
        // their fraction: 2.9 becomes 2.
        if (it.value().is_number_integer()) {
            counts.insert(qs(it.key()), it.value().get<qint64>());
        } else if (it.value().is_number()) {
            counts.insert(qs(it.key()), qint64(it.value().get<double>()));
        }
    }
    return counts;
}

void addThemeCounts(QMap<QString, qint64> &into, const QMap<QString, qint64> &from)
{
    for (auto it = from.cbegin(); it != from.cend(); ++it) {
        into[it.key()] += it.value();
    }
}

Scheduler &themeTelemetryScheduler(const ThemeTelemetryDeps &deps)
{
    return deps.scheduler ? *deps.scheduler : Scheduler::system();
}

} // namespace

QString themeTelemetryKey(const QString &themeId)
{
    QString key = themeId;
    key.replace(QLatin1Char('-'), QLatin1Char('_'));
    return key;
}

Json ThemeTelemetryDay::toJson() const
{
    return Json{
        {"day", ss(day)},
        {"theme", jsonOrNull(theme)},
        {"chosen", chosen},
        {"picks", themeCountsJson(picks)},
        {"sources", themeCountsJson(sources)},
    };
}

std::optional<ThemeTelemetryDay> ThemeTelemetryDay::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const Json &day = JsonRead::memberOrNull(value, "day");
    // The day is the one required field. A missing or mistyped theme stays unset, chosen becomes
    // false, and unusable counts are left out.
    if (!day.is_string()) {
        return std::nullopt;
    }
    ThemeTelemetryDay record;
    record.day = qs(day.get<std::string>());
    const Json &theme = JsonRead::memberOrNull(value, "theme");
    if (theme.is_string()) {
        record.theme = qs(theme.get<std::string>());
    }
    const Json &chosen = JsonRead::memberOrNull(value, "chosen");
    record.chosen = chosen.is_boolean() && chosen.get<bool>();
    record.picks = themeCountsFrom(JsonRead::memberOrNull(value, "picks"));
    record.sources = themeCountsFrom(JsonRead::memberOrNull(value, "sources"));
    return record;
}

void ThemeTelemetryDay::absorb(const ThemeTelemetryDay &other)
{
    // This record is the newer one, so its theme wins, and chosen moves only together with the
    // theme it describes. Counts are added: 2 picks here and 3 in the other give 5.
    if (!theme) {
        theme = other.theme;
        chosen = other.chosen;
    }
    addThemeCounts(picks, other.picks);
    addThemeCounts(sources, other.sources);
}

// The counts are the day's totals so far, not the change since the last send: one pick, then two
// more, give 1 and later 3. Unknown or empty parts are left out of the payload.
Json ThemeTelemetryDay::toPayload(const QString &deviceId) const
{
    Json payload = Json::object();
    payload["p_device_id"] = ss(deviceId);
    payload["p_day"] = ss(day);
    payload["p_platform"] = "linux";
    if (theme) {
        payload["p_theme"] = ss(*theme);
        payload["p_theme_chosen"] = chosen;
    }
    if (!picks.isEmpty()) {
        payload["p_picks"] = themeCountsJson(picks);
    }
    if (!sources.isEmpty()) {
        payload["p_sources"] = themeCountsJson(sources);
    }
    return payload;
}

ThemeTelemetry &ThemeTelemetry::instance()
{
    static ThemeTelemetry telemetry;
    return telemetry;
}

ThemeTelemetry::ThemeTelemetry()
    : ThemeTelemetry(ThemeTelemetryDeps{})
{ }

// Each dependency not given falls back to the app's own, and counting is off by default under a
// test runner. m_prefs and m_scheduler must be declared ahead of m_transport, because members
// initialise in declaration order and the transport takes their addresses. The flush steps capture
// this, so the object must stay where it was built.
ThemeTelemetry::ThemeTelemetry(ThemeTelemetryDeps deps)
    : m_prefs(deps.prefs ? *deps.prefs : PreferenceStore::instance())
    , m_scheduler(themeTelemetryScheduler(deps))
    , m_devices(deps.devices ? *deps.devices : DeviceRegistrationService::instance())
    , m_transport(telemetryReporter(QStringLiteral("theme")).procedure, telemetryReporter(QStringLiteral("theme")).pendingKey,
          TelemetryTransportDeps{&m_prefs, &m_scheduler, deps.client, deps.online})
    , m_enabled(deps.enabled.value_or(!isUnderTestRunner()))
    , m_loop(m_transport, m_scheduler, kFlushDelay,
          TelemetryFlushSteps{
              [this] { return nextPayload(); },
              [this] { ensureLoaded(); },
              [this](const Json &payload) { remember(payload); },
          })
{
    m_day.day = themeTodayKey(m_scheduler.clock());
}

void ThemeTelemetry::inUse(const QString &themeId, bool chosen)
{
    if (!m_enabled) {
        return;
    }
    // A failure here must not disturb the theme change that is being counted.
    try {
        ThemeTelemetryDay &day = today();
        day.theme = themeTelemetryKey(themeId);
        day.chosen = chosen;
        mark();
    } catch (...) { }
}

void ThemeTelemetry::picked(const QString &themeId, const QString &source)
{
    if (!m_enabled) {
        return;
    }
    try {
        ThemeTelemetryDay &day = today();
        const QString key = themeTelemetryKey(themeId);
        day.theme = key;
        day.chosen = true;
        day.picks[key] += 1;
        day.sources[source] += 1;
        mark();
    } catch (...) { }
}

Task<> ThemeTelemetry::flushPendingOnBoot()
{
    if (!m_enabled) {
        co_return;
    }
    // This sends only what the transport still holds; the stored day record is left to
    // ensureLoaded().
    auto flushing = m_transport.flushPending();
    co_await flushing;
}

ThemeTelemetryDay &ThemeTelemetry::today()
{
    const QString key = themeTodayKey(m_scheduler.clock());
    if (key == m_day.day) {
        return m_day;
    }
    ThemeTelemetryDay previous = std::move(m_day);
    m_day = ThemeTelemetryDay{};
    m_day.day = key;
    // The theme in use carries over midnight, but the counts start again from nothing.
    m_day.theme = previous.theme;
    m_day.chosen = previous.chosen;
    // Before the load, the stored record may still hold more of that day: the load sends it.
    if (m_loaded && previous.hasContent()) {
        m_transport.sendOnce(previous.toPayload(m_devices.getDeviceId()));
    }
    return m_day;
}

void ThemeTelemetry::mark()
{
    // The load has to come before the save, or the record of an earlier run would be overwritten
    // unread.
    ensureLoaded();
    persist(today());
    m_loop.mark();
}

void ThemeTelemetry::ensureLoaded()
{
    if (m_loaded) {
        return;
    }
    // Whatever fails, the load is over: a damaged record must not stop the counting.
    m_loaded = true;
    try {
        m_lastSent = m_prefs.getString(kSentKey);
        const std::optional<QString> text = m_prefs.getString(kDayKey);
        if (!text) {
            return;
        }
        const std::optional<ThemeTelemetryDay> stored = ThemeTelemetryDay::fromJson(parseJson(*text));
        if (!stored) {
            return;
        }
        // A restart on the same day continues that day's counts; a record from another day is sent
        // by itself below.
        if (stored->day == m_day.day) {
            m_day.absorb(*stored);
            return;
        }
        if (!stored->hasContent()) {
            return;
        }
        const Json payload = stored->toPayload(m_devices.getDeviceId());
        // The payload text is compared with the last one remembered, so a day already sent in full
        // before the restart is not sent again.
        if (toJsonString(payload) != m_lastSent) {
            m_transport.sendOnce(payload);
        }
    } catch (...) { }
}

std::optional<Json> ThemeTelemetry::nextPayload()
{
    const ThemeTelemetryDay &day = today();
    if (!day.hasContent()) {
        return std::nullopt;
    }
    // today() may just have opened a new day, so the record is saved before its payload is built.
    persist(day);
    Json payload = day.toPayload(m_devices.getDeviceId());
    // Unchanged totals give the same text, and then there is nothing to send.
    if (toJsonString(payload) == m_lastSent) {
        return std::nullopt;
    }
    return payload;
}

void ThemeTelemetry::persist(const ThemeTelemetryDay &day)
{
    try {
        // The whole record is written each time, so a failed write is made good by the next one
        // that succeeds.
        m_prefs.setString(kDayKey, toJsonString(day.toJson()));
    } catch (...) { }
}

void ThemeTelemetry::remember(const Json &payload)
{
    const QString text = toJsonString(payload);
    // Memory is updated before the store, so repeats are still held back in this run when the
    // write fails.
    m_lastSent = text;
    try {
        m_prefs.setString(kSentKey, text);
    } catch (...) { }
}
