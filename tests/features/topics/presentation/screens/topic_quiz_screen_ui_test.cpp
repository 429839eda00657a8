// The topic quiz page over a fake pool: a question keyed by its card and round, Continue
// grading into the store and the summary at the end, both empty messages and the
// failure; the topic's quiz button from 3 proof texts; the topics quiz card's counts and
// teaser. Grabs each at 1400 and 420 wide.

#include "features/topics/presentation/screens/topic_quiz_screen.h"

#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_views.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "features/topics/application/topic_quiz_pool.h"
#include "features/topics/presentation/widgets/topic_quiz_button.h"
#include "features/topics/presentation/widgets/topics_quiz_card.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/quiz_result_bar.h"
#include "support/ui_test_support.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// Ten doctrines of three proof texts each, over a review store in memory.
struct TopicQuizScreenHarness
{
    // Noon keeps the fixed day well clear of midnight, and the clock stands at that moment for the
    // whole test.
    FakeClock clock{QDateTime(QDate(2026, 12, 27), QTime(12, 0), Qt::LocalTime)};
    MemoryPreferenceStore prefs;
    // The store is handed the addresses of the preferences and the clock, so both are declared
    // above it: members are built in this order and destroyed in reverse.
    ReviewStore store{ReviewStoreDeps{&prefs, &clock}};
    // Animation time stands still until a test advances it, which is why answer() moves it by hand
    // after each tap.
    ManualTickerProvider frames;
    // What the fake loadPool hands out. It is copied at each load, so a change to it has to come
    // before open().
    TopicQuizPool pool;
    // Read when the load runs, so it has to be set before open().
    bool fails = false;
    int closes = 0;

    // Builds the pool from the first backbone ids, so doctrines must not exceed the number of
    // those ids. Zero leaves both lists of the pool empty, which is how the empty rounds are made.
    TopicQuizScreenHarness(int doctrines = 10, int proofTexts = 3)
    {
        const QStringList books = {QStringLiteral("romans"), QStringLiteral("galatians"), QStringLiteral("ephesians"),
            QStringLiteral("john"), QStringLiteral("psalms")};
        for (int i = 0; i < doctrines; ++i) {
            TopicQuizEntry entry;
            entry.topic.id = topicQuizBackboneIds().at(i);
            // The name is the id with its first letter raised: "justification" becomes
            // "Justification".
            entry.topic.name = entry.topic.id.left(1).toUpper() + entry.topic.id.mid(1);
            for (int v = 1; v <= proofTexts; ++v) {
                // The book rotates with doctrine and verse while the chapter is the doctrine's
                // own, so no two doctrines share a reference. Doctrine 0 gets galatians 1:1,
                // ephesians 1:2 and john 1:3; doctrine 3 gets psalms 4:1, then wraps round to
                // romans 4:2 and galatians 4:3.
                const TopicVerseRef verse{books[(i + v) % books.size()], i + 1, v};
                entry.proofTexts.append(verse);
                // The key set has to hold the same verses as the proofTexts list, so both are
                // filled in one step.
                entry.verseKeys.insert(topicVerseKeyOf(verse));
            }
            pool.entries.append(entry);
            // A doctrine with fewer than three proof texts stays in entries but is left out of
            // quizzable.
            if (proofTexts >= 3) {
                pool.quizzable.append(entry);
            }
        }
    }
    // The session's user and the sync refresh are static state that would reach the next test.
    // This body runs before the members are destroyed, so the store still exists while they are
    // cleared.
    ~TopicQuizScreenHarness()
    {
        UserSession::setFromSupabaseUserId(std::nullopt);
        UserRowSyncRefresh::clearForTesting();
    }

    // Opens the screen over the fakes and returns once its load has ended, whether it succeeded or
    // failed. The callbacks capture this harness and the screen holds pointers to its members, so
    // the harness must outlive the returned screen; the tests declare it first for that reason.
    std::unique_ptr<TopicQuizScreen> open(std::optional<QString> topic, QSize size)
    {
        TopicQuizScreenDeps deps;
        deps.session.topics = [] { return QList<Topic>(); };
        // The topic id is taken by value so that the coroutine keeps its own copy for as long as
        // it runs.
        deps.session.loadPool = [this](std::int64_t, QList<Topic>, std::optional<QString> topicId) -> Task<TopicQuizPool> {
            // The co_return below makes this lambda a coroutine, so the throw goes to the task's
            // promise instead of leaving the call, and it reaches the session as a failed load.
            if (fails) {
                throw std::runtime_error("unreadable");
            }
            // The name is set on a copy, so the harness's own pool stays without one for a later
            // load.
            TopicQuizPool shown = pool;
            // Whatever id is asked for, the name is "Justification" and the entries are not
            // narrowed to that topic.
            if (topicId) {
                shown.topicName = QStringLiteral("Justification");
            }
            co_return shown;
        };
        deps.session.review = &store;
        deps.session.verseText = [](TopicVerseRef, QString) -> Task<QString> {
            // Each verse has the same text, so a question does not depend on which verse was
            // drawn.
            co_return QStringLiteral("Therefore being justified by faith, we have peace with God through our Lord Jesus Christ.");
        };
        deps.session.readerTranslation = [] { return QStringLiteral("kjv"); };
        deps.ticker = &frames;
        deps.close = [this] { ++closes; };
        deps.recordEvent = [](const QString &) {};
        auto screen = std::make_unique<TopicQuizScreen>(std::move(topic), std::move(deps));
        screen->resize(size);
        screen->show();
        // loading() also turns false after a failed load, so this wait serves the failure case
        // too.
        TestSupport::waitFor([&] { return !screen->session().loading(); });
        TestSupport::pumpFrame();
        return screen;
    }

    // Picks the answer, checks and continues.
    void answer(TopicQuizScreen &screen, bool right)
    {
        auto *view = qobject_cast<CompleteTheSentenceQuiz *>(screen.body());
        // A failed ASSERT returns from this helper alone and the calling test runs on, so the
        // tests check the body again afterwards.
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->exercise());
        QString pick = view->exercise()->answer;
        if (!right) {
            // Takes the first option that differs from the answer: with the answer A and the
            // options A, B, C it picks B. Were there no other option, the pick would stay right.
            for (const QString &option : view->exercise()->options) {
                if (option != pick) {
                    pick = option;
                    break;
                }
            }
        }
        view->tapWord(pick);
        // The tap may have started an animation, and 800 ms of frames let it run before the check
        // button is looked up.
        frames.advanceInFrames(800ms);
        ASSERT_NE(view->checkButton(), nullptr);
        // This shows the result but does not move the round on: the caller has to tap the result
        // bar's Continue button itself.
        TestSupport::tapCentre(view->checkButton());
        frames.advanceInFrames(800ms);
        TestSupport::pumpFrame();
    }
};

// Gives an empty string when the body is another widget, so a wrong body shows up as a failed
// comparison and not as a null pointer.
QString topicQuizMessageOf(const TopicQuizScreen &screen)
{
    auto *message = qobject_cast<QuizRoundMessage *>(screen.body());
    return message ? message->message() : QString();
}

} // namespace

// The first question goes through real taps and is missed; the other seven are graded straight on
// the session, which is enough to reach the summary.
TEST(TopicQuizScreenTest, AQuestionIsGradedOnContinueAndTheRoundEndsInItsSummary)
{
    // Each width gets its own harness, since grades left in a shared store would change what the
    // second round starts from.
    for (const QSize size : {QSize(1400, 900), QSize(420, 900)}) {
        SCOPED_TRACE(size.width());
        TopicQuizScreenHarness h;
        auto screen = h.open(QStringLiteral("justification"), size);
        EXPECT_EQ(screen->subtitle()->text(), QStringLiteral("Justification"));
        // The pool holds 10 x 3 = 30 proof texts, yet a round has 8 cards. The loop further down
        // counts on that number, hence the ASSERT.
        ASSERT_EQ(screen->session().round().size(), 8);
        EXPECT_TRUE(screen->progress()->isVisible());
        EXPECT_EQ(screen->progress()->count(), 8);
        // A copy, because currentCard() stands for the next card once this one is graded.
        const ReviewCard first = *screen->session().currentCard();
        // With the seed in the key, the same card under another seed counts as another question.
        EXPECT_EQ(screen->bodyKey(), first.id + QStringLiteral("#") + QString::number(screen->session().roundSeed()));
        const QString width = QString::number(size.width());
        TestSupport::grabBoth(screen.get(), QStringLiteral("topic_quiz_question_") + width);

        h.answer(*screen, false);
        auto *view = qobject_cast<CompleteTheSentenceQuiz *>(screen->body());
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->resultBar(), nullptr);
        TestSupport::grabBoth(screen.get(), QStringLiteral("topic_quiz_answered_") + width);
        // Nothing is graded before Continue.
        EXPECT_FALSE(h.store.stateOf(first.id));
        TestSupport::tapCentre(view->resultBar()->continueButton());
        // Grading is a task, so the index may move some time after the tap and has to be waited
        // for.
        ASSERT_TRUE(TestSupport::waitFor([&] { return screen->session().index() == 1; }));
        TestSupport::pumpFrame();
        // stateOf() gives an empty value for an ungraded card, so this has to hold before the next
        // line reads through it.
        ASSERT_TRUE(h.store.stateOf(first.id));
        EXPECT_EQ(h.store.stateOf(first.id)->box, 1);
        EXPECT_NE(screen->bodyKey(), first.id + QStringLiteral("#") + QString::number(screen->session().roundSeed()));

        // The index is already 1, so seven cards are left. The current card is read afresh on each
        // pass because grade() moves it on.
        for (int i = 1; i < 8; ++i) {
            runTask(screen->session().grade(*screen->session().currentCard(), true));
        }
        TestSupport::pumpFrame();
        ASSERT_NE(qobject_cast<QuizRoundSummary *>(screen->body()), nullptr);
        // One missed and seven right out of eight.
        EXPECT_EQ(screen->session().correct(), 7);
        TestSupport::grabBoth(screen.get(), QStringLiteral("topic_quiz_summary_") + width);
    }
}

TEST(TopicQuizScreenTest, EmptyRoundsAndFailuresShowTheirMessages)
{
    // The first two cases share an empty pool and differ in the topic alone, which decides between
    // the two empty messages. The third has a full pool, but its load throws.
    const struct
    {
        const char *name;
        int doctrines;
        std::optional<QString> topic;
        bool fails;
        QString message;
    } cases[] = {
        {"no_backbone", 0, std::nullopt, false, TopicQuizSession::kNoBackbone},
        {"too_few", 0, QStringLiteral("grace"), false, TopicQuizSession::kTooFewProofTexts},
        {"failed", 10, std::nullopt, true, TopicQuizSession::kFailed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TopicQuizScreenHarness h(c.doctrines);
        // Has to come before open(), which runs the load that reads the flag.
        h.fails = c.fails;
        auto screen = h.open(c.topic, {1400, 900});
        EXPECT_EQ(topicQuizMessageOf(*screen), c.message);
        EXPECT_FALSE(screen->progress()->isVisible());
        TestSupport::grabBoth(screen.get(), QStringLiteral("topic_quiz_%1").arg(QString::fromLatin1(c.name)));
        // The same screen is made narrow rather than opened again, so the message must also lay
        // itself out anew.
        screen->resize(420, 900);
        TestSupport::grabBoth(screen.get(), QStringLiteral("topic_quiz_%1_420").arg(QString::fromLatin1(c.name)));
    }
}

TEST(TopicQuizButtonTest, ShowsFromThreeProofTextsAndOpensTheTopicsQuiz)
{
    QStringList opened;
    TopicQuizButton two(QStringLiteral("grace"), 2, [&](const QString &location) { opened.append(location); });
    two.resize(400, two.sizeHint().height());
    EXPECT_FALSE(two.shows());
    // press() is called directly on a button that does not show: the limit of three holds for the
    // action as well as for the look.
    two.press();
    EXPECT_TRUE(opened.isEmpty());

    // The ampersand would end the query value if it were not encoded, and the topic would arrive
    // cut short as "law ".
    TopicQuizButton three(QStringLiteral("law & gospel"), 3, [&](const QString &location) { opened.append(location); });
    EXPECT_TRUE(three.shows());
    three.resize(420, three.sizeHint().height());
    three.show();
    TestSupport::pumpFrame();
    EXPECT_EQ(three.sizeHint().height() - TopicQuizButton::kTopGap >= 2 * TopicQuizButton::kVerticalPadding + 20, true);
    // The gap lies above the visible button, so its middle is half a gap below the widget's
    // middle: G + (H - G) / 2 = H / 2 + G / 2. Across, 210 is half of 420.
    QTest::mouseClick(&three, Qt::LeftButton, {}, QPoint(210, three.height() / 2 + TopicQuizButton::kTopGap / 2));
    ASSERT_EQ(opened.size(), 1);
    // Full decoding turns the encoded ampersand back, so the value can be compared with the plain
    // topic id.
    EXPECT_EQ(QUrlQuery(QUrl(opened.first())).queryItemValue(QStringLiteral("topic"), QUrl::FullyDecoded), QStringLiteral("law & gospel"));
    TestSupport::grabBoth(&three, QStringLiteral("topic_quiz_button_420"));
}

TEST(TopicsQuizCardTest, TheCardCountsTheTopicCardsAndShowsTheDaysTeaser)
{
    FakeClock clock{QDateTime(QDate(2026, 12, 27), QTime(12, 0), Qt::LocalTime)};
    MemoryPreferenceStore prefs;
    ReviewStore store{ReviewStoreDeps{&prefs, &clock}};
    ManualTickerProvider frames;
    // Stays open until setValue() below, so the card can be measured without its teaser first.
    Promise<std::optional<QuizTeaser>> teaser;
    QList<Topic> asked;
    QStringList opened;

    TopicsQuizCardDeps deps;
    deps.model.topics = [] { return QList<Topic>(); };
    deps.model.loadTeaser = [&](QList<Topic> topics, QDate) {
        asked = topics;
        return teaser.future();
    };
    deps.model.review = &store;
    deps.model.now = [&] { return clock.now(); };
    deps.ticker = &frames;
    deps.navigate = [&](const QString &location) { opened.append(location); };
    // The card asks for its teaser while it is being built, so the topics it asked with are known
    // at once.
    auto card = std::make_unique<TopicsQuizCard>(deps);
    // An empty topics list asks with the default topics.
    EXPECT_FALSE(asked.isEmpty());
    card->resize(1400 - 48, card->heightForWidth(1400 - 48));
    card->show();
    TestSupport::pumpFrame();
    // The doctrines are counted from the default topics, for the list handed in is empty.
    EXPECT_EQ(card->teaserCard()->statusText(), QStringLiteral("8 questions · about 3 minutes · 45 doctrines"));
    // Kept from before the teaser arrives, to show later that the teaser makes the card taller.
    const int plainHeight = card->height();

    // One topic card and one lexicon card go into the same store, and the next checks expect a
    // count of 1: cards of other quizzes are left out.
    runTask(store.grade(QStringLiteral("topic:grace:romans.3.24"), false));
    runTask(store.grade(QStringLiteral("lexicon:G0026"), false));
    TestSupport::pumpFrame();
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(card->model().progress(), (QuizProgress{1, 0}));
    // The card was missed and the clock has not moved since, so a missed card is due again on the
    // same day.
    EXPECT_EQ(card->teaserCard()->spec().dueCount, 1);

    SentenceExercise exercise;
    exercise.before = QStringLiteral("Romans 3:24 is cited by the Reformed confessions for");
    exercise.after = QStringLiteral(".");
    exercise.answer = QStringLiteral("Justification");
    exercise.options = {QStringLiteral("Baptism"), QStringLiteral("Justification"), QStringLiteral("Prayer"), QStringLiteral("Election")};
    teaser.setValue(QuizTeaser{QStringLiteral("topic:justification:romans.3.24"), exercise, QStringLiteral("TODAY'S PROOF-TEXT")});
    TestSupport::pumpFrame();
    ASSERT_TRUE(card->teaserCard()->spec().teaser);
    // Runs 300 ms of frames so that the teaser has had time to come in before the height is read.
    frames.advanceInFrames(300ms);
    TestSupport::pumpFrame();
    EXPECT_GT(card->heightForWidth(card->width()), plainHeight);
    // The card is a top-level widget with no layout around it to follow its new height, so the
    // test resizes it by hand before the grab.
    card->resize(card->width(), card->heightForWidth(card->width()));
    TestSupport::grabBoth(card.get(), QStringLiteral("topics_quiz_card_1400"));

    card->startRound();
    EXPECT_EQ(opened, QStringList{QStringLiteral("/topics/quiz")});
    // Destroyed here so that the card is gone before the static sync state is cleared.
    card.reset();
    UserRowSyncRefresh::clearForTesting();
}

// The card goes while its teaser is still pending. The late value must then not touch the card,
// although the promise outlives it.
TEST(TopicsQuizCardTest, ACardClosedBeforeItsTeaserIsLeftAlone)
{
    MemoryPreferenceStore prefs;
    ReviewStore store{ReviewStoreDeps{&prefs, nullptr}};
    Promise<std::optional<QuizTeaser>> teaser;
    TopicsQuizCardDeps deps;
    deps.model.topics = [] { return QList<Topic>(); };
    deps.model.loadTeaser = [&](QList<Topic>, QDate) { return teaser.future(); };
    deps.model.review = &store;
    auto card = std::make_unique<TopicsQuizCard>(deps);
    card.reset();
    SentenceExercise exercise;
    exercise.answer = QStringLiteral("Grace");
    exercise.options = {QStringLiteral("Grace")};
    teaser.setValue(QuizTeaser{QStringLiteral("topic:grace:x"), exercise, QStringLiteral("TODAY'S PROOF-TEXT")});
    TestSupport::pumpFrame();
    // Arriving here is the result: use of the destroyed card would show as a crash or a sanitizer
    // report.
    SUCCEED();
}
