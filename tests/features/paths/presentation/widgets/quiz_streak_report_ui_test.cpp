// The quiz's streak report: the devotional streak sheet with today's level-1 progress, in
// the study language of the screen that opens it; and the streak celebration's texts.

#include "features/paths/presentation/widgets/quiz_streak_report.h"

#include "bootstrap/feature_views.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/presentation/widgets/devotional_streak_sheets.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/study_language_scope.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

using TestSupport::grabBoth;
using TestSupport::pumpFrame;
using TestSupport::runTask;

namespace {

class QuizStreakReportTest : public ::testing::Test
{
protected:
    template<typename Content>
    Content *openContent() const
    {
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
    for (const auto &[steps, progress, streak] :
        {std::tuple{QStringList{}, "0 / 1", "2 days"}, std::tuple{QStringList{"paths:trivia", "scripture"}, "1 / 1", "3 days"}}) {
        for (const QString &step : steps) {
            runTask(store.setStepDone(step));
        }
        auto closed = TestSupport::start(showQuizStreakReport(root.page, store));
        pumpFrame();
        pumpFrame();
        auto *content = openContent<DevotionalStatsSheetContent>();
        ASSERT_TRUE(content);
        EXPECT_EQ(content->title(), QStringLiteral("Your streak"));
        EXPECT_EQ(content->progressText(), QString::fromLatin1(progress));
        EXPECT_EQ(content->streakText(), QString::fromLatin1(streak));
        grabBoth(&root.navigator, QStringLiteral("quiz-streak-report"));
        root.navigator.pop();
        pumpFrame();
        EXPECT_TRUE(TestSupport::waitFor([&] { return closed.isReady(); }));
    }

    StudyLanguageScope::set(root.page, StudyLanguage::es);
    auto closed = TestSupport::start(showQuizStreakReport(root.page, store));
    pumpFrame();
    pumpFrame();
    ASSERT_TRUE(openContent<DevotionalStatsSheetContent>());
    EXPECT_EQ(openContent<DevotionalStatsSheetContent>()->title(), QStringLiteral("Tu racha"));
    EXPECT_EQ(openContent<DevotionalStatsSheetContent>()->streakText(), QStringLiteral("3 días"));
    root.navigator.pop();
    pumpFrame();
}

TEST_F(QuizStreakReportTest, TheCelebrationNamesTheStreakAndClosesOnItsButton)
{
    installFeatureViews();
    const struct
    {
        int streak;
        StudyLanguage language;
        const char *title;
    } cases[] = {
        {1, StudyLanguage::en, "1 Day Streak"},
        {7, StudyLanguage::en, "7 Daily Streak"},
        {1, StudyLanguage::es, "Racha de 1 día"},
        {7, StudyLanguage::es, "Racha de 7 días"},
    };
    for (const auto &testCase : cases) {
        StudyLanguageScope::set(root.page, testCase.language);
        auto closed = TestSupport::start(showDevotionalStreakCelebration(root.page, store.weekMarks(), testCase.streak));
        pumpFrame();
        pumpFrame();
        auto *content = openContent<DevotionalStreakCelebration>();
        ASSERT_TRUE(content);
        EXPECT_EQ(content->title(), QString::fromUtf8(testCase.title));
        EXPECT_EQ(content->marks().size(), 7);
        grabBoth(&root.navigator, QStringLiteral("streak-celebration"));
        content->closeButton()->click();
        EXPECT_TRUE(TestSupport::waitFor([&] { return closed.isReady(); })) << testCase.title;
    }
}

} // namespace
