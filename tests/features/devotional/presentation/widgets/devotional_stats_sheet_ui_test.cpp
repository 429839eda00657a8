// The streak report: the month of the store, the streak figures and the month's share,
// the by-step report handed the kind stats and today's counts, all in the language of the
// screen that opened it.

#include "features/devotional/presentation/widgets/devotional_stats_sheet.h"

#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/presentation/widgets/devotional_by_step_section.h"
#include "features/devotional/presentation/widgets/devotional_calendars.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/study_language_scope.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

using namespace TestSupport;
using namespace std::chrono_literals;

namespace {

// The fixture runs the real streak store on a fake clock, set to 29 April 2026, and on in-memory
// preferences, then opens the report over a test navigator. Each test fills or initialises the
// store first, calls open(), reads the figures off the returned content and ends with close(). The
// content pointer is dead after close().
class DevotionalStatsSheetTest : public ::testing::Test
{
protected:
    // Banks the `days` days up to today (today last), each with the given step id.
    void bankRun(int days, const QString &stepId)
    {
        // Only today goes through setStepDone; the earlier days are merged as bare date keys. With
        // days = 5 the loop banks 28, 27, 26 and 25 April and today makes the fifth. With days = 1
        // the loop does not run and an empty set is merged.
        QSet<QString> banked;
        const QDate today = clock.now().date();
        for (int back = 1; back < days; ++back) {
            banked.insert(devotionalDateKey(today.addDays(-back)));
        }
        runTask(store.initialize());
        runTask(store.mergeRemote(banked, {}, QString(), {}));
        runTask(store.setStepDone(stepId));
    }

    DevotionalStatsSheetContent *open(int done, int total)
    {
        // The returned future completes only when the sheet closes, so it is started and kept for
        // close() rather than awaited here.
        closed = start(showDevotionalStatsSheet(root.page, done, store, total));
        // Frames move only when advanced, so each poll pushes them on by 50 ms. The result is not
        // checked: a sheet that never appears comes back as null, which is why callers assert the
        // pointer first.
        waitFor([&] {
            root.frames.advance(50ms);
            return content() && content()->isVisible();
        });
        root.frames.advance(400ms);
        pumpFrame();
        return content();
    }

    void close()
    {
        root.navigator.pop();
        EXPECT_TRUE(waitFor([&] {
            root.frames.advance(50ms);
            // A deferred deletion is normally left to the event loop, so it is flushed by hand.
            // Waiting until the content is gone also keeps the next open() from finding the old
            // sheet.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return closed.isReady() && !content();
        }));
    }

    DevotionalStatsSheetContent *content() const { return root.navigator.findChild<DevotionalStatsSheetContent *>(); }

    ScopedMotionPolicy motion{false};
    FakeClock clock{QDateTime(QDate(2026, 4, 29), QTime(10, 0))};
    MemoryPreferenceStore prefs;
    // Holds pointers to the two members above, so it must stay declared after them.
    DevotionalStreakStore store{DevotionalStoreDeps{&prefs, &clock}};
    NavigatorWindow root{QSize(420, 900)};
    SharedFuture<void> closed;
};

TEST_F(DevotionalStatsSheetTest, AFiveDayStreakInEnglishAndSpanish)
{
    bankRun(5, QStringLiteral("scripture~L2"));
    DevotionalStatsSheetContent *sheet = open(1, 3);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), QStringLiteral("Your streak"));
    EXPECT_EQ(sheet->calendar()->dayCount(), 30);
    EXPECT_EQ(sheet->streakStats()->currentText(), QStringLiteral("5 days"));
    EXPECT_EQ(sheet->streakStats()->bestText(), QStringLiteral("5 days"));
    // The month's share counts the days up to today, not the whole month: the calendar has 30
    // days, but on the 29th the line reads 5 of 29.
    EXPECT_EQ(sheet->streakStats()->monthLineText(), QStringLiteral("5 / 29 days completed"));
    EXPECT_DOUBLE_EQ(sheet->streakStats()->monthFraction(), 5.0 / 29);
    // Only today has step ids: the merged days carry none.
    ASSERT_EQ(sheet->byStep()->stats().size(), 1);
    EXPECT_EQ(sheet->byStep()->stats().first().daysDone, 1);
    EXPECT_EQ(sheet->byStep()->stats().first().daysActive, 1);
    EXPECT_EQ(sheet->byStep()->todayDone(), 1);
    EXPECT_EQ(sheet->byStep()->todayTotal(), 3);
    grabBoth(&root.navigator, QStringLiteral("devotional-stats-sheet-en"));
    close();

    // The language is set on the page before the sheet opens. Clock and store are untouched, so
    // the same streak is read again in Spanish.
    StudyLanguageScope::set(root.page, StudyLanguage::es);
    sheet = open(1, 3);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), QStringLiteral("Tu racha"));
    EXPECT_TRUE(sheet->calendar()->titleText().startsWith(QStringLiteral("Abril")));
    EXPECT_EQ(sheet->streakStats()->currentText(), QStringLiteral("5 días"));
    EXPECT_EQ(sheet->streakStats()->monthLineText(), QStringLiteral("5 / 29 días completados"));
    EXPECT_EQ(StudyLanguageScope::of(sheet->byStep()), StudyLanguage::es);
    grabBoth(&root.navigator, QStringLiteral("devotional-stats-sheet-es"));
    close();
}

TEST_F(DevotionalStatsSheetTest, TheFirstOfAMonthWithTodayBankedIsAFullBar)
{
    // The clock must move before bankRun(), which takes today from it. On 1 May one day has passed
    // and it is banked, so the share is 1 / 1.
    clock.setNow(QDateTime(QDate(2026, 5, 1), QTime(7, 30)));
    bankRun(1, QStringLiteral("scripture"));
    DevotionalStatsSheetContent *sheet = open(1, 1);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->streakStats()->currentText(), QStringLiteral("1 day"));
    EXPECT_EQ(sheet->streakStats()->monthLineText(), QStringLiteral("1 / 1 days completed"));
    EXPECT_DOUBLE_EQ(sheet->streakStats()->monthFraction(), 1.0);
    close();
}

TEST_F(DevotionalStatsSheetTest, NoStreakReadsZeroDaysAndHandsTheEmptyStatsOn)
{
    runTask(store.initialize());
    DevotionalStatsSheetContent *sheet = open(0, 2);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->streakStats()->currentText(), QStringLiteral("0 days"));
    EXPECT_EQ(sheet->streakStats()->bestText(), QStringLiteral("0 days"));
    EXPECT_EQ(sheet->streakStats()->monthLineText(), QStringLiteral("0 / 29 days completed"));
    // An empty store still yields one entry, with zero active days. The size is asserted because
    // first() must not be called on an empty list.
    ASSERT_EQ(sheet->byStep()->stats().size(), 1);
    EXPECT_EQ(sheet->byStep()->stats().first().daysActive, 0);
    EXPECT_EQ(sheet->byStep()->todayTotal(), 2);
    close();
}

} // namespace
