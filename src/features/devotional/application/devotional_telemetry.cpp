/*
 * Gathers one day's devotional use into a record and hands it to the daily telemetry machinery in
 * `m_daily`. Each recording method stops when telemetry is disabled, otherwise works on `today()`
 * and, where it changed a count, marks the record. Streak, profile and reading-plan figures are
 * not recorded as events: a hook set in the constructor stamps them from their stores before a
 * round. The record can be stored as JSON, read back, merged with another and turned into the
 * upload's named parameters.
 */
#include "features/devotional/application/devotional_telemetry.h"

#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/domain/devotional_profile.h"
#include "services/bible_canon.h"
#include "services/telemetry/telemetry_day_counts.h"

#include <algorithm>

namespace {

// The steps that count toward `stepsDone`: the day's Scripture reading.
const QStringList &devotionalCoreStepIds()
{
    static const QStringList ids = {QStringLiteral("scripture")};
    return ids;
}

// A missing or non-numeric field counts as 0, so a stored record that lacks a counter still loads.
qint64 devotionalTelemetryCount(const Json &record, const char *name)
{
    const auto found = record.find(name);
    return found != record.end() && found->is_number() ? telemetryWholeNumber(*found) : 0;
}

// Text or null; anything else fails the record.
bool devotionalTelemetryText(const Json &record, const char *name, std::optional<QString> &into)
{
    const auto found = record.find(name);
    if (found == record.end() || found->is_null()) {
        into.reset();
        return true;
    }
    if (!found->is_string()) {
        return false;
    }
    into = qs(found->get<std::string>());
    return true;
}

Json devotionalTelemetryTextJson(const std::optional<QString> &text)
{
    return text ? Json(ss(*text)) : Json(nullptr);
}

} // namespace

// Stamped values such as the streak or the plan totals are not looked at, so a day that holds
// nothing but those still counts as empty.
bool DevotionalTelemetryDay::isEmpty() const
{
    return opens == 0 && sessionsStarted == 0 && stepOpens.empty() && stepDone.empty() && stepMs.empty();
}

// These names are the ones `fromJson` reads, so a rename must be made in both. Absent texts are
// written as null, which reads back as absent.
Json DevotionalTelemetryDay::toJson() const
{
    return Json{
        {"day", ss(day)},
        {"opens", opens},
        {"sessionsStarted", sessionsStarted},
        {"sessionsCompleted", sessionsCompleted},
        {"stepOpens", stepOpens},
        {"stepDone", stepDone},
        {"stepMs", stepMs},
        {"quizRight", quizRight},
        {"quizWrong", quizWrong},
        {"maxLevel", maxLevel},
        {"streak", streak},
        {"banked", banked},
        {"stepsDone", stepsDone},
        {"readingMode", devotionalTelemetryTextJson(readingMode)},
        {"depth", devotionalTelemetryTextJson(depth)},
        {"planChapters", planChapters},
        {"planBooks", planBooks},
    };
}

// Strict about the day and the two texts, lenient about the rest. A `readingMode` that holds a
// number discards the whole record, while a `banked` that is not a boolean just reads as false.
std::optional<DevotionalTelemetryDay> DevotionalTelemetryDay::fromJson(const Json &json)
{
    const std::optional<std::pair<Json, QString>> stored = telemetryStoredDay(json);
    if (!stored) {
        return std::nullopt;
    }
    DevotionalTelemetryDay decoded;
    decoded.day = stored->second;
    if (!devotionalTelemetryText(json, "readingMode", decoded.readingMode) || !devotionalTelemetryText(json, "depth", decoded.depth)) {
        return std::nullopt;
    }
    decoded.opens = devotionalTelemetryCount(json, "opens");
    decoded.sessionsStarted = devotionalTelemetryCount(json, "sessionsStarted");
    decoded.sessionsCompleted = devotionalTelemetryCount(json, "sessionsCompleted");
    decoded.stepOpens = telemetryCountsFrom(json, "stepOpens");
    decoded.stepDone = telemetryCountsFrom(json, "stepDone");
    decoded.stepMs = telemetryCountsFrom(json, "stepMs");
    decoded.quizRight = devotionalTelemetryCount(json, "quizRight");
    decoded.quizWrong = devotionalTelemetryCount(json, "quizWrong");
    decoded.maxLevel = devotionalTelemetryCount(json, "maxLevel");
    decoded.streak = devotionalTelemetryCount(json, "streak");
    const auto banked = json.find("banked");
    decoded.banked = banked != json.end() && banked->is_boolean() && banked->get<bool>();
    decoded.stepsDone = devotionalTelemetryCount(json, "stepsDone");
    decoded.planChapters = devotionalTelemetryCount(json, "planChapters");
    decoded.planBooks = devotionalTelemetryCount(json, "planBooks");
    return decoded;
}

std::optional<DevotionalTelemetryDay> DevotionalTelemetryDay::decode(const QString &text)
{
    const std::optional<std::pair<Json, QString>> stored = telemetryStoredDay(text);
    return stored ? fromJson(stored->first) : std::nullopt;
}

// Counters of events add up; values that describe a state take the larger one. Opens of 2 and 3
// become 5, but streaks of 4 and 6 become 6, since both describe the same streak. For the two
// texts this record's value wins, and the other's only fills a gap.
void DevotionalTelemetryDay::absorb(const DevotionalTelemetryDay &other)
{
    opens += other.opens;
    sessionsStarted += other.sessionsStarted;
    sessionsCompleted += other.sessionsCompleted;
    quizRight += other.quizRight;
    quizWrong += other.quizWrong;
    sumTelemetryCounts(stepOpens, other.stepOpens);
    sumTelemetryCounts(stepDone, other.stepDone);
    sumTelemetryCounts(stepMs, other.stepMs);
    maxLevel = std::max(maxLevel, other.maxLevel);
    streak = std::max(streak, other.streak);
    stepsDone = std::max(stepsDone, other.stepsDone);
    planChapters = std::max(planChapters, other.planChapters);
    planBooks = std::max(planBooks, other.planBooks);
    if (!readingMode) {
        readingMode = other.readingMode;
    }
    if (!depth) {
        depth = other.depth;
    }
    banked = banked || other.banked;
}

void DevotionalTelemetryDay::absorbStored(const DevotionalTelemetryDay &stored)
{
    absorb(stored);
}

// Replaces the map instead of adding to it, so `totals` must hold the day's full dwell times.
// Settling the same totals twice gives the same result.
void DevotionalTelemetryDay::settleDwell(const DwellTotals &totals)
{
    Json ms = Json::object();
    for (const auto &[key, total] : totals) {
        ms[ss(key)] = total;
    }
    stepMs = std::move(ms);
}

// Numbers and `banked` are always sent, even at zero or false. Empty maps and unset texts are left
// out altogether, not sent as null.
Json DevotionalTelemetryDay::toPayload(const QString &deviceId) const
{
    Json payload = telemetryDayPayload(deviceId, day);
    payload["p_opens"] = opens;
    payload["p_sessions_started"] = sessionsStarted;
    payload["p_sessions_completed"] = sessionsCompleted;
    const std::pair<const char *, const Json *> maps[] = {
        {"p_step_opens", &stepOpens},
        {"p_step_done", &stepDone},
        {"p_step_ms", &stepMs},
    };
    for (const auto &[name, map] : maps) {
        if (!map->empty()) {
            payload[name] = *map;
        }
    }
    payload["p_quiz_right"] = quizRight;
    payload["p_quiz_wrong"] = quizWrong;
    payload["p_max_level"] = maxLevel;
    payload["p_streak"] = streak;
    payload["p_banked"] = banked;
    payload["p_steps_done"] = stepsDone;
    if (readingMode) {
        payload["p_reading_mode"] = ss(*readingMode);
    }
    if (depth) {
        payload["p_depth"] = ss(*depth);
    }
    payload["p_plan_chapters"] = planChapters;
    payload["p_plan_books"] = planBooks;
    return payload;
}

DevotionalTelemetry &DevotionalTelemetry::instance()
{
    static DevotionalTelemetry telemetry;
    return telemetry;
}

DevotionalTelemetry::DevotionalTelemetry()
    : DevotionalTelemetry(DevotionalTelemetryDeps{})
{ }

DevotionalTelemetry::DevotionalTelemetry(DevotionalTelemetryDeps deps)
    : m_deps(deps)
    , m_daily(DailyTelemetrySpec{kProcedure, kPendingKey, kDayKey, kFlushDelay, kDwellCapMs}, deps.reporter)
{
    // Stamping here rather than at each event lets the record pick up stores that finished loading
    // after the event. The stores are only read.
    m_daily.setBeforeRound([this](DevotionalTelemetryDay &day) {
        stampStreak(day);
        stampReadingPlan(day);
    });
}

void DevotionalTelemetry::pageOpened()
{
    if (!isEnabled()) {
        return;
    }
    today().opens += 1;
    m_daily.mark();
}

void DevotionalTelemetry::sessionStarted(int level)
{
    if (!isEnabled()) {
        return;
    }
    DevotionalTelemetryDay &day = today();
    day.sessionsStarted += 1;
    // Keeps the highest level started that day: levels 2, 5 and 3 leave 5.
    day.maxLevel = std::max<qint64>(day.maxLevel, level);
    m_daily.mark();
}

void DevotionalTelemetry::sessionCompleted()
{
    if (!isEnabled()) {
        return;
    }
    today().sessionsCompleted += 1;
    m_daily.mark();
}

// Counts an open and starts the step's dwell under the same key, so `stepOpens` and `stepMs` can
// be matched by step.
void DevotionalTelemetry::stepViewed(DevotionalStepKind kind)
{
    if (!isEnabled()) {
        return;
    }
    DevotionalTelemetryDay &day = today();
    const QString key = devotionalStepKindKey(kind);
    m_daily.tracker().enter(key);
    addTelemetryCount(day.stepOpens, ss(key), 1);
    m_daily.mark();
}

// Coming back to a step restarts its dwell without counting another open, so leaving and returning
// does not inflate `stepOpens`. The record is not marked here.
void DevotionalTelemetry::stepResumed(DevotionalStepKind kind)
{
    if (!isEnabled()) {
        return;
    }
    today();
    m_daily.tracker().enter(devotionalStepKindKey(kind));
}

void DevotionalTelemetry::stepLeft()
{
    if (!isEnabled()) {
        return;
    }
    today();
    m_daily.tracker().leave();
}

// Leaves the dwell tracker alone: a completed step may still be on view, and `stepLeft` or
// `sessionEnded` makes the tracker leave it.
void DevotionalTelemetry::stepCompleted(DevotionalStepKind kind)
{
    if (!isEnabled()) {
        return;
    }
    addTelemetryCount(today().stepDone, ss(devotionalStepKindKey(kind)), 1);
    m_daily.mark();
}

void DevotionalTelemetry::quizGraded(bool correct)
{
    if (!isEnabled()) {
        return;
    }
    DevotionalTelemetryDay &day = today();
    (correct ? day.quizRight : day.quizWrong) += 1;
    m_daily.mark();
}

void DevotionalTelemetry::sessionEnded()
{
    if (!isEnabled()) {
        return;
    }
    today();
    // The tracker leaves the step before the record is marked, so the last step is closed by then.
    m_daily.tracker().leave();
    m_daily.mark(true);
}

Task<> DevotionalTelemetry::flushPendingOnBoot()
{
    auto flushing = m_daily.flushPendingOnBoot();
    co_await flushing;
}

void DevotionalTelemetry::stampStreak(DevotionalTelemetryDay &day) const
{
    const DevotionalStreakStore &store = m_deps.streak ? *m_deps.streak : DevotionalStreakStore::instance();
    // The store moves to a new day only when loaded or when a step is done, so around midnight it
    // can hold another day than the record. Stamping then would credit one day with the other's
    // steps.
    if (!store.isLoaded() || store.todayKey() != day.day) {
        return;
    }
    // Maxima and "or" make repeated stamping harmless: a later round can raise these values but
    // never lower them.
    day.streak = std::max<qint64>(day.streak, store.currentStreak());
    day.banked = day.banked || store.isTodayBanked();
    // With one core id, this ends as 0 or 1, however many other steps were done.
    qint64 coreDone = 0;
    for (const QString &id : devotionalCoreStepIds()) {
        coreDone += store.isStepDone(id) ? 1 : 0;
    }
    day.stepsDone = std::max(day.stepsDone, coreDone);
}

// The profile and the plan are stamped independently, so one that is not loaded does not hold back
// the other.
void DevotionalTelemetry::stampReadingPlan(DevotionalTelemetryDay &day) const
{
    const DevotionalProfileStore &profile = m_deps.profile ? *m_deps.profile : DevotionalProfileStore::instance();
    if (profile.isLoaded()) {
        // The texts are overwritten in each round, so a setting changed during the day is reported
        // with its latest value, unlike the totals below.
        day.readingMode = wireName(profile.profile().readingMode);
        day.depth = wireName(profile.profile().depth);
    }
    const DevotionalReadingPlanStore &plan = m_deps.plan ? *m_deps.plan : DevotionalReadingPlanStore::instance();
    if (!plan.isLoaded()) {
        return;
    }
    const BibleCanon &canon = m_deps.canon ? *m_deps.canon : BibleCanon::instance();
    qint64 chapters = 0;
    qint64 books = 0;
    const QMap<QString, int> completed = plan.completedChapters();
    for (auto it = completed.cbegin(); it != completed.cend(); ++it) {
        chapters += it.value();
        const int count = canon.chapterCount(it.key());
        // A book is finished when its completed chapters reach the canon's count: John, with 21
        // chapters, counts at 21 but not at 20. The test for a positive count keeps a key the
        // canon gives no chapters for from passing as finished, though its chapters still enter
        // the total.
        if (count > 0 && it.value() >= count) {
            books += 1;
        }
    }
    day.planChapters = std::max(day.planChapters, chapters);
    day.planBooks = std::max(day.planBooks, books);
}
