/*
 * Plays whole quiz rounds on a page in a navigator window, with time, sound and storage all faked.
 * The rig builds the dependencies, then the page, and waits until the pool has loaded or failed
 * before a test looks at anything. Answers go through the question view itself: a tile is tapped,
 * both fake clocks are moved, the choice is checked and the result bar continues to the next card.
 * The tests then compare the body kind, the question key and the boxes in the review store. Seeds
 * come from a fixed list, which makes the keys predictable from round to round.
 */
#include "features/lexicon/presentation/screens/lexicon_quiz_screen.h"

#include "fake_media_backend.h"
#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_views.h"
#include "services/preferences/preference_store.h"
#include "services/quiz_sfx/quiz_sfx.h"
#include "services/session/user_session.h"
#include "shared/platform/haptics.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/quiz_result_bar.h"
#include "shared/widgets/screen_factory.h"
#include "ui_test_support.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/scheduler.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// The pool is taken by value, so the coroutine frame has its own copy and does not depend on the
// caller's.
Task<LexiconQuizPool> quizScreenPool(LexiconQuizPool pool)
{
    co_return pool;
}

// The co_return after the throw is never reached, but it makes this function a coroutine. The
// exception is then stored in the task and appears when the task is awaited, instead of leaving
// the call at once.
Task<LexiconQuizPool> quizScreenBrokenPool()
{
    throw StateError(QStringLiteral("lexicon unreadable"));
    co_return LexiconQuizPool();
}

// Makes a question from the chip alone: ἀγάπη gives "In the Lexicon, ἀγάπη (agapē) means", the
// answer "love" and three fixed wrong options. None of those three is a gloss in the word table
// below, so the right answer stands only once among the options.
Task<std::optional<SentenceExercise>> quizScreenExercise(LexemeChip chip)
{
    SentenceExercise exercise;
    exercise.before = QStringLiteral("In the Lexicon, %1 (%2) means").arg(chip.lemma, chip.transliteration);
    exercise.after = QStringLiteral(".");
    exercise.answer = chip.gloss;
    exercise.options = {chip.gloss, QStringLiteral("to build"), QStringLiteral("a shepherd"), QStringLiteral("bread")};
    co_return exercise;
}

// Takes the first count words of the table, so count may be at most 9. Two of the nine, G1515 and
// H7965, share the gloss "peace"; only the Strong's number keeps them apart. The title stays
// empty, which leaves the page to use its own.
LexiconQuizPool quizScreenWords(int count)
{
    const struct
    {
        const char *strong;
        const char *lemma;
        const char *translit;
        const char *gloss;
    } words[] = {{"G0026", "ἀγάπη", "agapē", "love"}, {"G5485", "χάρις", "charis", "grace"}, {"G4102", "πίστις", "pistis", "faith"},
        {"G1680", "ἐλπίς", "elpis", "hope"}, {"G1515", "εἰρήνη", "eirēnē", "peace"}, {"G5479", "χαρά", "chara", "joy"},
        {"H2617", "חֶסֶד", "chesed", "lovingkindness"}, {"H7965", "שָׁלוֹם", "shalom", "peace"}, {"H0539", "אָמַן", "aman", "to believe"}};
    LexiconQuizPool pool;
    for (int i = 0; i < count; ++i) {
        LexemeChip chip;
        chip.strong = QString::fromLatin1(words[i].strong);
        chip.lemma = QString::fromUtf8(words[i].lemma);
        chip.transliteration = QString::fromUtf8(words[i].translit);
        chip.gloss = QString::fromUtf8(words[i].gloss);
        pool.chips.append(chip);
    }
    return pool;
}

// The quiz page on a navigator page (the question view flies its words on the overlay),
// over a pool given in the test, a review store in memory and fake time and sound.
struct QuizScreenRig
{
    // Stands first among the members, so it is in force before the others are made and is undone
    // after they are gone.
    ScopedMotionPolicy motion{false};
    // Noon on the same date that the session's today() returns below. The store's clock and the
    // session have to agree on the day, since what is due depends on it.
    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime)};
    MemoryPreferenceStore prefs;
    // Holds pointers to prefs and clock, which are declared above it and so outlive it.
    ReviewStore review{ReviewStoreDeps{&prefs, &clock}};
    FakeScheduler scheduler;
    // Each sound gets a fake backend and a made-up local path, so the test needs neither an audio
    // device nor sound files.
    QuizSfx sfx{QuizSfxDeps{&prefs, [] { return std::unique_ptr<MediaBackend>(std::make_unique<FakeMediaBackend>()); },
        [](QuizSound sound) { return QUrl::fromLocalFile(QStringLiteral("/sfx/") + quizSoundAsset(sound)); }}};
    // setHook hands back the hook it replaces; it is kept here so the destructor can put it back.
    std::function<void(HapticKind)> previousHaptics = Haptics::setHook([](HapticKind) {});
    // Declared after the review store, the scheduler and the sounds, so the window and the page in
    // it are destroyed before the things that page points to.
    NavigatorWindow window;
    // Belongs to window.page through Qt's parent link; the rig must not delete it.
    LexiconQuizScreen *screen = nullptr;
    QStringList events;
    // One seed is taken for each request, so the first round has 101 and the next 202. When the
    // list is empty the answer is 9.
    QList<int> seeds{101, 202, 303};

    QuizScreenRig(QSize size, std::optional<QString> setId, LexiconQuizPool pool, bool poolFails = false)
        : window(size)
    {
        // Cleared here and again in the destructor, so that nothing registered in one test carries
        // over into the next.
        UserRowSyncRefresh::clearForTesting();
        LexiconQuizScreenDeps deps;
        // The set id is ignored: each test decides what its id leads to by the pool it hands in.
        // poolFails wins over the pool, however many words that holds.
        deps.session.loadPool
            = [pool, poolFails](std::optional<QString>) { return poolFails ? quizScreenBrokenPool() : quizScreenPool(pool); };
        deps.session.review = &review;
        deps.session.buildExercise = [](LexemeChip chip, LexiconQuizPool, int, QString) { return quizScreenExercise(chip); };
        deps.session.nextSeed = [this] { return seeds.isEmpty() ? 9 : seeds.takeFirst(); };
        deps.session.translationId = [] { return QStringLiteral("bsb"); };
        deps.session.today = [] { return QDate(2026, 3, 10); };
        // The page's animations run on the window's frames, which move only when a test advances
        // them.
        deps.ticker = &window.frames;
        deps.scheduler = &scheduler;
        deps.sfx = &sfx;
        deps.recordEvent = [this](const QString &key) { events.append(key); };
        auto *column = new QVBoxLayout(window.page);
        column->setContentsMargins(0, 0, 0, 0);
        screen = new LexiconQuizScreen(std::move(setId), deps, window.page);
        column->addWidget(screen);
        // A failed load ends the loading too, so this wait also works for the broken pool.
        EXPECT_TRUE(TestSupport::waitFor([this] { return !screen->session().loading(); }));
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
    }
    ~QuizScreenRig()
    {
        Haptics::setHook(previousHaptics);
        UserRowSyncRefresh::clearForTesting();
    }

    // Finds the tile by its text, since the order on screen need not be the order of the options.
    // Gives null when no tile has the word.
    CompleteTheSentenceTile *tile(const QString &word) const
    {
        for (CompleteTheSentenceTile *t : screen->question()->tiles()) {
            if (t->word() == word) {
                return t;
            }
        }
        return nullptr;
    }
    // Chooses a word, checks and continues; waits for the grade to show.
    void answer(bool right)
    {
        CompleteTheSentenceQuiz *question = screen->question();
        // A fatal assertion in a helper ends only the helper; the calling test goes on from the
        // next line.
        ASSERT_NE(question, nullptr);
        // Noted before the answer, because a change of this key is the sign that the page has
        // moved on, be it to the next question or to the summary.
        const QString before = screen->questionKey();
        const SentenceExercise exercise = *question->exercise();
        QString word = exercise.answer;
        // Takes the first option that differs from the answer; with the exercises built above that
        // is "to build".
        if (!right) {
            for (const QString &option : exercise.options) {
                if (option != exercise.answer) {
                    word = option;
                    break;
                }
            }
        }
        TestSupport::tapCentre(tile(word));
        // Scheduler time and frame time are separate fakes, so each is moved by hand to let the
        // tapped word arrive before the check.
        scheduler.advance(150ms);
        window.frames.advanceInFrames(520ms);
        question->check();
        TestSupport::pumpFrame();
        // The result bar is there only after a check, and it carries the button that leads on.
        ASSERT_NE(question->resultBar(), nullptr);
        TestSupport::tapCentre(question->resultBar()->continueButton());
        EXPECT_TRUE(TestSupport::waitFor([&] { return screen->questionKey() != before; }));
        TestSupport::pumpFrame();
    }
};

TEST(LexiconQuizScreenView, AsksTheRoundQuestionByQuestionThenSumsItUp)
{
    // Nine words are one more than a round takes, so the strip shows 8 and one word is left over.
    QuizScreenRig rig(QSize(1400, 900), std::nullopt, quizScreenWords(9));
    LexiconQuizScreen *screen = rig.screen;
    EXPECT_EQ(screen->header()->title(), "Quiz");
    EXPECT_TRUE(screen->titleLine()->isVisible());
    EXPECT_EQ(screen->titleLine()->text(), "Today's Greek and Hebrew words");
    ASSERT_EQ(screen->bodyKind(), "question");
    EXPECT_TRUE(screen->strip()->isVisible());
    EXPECT_EQ(screen->strip()->count(), 8);
    // A copy, kept because the session's own round is replaced when another one starts; the last
    // check still needs the old first card.
    const QList<ReviewCard> round = screen->session().round();
    // The key joins the card's id and the round's seed, so the same word in a later round still
    // gets a different key.
    EXPECT_EQ(screen->questionKey(), round.at(0).id + "#101");
    EXPECT_FALSE(screen->question()->showsFallback());
    TestSupport::grabBoth(&rig.window.navigator, QStringLiteral("lexicon_quiz_question_1400"));

    // The first answer is wrong: the store puts the word back in box 1.
    CompleteTheSentenceQuiz *first = screen->question();
    rig.answer(false);
    EXPECT_NE(screen->question(), first);
    EXPECT_EQ(screen->questionKey(), round.at(1).id + "#101");
    // A wrong answer leaves the word in box 1, while a first right answer moves it up to box 2, as
    // the check on the last card shows.
    EXPECT_EQ(rig.review.stateOf(round.at(0).id)->box, 1);
    // Seven right answers follow the one wrong answer, which makes the score 7 of 8.
    for (int i = 1; i < 8; ++i) {
        rig.answer(true);
    }
    ASSERT_EQ(screen->bodyKind(), "summary");
    EXPECT_EQ(screen->summary()->findChild<QLabel *>(QStringLiteral("score"))->text(), "7 of 8 correct");
    // Exactly one event for the whole round, not one for each answer.
    EXPECT_EQ(rig.events, QStringList{QStringLiteral("lexicon_quiz_done")});
    EXPECT_EQ(rig.review.stateOf(round.at(7).id)->box, 2);
    TestSupport::grabBoth(&rig.window.navigator, QStringLiteral("lexicon_quiz_summary_1400"));

    // Another round keeps the pool: a new seed, a new order, the first question again.
    screen->summary()->findChild<QPushButton *>(QStringLiteral("anotherRound"))->click();
    ASSERT_TRUE(TestSupport::waitFor([&] { return screen->bodyKind() == "question"; }));
    EXPECT_EQ(screen->session().seed(), 202);
    EXPECT_TRUE(screen->questionKey().endsWith("#202"));
    // Only one of the nine words was left out of the first round, so a full second round has to
    // ask at least seven of them again.
    EXPECT_EQ(screen->strip()->count(), 8);
    // The word answered wrong is due again and comes first.
    EXPECT_EQ(screen->session().round().at(0).id, round.at(0).id);
}

TEST(LexiconQuizScreenView, AllRightIsWordPerfectOnANarrowWindow)
{
    // Eight words fill one round exactly, with none left over.
    QuizScreenRig rig(QSize(390, 844), std::nullopt, quizScreenWords(8));
    TestSupport::grabBoth(&rig.window.navigator, QStringLiteral("lexicon_quiz_question_390"));
    CompleteTheSentenceQuiz *question = rig.screen->question();
    ASSERT_NE(question, nullptr);
    // The first question is played step by step instead of through answer(), which would continue
    // before the result bar could be captured.
    TestSupport::tapCentre(rig.tile(question->exercise()->answer));
    rig.scheduler.advance(150ms);
    rig.window.frames.advanceInFrames(520ms);
    question->check();
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    TestSupport::grabBoth(&rig.window.navigator, QStringLiteral("lexicon_quiz_result_390"));
    TestSupport::tapCentre(question->resultBar()->continueButton());
    // The count of answers goes up only after the continue button, so this wait stands in for the
    // key comparison in answer().
    ASSERT_TRUE(TestSupport::waitFor([&] { return rig.screen->session().answered() == 1; }));
    for (int i = 1; i < 8; ++i) {
        rig.answer(true);
    }
    ASSERT_EQ(rig.screen->bodyKind(), "summary");
    EXPECT_EQ(rig.screen->summary()->findChild<QLabel *>(QStringLiteral("score"))->text(), "8 of 8 correct");
    EXPECT_EQ(rig.screen->summary()->findChild<QLabel *>(QStringLiteral("note"))->text(), "Word-perfect.");
    TestSupport::grabBoth(&rig.window.navigator, QStringLiteral("lexicon_quiz_summary_390"));
}

TEST(LexiconQuizScreenView, NamesTheSetOrShowsTheMessageWithoutAStrip)
{
    // Three words make a round of three: the strip follows the pool when it holds fewer than
    // eight.
    LexiconQuizPool love = quizScreenWords(3);
    love.title = QStringLiteral("Love");
    const struct
    {
        const char *name;
        std::optional<QString> setId;
        LexiconQuizPool pool;
        bool fails;
        const char *body;
        const char *title;
        // An empty message marks the case that shows a question, and an empty title means that the
        // title line must be hidden.
        const char *message;
    } cases[] = {
        {"set", QStringLiteral("bespoke:love"), love, false, "question", "Love", ""},
        {"nope", QStringLiteral("nope"), LexiconQuizPool(), false, "empty", "Today's Greek and Hebrew words",
            "Nothing to quiz yet — the Lexicon needs its definition files before it can ask what a word means."},
        {"failed", std::nullopt, quizScreenWords(3), true, "failed", "", "Unable to load this quiz."},
    };
    // A new rig for each case is built and torn down inside the loop, so no review state passes
    // from one case to the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QuizScreenRig rig(QSize(390, 844), c.setId, c.pool, c.fails);
        EXPECT_EQ(rig.screen->bodyKind(), QString::fromLatin1(c.body));
        // The failed case expects no title at all, while the empty pool still gets the day's title
        // because its own is blank.
        EXPECT_EQ(rig.screen->titleLine()->isVisible(), *c.title != '\0');
        EXPECT_EQ(rig.screen->titleLine()->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(rig.screen->strip()->isVisible(), QString::fromLatin1(c.body) == "question");
        if (*c.message) {
            auto *message = qobject_cast<QuizRoundMessage *>(rig.screen->body());
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->message(), QString::fromUtf8(c.message));
        } else {
            // Reached only by the case without a message, the set of three words.
            EXPECT_EQ(rig.screen->strip()->count(), 3);
        }
        TestSupport::grabBoth(&rig.window.navigator, QStringLiteral("lexicon_quiz_%1").arg(QString::fromLatin1(c.name)));
    }
}

// The page must be reachable by name through the factory; checking the name builds no page.
TEST(LexiconQuizScreenView, TheLexiconsScreensIncludeTheQuizPage)
{
    ScreenFactory screens;
    registerLexiconScreens(screens);
    EXPECT_TRUE(screens.hasScreen(QStringLiteral("LexiconQuizScreen")));
}

} // namespace
