// A study path's session over the generated Westminster Shorter Catechism: a whole run of
// path 1 graded in review and completed, the celebration once a day, the analysis board's
// Skip and Continue, the last-question flag, the open-in-order and failure messages, and
// the Spanish page.

#include "features/paths/presentation/screens/path_session_screen.h"

#include "bootstrap/feature_views.h"
#include "features/confessions/application/confession_spanish_overlay.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/path_questions.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/paths/presentation/widgets/path_analysis_question_view.h"
#include "features/review/application/review_store.h"
#include "models/confession_document.h"
#include "services/assets/asset_source.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_views/devotional_views.h"
#include "shared/widgets/quiz_result_bar.h"
#include "shared/widgets/view_factory.h"

#include "offline_confession_library.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

#include <QLabel>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Stands in for the topic and lexicon builders and yields no question, so a run holds just what
// the document gives. As a free function it has no captures that its coroutine frame could
// outlive.
Task<std::optional<PathQuestion>> pathSessionNoCompanion()
{
    co_return std::nullopt;
}

// Gives the screens real stores over in-memory preferences. A test that opens two screens sees the
// first one's progress in the second, while another test starts from nothing.
class PathSessionScreenTest : public ::testing::Test
{
protected:
    PathSessionScreenTest()
        : assets({TestSupport::generatedAssetRoot()})
        , offline(assets)
        , overlay(ConfessionSpanishOverlayDeps{&assets})
    {
        // The ordinary views go in first, and the celebration factory is replaced after them so
        // that the counting version is the one in force.
        installFeatureViews();
        ViewFactory<DevotionalStreakCelebrationView>::install([this](QWidget *, QList<DevotionalDayMark>, int) -> Task<> {
            // Counts in the plain lambda, so the number rises as soon as a celebration is asked
            // for, whether or not the returned task is awaited.
            ++celebrations;
            return pathSessionCelebrated();
        });
    }
    // The installed factory captures this fixture and would dangle after it, so the ordinary views
    // are put back.
    ~PathSessionScreenTest() override { installFeatureViews(); }

    static Task<> pathSessionCelebrated() { co_return; }

    // The run, with an analysis board of Romans 3:23 at its end when asked for.
    static Task<QList<PathQuestion>> withBoard(Task<QList<PathQuestion>> build, bool board)
    {
        // Both arguments are taken by value, so the task lives in this coroutine's frame while it
        // is suspended, and the board flag is the one in force when the build was requested.
        QList<PathQuestion> run = co_await build;
        if (board) {
            PathQuestion analysis;
            analysis.kind = PathQuestionKind::analysis;
            analysis.card.id = QStringLiteral("analysis:romans.3.23");
            analysis.link = QStringLiteral("/devotional/synthesis?book=romans&chapter=3&verse=23&level=1");
            run.append(analysis);
        }
        co_return run;
    }

    // Hands out pointers to the fixture's members, and its lambdas capture the fixture, so a
    // screen must be destroyed before it. The tests ensure that by holding screens in locals.
    PathSessionDeps deps()
    {
        PathSessionDeps d;
        d.progress = &progress;
        d.review = &review;
        d.telemetry = &telemetry;
        d.streak = &streak;
        d.language = &language;
        d.loadDocument = [this](QString setId, StudyLanguage lang) {
            return loadPathsDocument(std::move(setId), lang, {&offline.library, &overlay});
        };
        d.sources = [](StudyLanguage lang) {
            PathQuestionSources sources;
            sources.translationId = QStringLiteral("kjv");
            sources.confessionId = QStringLiteral("westminster-confession");
            sources.language = lang;
            return sources;
        };
        d.buildQuestions = [this](StudyPath path, ConfessionDocument document, int runs, PathQuestionSources sources) {
            PathQuestionDeps questionDeps;
            questionDeps.library = &offline.library;
            questionDeps.overlay = &overlay;
            questionDeps.topic = [](StudyPath, int, QList<Topic>, PathVerseText, QList<PathVerse>) { return pathSessionNoCompanion(); };
            questionDeps.lexicon = [](StudyPath, int, QString, QList<PathVerse>) { return pathSessionNoCompanion(); };
            return withBoard(buildPathQuestions(std::move(path), std::move(document), runs, std::move(sources), questionDeps), appendBoard);
        };
        d.close = [] {};
        // Records where the screen wants to go instead of navigating, so a test can compare the
        // location.
        d.replaceLocation = [this](const QString &location) { replaced.append(location); };
        return d;
    }

    std::unique_ptr<PathSessionScreen> open(const QString &setId, int index)
    {
        auto screen = std::make_unique<PathSessionScreen>(setId, index, deps());
        screen->resize(1400, 900);
        screen->show();
        // Loading also ends when a path cannot be opened, so this serves the failure tests as
        // well; callers check onQuestion() or message() to learn which happened. The wait is an
        // EXPECT, so after a timeout the test goes on with a screen still loading.
        EXPECT_TRUE(waitFor([&] { return !screen->loading(); }, std::chrono::seconds(20)));
        TestSupport::pumpFrame();
        return screen;
    }

    // Answers the question shown and waits for the next one.
    static void answer(PathSessionScreen &screen, bool correct)
    {
        // Read before grading, because grade() moves the index on. After the last question the
        // index equals the number of questions.
        const int before = screen.questionIndex();
        runTask(screen.grade(screen.questions().at(before), correct));
        TestSupport::pumpFrame();
        EXPECT_EQ(screen.questionIndex(), before + 1);
    }

    // Takes the first child widget that carries the property. Without such a widget it returns
    // false, which looks the same as a question that is not the last.
    static bool shownAsLast(PathSessionScreen &screen)
    {
        for (QWidget *child : screen.body()->findChildren<QWidget *>()) {
            if (child->property("lastQuestion").isValid()) {
                return child->property("lastQuestion").toBool();
            }
        }
        return false;
    }

    // Members are built in this order and destroyed in reverse, and later ones hold pointers or
    // references to earlier ones: the stores need prefs and clock, progress also needs streak, the
    // overlay needs assets and language needs paths. Moving one above what it uses would hand out
    // an object not yet built.
    ScopedMotionPolicy motion{false};
    // No test moves this clock, so two runs in one test fall on the same day, which the once-a-day
    // celebration check depends on.
    FakeClock clock{QDateTime(QDate(2026, 4, 8), QTime(10, 0))};
    MemoryPreferenceStore prefs;
    FileAssetSource assets;
    OfflineConfessionLibrary offline;
    ConfessionSpanishOverlay overlay;
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs, &clock}};
    PathProgressStore progress{PathProgressStoreDeps{&prefs, &clock, &streak}};
    ReviewStore review{ReviewStoreDeps{&prefs, &clock}};
    PathsTelemetry telemetry;
    PathsSettings paths{&prefs};
    PathsLanguageProvider language{paths};
    int celebrations = 0;
    bool appendBoard = false;
    QStringList replaced;
};

TEST_F(PathSessionScreenTest, AFullRunGradesItsCardsCompletesThePathAndCelebratesOnceADay)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_shorter_catechism.json");
    // Has to be set before open(), since the flag is read when the questions are built.
    appendBoard = true;
    auto screen = open(QStringLiteral("westminster-shorter-catechism"), 1);
    ASSERT_TRUE(screen->onQuestion()) << screen->message().toStdString();
    EXPECT_EQ(screen->topRow()->titleLabel()->text(), QStringLiteral("Path 1 · ") + screen->path()->title);
    // A copy, so the loop keeps its own list while the screen moves through the run.
    const QList<PathQuestion> run = screen->questions();
    // At least one ordinary question besides the appended board, so both branches of the loop are
    // reached.
    ASSERT_GE(run.size(), 2);
    for (int n = 0; n < run.size(); ++n) {
        const PathQuestion &question = run[n];
        EXPECT_EQ(screen->counterLabel()->text(), QStringLiteral("Question %1 of %2").arg(n + 1).arg(run.size()));
        if (question.kind == PathQuestionKind::analysis) {
            auto *board = screen->body()->findChild<PathAnalysisQuestionView *>();
            ASSERT_NE(board, nullptr);
            // The board has to be marked done before the Continue button is looked up and tapped.
            board->markDone();
            ASSERT_NE(board->continueButton(), nullptr);
            TestSupport::tapCentre(board->continueButton());
            // The tap returns before the screen has necessarily moved on, so the index is waited
            // for and not read at once.
            ASSERT_TRUE(waitFor([&] { return screen->questionIndex() == n + 1; }));
            EXPECT_FALSE(review.stateOf(question.card.id).has_value()) << "the board is not a review card";
            continue;
        }
        // With the board at the end, an ordinary question is never the last one here, so the flag
        // is expected to be false on each.
        EXPECT_EQ(shownAsLast(*screen), n + 1 == run.size()) << n;
        // Only the first question is answered wrongly. The run still moves on, the card still gets
        // a review state, and the path still counts as completed.
        answer(*screen, n != 0);
        EXPECT_TRUE(review.stateOf(question.card.id).has_value()) << question.card.id.toStdString();
    }
    const PathProgress done = progress.progressFor(screen->path()->id());
    EXPECT_TRUE(done.completed);
    EXPECT_EQ(done.runs, 1);
    EXPECT_EQ(celebrations, 1);
    screen->startNext();
    EXPECT_EQ(replaced, QStringList{QStringLiteral("/paths/westminster-shorter-catechism/2")});

    // Uses the same stores as the first screen, so it meets a path already completed and a day
    // already banked.
    auto again = open(QStringLiteral("westminster-shorter-catechism"), 1);
    EXPECT_EQ(again->questionIndex(), 0) << "a completed path starts a new run";
    // Here the board is passed through grade() directly, like any other question, without its
    // buttons.
    while (again->onQuestion()) {
        answer(*again, true);
    }
    EXPECT_EQ(progress.progressFor(again->path()->id()).runs, 2);
    EXPECT_EQ(celebrations, 1) << "the day was banked by the first run";
}

TEST_F(PathSessionScreenTest, TheAnalysisBoardCountsSkipWrongAndStaysOutOfReview)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_shorter_catechism.json");
    appendBoard = true;
    auto screen = open(QStringLiteral("westminster-shorter-catechism"), 1);
    ASSERT_TRUE(screen->onQuestion());
    const PathQuestion last = screen->questions().last();
    ASSERT_EQ(last.kind, PathQuestionKind::analysis);
    // Stops with the board on show: the loop ends once the index is that of the last question.
    while (screen->questionIndex() + 1 < screen->questions().size()) {
        answer(*screen, true);
    }
    // Taken after the ordinary questions are graded, so the comparison shows the effect of Skip
    // alone.
    const int before = screen->correct();
    auto *board = screen->body()->findChild<PathAnalysisQuestionView *>();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->skipButton(), nullptr);
    TestSupport::tapCentre(board->skipButton());
    ASSERT_TRUE(waitFor([&] { return screen->questionIndex() == screen->questions().size(); }));
    EXPECT_EQ(screen->correct(), before);
    EXPECT_FALSE(review.stateOf(last.card.id).has_value());
}

TEST_F(PathSessionScreenTest, APathAfterTheOpenOneOrWithoutAPathSaysWhy)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_shorter_catechism.json");
    // Nothing has been completed in this test, so path 1 is still the open one and path 3 is
    // refused.
    auto later = open(QStringLiteral("westminster-shorter-catechism"), 3);
    EXPECT_EQ(later->message(), QStringLiteral("Finish path 1 first — the paths open in order."));
    // A number beyond the set's paths and an unknown set end in the same message.
    auto missing = open(QStringLiteral("westminster-shorter-catechism"), 999);
    EXPECT_EQ(missing->message(), QStringLiteral("This path could not be built."));
    auto unknown = open(QStringLiteral("no-such-set"), 1);
    EXPECT_EQ(unknown->message(), QStringLiteral("This path could not be built."));
}

TEST_F(PathSessionScreenTest, TheSpanishPathsLanguageGivesTheSpanishRun)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_shorter_catechism.json");
    // The language is set before the screen opens, because the document and the question sources
    // are chosen while it loads.
    runTask(paths.setLanguage(StudyLanguage::es));
    auto screen = open(QStringLiteral("westminster-shorter-catechism"), 1);
    ASSERT_TRUE(screen->onQuestion()) << screen->message().toStdString();
    EXPECT_EQ(screen->topRow()->titleLabel()->text(), QStringLiteral("Senda 1 · El fin principal del hombre"));
    // No board is appended in this test, so the three questions come from the path itself.
    EXPECT_EQ(screen->counterLabel()->text(), QStringLiteral("Pregunta 1 de 3"));
}

} // namespace
