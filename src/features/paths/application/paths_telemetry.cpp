/*
 * Counts a local day's use of the Paths page and shapes it for storage and sending. The page
 * events change today's record in m_daily and then mark it, which leads to a delayed or an
 * immediate send. Before a round, stampReach() adds how far the user has come, read from the
 * progress and streak stores. toJson() and fromJson() carry the record through storage, absorb()
 * merges two records, and toPayload() names the parameters that are sent.
 */
#include "features/paths/application/paths_telemetry.h"

#include "features/devotional/application/devotional_streak_store.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/domain/trivia_play_request.h"
#include "services/telemetry/telemetry_day_counts.h"

#include <algorithm>

namespace {

// A missing key reads as 0 just like a value of the wrong type, so a stored record without
// "booksDone" still decodes, and "opens" stored as the text "5" gives 0.
qint64 pathsStoredNumber(const Json &json, const char *key)
{
    const auto found = json.find(key);
    return found != json.end() && found->is_number() ? telemetryWholeNumber(*found) : 0;
}

} // namespace

// A record holding only modeMs {"trivia": 4000} counts as empty. The maps of right answers need no
// test, since an answer is added to pathAnswers before it can be added to pathRight.
bool PathsTelemetryDay::isEmpty() const
{
    return opens == 0 && pathsStarted == 0 && triviaStarted == 0 && modeOpens.empty() && pathAnswers.empty() && triviaAnswers.empty();
}

// fromJson() looks up these same names. A key renamed on one side only raises no error; its figure
// simply comes back as 0, false or an empty map.
Json PathsTelemetryDay::toJson() const
{
    return Json{{"day", ss(day)}, {"opens", opens}, {"modeOpens", modeOpens}, {"modeMs", modeMs}, {"pathsStarted", pathsStarted},
        {"pathsCompleted", pathsCompleted}, {"pathAnswers", pathAnswers}, {"pathRight", pathRight}, {"triviaStarted", triviaStarted},
        {"triviaCompleted", triviaCompleted}, {"triviaChapters", triviaChapters}, {"triviaAnswers", triviaAnswers},
        {"triviaRight", triviaRight}, {"triviaScopes", triviaScopes}, {"triviaLevels", triviaLevels}, {"pathsDone", pathsDone},
        {"chaptersDone", chaptersDone}, {"booksDone", booksDone}, {"bestMediumRun", bestMediumRun}, {"bestHardRun", bestHardRun},
        {"banked", banked}};
}

std::optional<PathsTelemetryDay> PathsTelemetryDay::fromJson(const Json &json)
{
    const std::optional<std::pair<Json, QString>> stored = telemetryStoredDay(json);
    if (!stored) {
        return std::nullopt;
    }
    PathsTelemetryDay decoded(stored->second);
    decoded.opens = pathsStoredNumber(json, "opens");
    decoded.modeOpens = telemetryCountsFrom(json, "modeOpens");
    decoded.modeMs = telemetryCountsFrom(json, "modeMs");
    decoded.pathsStarted = pathsStoredNumber(json, "pathsStarted");
    decoded.pathsCompleted = pathsStoredNumber(json, "pathsCompleted");
    decoded.pathAnswers = telemetryCountsFrom(json, "pathAnswers");
    decoded.pathRight = telemetryCountsFrom(json, "pathRight");
    decoded.triviaStarted = pathsStoredNumber(json, "triviaStarted");
    decoded.triviaCompleted = pathsStoredNumber(json, "triviaCompleted");
    decoded.triviaChapters = pathsStoredNumber(json, "triviaChapters");
    decoded.triviaAnswers = telemetryCountsFrom(json, "triviaAnswers");
    decoded.triviaRight = telemetryCountsFrom(json, "triviaRight");
    decoded.triviaScopes = telemetryCountsFrom(json, "triviaScopes");
    decoded.triviaLevels = telemetryCountsFrom(json, "triviaLevels");
    decoded.pathsDone = pathsStoredNumber(json, "pathsDone");
    decoded.chaptersDone = pathsStoredNumber(json, "chaptersDone");
    decoded.booksDone = pathsStoredNumber(json, "booksDone");
    decoded.bestMediumRun = pathsStoredNumber(json, "bestMediumRun");
    decoded.bestHardRun = pathsStoredNumber(json, "bestHardRun");
    const auto banked = json.find("banked");
    // The type is tested before get<bool>(), which throws on a value that is no boolean.
    decoded.banked = banked != json.end() && banked->is_boolean() && banked->get<bool>();
    return decoded;
}

std::optional<PathsTelemetryDay> PathsTelemetryDay::decode(const QString &text)
{
    // Only the parsed object is passed on; fromJson() takes the day from it again.
    const std::optional<std::pair<Json, QString>> stored = telemetryStoredDay(text);
    return stored ? fromJson(stored->first) : std::nullopt;
}

void PathsTelemetryDay::absorb(const PathsTelemetryDay &other)
{
    opens += other.opens;
    pathsStarted += other.pathsStarted;
    pathsCompleted += other.pathsCompleted;
    triviaStarted += other.triviaStarted;
    triviaCompleted += other.triviaCompleted;
    triviaChapters += other.triviaChapters;
    sumTelemetryCounts(modeOpens, other.modeOpens);
    sumTelemetryCounts(modeMs, other.modeMs);
    sumTelemetryCounts(pathAnswers, other.pathAnswers);
    sumTelemetryCounts(pathRight, other.pathRight);
    sumTelemetryCounts(triviaAnswers, other.triviaAnswers);
    sumTelemetryCounts(triviaRight, other.triviaRight);
    sumTelemetryCounts(triviaScopes, other.triviaScopes);
    sumTelemetryCounts(triviaLevels, other.triviaLevels);
    // These are running totals, not amounts of the day, so adding them would count the same
    // progress twice: 12 paths done in one record and 14 in the other means 14, not 26.
    pathsDone = std::max(pathsDone, other.pathsDone);
    chaptersDone = std::max(chaptersDone, other.chaptersDone);
    booksDone = std::max(booksDone, other.booksDone);
    bestMediumRun = std::max(bestMediumRun, other.bestMediumRun);
    bestHardRun = std::max(bestHardRun, other.bestHardRun);
    banked = banked || other.banked;
}

// The map is built aside and replaces modeMs whole, so a mode missing from the totals loses its
// entry, and a sum made by absorb() goes too: 5000 ms absorbed for "trivia" and 2000 ms in the
// totals leave 2000.
void PathsTelemetryDay::settleDwell(const DwellTotals &totals)
{
    Json ms = Json::object();
    for (const auto &[key, total] : totals) {
        ms[ss(key)] = total;
    }
    modeMs = std::move(ms);
}

Json PathsTelemetryDay::toPayload(const QString &deviceId) const
{
    Json payload = telemetryDayPayload(deviceId, day);
    const auto map = [&payload](const char *name, const Json &counts) {
        if (!counts.empty()) {
            payload[name] = counts;
        }
    };
    payload["p_opens"] = opens;
    map("p_mode_opens", modeOpens);
    map("p_mode_ms", modeMs);
    payload["p_paths_started"] = pathsStarted;
    payload["p_paths_completed"] = pathsCompleted;
    map("p_path_answers", pathAnswers);
    map("p_path_right", pathRight);
    payload["p_trivia_started"] = triviaStarted;
    payload["p_trivia_completed"] = triviaCompleted;
    payload["p_trivia_chapters"] = triviaChapters;
    map("p_trivia_answers", triviaAnswers);
    map("p_trivia_right", triviaRight);
    map("p_trivia_scopes", triviaScopes);
    map("p_trivia_levels", triviaLevels);
    payload["p_paths_done"] = pathsDone;
    payload["p_chapters_done"] = chaptersDone;
    payload["p_books_done"] = booksDone;
    payload["p_best_medium_run"] = bestMediumRun;
    payload["p_best_hard_run"] = bestHardRun;
    payload["p_banked"] = banked;
    return payload;
}

QString pathsTelemetryScopeKey(TriviaScopeKind scope)
{
    // The counts spell the route's scope names in snake case: "oldTestament" is "old_testament".
    QString key;
    for (const QChar c : triviaScopeName(scope)) {
        // The underscore goes in front of the capital before it is lowered: at the "T" of
        // "oldTestament" the key is "old", becomes "old_" and then "old_t". A name that began with
        // a capital would get a leading underscore.
        if (c.isUpper()) {
            key += u'_';
        }
        key += c.toLower();
    }
    return key;
}

QString pathsTelemetryKindKey(PathQuestionKind kind)
{
    // There is no default label, so a compiler can warn when a new kind is not handled. The return
    // after the switch covers values outside the listed ones.
    switch (kind) {
    case PathQuestionKind::catechism:
        return QStringLiteral("catechism");
    case PathQuestionKind::topic:
        return QStringLiteral("topic");
    case PathQuestionKind::lexicon:
        return QStringLiteral("lexicon");
    case PathQuestionKind::confession:
        return QStringLiteral("confession");
    case PathQuestionKind::analysis:
        return QStringLiteral("analysis");
    }
    return QStringLiteral("catechism");
}

PathsTelemetry &PathsTelemetry::instance()
{
    static PathsTelemetry telemetry;
    return telemetry;
}

PathsTelemetry::PathsTelemetry()
    : PathsTelemetry(PathsTelemetryDeps{})
{ }

PathsTelemetry::PathsTelemetry(PathsTelemetryDeps deps)
    : m_deps(deps)
    , m_daily(DailyTelemetrySpec{kProcedure, kPendingKey, kDayKey, kFlushDelay, kDwellCapMs}, deps.reporter)
{
    // The callback keeps this object's address, so the object has to stay in place for as long as
    // m_daily may run a round.
    m_daily.setBeforeRound([this](PathsTelemetryDay &day) { stampReach(day); });
}

void PathsTelemetry::pageOpened(PathsMode mode)
{
    if (!isEnabled()) {
        return;
    }
    // No mark() is needed here, because modeShown() marks the day. Opening the page in trivia adds
    // 1 to opens and 1 to the "trivia" views; a later switch of mode adds to the views alone.
    m_daily.today().opens += 1;
    modeShown(mode);
}

void PathsTelemetry::modeShown(PathsMode mode)
{
    if (!isEnabled()) {
        return;
    }
    PathsTelemetryDay &day = m_daily.today();
    // One name serves both the dwell tracker and the view count, so the time and the views of a
    // mode can be matched by key.
    const QString key = pathsModeName(mode);
    m_daily.tracker().enter(key);
    addTelemetryCount(day.modeOpens, ss(key), 1);
    m_daily.mark();
}

void PathsTelemetry::pageLeft()
{
    if (!isEnabled()) {
        return;
    }
    // Ends the dwell time of the mode in front; none of the day's counters change.
    m_daily.tracker().leave();
    m_daily.mark();
}

void PathsTelemetry::pathStarted()
{
    if (!isEnabled()) {
        return;
    }
    m_daily.today().pathsStarted += 1;
    m_daily.mark();
}

void PathsTelemetry::pathAnswered(PathQuestionKind kind, bool right)
{
    if (!isEnabled()) {
        return;
    }
    PathsTelemetryDay &day = m_daily.today();
    const std::string key = ss(pathsTelemetryKindKey(kind));
    // Right and wrong answers both count here, and the right ones once more below: three "topic"
    // answers with two right give 3 and 2, so the wrong ones are the difference.
    addTelemetryCount(day.pathAnswers, key, 1);
    if (right) {
        addTelemetryCount(day.pathRight, key, 1);
    }
    m_daily.mark();
}

void PathsTelemetry::pathCompleted()
{
    if (!isEnabled()) {
        return;
    }
    // The completion goes to the day on which it happens. A path begun before midnight and
    // finished after it adds its start to one day and its completion to the next, so a day can
    // show more completions than starts.
    m_daily.today().pathsCompleted += 1;
    m_daily.mark(true);
}

Task<> PathsTelemetry::flushPendingOnBoot()
{
    // The task is held in a named local, which keeps it alive in this coroutine until the wait is
    // over.
    auto flushing = m_daily.flushPendingOnBoot();
    co_await flushing;
}

// Each figure only rises within a record: if pathsDone is 12 and the user then resets the
// progress, it stays 12. A store that is not loaded yet leaves its figures as they are. booksDone
// is not touched here; it comes in through booksWalked().
void PathsTelemetry::stampReach(PathsTelemetryDay &day)
{
    PathProgressStore &paths = m_deps.paths ? *m_deps.paths : PathProgressStore::instance();
    if (paths.isInitialized()) {
        // Entries that exist but are not completed are left out: five entries with three completed
        // give 3.
        const qint64 done = std::count_if(
            paths.entries().begin(), paths.entries().end(), [](const PathProgressMap::Entry &entry) { return entry.second.completed; });
        day.pathsDone = std::max(day.pathsDone, done);
    }
    TriviaProgressStore &trivia = m_deps.trivia ? *m_deps.trivia : TriviaProgressStore::instance();
    if (trivia.isLoaded()) {
        // The explicit qint64 lets std::max accept a count of another integer type.
        day.chaptersDone = std::max<qint64>(day.chaptersDone, trivia.completedCount());
        day.bestMediumRun = std::max(day.bestMediumRun, trivia.stats().bestMediumRun);
        day.bestHardRun = std::max(day.bestHardRun, trivia.stats().bestHardRun);
    }
    DevotionalStreakStore &streak = m_deps.streak ? *m_deps.streak : DevotionalStreakStore::instance();
    // The streak store answers for its own today, while the record may belong to an earlier day.
    // Without comparing the keys, a record from yesterday sent after midnight would take today's
    // banked state. Once true, the flag stays true for that record.
    if (streak.isLoaded() && streak.todayKey() == day.day) {
        day.banked = day.banked || streak.isTodayBanked();
    }
}
