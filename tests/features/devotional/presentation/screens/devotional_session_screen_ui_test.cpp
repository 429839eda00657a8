// "Today's Journey" as a user walks it: the step under the checkpoints with Continue, the
// day's first banked step replaced by the flourish whose Continue unlocks once the count-up
// ends, and the finish card at the end with one chime and one celebration.

#include "features/devotional/presentation/screens/devotional_session_screen.h"

#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/presentation/widgets/devotional_journey_checkpoints.h"
#include "features/devotional/presentation/widgets/devotional_plan_cards.h"
#include "features/devotional/presentation/widgets/devotional_step_flourish.h"
#include "services/bible/translation_store.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/page_header.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QAbstractAnimation>

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Wraps each step as a read item, in the given order. The list is taken by value so the coroutine
// frame holds its own copy. An empty list gives a session with no items.
Task<DevotionalSession> screenSession(QList<DevotionalStep> steps)
{
    DevotionalSession session;
    for (const DevotionalStep &step : steps) {
        session.items.append(SessionItem{SessionItemKind::read, step});
    }
    co_return session;
}

Task<> noCelebration(int *count)
{
    ++*count;
    co_return;
}

// Real stores over one in-memory preference store and one fixed clock, with stubs that only count
// completions, celebrations and closes. The callbacks hold this fixture, so a screen must go
// before it does; each test keeps its screen in a local for that reason.
class DevotionalSessionScreenTest : public ::testing::Test
{
protected:
    DevotionalSessionScreenTest()
    {
        // Both stores are initialized here, before a test can open a screen that reads them.
        runTask(streak.initialize());
        runTask(profile.initialize());
    }

    // Returns a shown screen whose flow has finished loading, so tests can read the body key
    // straight away. The wait uses EXPECT because ASSERT cannot be used in a function that returns
    // a value; a timeout is recorded and the screen is still returned.
    std::unique_ptr<DevotionalSessionScreen> open(QList<DevotionalStep> steps)
    {
        DevotionalSessionScreenDeps deps;
        deps.flow.streak = &streak;
        deps.flow.profile = &profile;
        deps.flow.readingPlan = &plan;
        deps.flow.review = &review;
        // The callbacks are matched by position: the third of the seven counts completions and the
        // rest do nothing.
        deps.flow.telemetry = DevotionalSessionTelemetry{[](int) {}, [] {}, [this] { ++completed; }, [](DevotionalStepKind) {},
            [](DevotionalStepKind) {}, [] {}, [](DevotionalStepKind) {}};
        deps.flow.translationId = [] { return QStringLiteral("kjv"); };
        deps.flow.catechismSourceId = [] { return QStringLiteral("westminster-shorter-catechism"); };
        // Ignores the day, profile and translation arguments, so the session holds exactly the
        // steps the test passed in.
        deps.flow.build = [steps](QString, int, DevotionalProfile, QString) { return screenSession(steps); };
        deps.translation = &translation;
        deps.language = StudyLanguage::en;
        // The finish card reads a default plan value, and its listener is dropped with an empty
        // connection, so no plan change is ever announced.
        deps.finish.plans = DevotionalFinishCardPlans{[](const QString &, int) { return DevotionalPlanValue{}; },
            [](QObject *, std::function<void(const QString &, int)>) { return QMetaObject::Connection(); }};
        deps.finish.clock = &clock;
        deps.celebration = [this](QWidget *, QList<DevotionalDayMark>, int) { return noCelebration(&celebrations); };
        deps.close = [this] { ++closed; };
        deps.ticker = &frames;
        auto screen = std::make_unique<DevotionalSessionScreen>(DevotionalSessionArgs{std::nullopt, 1}, deps);
        screen->resize(430, 932);
        screen->show();
        EXPECT_TRUE(waitFor([&] { return !screen->flow()->loading(); }));
        return screen;
    }

    DevotionalStep scripture() const
    {
        DevotionalStep step;
        step.id = QStringLiteral("scripture");
        step.kind = DevotionalStepKind::reflect;
        step.title = QStringLiteral("Sit with John 3");
        step.detail = QStringLiteral("For God so loved the world.");
        step.icon = QStringLiteral("menu_book");
        return step;
    }

    ScopedMotionPolicy still{false};
    // The count-up moves only when the test moves it.
    ManualTickerProvider frames;
    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime)};
    // Declared before the stores below because they are built with its address, as they are with
    // the clock's.
    MemoryPreferenceStore prefs;
    TranslationStore translations{prefs};
    DevotionalTranslationIdProvider translation{translations};
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalProfileStore profile{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalReadingPlanStore plan{DevotionalStoreDeps{&prefs, &clock}};
    AppReviewService review;
    int completed = 0;
    int celebrations = 0;
    int closed = 0;
};

TEST_F(DevotionalSessionScreenTest, NoStepsShowTheFinishCardAtOnce)
{
    auto screen = open({});
    EXPECT_EQ(screen->bodyKey(), "finish");
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(screen->header()->title(), "Today's Journey");
    // The wait ends once the sound player exists while the celebration count is still zero. With
    // no step banked there is nothing to celebrate, and an early celebration would keep the
    // condition false until the wait gives up.
    EXPECT_TRUE(waitFor([&] { return celebrations == 0 && screen->hasSoundPlayer(); }));
    auto *finish = screen->body()->findChild<DevotionalFinishCard *>();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->titleText(), "Journey complete");
    // Checked again after the wait, so a second completion during it would show.
    EXPECT_EQ(completed, 1);
}

TEST_F(DevotionalSessionScreenTest, ContinueBanksThenTheFlourishUnlocksItsOwnContinue)
{
    auto screen = open({scripture()});
    ASSERT_NE(screen->checkpoints(), nullptr);
    EXPECT_EQ(screen->bodyKey(), "scripture#kjv");
    ASSERT_NE(screen->pill(), nullptr);
    EXPECT_TRUE(screen->pill()->hasAction());
    EXPECT_EQ(screen->pill()->label(), "Continue");
    TestSupport::tapCentre(screen->pill());
    ASSERT_TRUE(waitFor([&] { return screen->bodyKey() == QLatin1String("flourish-1-1"); }));
    auto *card = screen->body()->findChild<DevotionalStepFlourishCard *>();
    ASSERT_NE(card, nullptr);
    // The pill's fill away from its label: the surface while it waits, then the primary colour.
    const auto pillFill = [&] { return screen->pill()->grab().toImage().pixelColor(14, screen->pill()->height() / 2); };
    // The time spent in waitFor cannot run the count-up out, because frames come from the manual
    // ticker. The locked state can therefore be checked without a race.
    EXPECT_FALSE(screen->pill()->hasAction());
    EXPECT_EQ(pillFill(), toQColor(AppColors::surface()));
    // Runs the count-up to its end frame by frame; only then does the pill get its action and its
    // primary fill.
    frames.advanceInFrames(std::chrono::milliseconds(1300));
    ASSERT_TRUE(waitFor([&] { return screen->pill()->hasAction(); }));
    EXPECT_EQ(pillFill(), toQColor(AppColors::primary()));
    EXPECT_EQ(card->content()->streakLineText(), "1 day streak");
    // The session has one step and it is now banked, hence 1/1.
    EXPECT_EQ(card->content()->tallyText(), "1/1 today");
    TestSupport::tapCentre(screen->pill());
    // No step is left after the flourish, so its Continue leads to the finish card.
    ASSERT_TRUE(waitFor([&] { return screen->bodyKey() == QLatin1String("finish"); }));
    EXPECT_EQ(completed, 1);
    ASSERT_TRUE(waitFor([&] { return celebrations == 1; }));
    TestSupport::tapCentre(screen->body()->findChild<DevotionalFinishCard *>()->doneButton());
    EXPECT_EQ(closed, 1);
}

} // namespace
