// The Paths page over the generated trivia bank and catechisms: the hub and its rebuilds,
// the book journey's one jump, the catechism list and the two settings sheets.

#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_mode.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/presentation/screens/paths_screen.h"
#include "features/paths/presentation/screens/trivia_book_journey_screen.h"
#include "features/paths/presentation/widgets/paths_home_cards.h"
#include "features/paths/presentation/widgets/paths_language_row.h"
#include "features/paths/presentation/widgets/trivia_hub_views.h"

#include "bootstrap/feature_views.h"
#include "services/device/device_registration_service.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/sheet_host.h"
#include "telemetry_emulator_test.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// Drives the paths page, its hub and its book journey inside a test window and reads the outcome
// from their plans, the router's location and the texts shown. Both fixtures lay their stores over
// a single preference store, so a test writes to a store and waits for the widget that watches it
// to follow. Widgets load and rebuild through the event loop, which is why many checks stand
// behind a wait for the first sign of the new state. The second fixture adds a telemetry that
// reports to an emulator, with time moved by hand through the scheduler.
class PathsScreenUiTest : public ::testing::Test
{
protected:
    PathsScreenUiTest() { installFeatureViews(); }

    // Hands out the same progress store and router that the page gets, so a chapter finished
    // through the store reaches a hub or journey built from these, and their navigation can be
    // read in one place.
    TriviaScreenDeps triviaDeps()
    {
        TriviaScreenDeps deps;
        deps.progress = &trivia;
        deps.router = &router;
        return deps;
    }

    // The mode is set before the page is built, so the first build already shows it. Progress,
    // mode, prefs, router and trivia in the given deps are overwritten; a test can pass in only
    // the rest, such as the language or the sheet's settings. Call it once per test: the page's
    // parent takes a layout here, and Qt refuses a second one.
    PathsScreen *screen(PathsMode shown, PathsScreenDeps deps = {})
    {
        mode.setMode(shown);
        deps.progress = &paths;
        deps.mode = &mode;
        deps.prefs = &prefs;
        deps.router = &router;
        deps.trivia = triviaDeps();
        auto *column = new QVBoxLayout(root.page);
        column->setContentsMargins(0, 0, 0, 0);
        auto *page = new PathsScreen(deps, root.page);
        column->addWidget(page);
        pumpFrame();
        return page;
    }

    // Completes the chapters of the range, both ends included, waiting for one to be stored before
    // the next begins; finish("psalms", 1, 9) leaves chapter 10 as the current one.
    void finish(const QString &bookId, int from, int to)
    {
        for (int chapter = from; chapter <= to; ++chapter) {
            runTask(trivia.completeChapter(bookId, chapter, 4, 5));
        }
    }

    // Empty while the top route is no sheet, so it can be polled before a sheet has opened.
    QStringList sheetTexts() const
    {
        QStringList texts;
        auto *route = qobject_cast<SheetRoute *>(root.top());
        if (!route) {
            return texts;
        }
        for (const QLabel *label : route->panel()->findChildren<QLabel *>()) {
            texts.append(label->text());
        }
        return texts;
    }

    // The labels of the header's pills, in order.
    static QStringList headerPills(const PathsScreen &page)
    {
        QStringList labels;
        if (page.customizeTarget()) {
            for (const QAbstractButton *pill : page.customizeTarget()->findChildren<QAbstractButton *>()) {
                labels.append(pill->text());
            }
        }
        return labels;
    }

    MemoryPreferenceStore prefs;
    TriviaProgressStore trivia{&prefs};
    PathProgressStore paths{PathProgressStoreDeps{&prefs}};
    PathsModeValue mode{&prefs};
    StackRouter router{QStringLiteral("/paths")};
    // Comes last so that it is destroyed first: pages parented to it go while the fixture's stores
    // and router still stand. For the same reason prefs comes before the stores that take its
    // address.
    NavigatorWindow root{QSize(1000, 900)};
};

} // namespace

TEST_F(PathsScreenUiTest, TheHubInvitesToGenesisAndAProgressChangeRebuildsItWithoutReadingTheIndexAgain)
{
    auto *hub = new TriviaHub(triviaDeps(), root.page);
    hub->resize(900, 800);
    hub->show();
    ASSERT_TRUE(waitFor([&] { return qobject_cast<TriviaHubColumn *>(hub->content()) != nullptr; }));
    ASSERT_TRUE(hub->plan().next);
    EXPECT_EQ(hub->plan().next->first.id, QStringLiteral("genesis"));
    EXPECT_EQ(hub->plan().next->second, 1);
    auto *column = qobject_cast<TriviaHubColumn *>(hub->content());
    auto *hero = qobject_cast<TriviaJourneyHero *>(column->hero());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->level().number(), 1);

    const int builds = hub->buildCount();
    finish(QStringLiteral("genesis"), 1, 5);
    ASSERT_TRUE(waitFor([&] { return hub->buildCount() > builds; }));
    EXPECT_EQ(hub->plan().next->second, 6);
    // A rebuild may replace the column and its hero, so both are fetched again instead of read
    // through the old pointers. Chapter 6 now lies in level 2.
    column = qobject_cast<TriviaHubColumn *>(hub->content());
    hero = qobject_cast<TriviaJourneyHero *>(column->hero());
    EXPECT_EQ(hero->level().number(), 2);

    // The review and every play go through the router as the round's location.
    hub->_play(triviaMissedReview());
    EXPECT_EQ(router.location(), QStringLiteral("/paths/trivia/play?scope=missed"));
    hub->_open(QStringLiteral("psalms"), QRectF(1, 2, 3, 4));
    EXPECT_EQ(router.location(), QStringLiteral("/paths/trivia/book/psalms"));
    EXPECT_EQ(router.lastExtra().toRectF(), QRectF(1, 2, 3, 4));
}

TEST_F(PathsScreenUiTest, TheJourneyOpensAtItsCurrentLevelOnceAndAnUnknownBookSaysSo)
{
    // Nine finished chapters make chapter 10 current, which lies in the third level; the plan
    // counts levels from zero, so currentLevel is 2.
    finish(QStringLiteral("psalms"), 1, 9);
    auto *journey = new TriviaBookJourneyScreen(QStringLiteral("psalms"), triviaDeps(), root.page);
    journey->resize(900, 800);
    journey->show();
    ASSERT_TRUE(waitFor([&] { return journey->jumpsMade() == 1; }));
    EXPECT_EQ(journey->plan().currentLevel, 2);
    const int stripHeight = journey->strip()->height();
    // The offset is the strip's height less 12, plus 466 for each of the two levels above the
    // current one. A strip 60 high would give 60 - 12 + 932 = 980.
    EXPECT_EQ(journey->scrollView()->verticalScrollBar()->value(), stripHeight - 12 + 2 * 466);

    // A later change rebuilds in place: no second jump, the place kept.
    journey->scrollView()->verticalScrollBar()->setValue(100);
    finish(QStringLiteral("psalms"), 10, 10);
    ASSERT_TRUE(waitFor([&] { return journey->plan().currentChapter == 11; }));
    // The plan has changed by now; the extra frame leaves time for an unwanted second jump to show
    // before the count is read.
    pumpFrame();
    EXPECT_EQ(journey->jumpsMade(), 1);
    EXPECT_EQ(journey->scrollView()->verticalScrollBar()->value(), 100);
    delete journey;

    // Reopened, it jumps again, once.
    auto *again = new TriviaBookJourneyScreen(QStringLiteral("psalms"), triviaDeps(), root.page);
    again->resize(900, 800);
    again->show();
    ASSERT_TRUE(waitFor([&] { return again->jumpsMade() == 1; }));
    EXPECT_EQ(again->scrollView()->verticalScrollBar()->value(), again->strip()->height() - 12 + 2 * 466);
    delete again;

    auto *first = new TriviaBookJourneyScreen(QStringLiteral("genesis"), triviaDeps(), root.page);
    first->show();
    // In a book not yet begun the current level is at the top and no jump is due. A wait for zero
    // jumps would pass at once and prove nothing, so the wait is for the strip and then one more
    // frame.
    ASSERT_TRUE(waitFor([&] { return first->strip() != nullptr; }));
    pumpFrame();
    EXPECT_TRUE(!first->jumped());
    EXPECT_EQ(first->scrollView()->verticalScrollBar()->value(), 0);

    auto *unknown = new TriviaBookJourneyScreen(QStringLiteral("tobit"), triviaDeps(), root.page);
    unknown->show();
    ASSERT_TRUE(waitFor([&] {
        auto *label = qobject_cast<QLabel *>(unknown->content());
        return label && label->text() == QStringLiteral("No such book.");
    }));
}

TEST_F(PathsScreenUiTest, OnTwoPagesTheJourneyJumpsByRowsOfTwoLevels)
{
    finish(QStringLiteral("psalms"), 1, 9);
    TriviaScreenDeps deps = triviaDeps();
    deps.twoPages = [] { return true; };
    deps.pageQuery = [] { return std::optional<ShellPageBeyond>(ShellPageBeyond{16, 440}); };
    auto *journey = new TriviaBookJourneyScreen(QStringLiteral("psalms"), deps, root.page);
    journey->resize(900, 800);
    journey->show();
    ASSERT_TRUE(waitFor([&] { return journey->jumpsMade() == 1; }));
    EXPECT_EQ(journey->plan().currentLevel, 2);
    // Level 3 opens the second row: one row of two levels and the 12 after the strip.
    EXPECT_EQ(journey->scrollView()->verticalScrollBar()->value(), journey->strip()->height() - 12 + 478 + 12);
}

TEST_F(PathsScreenUiTest, CustomizeOpensTheSheetOfTheModeShown)
{
    PathsScreen *page = screen(PathsMode::trivia);
    ASSERT_NE(page->hub(), nullptr);
    EXPECT_EQ(page->pathList(), nullptr);
    EXPECT_TRUE(page->shownSetId().isEmpty()) << "trivia mode loads no catechism";
    page->customize();
    ASSERT_TRUE(waitFor([&] { return sheetTexts().contains(QStringLiteral("Bible trivia settings")); }));
    // The first sheet has to be off the top before the next one is asked for, since sheetTexts
    // reads whichever sheet is there.
    pressEscape(&root.navigator);
    ASSERT_TRUE(waitFor([&] { return qobject_cast<SheetRoute *>(root.top()) == nullptr; }));

    // No wait follows: the mode is stored and the hub dropped within the call.
    page->chooseMode(PathsMode::catechism);
    EXPECT_EQ(prefs.getString(PathsModeValue::kModeKey), QStringLiteral("catechism"));
    EXPECT_EQ(page->hub(), nullptr);
    page->customize();
    ASSERT_TRUE(waitFor([&] { return sheetTexts().contains(QStringLiteral("Paths settings")); }));
}

TEST_F(PathsScreenUiTest, TheCatechismListShowsTheShorterCatechismAndALockedTileOnlyHints)
{
    PathsScreen *page = screen(PathsMode::catechism);
    ASSERT_TRUE(waitFor([&] { return page->pathList() != nullptr; }));
    EXPECT_EQ(page->shownSetId(), QStringLiteral("westminster-shorter-catechism"));
    ASSERT_TRUE(page->paths());
    EXPECT_EQ(page->paths()->size(), 12);
    EXPECT_EQ(page->listPlan().continueMode, PathsContinueMode::start);
    EXPECT_EQ(page->listPlan().tiles.at(0), PathTileState::active);

    // The tile's state goes in with its path, and it is the locked state that stops the
    // navigation. Index 5 is path 6.
    page->_tap(page->paths()->at(5), page->listPlan().tiles.at(5));
    EXPECT_EQ(router.location(), QStringLiteral("/paths")) << "a locked path opens nothing";
    // List indexes count from zero and the route's last part from one: index 0 opens path 1.
    page->_tap(page->paths()->at(0), page->listPlan().tiles.at(0));
    EXPECT_EQ(router.location(), QStringLiteral("/paths/westminster-shorter-catechism/1"));
}

TEST_F(PathsScreenUiTest, ThePathsLanguageSwitchedUnderTheSheetRebuildsTheListInSpanishAndTheSheetFollows)
{
    PathsSettings settings(&prefs);
    PathsLanguageProvider language(settings);
    PathsForSetProvider sets(language);
    PathsScreenDeps deps;
    // One PathsSettings feeds the language provider, the path sets and the sheet, so a single
    // setLanguage reaches the list, the header and the open sheet.
    deps.language = &language;
    deps.paths = &sets;
    deps.pathsSheet.paths = &settings;
    PathsScreen *page = screen(PathsMode::catechism, deps);
    ASSERT_TRUE(waitFor([&] { return page->pathList() != nullptr && page->paths(); }));
    // A copy, because the list it comes from is replaced when the language changes.
    const QString english = page->paths()->at(0).title;
    EXPECT_TRUE(page->paths()->at(0).rangeLabel.startsWith(QStringLiteral("Q. ")));

    page->customize();
    ASSERT_TRUE(waitFor([&] { return sheetTexts().contains(QStringLiteral("Paths settings")); }));
    auto *route = qobject_cast<SheetRoute *>(root.top());
    auto *row = route->panel()->findChild<PathsLanguageRow *>();
    ASSERT_NE(row, nullptr);
    const QString shownBefore = row->row()->shownChoice();

    runTask(settings.setLanguage(StudyLanguage::es));
    // The range label's prefix tells the languages apart, Q. in English and P. in Spanish, and
    // shows that the new list has arrived.
    ASSERT_TRUE(waitFor([&] { return page->paths() && page->paths()->at(0).rangeLabel.startsWith(QStringLiteral("P. ")); }));
    EXPECT_NE(page->paths()->at(0).title, english) << "the titles are the Spanish ones";
    EXPECT_EQ(page->paths()->size(), 12);
    ASSERT_TRUE(waitFor([&] {
        // Looked up anew on each try, because the switch may rebuild the sheet and leave the
        // earlier row pointer dangling.
        auto *shown = qobject_cast<SheetRoute *>(root.top());
        auto *now = shown ? shown->panel()->findChild<PathsLanguageRow *>() : nullptr;
        return now && now->row()->shownChoice() != shownBefore;
    })) << "the open sheet shows the new language";
    // The header's pills follow at once, with no round played.
    EXPECT_EQ(headerPills(*page), (QStringList{QStringLiteral("Racha"), QStringLiteral("Personalizar")}));

    runTask(settings.setLanguage(StudyLanguage::en));
    ASSERT_TRUE(waitFor([&] { return headerPills(*page) == QStringList{QStringLiteral("Streak"), QStringLiteral("Customize")}; }));
}

TEST_F(PathsScreenUiTest, ChoosingAnotherCatechismSwitchesTheList)
{
    PathsScreen *page = screen(PathsMode::catechism);
    ASSERT_TRUE(waitFor([&] { return page->pathList() != nullptr && page->paths(); }));
    EXPECT_EQ(page->shownSetId(), QStringLiteral("westminster-shorter-catechism"));

    runTask(paths.chooseSet(QStringLiteral("heidelberg-catechism")));
    // Both conditions are needed: the shown id may change before the new set's paths are loaded.
    ASSERT_TRUE(waitFor([&] { return page->shownSetId() == QStringLiteral("heidelberg-catechism") && page->paths(); }));
    EXPECT_EQ(page->paths()->size(), 33);
    EXPECT_EQ(page->paths()->at(0).setId, QStringLiteral("heidelberg-catechism"));
    EXPECT_EQ(page->listPlan().tiles.size(), 33);
}

namespace {

// The page over a telemetry that records, as the app's does outside the test runner.
class PathsScreenTelemetryTest : public TelemetryEmulatorTest
{
protected:
    // The preferences belong to the base class and so exist before devices takes their address.
    // The clock starts at nine in the morning, far from midnight, to keep the run within one day's
    // tally.
    PathsScreenTelemetryTest()
        : devices({&prefs, nullptr, nullptr})
    {
        installFeatureViews();
        clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime));
    }

    // Built in the test body rather than as a member, and handed out as a unique pointer: the
    // caller keeps it alive for as long as a page holds its raw pointer.
    std::unique_ptr<PathsTelemetry> makeTelemetry()
    {
        PathsTelemetryDeps deps;
        deps.reporter = TelemetryReporterDeps{&prefs, &scheduler, client.get(), &devices, &online, &lifecycle, true};
        deps.trivia = &trivia;
        deps.paths = &progress;
        return std::make_unique<PathsTelemetry>(deps);
    }

    // The newest call's body, or a null Json while none has arrived, which is what the wait in the
    // test looks for.
    Json lastCall() const
    {
        const auto requests = emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/rpc/record_paths_activity"));
        return requests.isEmpty() ? Json() : requests.back().bodyJson();
    }

    DeviceRegistrationService devices;
    AppLifecycle lifecycle;
    TriviaProgressStore trivia{&prefs};
    PathProgressStore progress{PathProgressStoreDeps{&prefs}};
    PathsModeValue mode{&prefs};
    StackRouter router{QStringLiteral("/paths")};
    NavigatorWindow root{QSize(1000, 900)};
};

} // namespace

TEST_F(PathsScreenTelemetryTest, ThePageRecordsItsOpeningEachModeShownAndItsLeaving)
{
    auto telemetry = makeTelemetry();
    mode.setMode(PathsMode::trivia);
    PathsScreenDeps deps;
    deps.progress = &progress;
    deps.mode = &mode;
    deps.prefs = &prefs;
    deps.router = &router;
    deps.telemetry = telemetry.get();
    deps.trivia.progress = &trivia;
    deps.trivia.router = &router;
    deps.trivia.telemetry = telemetry.get();
    auto *page = new PathsScreen(deps, root.page);
    page->resize(1000, 900);
    page->show();
    pumpFrame();
    EXPECT_EQ(telemetry->day().opens, 1);
    EXPECT_TRUE(telemetry->day().modeOpens == (Json{{"trivia", 1}}));

    scheduler.advance(std::chrono::seconds(1));
    page->chooseMode(PathsMode::catechism);
    EXPECT_EQ(telemetry->day().opens, 1) << "a switch is no new opening";
    EXPECT_TRUE(telemetry->day().modeOpens == (Json{{"trivia", 1}, {"catechism", 1}}));

    scheduler.advance(std::chrono::seconds(1));
    // Deleting the page is how it is left, and it has to happen before telemetry goes out of scope
    // at the end of the body.
    delete page;
    // Left, the page's time stops: the send three seconds on counts one second per mode.
    scheduler.advance(std::chrono::seconds(3));
    ASSERT_TRUE(waitFor([&] { return !lastCall().is_null() && !telemetry->isFlushing(); }));
    EXPECT_TRUE(lastCall()["p_mode_ms"] == (Json{{"trivia", 1000}, {"catechism", 1000}}));
}
