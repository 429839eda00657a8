// The devotional home as a user meets it: the calendar and the rail by window width, the
// day's walk after its loading rows (and nothing when the plan fails) that a change of the
// streak leaves standing, the book-by-book gate with its book choice and the celebration
// of a finished book (held while the session covers the home), the once-a-day welcome
// back, the pull that syncs, and the page in Spanish.

#include "features/devotional/presentation/screens/devotional_screen.h"

#include "devotional_fixtures.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/data/collect_library.h"
#include "features/devotional/presentation/screens/devotional_screen_state.h"
#include "features/devotional/presentation/widgets/devotional_by_step_section.h"
#include "features/devotional/presentation/widgets/devotional_calendars.h"
#include "features/devotional/presentation/widgets/devotional_header_actions.h"
#include "features/devotional/presentation/widgets/devotional_plan_cards.h"
#include "features/devotional/presentation/widgets/devotional_progress_header.h"
#include "features/devotional/presentation/widgets/devotional_streak_chips.h"
#include "features/devotional/presentation/widgets/devotional_walk_stop.h"
#include "models/hymns/hymn_library.h"
#include "models/letters/letter_library.h"
#include "routes/router_fixture.h"
#include "services/bible_canon.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/flag_store.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/pull_to_refresh_area.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// The loaders from here to homeNoBody finish at once with nothing in them, so hymns and letters
// add no stops to the walk and the tests can count on the Scripture stop and the closing one.
Task<HymnLibrary> homeNoHymns()
{
    co_return HymnLibrary();
}

Task<LetterLibrary> homeNoLetters()
{
    co_return LetterLibrary();
}

Task<std::optional<LetterBody>> homeNoBody(Letter)
{
    co_return std::nullopt;
}

// Stands in for a sheet that is closed as soon as it opens: it counts the call and finishes
// without waiting, so the code after the sheet runs on.
Task<> homeSheetShown(int *count)
{
    ++*count;
    co_return;
}

// Answers as the book choice would, with the book given at the time of the call. Without one it
// answers nothing, as when no choice is made.
Task<std::optional<QString>> homeBookPicked(int *count, std::optional<QString> book)
{
    ++*count;
    co_return book;
}

// The count goes up before the wait, so a test can see that the pull has begun while it is still
// running. The future is taken by value and so lives as long as the task does.
Task<> homePullWaits(int *count, SharedFuture<void> done)
{
    ++*count;
    co_await done;
}

// The day's plan as the screen reads it, set by the test; a change tells every watcher.
class HomePlanSource
{
public:
    // Hands out a reader and a way to watch, both bound to this object, so it must stay in place
    // and outlive the screen that uses them.
    DevotionalFinishCardPlans plans()
    {
        return DevotionalFinishCardPlans{[this](const QString &dayKey, int level) {
                                             // A day that was never set reads as loading, with
                                             // neither steps nor an error. This is how a test gets
                                             // the loading rows: it opens the screen before
                                             // calling set.
                                             return values.value({dayKey, level}, DevotionalPlanValue{std::nullopt, std::nullopt, true});
                                         },
            [this](QObject *receiver, std::function<void(const QString &, int)> onChange) {
                // The receiver is held weakly, so a screen that has been destroyed is passed over
                // in set instead of being called.
                watchers.append({QPointer<QObject>(receiver), std::move(onChange)});
                // No signal stands behind the watcher, so the connection is an empty one and
                // cannot be used to stop it.
                return QMetaObject::Connection();
            }};
    }

    // Stores the value before telling the watchers, because they are given only the day and the
    // level and read the plan back through the reader. The calls are made directly, within set,
    // and always for level 1.
    void set(const QString &dayKey, DevotionalPlanValue value)
    {
        values.insert({dayKey, 1}, std::move(value));
        for (const auto &[receiver, onChange] : watchers) {
            if (receiver) {
                onChange(dayKey, 1);
            }
        }
    }

    QMap<QPair<QString, int>, DevotionalPlanValue> values;
    QList<std::pair<QPointer<QObject>, std::function<void(const QString &, int)>>> watchers;
};

DevotionalStep homeScripture()
{
    DevotionalStep step;
    // The id is the key that the tests pass to setStepDone; the two must match, or banking
    // "scripture" would not check this stop or bring the day to 100 %.
    step.id = QStringLiteral("scripture");
    step.kind = DevotionalStepKind::scripture;
    step.title = QStringLiteral("Scripture");
    step.subtitle = QStringLiteral("Ruth 3");
    step.detail = QStringLiteral("And she said unto her, All that thou sayest unto me I will do.");
    step.minutes = 4;
    step.icon = QStringLiteral("menu_book");
    // A chapter link names no verse, so the walk asks no commentator.
    step.route = QStringLiteral("/bible?book=ruth&chapter=3&translation=kjv");
    return step;
}

// Must be the day of the fixture's clock. With another day the plan would be stored under a key
// the screen does not ask for, and the loading rows would stay.
const QString kHomeToday = QStringLiteral("2026-03-02");

// Holds the real stores over a fake clock and fake assets, while sheets, plan and pull are
// replaced by counters and values a test can set. The preferences and the router come from the
// base class.
class DevotionalScreenTest : public RouterTest
{
protected:
    DevotionalScreenTest()
    {
        // The canon's assets must be in place before the first read of its books. The stores are
        // then initialised one after the other, so each test starts with all of them loaded.
        DevotionalFixtures::addFixtureCanon(assets);
        runTask(canon.books());
        runTask(streak.initialize());
        runTask(profile.initialize());
        runTask(plan.initialize());
    }

    // Builds a fresh set on each call, but everything in it points back into the fixture. Several
    // screens made in one test therefore share stores, counters and plan, which the welcome back
    // test relies on.
    DevotionalScreenDeps deps()
    {
        DevotionalScreenDeps d;
        d.streak = &streak;
        d.profile = &profile;
        d.readingPlan = &plan;
        d.language = &language;
        d.plans = planSource.plans();
        d.canon = &canon;
        d.clock = &clock;
        d.bottomNav = &bottomNav;
        d.lifecycle = &lifecycle;
        d.pageOpened = [this] { ++pagesOpened; };
        d.pull = [this] { return homePullWaits(&pulls, pullDone->future()); };
        d.sheets.stats = [this](QWidget *, int, const DevotionalStreakStore &, int) { return homeSheetShown(&statsShown); };
        d.sheets.settings = [this](QWidget *) { return homeSheetShown(&settingsShown); };
        // pickedBook is read when the sheet is opened, so a test must set it before it taps the
        // button.
        d.sheets.coverage = [this](QWidget *, QHash<QString, int>) { return homeBookPicked(&coverageShown, pickedBook); };
        // Each call is kept as "finished>next", with nothing after the sign when there is no next
        // book. The action is stored and not run, so a test decides when the reader goes on; a
        // later sheet replaces it.
        d.sheets.bookFinished = [this](QWidget *, QString finished, std::optional<QString> next, std::function<void()> onContinue) {
            bookFinishes.append(finished + QLatin1Char('>') + next.value_or(QString()));
            continueToNext = std::move(onContinue);
            return homeSheetShown(&bookFinishShown);
        };
        d.sheets.celebration = [this](QWidget *, QList<DevotionalDayMark>, int) { return homeSheetShown(&celebrations); };
        d.walk.quotes = &quotes;
        d.walk.hymns = &hymns;
        d.walk.collects = &collects;
        d.walk.pathsCard = [](QWidget *parent) { return new QWidget(parent); };
        return d;
    }

    // Default dependencies are recognised by their missing streak store and are replaced by the
    // fixture's own. The size is set before the screen is shown, so the first layout is already
    // made for the wanted width.
    std::unique_ptr<DevotionalScreen> open(int width = 390, DevotionalScreenDeps d = {})
    {
        auto screen = std::make_unique<DevotionalScreen>(d.streak ? std::move(d) : deps());
        screen->resize(width, 844);
        screen->show();
        settleScreen(*screen);
        return screen;
    }

    // Waits until the layout in use is the one for the present width, since it may follow a resize
    // only after some events. Checking right after resize could still meet the old calendar and
    // rail.
    static void settleScreen(DevotionalScreen &screen)
    {
        EXPECT_TRUE(waitFor([&] {
            QCoreApplication::processEvents();
            return screen.state()->shape() == devotionalHomeShapeFor(screen.width());
        }));
        TestSupport::pumpEvents();
    }

    // Sets mode and language in one update. The language falls back to English when it is left
    // out, so a call that names only the mode also takes the page out of Spanish.
    void setMode(ScriptureReadingMode mode, const QString &language = QStringLiteral("en"))
    {
        runTask(profile.update([mode, language](const DevotionalProfile &current) {
            DevotionalProfile next = current.withReadingMode(mode);
            next.language = language;
            return next;
        }));
    }

    // The number is the last chapter read, not a count to add: marking chapter 4 alone is enough
    // to finish Ruth in the tests below.
    void storeBooks(const QString &active, QMap<QString, int> completed)
    {
        runTask(plan.startBook(active));
        for (auto it = completed.cbegin(); it != completed.cend(); ++it) {
            runTask(plan.markChapterRead(it.key(), it.value()));
        }
    }

    // Works before and after the screen is opened: before, the first read finds the plan; after,
    // the screen hears of it as a watcher.
    void readyWalk() { planSource.set(kHomeToday, DevotionalPlanValue{QList<DevotionalStep>{homeScripture()}, std::nullopt, false}); }

    // Declared first among the members, so the policy is in force while the others are built and
    // until after they are destroyed.
    ScopedMotionPolicy still{false};
    // The stores below take pointers to the clock and the canon. Members are built in the order
    // they are declared and destroyed in reverse, so those two have to stay above them.
    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    FakeAssetSource assets;
    BibleCanon canon{BibleCanon::Deps{&assets}};
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalProfileStore profile{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalReadingPlanStore plan{DevotionalStoreDeps{&prefs, &clock, &canon}};
    DevotionalLanguageProvider language{profile};
    BottomNavVisibilityStore bottomNav;
    AppLifecycle lifecycle;
    HomePlanSource planSource;
    DevotionalQuoteProvider quotes{DevotionalQuoteProviderDeps{nullptr, homeNoLetters, homeNoBody}};
    DevotionalDayHymnProvider hymns{DevotionalDayHymnProviderDeps{homeNoHymns, homeNoHymns}};
    // Separate from the assets that hold the canon and left empty, so no collect is found for the
    // day.
    FakeAssetSource noCollects;
    CollectLibrary collectLibrary{&noCollects};
    DevotionalCollectProvider collects{&collectLibrary};
    // A pull stays open until a test sets this promise, which makes the state in between
    // observable.
    std::shared_ptr<Promise<void>> pullDone = std::make_shared<Promise<void>>();
    std::optional<QString> pickedBook;
    std::function<void()> continueToNext;
    QStringList bookFinishes;
    int pagesOpened = 0;
    int pulls = 0;
    int statsShown = 0;
    int settingsShown = 0;
    int coverageShown = 0;
    int bookFinishShown = 0;
    int celebrations = 0;
};

TEST_F(DevotionalScreenTest, TheWindowWidthPicksTheCalendarAndTheRail)
{
    readyWalk();
    auto screen = open(599);
    DevotionalScreenState *state = screen->state();
    EXPECT_EQ(pagesOpened, 1);
    EXPECT_EQ(state->pageHeader()->title(), "Devotional");
    // Kept to compare with after each resize: the same pointer proves that the walk was moved and
    // not rebuilt.
    DevotionalWalk *walk = state->walk();
    ASSERT_NE(walk, nullptr);

    struct Case
    {
        int width;
        bool weekStrip;
        bool monthInList;
        bool rail;
    };
    // The widths lie on both sides of each change: 599 and 600 swap the week strip for the month,
    // 919 and 920 move the month from the list to the rail. One screen is resized through them
    // all, so the changes themselves are tested too.
    const Case cases[] = {{599, true, false, false}, {600, false, true, false}, {919, false, true, false}, {920, false, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        screen->resize(c.width, 900);
        settleScreen(*screen);
        EXPECT_EQ(state->weekStrip() != nullptr, c.weekStrip);
        EXPECT_EQ(state->listMonthCalendar() != nullptr, c.monthInList);
        EXPECT_EQ(state->rail() != nullptr, c.rail);
        EXPECT_EQ(state->headerActions()->streakPill() != nullptr, !c.rail) << "the rail shows the report the pill opens";
        EXPECT_EQ(state->calendarBlock() != nullptr, !c.rail);
        EXPECT_EQ(state->walk(), walk) << "the walk is made once and moves with the layout";
        EXPECT_TRUE(state->showsWalk());
    }
    // The loop ended at 920, so the parts of the rail exist from here until the next resize.
    ASSERT_NE(state->railMonthCalendar(), nullptr);
    ASSERT_NE(state->railStats(), nullptr);
    ASSERT_NE(state->railByStep(), nullptr);
    EXPECT_EQ(state->railByStep()->todayText(), "Today 0/1");

    // At rail width there is neither a calendar block nor a streak pill, so the window is made
    // narrow again before they are tapped.
    screen->resize(500, 900);
    settleScreen(*screen);
    TestSupport::tapCentre(state->calendarBlock());
    TestSupport::tapCentre(state->headerActions()->streakPill());
    TestSupport::tapCentre(state->headerActions()->customizePill());
    // The calendar block and the streak pill both open the report, hence two; the customise pill
    // opens the settings.
    EXPECT_TRUE(waitFor([&] { return statsShown == 2 && settingsShown == 1; }));
}

TEST_F(DevotionalScreenTest, TheWalkFollowsItsLoadingRowsAndAStreakChangeLeavesItStanding)
{
    // No plan has been set yet, so the day reads as loading.
    auto screen = open();
    DevotionalScreenState *state = screen->state();
    EXPECT_TRUE(state->showsSkeleton());
    EXPECT_EQ(state->walk(), nullptr);

    readyWalk();
    ASSERT_TRUE(waitFor([&] { return state->showsWalk(); }));
    EXPECT_FALSE(state->showsSkeleton());
    DevotionalWalk *walk = state->walk();
    // The stop labels may come after the walk itself is shown, so the builds are counted only once
    // both stops are there. Counted earlier, the first build could pass for a rebuild.
    ASSERT_TRUE(waitFor([&] { return walk->stopLabels().size() == 2; }));
    EXPECT_EQ(walk->stopLabels(), (QStringList{"SCRIPTURE", "GO DEEPER IN PATHS"}));
    EXPECT_EQ(state->progressHeader()->percentText(), "0%");
    const int walkBuilds = walk->buildCount();
    const int composed = state->composeCount();

    // A day banked by a study path: the header and calendar follow, the walk stays.
    runTask(streak.setStepDone(QStringLiteral("paths:trivia")));
    // The chip shows that the change has reached the page. Only then do the unchanged counts below
    // mean something; checked at once they would hold even if a rebuild were still to come.
    ASSERT_TRUE(waitFor([&] { return state->chips()->count() == 1; }));
    EXPECT_EQ(walk->buildCount(), walkBuilds);
    EXPECT_EQ(state->walk(), walk);
    EXPECT_EQ(state->composeCount(), composed);
    EXPECT_EQ(state->weekStrip()->marks(), streak.weekMarks());

    // The day's Scripture read: 100 % and its stop checked.
    runTask(streak.setStepDone(QStringLiteral("scripture")));
    // The plan has a single step, so reading it takes the share from 0 to 1 of 1.
    ASSERT_TRUE(waitFor([&] { return state->progressHeader()->percentText() == QLatin1String("100%"); }));
    ASSERT_TRUE(waitFor([&] { return !walk->stops().isEmpty() && walk->stops().first()->isDone(); }));

    // A plan that fails shows no walk and no message.
    planSource.set(kHomeToday, DevotionalPlanValue{std::nullopt, QStringLiteral("offline"), false});
    // The error ends the loading as well, so the loading rows do not come back in place of the
    // walk.
    ASSERT_TRUE(waitFor([&] { return !state->showsWalk(); }));
    EXPECT_FALSE(state->showsSkeleton());
}

TEST_F(DevotionalScreenTest, BookByBookAsksForABookThenReadsItChapterByChapter)
{
    setMode(ScriptureReadingMode::canonical);
    readyWalk();
    auto screen = open();
    DevotionalScreenState *state = screen->state();
    // The gate shows a different card for each stage, and the cast gives null for another type, so
    // it also tells which stage the page is in.
    auto *start = qobject_cast<DevotionalReadingStartCard *>(state->gateView());
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(state->showsWalk()) << "no walk until a book is chosen";

    pickedBook = QStringLiteral("ruth");
    TestSupport::tapCentre(start->chooseButton());
    ASSERT_TRUE(waitFor([&] { return qobject_cast<DevotionalReadingHeader *>(state->gateView()) != nullptr; }));
    EXPECT_EQ(coverageShown, 1);
    EXPECT_EQ(plan.activeBookId(), "ruth");
    // Fetched anew, as the gate has changed its card; the start card from above is not used again.
    auto *reading = qobject_cast<DevotionalReadingHeader *>(state->gateView());
    EXPECT_EQ(reading->lineText(), "Reading Ruth · chapter 1 of 4");
    EXPECT_TRUE(state->showsWalk());
    // Today's chapter is pinned once, after the frame.
    ASSERT_TRUE(waitFor([&] { return plan.pinnedDayKey() == kHomeToday; }));
    EXPECT_EQ(state->lastPinnedDayKey(), kHomeToday);

    // Read to its end: the finished card alone, continuing with the next book.
    runTask(plan.markChapterRead(QStringLiteral("ruth"), 4));
    ASSERT_TRUE(waitFor([&] { return qobject_cast<DevotionalReadingFinishedCard *>(state->gateView()) != nullptr; }));
    EXPECT_FALSE(state->showsWalk());
    auto *finished = qobject_cast<DevotionalReadingFinishedCard *>(state->gateView());
    EXPECT_EQ(finished->titleText(), "You finished Ruth!");
    ASSERT_NE(finished->continueButton(), nullptr);
    TestSupport::tapCentre(finished->continueButton());
    // Next means next in the fixture's small canon, where Revelation follows Ruth.
    ASSERT_TRUE(waitFor([&] { return plan.activeBookId() == QStringLiteral("revelation"); }));
    ASSERT_TRUE(waitFor([&] { return qobject_cast<DevotionalReadingHeader *>(state->gateView()) != nullptr; }));
}

TEST_F(DevotionalScreenTest, ABookFinishedUnderTheSessionIsAnnouncedWhenTheSessionCloses)
{
    setMode(ScriptureReadingMode::canonical);
    // Genesis is stored complete and Ruth one chapter short, so a single mark later on finishes
    // Ruth.
    storeBooks(QStringLiteral("ruth"), {{"genesis", 50}, {"ruth", 3}});
    readyWalk();
    registerDevotionalScreens(screens, deps());
    onboarding.markComplete();
    makeRouter(QSize(390, 844));
    router->go(QStringLiteral("/devotional"));
    settle();
    auto *screen = router->view()->findChild<DevotionalScreen *>();
    ASSERT_NE(screen, nullptr);
    DevotionalScreenState *state = screen->state();
    // The watch first notes which books are already finished and announces only those that come
    // after. Ruth must not be finished before this point, or it would be taken for an old one and
    // never announced.
    ASSERT_TRUE(waitFor([&] { return state->finishWatch().baselineTaken(); }));
    EXPECT_EQ(state->finishWatch().finishedBooks(), QStringList{"genesis"}) << "Genesis was read before: never announced";

    state->_openStep(homeScripture());
    settle();
    EXPECT_EQ(router->location(), "/devotional/session?step=scripture&level=1");
    runTask(plan.markChapterRead(QStringLiteral("ruth"), 4));
    // The finish is noticed while the session is on top, but it is held as pending. Waiting for
    // that first gives the check for 0 its meaning: the home knows of the book and still keeps
    // quiet.
    ASSERT_TRUE(waitFor([&] { return state->finishWatch().pending().has_value(); }));
    settle();
    EXPECT_EQ(bookFinishShown, 0) << "not while the session covers the home";

    router->pop();
    settle();
    ASSERT_TRUE(waitFor([&] { return bookFinishShown == 1; }));
    EXPECT_EQ(bookFinishes, QStringList{"Ruth>Revelation"});
    // Showing the sheet clears the pending book, so it is not announced a second time.
    EXPECT_FALSE(state->finishWatch().pending().has_value());

    // Finished with the home in view: after the frame, and its action starts the next book.
    runTask(plan.startBook(QStringLiteral("exodus")));
    // The fortieth chapter is the last of Exodus. Ruth is named as next although it is finished by
    // now, so the next book is not chosen by what is still unread.
    runTask(plan.markChapterRead(QStringLiteral("exodus"), 40));
    ASSERT_TRUE(waitFor([&] { return bookFinishShown == 2; }));
    EXPECT_EQ(bookFinishes.last(), "Exodus>Ruth");
    // This is the action of the latest sheet, as the one for Ruth was replaced. The assert comes
    // first because calling an empty function would throw.
    ASSERT_TRUE(continueToNext);
    continueToNext();
    ASSERT_TRUE(waitFor([&] { return plan.activeBookId() == QStringLiteral("ruth"); }));
}

TEST_F(DevotionalScreenTest, TheWelcomeBackShowsOnceADayAtTheFirstLoadOrOnResume)
{
    readyWalk();
    auto first = open();
    // There is no condition to wait for when nothing should happen, so the events run for a fixed
    // time before the count is read.
    TestSupport::pumpEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(celebrations, 0) << "nothing banked today yet";
    // The check at the first load is used up although it showed nothing. The step banked next
    // therefore leads to a welcome only through a resume.
    EXPECT_TRUE(first->state()->returnCelebrationChecked());

    runTask(streak.setStepDone(QStringLiteral("scripture")));
    lifecycle.setState(AppLifecycleState::inactive);
    TestSupport::pumpEvents();
    EXPECT_EQ(celebrations, 0) << "only a return to the front counts";
    lifecycle.setState(AppLifecycleState::resumed);
    ASSERT_TRUE(waitFor([&] { return celebrations == 1; }));

    // Another screen the same day: claimed already.
    auto second = open();
    lifecycle.setState(AppLifecycleState::paused);
    lifecycle.setState(AppLifecycleState::resumed);
    TestSupport::pumpEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(celebrations, 1);

    // The next day, banked again: welcomed at the first build of a new screen.
    first.reset();
    second.reset();
    clock.setNow(QDateTime(QDate(2026, 3, 3), QTime(8, 0)));
    runTask(streak.setStepDone(QStringLiteral("scripture")));
    // No plan is set for this day, so the welcome does not depend on the walk being ready. It also
    // comes without any change of the lifecycle.
    auto third = open();
    ASSERT_TRUE(waitFor([&] { return celebrations == 2; }));
}

TEST_F(DevotionalScreenTest, PullingTheListDownSyncsAndTheRingWaitsForIt)
{
    readyWalk();
    auto screen = open();
    PullToRefreshArea *pull = screen->state()->pullArea();
    EXPECT_EQ(pull->ringStroke(), 2.5);
    QWidget *viewport = screen->state()->listScroll()->viewport();
    const QPoint from(100, 40);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // The drag is made of four moves of 30, 120 in all, and not of one jump. Each event names the
    // left button as held and no button as its cause, as a real drag does.
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = from + QPoint(0, 30 * step);
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(0, 120));
    // The pull starts on the release itself, so its count is read without waiting.
    EXPECT_EQ(pulls, 1);
    EXPECT_TRUE(pull->isRefreshing());
    // Until now the ring was kept turning by the open promise alone; setting it lets the pull end.
    pullDone->setValue();
    ASSERT_TRUE(waitFor([&] { return !pull->isRefreshing(); }));
}

TEST_F(DevotionalScreenTest, ThePageFollowsTheDevotionalLanguage)
{
    // Mode and language are stored before the screen is opened, so its first build is already in
    // Spanish.
    setMode(ScriptureReadingMode::genreWeekly, QStringLiteral("es"));
    readyWalk();
    auto screen = open(1400);
    DevotionalScreenState *state = screen->state();
    EXPECT_EQ(state->pageHeader()->title(), "Devocional");
    auto *weekly = qobject_cast<DevotionalWeeklyPlanHeader *>(state->gateView());
    ASSERT_NE(weekly, nullptr);
    // Only the start of the title is compared, so the test does not depend on the week and track
    // that may follow.
    EXPECT_TRUE(weekly->titleText().startsWith(QStringLiteral("Plan por géneros"))) << weekly->titleText().toStdString();
    ASSERT_TRUE(waitFor([&] { return state->walk() && !state->walk()->stopLabels().isEmpty(); }));
    EXPECT_EQ(state->walk()->stopLabels().first(), "ESCRITURA");

    // Back to English: the page is made again in it.
    setMode(ScriptureReadingMode::curated);
    // The header and the walk are fetched anew and checked for null on each try, because the page
    // is being made again while the test waits.
    ASSERT_TRUE(waitFor([&] { return state->pageHeader() && state->pageHeader()->title() == QLatin1String("Devotional"); }));
    // The curated mode has no gate, so the weekly header must be gone and not just translated.
    EXPECT_EQ(state->gateView(), nullptr);
    ASSERT_TRUE(waitFor([&] { return state->walk() && !state->walk()->stopLabels().isEmpty(); }));
    EXPECT_EQ(state->walk()->stopLabels().first(), "SCRIPTURE");
}

} // namespace
