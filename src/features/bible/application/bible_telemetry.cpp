/*
 * Keeps the reader's usage counts for one day and reports each change to the shared daily
 * reporter. A report from the screen passes the enabled test, changes today's record or the dwell
 * tracker, and then marks the record as changed. The panel in view is remembered as an owner and a
 * kind, which decide whether a later show or hide still applies. Exceptions raised while a report
 * is handled are dropped, so counting can't disturb the reader.
 */
#include "features/bible/application/bible_telemetry.h"

#include "services/telemetry/telemetry_day_counts.h"

bool BibleTelemetryDay::isEmpty() const
{
    // The date and `priorMs` are not looked at: a record that has only those still counts as
    // empty.
    return opens == 0 && sheets.empty() && panels.empty() && ms.empty() && actions.empty();
}

Json BibleTelemetryDay::toJson() const
{
    return Json{{"day", ss(day)}, {"opens", opens}, {"sheets", sheets}, {"panels", panels}, {"ms", ms}, {"actions", actions}};
}

std::optional<BibleTelemetryDay> BibleTelemetryDay::fromJson(const Json &json)
{
    const std::optional<std::pair<Json, QString>> stored = telemetryStoredDay(json);
    if (!stored) {
        return std::nullopt;
    }
    BibleTelemetryDay decoded;
    decoded.day = stored->second;
    const auto opens = json.find("opens");
    // A missing or non-numeric "opens" gives 0 and does not reject the record; only the day check
    // above can do that. `priorMs` stays empty in the result.
    decoded.opens = opens != json.end() && opens->is_number() ? telemetryWholeNumber(*opens) : 0;
    decoded.sheets = telemetryCountsFrom(json, "sheets");
    decoded.panels = telemetryCountsFrom(json, "panels");
    decoded.ms = telemetryCountsFrom(json, "ms");
    decoded.actions = telemetryCountsFrom(json, "actions");
    return decoded;
}

// The dates are not compared and `day` is left alone, so the caller must pair records of the same
// day. Absorbing the same record twice counts it twice.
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
    Json payload = telemetryDayPayload(deviceId, day);
    // The number of opens goes in even when it is 0, unlike the maps below.
    payload["p_opens"] = opens;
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

std::optional<BibleTelemetryDay> BibleTelemetryDay::decode(const QString &text)
{
    const std::optional<std::pair<Json, QString>> stored = telemetryStoredDay(text);
    // The parsed object goes through the day check again in `fromJson`, so text and JSON records
    // follow one set of rules.
    return stored ? fromJson(stored->first) : std::nullopt;
}

void BibleTelemetryDay::absorbStored(const BibleTelemetryDay &stored)
{
    // The sum must come before the copy. With 4000 stored for a kind and none here yet, `ms` and
    // `priorMs` both end at 4000, and later dwell is added to that base.
    absorb(stored);
    priorMs = ms;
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
    , m_daily(DailyTelemetrySpec{kProcedure, kPendingKey, kDayKey, kFlushDelay, kDwellCapMs}, deps)
{
    // A panel still in view goes on being timed, into the new day. One whose sheet has
    // gone (the reader was left) is not in view, whatever kind was last remembered.
    m_daily.setOnNewDay([this] {
        if (m_owner && m_kind) {
            m_daily.tracker().enter(*m_kind);
        }
    });
}

BibleTelemetry::~BibleTelemetry() = default;

// The pointer to member picks the map to count in. The record is fetched on each call, so no
// reference to an earlier day's record is held.
void BibleTelemetry::count(Json BibleTelemetryDay::*map, const QString &key)
{
    addTelemetryCount(m_daily.today().*map, ss(key), 1);
}

void BibleTelemetry::pageOpened()
{
    if (!isEnabled()) {
        return;
    }
    try {
        m_daily.today().opens += 1;
        m_daily.mark();
    } catch (...) { }
}

void BibleTelemetry::pageLeft()
{
    if (!isEnabled()) {
        return;
    }
    try {
        // The tracker is left before the mark, so the panel's time is closed when the totals go
        // out. `m_kind` stays set; clearing the owner alone makes a later hide do nothing and lets
        // the same sheet's next show count again.
        m_daily.tracker().leave();
        m_owner = nullptr;
        m_daily.mark(true);
    } catch (...) { }
}

void BibleTelemetry::panelShown(const QObject *owner, const QString &kind)
{
    // Both must match to be ignored. The same sheet with another kind, or another sheet with the
    // same kind, counts as a new showing, and the tracker moves on without a `leave` in between.
    if (!isEnabled() || (owner == m_owner && m_kind == kind)) {
        return;
    }
    try {
        m_owner = owner;
        m_kind = kind;
        m_daily.tracker().enter(kind);
        count(&BibleTelemetryDay::panels, kind);
        m_daily.mark();
    } catch (...) { }
}

void BibleTelemetry::panelHidden(const QObject *owner)
{
    // Sheets can overlap: if B shows its panel before A reports its own hidden, the owner is
    // already B, and A's late report must not stop B's time.
    if (!isEnabled() || !m_owner || owner != m_owner) {
        return;
    }
    try {
        m_owner = nullptr;
        m_kind.reset();
        m_daily.tracker().leave();
        m_daily.mark();
    } catch (...) { }
}

// Counts the opening only; timing starts when the sheet reports a panel.
void BibleTelemetry::sheetOpened(const QString &kind)
{
    if (!isEnabled()) {
        return;
    }
    try {
        count(&BibleTelemetryDay::sheets, kind);
        m_daily.mark();
    } catch (...) { }
}

void BibleTelemetry::action(const QString &name)
{
    if (!isEnabled()) {
        return;
    }
    try {
        count(&BibleTelemetryDay::actions, name);
        m_daily.mark();
    } catch (...) { }
}

// There is no enabled test or catch here, unlike in the reports above. This object must outlive
// the returned task, which works on `m_daily`.
Task<> BibleTelemetry::flushPendingOnBoot()
{
    auto flushing = m_daily.flushPendingOnBoot();
    co_await flushing;
}
