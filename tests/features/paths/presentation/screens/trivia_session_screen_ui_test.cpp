// The trivia session over a small bank: the counter, the check and the result bar, the last
// question's "Finish", the chapter's completion in the progress store with the streak banked,
// the review of misses with nothing missed, and the Spanish page.

#include "features/paths/presentation/screens/trivia_session_screen.h"

#include "app/app_theme.h"
#include "bootstrap/feature_views.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/living_scene/application/keyword_fallback.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/paths/application/trivia_library.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_settings.h"
#include "features/paths/domain/scene_foreground.h"
#include "features/paths/presentation/widgets/quiz_session_chrome.h"
#include "features/paths/presentation/widgets/trivia_complete_view.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"
#include "services/assets/asset_source.h"
#include "services/bible/translation_store.h"
#include "services/bible_canon.h"
#include "services/preferences/preference_store.h"
#include "services/quiz_sfx/quiz_sfx.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/quiz_result_bar.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Plays trivia rounds on a session screen fed from two small JSON assets and reads the result from
// its widgets and from the progress and streak stores. A test opens a round, which waits until
// loading has ended, then repeats pick, check and advance; the answer helper joins the first two.
// Closing and moving on go out through callbacks that the fixture merely counts or lists, so no
// router is needed. The scene, the language and the request have to be settled before the screen
// is opened.
QByteArray triviaSessionQuestionJson(const QString &id, int difficulty)
{
    // The id is the lowest placeholder and fills its three places first, then comes the
    // difficulty. The id genesis.1.3 yields "Question genesis.1.3?", so texts differ from one
    // question to the next and a label can be found by its text.
    return QStringLiteral(
        R"({"id": "%1", "q": "Question %1?", "a": "right %1", "w": ["wrong a", "wrong b", "wrong c"], "v": [3], "d": %2})")
        .arg(id)
        .arg(difficulty)
        .toUtf8();
}

// Genesis 1 with ten questions and Genesis 2 with one, the bank's index listing both.
class TriviaSessionScreenTest : public ::testing::Test
{
protected:
    TriviaSessionScreenTest()
    {
        installFeatureViews();
        QByteArray first;
        // Integer division makes the difficulty 1 for questions 1 to 4, 2 for 5 to 8 and 3 for the
        // last two. The comma goes before an entry and not after it, as JSON takes no trailing
        // one.
        for (int n = 1; n <= 10; ++n) {
            first += (n > 1 ? ", " : "") + triviaSessionQuestionJson(QStringLiteral("genesis.1.%1").arg(n), 1 + (n - 1) / 4);
        }
        assets.add(TriviaLibrary::kIndexPath, QByteArrayLiteral(R"({"books": {"genesis": {"1": 10, "2": 1}}})"));
        assets.add(QStringLiteral("assets/trivia/genesis.json"),
            "{\"chapters\": {\"1\": [" + first + "], \"2\": [" + triviaSessionQuestionJson(QStringLiteral("genesis.2.1"), 1) + "]}}");
        // Run to its end here, so the canon's books are loaded before a title needs a book's name.
        runTask(canon.books());
    }

    TriviaSessionDeps deps()
    {
        TriviaSessionDeps d;
        d.library = &library;
        d.progress = &progress;
        d.settings = &settings;
        d.telemetry = &telemetry;
        d.streak = &streak;
        d.translations = &translations;
        d.language = &language;
        d.canon = &canon;
        d.keywords = &keywords;
        d.sfx = &sfx;
        // Reads the member at the moment of the call, so a test sets the scene before it opens the
        // screen.
        d.sceneFor = [this](const QString &, int, bool) { return scene; };
        d.darkPalette = [] { return false; };
        // No real time: the calls give 1001, 1002 and so on, so no two are alike within a test and
        // yet it starts from the same number on each run.
        d.nowMs = [this] { return ++seed; };
        d.close = [this] { ++closes; };
        d.replaceLocation = [this](const QString &location) { replaced.append(location); };
        return d;
    }

    // A load that does not end is noted with EXPECT, as an ASSERT cannot stand in a function that
    // returns a value; the screen comes back either way. The caller owns it, so it goes before the
    // fixture's stores it points to.
    std::unique_ptr<TriviaSessionScreen> open(TriviaPlayRequest request)
    {
        auto screen = std::make_unique<TriviaSessionScreen>(std::move(request), deps());
        screen->resize(1400, 900);
        screen->show();
        EXPECT_TRUE(waitFor([&] { return !screen->state().loading; }));
        TestSupport::pumpFrame();
        return screen;
    }

    // The question's own text as the round shows it.
    static const QLabel *questionLabel(const TriviaSessionScreen &screen)
    {
        // Needs a current question. The result is null when no label holds the text, and it may
        // not outlive the next rebuild, so callers ask again after a check.
        const QString text = screen.state().current()->question;
        const QLabel *found = nullptr;
        for (const QLabel *label : screen.findChildren<QLabel *>()) {
            if (label->text() == text) {
                found = label;
            }
        }
        return found;
    }

    static TriviaPlayRequest chapter(int number)
    {
        TriviaPlayRequest request;
        request.scope = TriviaScopeKind::chapter;
        request.book = QStringLiteral("genesis");
        request.chapter = number;
        // With a count of 0 the chapter comes whole: ten questions for Genesis 1.
        request.count = 0;
        return request;
    }

    // Picks the right option, or a wrong one, and checks it.
    static void answer(TriviaSessionScreen &screen, bool right)
    {
        // Picking comes first because there is nothing to check before it; runTask then sees the
        // check through to its end.
        const TriviaQuestion &question = *screen.state().current();
        screen.pick(right ? question.answer : question.wrong.first());
        runTask(screen.check());
    }

    ScopedMotionPolicy motion{false};
    FakeClock clock{QDateTime(QDate(2026, 4, 8), QTime(10, 0))};
    MemoryPreferenceStore prefs;
    FakeAssetSource assets;
    TriviaLibrary library{&assets};
    BibleCanon canon;
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs, &clock}};
    // Takes the streak store, which is how a completed chapter can bank the day's step. The streak
    // has to be declared above it, and both share one clock.
    TriviaProgressStore progress{TriviaProgressStoreDeps{&prefs, &clock, &streak}};
    TriviaSettings settings{&prefs};
    PathsTelemetry telemetry;
    TranslationStore translations{prefs};
    PathsSettings paths{&prefs};
    PathsLanguageProvider language{paths};
    // Both lookups return empty results at once, so the keywords need no lexicon data.
    KeywordFallback keywords{KeywordFallback::Deps{[](QString, QString) -> Task<LexemeBookVerses> { co_return LexemeBookVerses(); },
        []() -> Task<std::shared_ptr<const LexiconFinderIndex>> { co_return std::shared_ptr<const LexiconFinderIndex>(); }}};
    QuizSfx sfx;
    // What every chapter shows behind its round; none by default.
    std::optional<SceneSpec> scene;
    qint64 seed = 1000;
    int closes = 0;
    QStringList replaced;
};

TEST_F(TriviaSessionScreenTest, ARoundIsCountedCheckedAndFinishedIntoTheProgressStore)
{
    auto screen = open(chapter(1));
    ASSERT_EQ(screen->state().questions.size(), 10);
    EXPECT_EQ(screen->topRow()->titleLabel()->text(), QStringLiteral("Bible trivia · Genesis 1"));
    EXPECT_EQ(screen->counterLabel()->text(), QStringLiteral("Question 1 of 10"));
    ASSERT_NE(screen->checkButton(), nullptr);
    EXPECT_FALSE(screen->checkButton()->isEnabled()) << "nothing is picked yet";
    EXPECT_EQ(screen->checkButton()->label(), QStringLiteral("Check"));

    const TriviaQuestion &first = *screen->state().current();
    // The one wrong answer of the round: it gives the final 9 of 10 and the review button. It is
    // stored at the check, long before the round ends.
    screen->pick(first.wrong.first());
    EXPECT_TRUE(screen->checkButton()->isEnabled());
    runTask(screen->check());
    TestSupport::pumpFrame();
    ASSERT_NE(screen->resultBar(), nullptr);
    EXPECT_EQ(screen->resultBar()->title(), QStringLiteral("Incorrect"));
    EXPECT_EQ(screen->resultBar()->continueButton()->label(), QStringLiteral("Continue"));
    EXPECT_EQ(progress.resultFor(QStringLiteral("genesis"), 1).missed, QStringList{first.id}) << "the answer was recorded";

    // Nine turns of advance and answer end on question 10, checked but not yet left, which is
    // where the button reads Finish.
    for (int n = 1; n < 10; ++n) {
        runTask(screen->advance());
        answer(*screen, true);
    }
    TestSupport::pumpFrame();
    EXPECT_EQ(screen->resultBar()->continueButton()->label(), QStringLiteral("Finish"));
    EXPECT_FALSE(streak.isStepDone(TriviaProgressStore::kStreakStepId));

    // A double click lands two presses before the completion view replaces the bar.
    auto firstPress = TestSupport::start(screen->advance());
    // start leaves the first press running, where runTask would finish it before the second began
    // and the overlap would not be tested.
    auto secondPress = TestSupport::start(screen->advance());
    ASSERT_TRUE(waitFor([&] { return firstPress.isReady() && secondPress.isReady(); }));
    TestSupport::pumpFrame();
    const TriviaChapterResult result = progress.resultFor(QStringLiteral("genesis"), 1);
    EXPECT_EQ(result.best, 9);
    EXPECT_EQ(result.runs, 1) << "the chapter is completed once";
    EXPECT_TRUE(streak.isStepDone(TriviaProgressStore::kStreakStepId));
    EXPECT_FALSE(screen->showsFooter());
    ASSERT_NE(screen->completeView(), nullptr);
    EXPECT_NE(screen->completeView()->reviewButton(), nullptr) << "one answer was missed";

    screen->startNext();
    EXPECT_EQ(replaced, QStringList{chapter(2).toLocation()}) << "the next chapter replaces this session";
}

// A dark scene behind the round (the flood's storm): the question is written in the scene's
// ink from the first question to the last, before and after the check, never in the
// palette's own text colour, which the sky swallows. Under the app's style sheet, as in the
// app: it restyles a moved view and puts back colours given before.
TEST_F(TriviaSessionScreenTest, EveryQuestionOverADarkSceneIsWrittenInTheScenesInk)
{
    struct AppStyleSheet
    {
        // A local object clears the application's style sheet even when an ASSERT leaves the test
        // early. It is declared before the screen, so the screen is gone by then.
        AppStyleSheet() { qApp->setStyleSheet(AppTheme::build()->styleSheet); }
        ~AppStyleSheet() { qApp->setStyleSheet(QString()); }
    } styleSheet;
    SceneSpec storm;
    storm.id = QStringLiteral("genesis.7");
    storm.tone = SceneTone::dark;
    storm.background = Color::argb(0xFF101822);
    scene = storm;
    auto screen = open(chapter(1));
    ASSERT_EQ(screen->state().questions.size(), 10);
    const QColor ink = toQColor(SceneForeground::instance().text);
    // If the two colours were equal, the checks below would pass with either ink and prove
    // nothing.
    ASSERT_NE(ink, toQColor(AppColors::text()));
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n + 1);
        const QLabel *question = questionLabel(*screen);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->palette().color(QPalette::WindowText), ink) << "before the check";
        // Right and wrong answers alternate, beginning with a right one, so the ink is tested
        // under both outcomes.
        answer(*screen, n % 2 == 0);
        TestSupport::pumpFrame();
        question = questionLabel(*screen);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->palette().color(QPalette::WindowText), ink) << "after the check";
        runTask(screen->advance());
        TestSupport::pumpFrame();
    }
}

TEST_F(TriviaSessionScreenTest, AMissedRoundWithNothingMissedSaysSo)
{
    TriviaPlayRequest missed;
    missed.scope = TriviaScopeKind::missed;
    missed.level = TriviaLevel::any;
    missed.count = 20;
    auto screen = open(missed);
    EXPECT_TRUE(screen->state().questions.isEmpty());
    ASSERT_NE(screen->messageView(), nullptr);
    EXPECT_EQ(screen->messageView()->property("message").toString(), QStringLiteral("Nothing missed to review. Well read."));
    EXPECT_FALSE(screen->showsFooter());
}

TEST_F(TriviaSessionScreenTest, TheSpanishPathsLanguageGivesTheSpanishPage)
{
    // Switched before the screen is opened, so the first build is already Spanish and no rebuild
    // is involved.
    runTask(paths.setLanguage(StudyLanguage::es));
    auto screen = open(chapter(1));
    EXPECT_EQ(screen->topRow()->titleLabel()->text(), QStringLiteral("Trivia bíblica · Génesis 1"));
    EXPECT_EQ(screen->counterLabel()->text(), QStringLiteral("Pregunta 1 de 10"));
    EXPECT_EQ(screen->checkButton()->label(), QStringLiteral("Comprobar"));
}

} // namespace
