#pragma once

#include "features/paths/application/paths_mode.h"
#include "features/paths/domain/path_question.h"
#include "features/paths/domain/trivia_play_request.h"
#include "models/trivia_question.h"
#include "services/telemetry/daily_telemetry.h"
#include "services/telemetry/telemetry_reporters.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QString>

#include <chrono>
#include <optional>

class DevotionalStreakStore;
class PathProgressStore;
class TriviaProgressStore;

// One local day of "Paths" page usage on this device, in both modes.
struct PathsTelemetryDay
{
    // "yyyy-MM-dd", local time.
    QString day;
    qint64 opens = 0;
    // By mode key ("trivia", "catechism"): views, and milliseconds in front during this run.
    Json modeOpens = Json::object();
    Json modeMs = Json::object();
    qint64 pathsStarted = 0;
    qint64 pathsCompleted = 0;
    // By question kind key ("catechism", "topic", "lexicon", "confession", "analysis").
    Json pathAnswers = Json::object();
    Json pathRight = Json::object();
    qint64 triviaStarted = 0;
    qint64 triviaCompleted = 0;
    // Completed rounds that were chapter rounds.
    qint64 triviaChapters = 0;
    // By difficulty ("easy", "medium", "hard").
    Json triviaAnswers = Json::object();
    Json triviaRight = Json::object();
    // Rounds started by scope key, and by level key (chapter rounds have no level).
    Json triviaScopes = Json::object();
    Json triviaLevels = Json::object();
    // How far the user has come: the highest figures seen today.
    qint64 pathsDone = 0;
    qint64 chaptersDone = 0;
    qint64 booksDone = 0;
    qint64 bestMediumRun = 0;
    qint64 bestHardRun = 0;
    // The study streak day was banked today.
    bool banked = false;

    PathsTelemetryDay() = default;
    explicit PathsTelemetryDay(QString dayKey)
        : day(std::move(dayKey))
    { }

    // Nothing was opened, started or answered: the dwell, completions and reach figures
    // alone are not worth sending again.
    bool isEmpty() const;
    // Every stored key, in field order.
    Json toJson() const;
    // None for a value that is no object or whose "day" is no text. Numbers of another type
    // read 0, decimals cut; `banked` only for a stored true; map entries whose value is no
    // number are skipped and a map that is no object is empty.
    static std::optional<PathsTelemetryDay> fromJson(const Json &json);
    static std::optional<PathsTelemetryDay> decode(const QString &text);
    // Adds the other record's counts and maps, keeps the larger reach figures, banked when
    // either is.
    void absorb(const PathsTelemetryDay &other);
    void absorbStored(const PathsTelemetryDay &stored) { absorb(stored); }
    // The mode times are this run's dwell totals, replaced whole at every flush: an earlier
    // run's time of the day is not added.
    void settleDwell(const DwellTotals &totals);
    // The parameters of "record_paths_activity": "p_device_id", "p_day", "p_platform", every
    // number and "p_banked" always; the eight maps only when not empty.
    Json toPayload(const QString &deviceId) const;
};

// "chapter", "bible", "old_testament", "new_testament", "gospels", "missed".
QString pathsTelemetryScopeKey(TriviaScopeKind scope);
// "catechism", "topic", "lexicon", "confession", "analysis".
QString pathsTelemetryKindKey(PathQuestionKind kind);

struct PathsTelemetryDeps
{
    TelemetryReporterDeps reporter = {};
    // Read for the reach figures when loaded; the process's own when left out.
    TriviaProgressStore *trivia = nullptr;
    PathProgressStore *paths = nullptr;
    DevotionalStreakStore *streak = nullptr;
};

// Counts per local day how the "Paths" page is used in both modes and sends the day to
// "record_paths_activity" 3 seconds after the last change of a burst; a completed path, a
// completed round and leaving the app with time banked send at once. A payload that could
// not go is parked for a later start. Nothing is counted, stored or sent under the test
// runner unless a test enables it.
class PathsTelemetry
{
public:
    // "record_paths_activity", "paths_telemetry_pending_v1", "paths_telemetry_day_v1".
    static inline const QString kProcedure = telemetryReporter(QStringLiteral("paths")).procedure;
    static inline const QString kPendingKey = telemetryReporter(QStringLiteral("paths")).pendingKey;
    static inline const QString kDayKey = *telemetryReporter(QStringLiteral("paths")).dayKey;
    static constexpr qint64 kDwellCapMs = 3600000;
    static constexpr std::chrono::seconds kFlushDelay{3};

    static PathsTelemetry &instance();
    PathsTelemetry();
    explicit PathsTelemetry(PathsTelemetryDeps deps);

    bool isEnabled() const { return m_daily.isEnabled(); }
    bool isFlushing() const { return m_daily.isFlushing(); }
    const PathsTelemetryDay &day() const { return m_daily.current(); }

    // One opening of the page in the mode, then the mode shown.
    void pageOpened(PathsMode mode);
    void modeShown(PathsMode mode);
    void pageLeft();
    void pathStarted();
    void pathAnswered(PathQuestionKind kind, bool right);
    // Sends at once.
    void pathCompleted();
    // The trivia side of the page.
    void triviaStarted(const TriviaPlayRequest &request);
    void triviaAnswered(TriviaDifficulty difficulty, bool right);
    // Sends at once.
    void triviaCompleted(bool chapterRound);
    // Books whose trivia chapters are all done, as the hub counts them; only a count above
    // 0 and above today's is recorded.
    void booksWalked(int count);

    // Resends a payload an earlier attempt parked.
    Task<> flushPendingOnBoot();

private:
    void stampReach(PathsTelemetryDay &day);

    PathsTelemetryDeps m_deps;
    DailyTelemetry<PathsTelemetryDay> m_daily;
};
