/*
 * Turns one answer into progress: the card is graded in review, the answer is reported, the index
 * moves on and the screen is rebuilt before the place or the completion is saved. A banked
 * completion then brings up the streak celebration.
 */
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/paths/presentation/screens/path_session_screen.h"
#include "features/review/application/review_store.h"
#include "shared/widgets/feature_views/devotional_views.h"
#include "shared/widgets/view_factory.h"

Task<> PathSessionScreen::grade(PathQuestion question, bool correct)
{
    if (!m_path) {
        co_return;
    }
    QPointer<PathSessionScreen> self = this;
    // Copied to locals because m_deps goes with the screen, which may close during an await.
    PathsTelemetry *telemetry = m_deps.telemetry;
    PathProgressStore *progress = m_deps.progress;
    DevotionalStreakStore *streak = m_deps.streak;
    if (question.kind != PathQuestionKind::analysis) {
        ReviewStore *review = m_deps.review;
        co_await review->grade(question.card.id, correct);
    }
    telemetry->pathAnswered(question.kind, correct);
    // A grade that finishes after the screen closed stays in the review store only.
    if (!self) {
        co_return;
    }
    if (correct) {
        ++m_correct;
    }
    ++m_questionIndex;
    const QString pathId = m_path->id();
    const int total = int(m_questions.size());
    const int at = m_questionIndex;
    const int right = m_correct;
    rebuild();
    // In a run of 6, reaching index 5 saves the place; reaching 6 completes the path.
    if (at < total) {
        co_await progress->advance(pathId, at, right, total);
        co_return;
    }
    const bool banked = co_await progress->complete(pathId, right, total);
    telemetry->pathCompleted();
    if (!banked || !self) {
        co_return;
    }
    auto showing = ViewFactory<DevotionalStreakCelebrationView>::make(this, streak->weekMarks(), streak->currentStreak());
    co_await showing;
}
