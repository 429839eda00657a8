// The quiz's streak report: the devotional streak sheet with today's level-1 progress, in
// the study language of the screen that opens it.

#include "features/paths/presentation/widgets/quiz_streak_report.h"

#include "bootstrap/feature_views.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/presentation/widgets/devotional_by_step_section.h"
#include "features/devotional/presentation/widgets/devotional_stats_sheet.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/study_language_scope.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

using TestSupport::grabBoth;
using TestSupport::pumpFrame;
using TestSupport::runTask;

namespace {

// Opens the streak sheet from a page and reads back its title, today's progress and the streak it
// shows. The store works on in-memory preferences and a clock stopped on 8 April 2026, so the day
// counts don't depend on when the test runs. The members' order matters: the store is handed
// pointers to the preferences and the clock, so both are declared before it and outlive it. The
// store keeps its days from one opening to the next.
class QuizStreakReportTest : public ::testing::Test
{
protected:
    template<typename Content>
    Content *openContent() const
    {
        // Null when the top route is not a sheet, so a sheet that failed to open ends at the
        // caller's ASSERT_TRUE.
        auto *route = qobject_cast<SheetRoute *>(root.top());
        return route ? route->panel()->findChild<Content *>() : nullptr;
    }

    ScopedMotionPolicy motion{false};
    FakeClock clock{QDateTime(QDate(2026, 4, 8), QTime(10, 0))};
    MemoryPreferenceStore prefs;
    DevotionalStreakStore store{DevotionalStoreDeps{&prefs, &clock}};
    NavigatorWindow root;
};

TEST_F(QuizStreakReportTest, OpensTheStreakSheetWithLevelOneProgress)
{
    installFeatureViews();
    runTask(store.mergeRemote({QStringLiteral("2026-04-06"), QStringLiteral("2026-04-07")}, {}, QString(), {}));
    // Two remote days, the 6th and 7th, give 2 days while today is still empty; marking today's
    // steps makes it 3.
    for (const auto &[steps, progress, streak] :
        {std::tuple{QStringList{}, 0, "2 days"}, std::tuple{QStringList{"paths:trivia", "scripture"}, 1, "3 days"}}) {
        for (const QString &step : steps) {
            runTask(store.setStepDone(step));
        }
        // The task is started, not awaited, because it finishes only after the sheet is popped
        // below.
        auto closed = TestSupport::start(showQuizStreakReport(root.page, store));
        pumpFrame();
        pumpFrame();
        auto *content = openContent<DevotionalStatsSheetContent>();
        ASSERT_TRUE(content);
        EXPECT_EQ(content->title(), QStringLiteral("Your streak"));
        EXPECT_EQ(content->byStep()->todayDone(), progress);
        EXPECT_EQ(content->byStep()->todayTotal(), 1);
        EXPECT_EQ(content->streakStats()->currentText(), QString::fromLatin1(streak));
        grabBoth(&root.navigator, QStringLiteral("quiz-streak-report"));
        root.navigator.pop();
        pumpFrame();
        EXPECT_TRUE(TestSupport::waitFor([&] { return closed.isReady(); }));
    }

    // The steps done in the loop are still stored, so the streak stays at 3 days in Spanish.
    StudyLanguageScope::set(root.page, StudyLanguage::es);
    auto closed = TestSupport::start(showQuizStreakReport(root.page, store));
    pumpFrame();
    pumpFrame();
    ASSERT_TRUE(openContent<DevotionalStatsSheetContent>());
    EXPECT_EQ(openContent<DevotionalStatsSheetContent>()->title(), QStringLiteral("Tu racha"));
    EXPECT_EQ(openContent<DevotionalStatsSheetContent>()->streakStats()->currentText(), QStringLiteral("3 días"));
    root.navigator.pop();
    pumpFrame();
}

} // namespace
