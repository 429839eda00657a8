#pragma once

#include "services/telemetry/daily_telemetry.h"
#include "services/telemetry/telemetry_reporters.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// One local day of insights page usage on this device.
struct InsightsTelemetryDay
{
    // "yyyy-MM-dd", local time.
    QString day;
    qint64 opens = 0;
    // Opens and scope switches by "book" or "chapter"; opens by book key; per section key
    // how often it came into view, for how many milliseconds, and how often it was touched.
    Json scopes = Json::object();
    Json books = Json::object();
    Json views = Json::object();
    Json ms = Json::object();
    Json touches = Json::object();
    // The page times its sections itself, so every millisecond is counted here (an earlier
    // run's of the day included) and `ms` is settled from it at each flush. Not stored.
    Json priorMs = Json::object();

    bool isEmpty() const;
    // {"day", "opens", "scopes", "books", "views", "ms", "touches"}.
    Json toJson() const;
    // Forgiving: no object or no text "day" gives nothing; counts that are not numbers are
    // skipped, decimals cut.
    static std::optional<InsightsTelemetryDay> fromJson(const Json &json);
    static std::optional<InsightsTelemetryDay> decode(const QString &text);
    void absorb(const InsightsTelemetryDay &other);
    void absorbStored(const InsightsTelemetryDay &stored);
    // The parameters of "record_insights_activity": "p_opens" always, empty maps left out.
    Json toPayload(const QString &deviceId) const;
};

// "b_" and the book id in lower case with every run of other than a–z and 0–9 made "_",
// underscores trimmed, cut to 40: "1-john" -> "b_1_john".
QString insightsBookKey(const QString &bookId);

using InsightsTelemetryDeps = TelemetryReporterDeps;

// Counts per local day how the insights page is used: opens and their scope, books,
// sections in view with their time, and touches; sends the day a few seconds after a
// change. Nothing runs under the test runner unless a test enables it.
class InsightsTelemetry
{
public:
    // "record_insights_activity", "insights_telemetry_pending_v1", "insights_telemetry_day_v1".
    static inline const QString kProcedure = telemetryReporter(QStringLiteral("insights")).procedure;
    static inline const QString kPendingKey = telemetryReporter(QStringLiteral("insights")).pendingKey;
    static inline const QString kDayKey = *telemetryReporter(QStringLiteral("insights")).dayKey;
    static constexpr qint64 kSectionCapMs = 14400000;
    static constexpr int kMaxBooks = 60;
    static constexpr std::chrono::seconds kFlushDelay{5};

    static InsightsTelemetry &instance();
    InsightsTelemetry();
    explicit InsightsTelemetry(InsightsTelemetryDeps deps);

    bool isEnabled() const { return m_daily.isEnabled(); }

    void pageOpened(const QString &bookId, bool wholeBook);
    void scopeShown(bool wholeBook);
    // The sections now in view and the time since the last call; a section counts a new
    // view only after a call without it.
    void sectionsSeen(const QStringList &sections, qint64 ms);
    void sectionTouched(const QString &section);
    // Sends at once.
    void pageLeft();
    const InsightsTelemetryDay &day() const { return m_daily.current(); }

    Task<> flushPendingOnBoot();

private:
    DailyTelemetry<InsightsTelemetryDay> m_daily;
    QStringList m_seen;
};
