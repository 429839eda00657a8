#pragma once

#include "features/devotional/domain/devotional_step.h"
#include "services/telemetry/daily_telemetry.h"
#include "services/telemetry/slide_dwell_tracker.h"
#include "services/telemetry/telemetry_reporters.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QString>

#include <chrono>
#include <optional>

class BibleCanon;
class DevotionalProfileStore;
class DevotionalReadingPlanStore;
class DevotionalStreakStore;

// One local day of devotional usage on this device, with what the streak and the reading
// plan showed that day.
struct DevotionalTelemetryDay
{
    // "yyyy-MM-dd", local time.
    QString day;
    // Home page opens, sessions started and finished.
    qint64 opens = 0;
    qint64 sessionsStarted = 0;
    qint64 sessionsCompleted = 0;
    // Per step kind key ("topic_quiz"): views, steps newly done, milliseconds in view.
    Json stepOpens = Json::object();
    Json stepDone = Json::object();
    Json stepMs = Json::object();
    qint64 quizRight = 0;
    qint64 quizWrong = 0;
    // The highest level a session started at that day.
    qint64 maxLevel = 0;
    // The highest current streak seen that day, and whether the day was banked.
    qint64 streak = 0;
    bool banked = false;
    // The core steps done today (Scripture alone: 0 or 1).
    qint64 stepsDone = 0;
    // The profile's value names.
    std::optional<QString> readingMode;
    std::optional<QString> depth;
    // Chapters and whole books completed in the book-by-book plan.
    qint64 planChapters = 0;
    qint64 planBooks = 0;
    // No opens, no sessions started and no step maps; the other counters are not looked at.
    bool isEmpty() const;
    // Every field under its own name, in the order above.
    Json toJson() const;
    // None for anything but an object with a text "day", or a reading mode or depth that
    // is neither text nor null. Counters take numbers (decimals cut) or 0, `banked` only
    // true, the maps their numeric entries.
    static std::optional<DevotionalTelemetryDay> fromJson(const Json &json);
    static std::optional<DevotionalTelemetryDay> decode(const QString &text);
    // Adds the counts and the maps, takes the greater level, streak, steps done and plan
    // figures, keeps its own texts unless they are none, ors `banked`.
    void absorb(const DevotionalTelemetryDay &other);
    // An earlier run's record of the same day: absorbed, but the next flush replaces
    // `stepMs` by this run's dwell.
    void absorbStored(const DevotionalTelemetryDay &stored);
    // `stepMs` is this run's dwell totals, replaced whole at every flush: that run sent
    // its own time of the day.
    void settleDwell(const DwellTotals &totals);
    // The parameters of "record_devotional_activity" in the procedure's order; the step
    // maps only when not empty, the texts only when set.
    Json toPayload(const QString &deviceId) const;
};

struct DevotionalTelemetryDeps
{
    TelemetryReporterDeps reporter = {};
    // Left out, the process's own, looked up at each flush.
    const DevotionalStreakStore *streak = nullptr;
    const DevotionalProfileStore *profile = nullptr;
    const DevotionalReadingPlanStore *plan = nullptr;
    const BibleCanon *canon = nullptr;
};

// Counts per local day how the devotional is used (home opens, sessions, steps by kind
// with their time in view, quiz answers) and stamps the day with the streak and the
// reading plan; sends the day to "record_devotional_activity" three seconds after the
// last change (at once when a session ends or the app leaves the foreground), parking a
// payload it could not send. Off under the test runner unless the deps enable it; never
// throws, shows or logs.
class DevotionalTelemetry
{
public:
    // "record_devotional_activity", "devotional_telemetry_pending_v1",
    // "devotional_telemetry_day_v1" (device-wide keys).
    static inline const QString kProcedure = telemetryReporter(QStringLiteral("devotional")).procedure;
    static inline const QString kPendingKey = telemetryReporter(QStringLiteral("devotional")).pendingKey;
    static inline const QString kDayKey = *telemetryReporter(QStringLiteral("devotional")).dayKey;
    static constexpr std::chrono::seconds kFlushDelay{3};
    // One hour per step kind and day.
    static constexpr qint64 kDwellCapMs = 3600000;

    static DevotionalTelemetry &instance();
    DevotionalTelemetry();
    explicit DevotionalTelemetry(DevotionalTelemetryDeps deps);

    bool isEnabled() const { return m_daily.isEnabled(); }
    bool isFlushing() const { return m_daily.isFlushing(); }
    // Today's record as this run holds it.
    const DevotionalTelemetryDay &day() const { return m_daily.current(); }

    void pageOpened();
    void sessionStarted(int level);
    void sessionCompleted();
    // A step became the one in view: counted and timed.
    void stepViewed(DevotionalStepKind kind);
    // The step in view is shown again: timed, not counted.
    void stepResumed(DevotionalStepKind kind);
    // The step in view went away: its time is banked, nothing sent.
    void stepLeft();
    // A step done for the first time today.
    void stepCompleted(DevotionalStepKind kind);
    void quizGraded(bool correct);
    // The session screen closed: sends at once with the open step's time.
    void sessionEnded();

    // Resends a payload an earlier attempt parked (at boot and when the device is online
    // again).
    Task<> flushPendingOnBoot();

private:
    DevotionalTelemetryDay &today() { return m_daily.today(); }
    void stampStreak(DevotionalTelemetryDay &day) const;
    void stampReadingPlan(DevotionalTelemetryDay &day) const;

    DevotionalTelemetryDeps m_deps;
    DailyTelemetry<DevotionalTelemetryDay> m_daily;
};
