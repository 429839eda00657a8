/*
 * Collects one day's usage counts in memory and converts them to and from stored JSON and an
 * upload payload. The recording methods do nothing while telemetry is disabled; otherwise they
 * change the day held by `m_daily` and mark it, leaving storage and sending to `DailyTelemetry`.
 * `m_seen` holds the sections of the previous `sectionsSeen` call, so view counts depend on the
 * order of calls. It is cleared when a new day begins and when the page is left.
 */
#include "features/insights/application/insights_telemetry.h"

#include "services/telemetry/telemetry_day_counts.h"

#include <QRegularExpression>

#include <algorithm>

bool InsightsTelemetryDay::isEmpty() const
{
    // `priorMs` needs no check here, since `sectionsSeen` copies it into `ms` before returning.
    return opens == 0 && scopes.empty() && books.empty() && views.empty() && ms.empty() && touches.empty();
}

Json InsightsTelemetryDay::toJson() const
{
    return Json{
        {"day", ss(day)}, {"opens", opens}, {"scopes", scopes}, {"books", books}, {"views", views}, {"ms", ms}, {"touches", touches}};
}

std::optional<InsightsTelemetryDay> InsightsTelemetryDay::fromJson(const Json &json)
{
    const std::optional<std::pair<Json, QString>> stored = telemetryStoredDay(json);
    if (!stored) {
        return std::nullopt;
    }
    InsightsTelemetryDay decoded;
    decoded.day = stored->second;
    const auto opens = json.find("opens");
    // A missing or non-numeric "opens" becomes 0 instead of discarding the whole day.
    decoded.opens = opens != json.end() && opens->is_number() ? telemetryWholeNumber(*opens) : 0;
    decoded.scopes = telemetryCountsFrom(json, "scopes");
    decoded.books = telemetryCountsFrom(json, "books");
    decoded.views = telemetryCountsFrom(json, "views");
    decoded.ms = telemetryCountsFrom(json, "ms");
    decoded.touches = telemetryCountsFrom(json, "touches");
    return decoded;
}

std::optional<InsightsTelemetryDay> InsightsTelemetryDay::decode(const QString &text)
{
    const std::optional<std::pair<Json, QString>> stored = telemetryStoredDay(text);
    return stored ? fromJson(stored->first) : std::nullopt;
}

void InsightsTelemetryDay::absorb(const InsightsTelemetryDay &other)
{
    // Only the counts are added up; `day` and `priorMs` keep their values.
    opens += other.opens;
    sumTelemetryCounts(scopes, other.scopes);
    sumTelemetryCounts(books, other.books);
    sumTelemetryCounts(views, other.views);
    sumTelemetryCounts(ms, other.ms);
    sumTelemetryCounts(touches, other.touches);
}

void InsightsTelemetryDay::absorbStored(const InsightsTelemetryDay &stored)
{
    absorb(stored);
    // Later time must build on the stored total, because `sectionsSeen` overwrites `ms` with
    // `priorMs`. With 5000 ms stored and 2000 ms more seen, the result is 7000; without this line
    // it would be 2000.
    priorMs = ms;
}

Json InsightsTelemetryDay::toPayload(const QString &deviceId) const
{
    Json payload = telemetryDayPayload(deviceId, day);
    payload["p_opens"] = opens;
    const std::pair<const char *, const Json *> maps[] = {
        {"p_scope_opens", &scopes},
        {"p_books", &books},
        {"p_section_views", &views},
        {"p_section_ms", &ms},
        {"p_section_touches", &touches},
    };
    for (const auto &[name, map] : maps) {
        if (!map->empty()) {
            payload[name] = *map;
        }
    }
    return payload;
}

QString insightsBookKey(const QString &bookId)
{
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression edges(QStringLiteral("^_+|_+$"));
    // Lowering the case comes first, as the pattern would turn capitals into underscores. The cut
    // to 40 includes the "b_" prefix, which leaves 38 characters for the id.
    QString key = bookId.toLower();
    key.replace(others, QStringLiteral("_"));
    key.remove(edges);
    return (QStringLiteral("b_") + key).left(40);
}

InsightsTelemetry &InsightsTelemetry::instance()
{
    static InsightsTelemetry telemetry;
    return telemetry;
}

InsightsTelemetry::InsightsTelemetry()
    : InsightsTelemetry(InsightsTelemetryDeps{})
{ }

InsightsTelemetry::InsightsTelemetry(InsightsTelemetryDeps deps)
    : m_daily(DailyTelemetrySpec{kProcedure, kPendingKey, kDayKey, kFlushDelay, kSectionCapMs}, deps)
{
    // A section still in view when the day changes thus counts as a view of the new day too.
    m_daily.setOnNewDay([this] { m_seen.clear(); });
}

void InsightsTelemetry::pageOpened(const QString &bookId, bool wholeBook)
{
    if (!isEnabled()) {
        return;
    }
    InsightsTelemetryDay &day = m_daily.today();
    day.opens += 1;
    addTelemetryCount(day.scopes, wholeBook ? "book" : "chapter", 1);
    const std::string key = ss(insightsBookKey(bookId));
    // Once the map is full, books already in it keep counting and a new one is left out, though
    // its open still counts in `opens` and `scopes`.
    if (day.books.contains(key) || int(day.books.size()) < kMaxBooks) {
        addTelemetryCount(day.books, key, 1);
    }
    m_daily.mark();
}

void InsightsTelemetry::scopeShown(bool wholeBook)
{
    if (!isEnabled()) {
        return;
    }
    // `opens` stays as it is, so the scope counts can add up to more than the opens.
    addTelemetryCount(m_daily.today().scopes, wholeBook ? "book" : "chapter", 1);
    m_daily.mark();
}

void InsightsTelemetry::sectionsSeen(const QStringList &sections, qint64 ms)
{
    if (!isEnabled()) {
        return;
    }
    // Fetched before `m_seen` is read, so that if this call starts a new day, the loop below sees
    // the cleared list.
    InsightsTelemetryDay &day = m_daily.today();
    bool changed = false;
    // `m_seen` changes only after the loop, so a section named twice in one call would otherwise
    // count two views and twice the time.
    QStringList distinct;
    for (const QString &section : sections) {
        if (!distinct.contains(section)) {
            distinct.append(section);
        }
    }
    for (const QString &section : distinct) {
        const std::string key = ss(section);
        if (!m_seen.contains(section)) {
            addTelemetryCount(day.views, key, 1);
            changed = true;
        }
        // A time of zero or less adds nothing, but the view above still counts.
        if (ms >= 1) {
            const qint64 before = day.priorMs.contains(key) ? telemetryWholeNumber(day.priorMs.at(key)) : 0;
            // At the cap `after` equals `before`, so more time there no longer counts as a change:
            // 14399000 + 5000 gives 14400000, and the next call leaves it alone.
            const qint64 after = std::min(kSectionCapMs, before + ms);
            if (after != before) {
                day.priorMs[key] = after;
                changed = true;
            }
        }
    }
    day.ms = day.priorMs;
    m_seen = sections;
    if (changed) {
        m_daily.mark(false, false);
    }
}

void InsightsTelemetry::sectionTouched(const QString &section)
{
    if (!isEnabled()) {
        return;
    }
    addTelemetryCount(m_daily.today().touches, ss(section), 1);
    m_daily.mark();
}

void InsightsTelemetry::pageLeft()
{
    if (!isEnabled()) {
        return;
    }
    // Sections shown on the next visit count as new views, even if they were in view when the page
    // was left.
    m_seen.clear();
    m_daily.mark(true);
}

Task<> InsightsTelemetry::flushPendingOnBoot()
{
    auto flushing = m_daily.flushPendingOnBoot();
    co_await flushing;
}
