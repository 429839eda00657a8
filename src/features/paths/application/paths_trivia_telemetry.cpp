// The trivia side of the "Paths" page usage.

#include "features/paths/application/paths_telemetry.h"
#include "features/paths/domain/trivia_levels.h"
#include "services/telemetry/telemetry_day_counts.h"

// Adds one started round to today's figures: to the total, to its scope and, outside chapter
// rounds, to its level.
void PathsTelemetry::triviaStarted(const TriviaPlayRequest &request)
{
    if (!isEnabled()) {
        return;
    }
    PathsTelemetryDay &day = m_daily.today();
    day.triviaStarted += 1;
    addTelemetryCount(day.triviaScopes, ss(pathsTelemetryScopeKey(request.scope)), 1);
    // Chapter rounds are left out of the levels, so these can add up to less than the total: five
    // starts with two chapter rounds among them add three level counts.
    if (request.scope != TriviaScopeKind::chapter) {
        addTelemetryCount(day.triviaLevels, ss(triviaLevelKey(request.level)), 1);
    }
    m_daily.mark();
}

void PathsTelemetry::triviaAnswered(TriviaDifficulty difficulty, bool right)
{
    if (!isEnabled()) {
        return;
    }
    PathsTelemetryDay &day = m_daily.today();
    const std::string key = ss(triviaDifficultyName(difficulty));
    // Counted for right and wrong answers alike, under the same key that triviaRight uses, so the
    // two can be compared per difficulty.
    addTelemetryCount(day.triviaAnswers, key, 1);
    if (right) {
        addTelemetryCount(day.triviaRight, key, 1);
    }
    m_daily.mark();
}

void PathsTelemetry::triviaCompleted(bool chapterRound)
{
    if (!isEnabled()) {
        return;
    }
    PathsTelemetryDay &day = m_daily.today();
    day.triviaCompleted += 1;
    if (chapterRound) {
        day.triviaChapters += 1;
    }
    m_daily.mark(true);
}

void PathsTelemetry::booksWalked(int count)
{
    if (!isEnabled()) {
        return;
    }
    PathsTelemetryDay &day = m_daily.today();
    // The day keeps the highest count, not a sum: from 0, calls with 3, 5 and 4 leave 5, and the
    // last one does not mark the day.
    if (count > 0 && count > day.booksDone) {
        day.booksDone = count;
        m_daily.mark();
    }
}
