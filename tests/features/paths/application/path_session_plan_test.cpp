// What a path session opens: the path and the next one, the paths' order, and where a run
// resumes.

#include "features/paths/application/path_session_plan.h"

#include "features/devotional/application/devotional_streak_store.h"
#include "features/paths/application/path_progress_store.h"
#include "services/preferences/preference_store.h"
#include "utils/clock.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Indexes start at 1, so path n sits at position n - 1 of the list. The paths hold no questions,
// as the plan looks at order and not content.
QList<StudyPath> planPaths(int count)
{
    QList<StudyPath> paths;
    for (int i = 1; i <= count; ++i) {
        paths.append(StudyPath{QStringLiteral("westminster-shorter-catechism"), i, QStringLiteral("Path %1").arg(i), QString(), {}});
    }
    return paths;
}

} // namespace

// A path opens if it is the active one, lies before it or is already completed. A locked path
// gives a refusal that names the active path, while an index outside the list gives neither path
// nor refusal, even when it lies beyond the active one, as 9 does.
TEST(PathSessionPlanTest, OpensThePathsInOrder)
{
    const QList<StudyPath> paths = planPaths(6);
    const struct
    {
        int index;
        int active;
        bool completed;
        std::optional<int> path;
        std::optional<int> next;
        const char *refusal;
    } cases[] = {
        {2, 2, false, 2, 3, nullptr}, // the active path
        {1, 2, false, 1, 2, nullptr}, // one before it
        {3, 2, false, std::nullopt, std::nullopt, "Finish path 2 first — the paths open in order."},
        {3, 2, true, 3, 4, nullptr}, // completed on another device: open
        {6, 6, false, 6, std::nullopt, nullptr}, // the last path has no next
        {9, 6, false, std::nullopt, std::nullopt, nullptr}, // no such path
        {0, 1, false, std::nullopt, std::nullopt, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        const PathSessionPlan plan = planPathSession(paths, c.index, c.active, c.completed);
        EXPECT_EQ(plan.path ? std::optional<int>(plan.path->index) : std::nullopt, c.path);
        EXPECT_EQ(plan.nextPath ? std::optional<int>(plan.nextPath->index) : std::nullopt, c.next);
        EXPECT_EQ(plan.refusal, c.refusal ? std::optional<QString>(QString::fromUtf8(c.refusal)) : std::nullopt);
        // Failure means that there is nothing to open and no reason to show, so a refusal must not
        // count as one.
        EXPECT_EQ(plan.failed(), !c.path && !c.refusal);
    }
    EXPECT_EQ(planPathSession(paths, 3, 2, false, StudyLanguage::es).refusal,
        std::optional<QString>(QStringLiteral("Termina primero la senda 2: las sendas se abren en orden.")));
    EXPECT_TRUE(planPathSession({}, 1, 1, false).failed());
}

// The stored question is a zero-based index and has to be below the present count. With 4 stored
// and 4 questions left the last index is 3, so the run starts over, and the score goes back to
// zero with it.
TEST(PathSessionPlanTest, ResumesWhereTheRunWasLeftWhileItStillFits)
{
    const auto progress = [](bool completed, qint64 question, qint64 correct) {
        PathProgress stored;
        stored.completed = completed;
        stored.question = question;
        stored.correct = correct;
        stored.total = 9;
        return stored;
    };
    const struct
    {
        PathProgress stored;
        int count;
        PathSessionResume resume;
    } cases[] = {
        {progress(false, 4, 3), 9, {4, 3}}, // 4 of 9 answered: question 5, same score
        {progress(false, 4, 3), 4, {0, 0}}, // the run now has 4 questions or fewer
        {progress(false, 4, 3), 3, {0, 0}},
        {progress(true, 4, 3), 9, {0, 0}}, // completed: a new run from the start
        {progress(false, 0, 0), 9, {0, 0}},
        {PathProgress{}, 0, {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(pathSessionResume(c.stored, c.count), c.resume);
    }
}

TEST(PathSessionPlanTest, ACompletedPathStartedAgainStaysCompleted)
{
    FakeClock clock{QDateTime(QDate(2026, 4, 8), QTime(10, 0))};
    MemoryPreferenceStore prefs;
    // The streak store must be declared before the progress store, which keeps a pointer to it.
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs, &clock}};
    PathProgressStore store{PathProgressStoreDeps{&prefs, &clock, &streak}};
    const QString id = QStringLiteral("westminster-shorter-catechism:1");
    runTask(store.complete(id, 5, 6));
    const PathSessionResume resume = pathSessionResume(store.progressFor(id), 6);
    EXPECT_EQ(resume, (PathSessionResume{0, 0}));
    // Saves position 0 over a finished path, as starting it again does. That must not clear the
    // completed flag, since later paths open by it, nor add to the runs, which completing the path
    // counts.
    runTask(store.advance(id, resume.questionIndex, resume.correct, 6));
    EXPECT_TRUE(store.progressFor(id).completed);
    EXPECT_EQ(store.progressFor(id).runs, 1);
}
