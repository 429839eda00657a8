// The topic scan sheet on a navigator: a back action outside the configuration asks
// before it leaves (abandon a run, discard matches), a drag never dismisses it, a save
// answers the topic id; grabs of the three faces and both dialogs.

#include "features/topics/presentation/widgets/topic_scan_sheet.h"

#include "constants/bible_theme_palettes.h"
#include "data/local_bible_study_repository.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "features/topics/presentation/widgets/topic_scan_config_view.h"
#include "features/topics/presentation/widgets/topic_scan_run_view.h"
#include "features/topics/presentation/widgets/topic_scan_sheet_button.h"
#include "features/topics/presentation/widgets/topic_scan_summary_view.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

namespace {

// Reports one part, then waits for the test; a stop is seen after the request in flight.
struct ScanSheetScript
{
    // Holds the scripted scan in flight until a test calls setValue(). A promise is fulfilled only
    // once, so a test that scans again assigns a fresh one before it opens the next sheet.
    Promise<void> gate;
    QList<TopicScanVerse> verses = {{QStringLiteral("eph"), 2, 8, TopicScanAttestation::word, std::nullopt, 1.0}};

    // A static coroutine that takes its arguments by value: they are kept in its frame and stay
    // valid across the wait. The script is only a raw pointer, so the fixture that owns it has to
    // outlive the run.
    static Task<TopicScanRun> play(ScanSheetScript *script, std::shared_ptr<TopicScanCancelToken> token, QString name,
        std::function<void(const TopicScanProgress &)> report)
    {
        report(TopicScanProgress{1, 3, QStringLiteral("Bible · Pauline Epistles"), 1, 0, 0, {QStringLiteral("Ephesians 2:8")}});
        // The future is held in the coroutine's own frame, so this run goes on waiting for the
        // gate it started with even if the script is given another one.
        const SharedFuture<void> waiting = script->gate.future();
        co_await waiting;
        TopicScanRun run;
        run.result.topicName = name;
        run.result.scannedAt = 5;
        run.result.verses = script->verses;
        // The token is read only after the gate opens, so a stop asked for during the wait counts.
        // A stopped run ends incomplete with 0 failed parts; an undisturbed one ends complete with
        // 1 failed part.
        run.complete = !token->cancelled();
        run.failedCount = token->cancelled() ? 0 : 1;
        co_return run;
    }
};

class TopicScanSheetTest : public ::testing::Test
{
protected:
    // Members are built in the order they are declared, so prefs exists before the repository and
    // the results store that both point to it. Topics and scan results therefore share one
    // in-memory store, new for each test.
    TopicScanSheetTest()
        : repository(&prefs)
        , study(BibleStudyStoreDeps{&repository, nullptr})
        , results(&prefs)
    {
        // The user id is static state, so it is set before the stores initialise and cleared again
        // in the destructor; otherwise it would carry over into later tests.
        UserSession::setFromSupabaseUserId(QStringLiteral("reader"));
        TestSupport::runTask(study.initialize());
        TestSupport::runTask(results.initialize());
    }
    ~TopicScanSheetTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // Starts the scan flow and returns while the sheet is still open. The future is fulfilled when
    // the sheet closes: with the topic id after a save, with nullopt otherwise.
    SharedFuture<std::optional<QString>> open(const QString &name = QStringLiteral("Grace"))
    {
        TopicScanSheetModel::Deps deps;
        deps.study = &study;
        deps.results = &results;
        // The script takes the place of the real scan. The topic name is passed on so that it ends
        // up in the result; the catalogue, the first string and the scope are ignored.
        deps.runScan = [this](std::shared_ptr<TopicScanCancelToken> token, TopicScanCatalogInfo, QString, QString name,
                           std::function<void(const TopicScanProgress &)> report,
                           TopicScanScope) { return ScanSheetScript::play(&script, std::move(token), std::move(name), std::move(report)); };
        deps.loadContext = []() -> Task<TopicScanCatalogInfo> { co_return TopicScanCatalogInfo{{}, {{QString(), 305}}}; };
        // The description has a space on either side on purpose: the save test expects the stored
        // topic to have it trimmed.
        auto future = TestSupport::start(runTopicAiScan(root.page, QStringLiteral(" Unmerited favour "), name, std::nullopt, deps));
        settle();
        return future;
    }

    // Twelve rounds of 50 ms move the navigator's frame clock on by 600 ms, with events handled in
    // each round so that work started by one frame can go on in the next. Every helper that opens,
    // closes or taps something calls this before its result is read.
    void settle()
    {
        for (int i = 0; i < 12; ++i) {
            pumpFrame();
            root.frames.advance(std::chrono::milliseconds(50));
        }
        TestSupport::pumpEvents();
    }

    // Looks for the sheet through the routes and not through a stored pointer, so it returns null
    // once the route has left the navigator. Tests use that null as the sign that the sheet has
    // closed.
    TopicScanSheet *sheet() const
    {
        for (Route *route : root.navigator.routes()) {
            if (auto *sheetRoute = qobject_cast<SheetRoute *>(route)) {
                return sheetRoute->panel()->findChild<TopicScanSheet *>();
            }
        }
        return nullptr;
    }

    // The dialog on top (one that left may wait for its deletion).
    QWidget *dialog(const char *name) const
    {
        // Gives null when there is no top route, when it has no view, or when the view holds no
        // widget of that name, so callers can assert on it directly.
        Route *top = root.navigator.topRoute();
        return top && top->view() ? top->view()->findChild<QWidget *>(QLatin1String(name)) : nullptr;
    }

    void back()
    {
        // The route may refuse to leave and ask first. In the configuration this closes the sheet;
        // during a run or over unsaved matches it brings up a dialog instead.
        root.navigator.maybePop();
        settle();
    }

    void choose(const char *dialogName, const char *action)
    {
        QWidget *shown = dialog(dialogName);
        // A failed assertion here ends this helper only, and the calling test goes on. The button
        // is then found by its object name, so the action passed in must match that name exactly.
        ASSERT_TRUE(shown);
        shown->findChild<QPushButton *>(QLatin1String(action))->click();
        settle();
    }

    void startScan()
    {
        // Needs the sheet to be open on its configuration face, since the tap goes to that face's
        // footer button.
        TestSupport::tapCentre(sheet()->configView()->footer()->button());
        settle();
    }

    // Renders the navigator's whole window, so a dialog lying over the sheet is in the picture
    // too.
    void grab(const QString &name) { TestSupport::saveGrab(TestSupport::renderWidget(root.navigator.window(), 1.0), name); }

    // Declared first, so animations are already off while the other members are built and stay off
    // until they have been destroyed.
    ScopedMotionPolicy motion{false};
    MemoryPreferenceStore prefs;
    LocalBibleStudyRepository repository;
    BibleStudyStore study;
    TopicScanResultsStore results;
    ScanSheetScript script;
    // Declared last and so destroyed first: the navigator and the sheet on it go while the stores
    // and the script they point to still exist.
    NavigatorWindow root{QSize(900, 900)};
};

} // namespace

TEST_F(TopicScanSheetTest, BackDuringARunAsksAndStopAndReviewShowsTheMatches)
{
    auto answer = open();
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->configView()->name(), "Grace");
    startScan();
    EXPECT_EQ(sheet()->model()->phase(), TopicScanSheetModel::Phase::running);
    EXPECT_EQ(sheet()->runView()->statusText(), "Bible · Pauline Epistles · 1 of 3");

    // A drag all the way down leaves it open.
    auto *route = qobject_cast<SheetRoute *>(Route::of(sheet()));
    ASSERT_TRUE(route);
    // The pull of 2000 is more than twice the window's height of 900, so it would carry the sheet
    // right off the screen if drags could dismiss it.
    route->dragBy(2000);
    route->endDrag(3000);
    settle();
    ASSERT_TRUE(sheet());

    back();
    ASSERT_TRUE(sheet());
    ASSERT_TRUE(dialog("TopicScanAbandonDialog"));
    // Only the first line of the message is compared. Its numbers come from the one report the
    // script sends: part 1 of 3, with 1 verse and no other matches.
    EXPECT_EQ(dialog("TopicScanAbandonDialog")->findChild<QLabel *>("AlertMessage")->text().section('\n', 0, 0),
        "1 of 3 parts done · 1 match found so far.");
    choose("TopicScanAbandonDialog", "Keep scanning");
    EXPECT_EQ(sheet()->model()->phase(), TopicScanSheetModel::Phase::running);

    back();
    choose("TopicScanAbandonDialog", "Stop & review");
    // Choosing to stop only marks the token as cancelled. The scripted request is still held at
    // the gate, so the phase must not change until the gate opens and the run returns what it has.
    EXPECT_EQ(sheet()->model()->phase(), TopicScanSheetModel::Phase::running);
    script.gate.setValue();
    settle();
    ASSERT_TRUE(sheet()->summaryView());
    EXPECT_EQ(sheet()->summaryView()->titleText(), "Scan stopped early");

    // Unsaved matches: the discard question, then the sheet goes without an id.
    back();
    ASSERT_TRUE(dialog("TopicScanDiscardDialog"));
    choose("TopicScanDiscardDialog", "Keep reviewing");
    ASSERT_TRUE(sheet());
    // The summary's own discard button leads to the same question as going back does.
    TestSupport::tapCentre(sheet()->summaryView()->discardButton());
    settle();
    choose("TopicScanDiscardDialog", "Discard");
    EXPECT_FALSE(sheet());
    EXPECT_EQ(TestSupport::resultOf(answer), std::nullopt);
}

TEST_F(TopicScanSheetTest, DiscardAndCloseEndsWithoutATopicAndASaveAnswersItsId)
{
    {
        auto answer = open();
        startScan();
        back();
        choose("TopicScanAbandonDialog", "Discard & close");
        // The sheet closes and the answer arrives while the scan is still held at the gate, so
        // leaving this way does not wait for the request in flight.
        EXPECT_FALSE(sheet());
        EXPECT_EQ(TestSupport::resultOf(answer), std::nullopt);
        // Opens the gate after the sheet has gone, so the suspended run finishes while the fixture
        // is still alive and its late result meets a closed sheet.
        script.gate.setValue();
        settle();
    }
    script.gate = Promise<void>();
    {
        auto answer = open(QStringLiteral("Covenant"));
        startScan();
        // No stop was asked for, so this run is complete but has 1 failed part; the summary must
        // still allow its verse to be saved.
        script.gate.setValue();
        settle();
        ASSERT_TRUE(sheet()->summaryView());
        TestSupport::tapCentre(sheet()->summaryView()->saveButton());
        settle();
        const std::optional<QString> id = TestSupport::resultOf(answer);
        ASSERT_TRUE(id);
        // The results store and the study store must both know the new topic under the id the
        // sheet answered.
        ASSERT_TRUE(results.resultFor(*id));
        bool found = false;
        for (const Topic &topic : study.currentSnapshot().topics) {
            found = found || (topic.id == *id && topic.name == "Covenant" && topic.description == "Unmerited favour");
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(TopicScanSheetTest, BackInTheConfigurationClosesIt)
{
    auto answer = open();
    ASSERT_TRUE(sheet());
    TestSupport::tapCentre(sheet()->configView()->closeButton());
    settle();
    EXPECT_FALSE(sheet());
    EXPECT_EQ(TestSupport::resultOf(answer), std::nullopt);
}

TEST_F(TopicScanSheetTest, GrabsOfItsFacesAndDialogs)
{
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        for (const QSize size : {QSize(900, 900), QSize(1400, 900)}) {
            // Resized before the sheet is opened, so that the sheet is laid out for this size from
            // the start.
            root.navigator.resize(size);
            script.gate = Promise<void>();
            auto answer = open();
            grab(QStringLiteral("topic-scan-sheet-config-%1-%2").arg(size.width()).arg(palette));
            startScan();
            grab(QStringLiteral("topic-scan-sheet-running-%1-%2").arg(size.width()).arg(palette));
            back();
            grab(QStringLiteral("topic-scan-sheet-abandon-%1-%2").arg(size.width()).arg(palette));
            choose("TopicScanAbandonDialog", "Stop & review");
            script.gate.setValue();
            settle();
            grab(QStringLiteral("topic-scan-sheet-summary-%1-%2").arg(size.width()).arg(palette));
            back();
            grab(QStringLiteral("topic-scan-sheet-discard-%1-%2").arg(size.width()).arg(palette));
            // Closes the sheet, so the next round opens on a navigator without one; sheet() would
            // otherwise find the older sheet first.
            choose("TopicScanDiscardDialog", "Discard");
            TestSupport::resultOf(answer);
        }
    }
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
}
