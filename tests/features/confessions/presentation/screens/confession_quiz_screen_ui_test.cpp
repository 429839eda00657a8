// The confession quiz page: a round of the Westminster Shorter Catechism answered to its
// summary (each question a new view keyed by card and seed, the strip following), another
// round, and the failed and empty states without a strip.

#include "features/confessions/presentation/screens/confession_quiz_screen.h"

#include "fake_media_backend.h"
#include "features/confessions/application/confession_quiz_fixture.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_views.h"
#include "services/assets/asset_source.h"
#include "services/preferences/preference_store.h"
#include "services/quiz_sfx/quiz_sfx.h"
#include "services/sync/user_row_sync.h"
#include "shared/platform/haptics.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/quiz_result_bar.h"
#include "shared/widgets/screen_factory.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/scheduler.h"

#include "offline_confession_library.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Plays a catechism quiz on a real screen with the slow or noisy services replaced by fakes. The
// rig builds its stores, clock, scheduler and window, hands them to the screen, and waits until
// the session has stopped loading. Tests then read the screen's body kind, question key and strip,
// and call `answer` to move on by one question. Timers and animations advance on fake time, but
// loading and the change to the next view run on the event loop and have to be waited for.
Task<ConfessionDocument> quizScreenFixtureDocument(ConfessionDocument document)
{
    // The parameter is taken by value, so the coroutine frame holds its own document and the
    // caller's may go away before the task finishes.
    co_return document;
}

// Stands for a load that fails: the error travels in the task, as it would from a load that failed
// part way.
Task<ConfessionDocument> quizScreenMissingDocument(QString documentId)
{
    throw StateError(QStringLiteral("Unknown confession document: ") + documentId);
    // Control doesn't get here, but the `co_return` is what makes this function a coroutine.
    // Without it the throw would leave the call itself, before there was a task to carry it.
    co_return ConfessionDocument();
}

// The quiz page on a navigator page (the question flies its words on the overlay), over
// documents loaded as `load` says, a review store in memory and fake time and sound.
struct ConfessionQuizRig
{
    using Loader = std::function<Task<ConfessionDocument>(QString)>;

    ScopedMotionPolicy motion{false};
    // Nothing here moves this clock, so both rounds of the long test happen at the same local
    // noon.
    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime)};
    MemoryPreferenceStore prefs;
    // Members are initialised in the order they are declared, so `prefs` and `clock` must stay
    // above the store that takes their addresses.
    ReviewStore review{ReviewStoreDeps{&prefs, &clock}};
    FakeScheduler scheduler;
    QuizSfx sfx{QuizSfxDeps{&prefs, [] { return std::unique_ptr<MediaBackend>(std::make_unique<FakeMediaBackend>()); },
        [](QuizSound sound) { return QUrl::fromLocalFile(QStringLiteral("/sfx/") + quizSoundAsset(sound)); }}};
    // Installs a hook that does nothing and keeps the one it replaced, which the destructor puts
    // back.
    std::function<void(HapticKind)> previousHaptics = Haptics::setHook([](HapticKind) {});
    NavigatorWindow window;
    ConfessionQuizScreen *screen = nullptr;
    QStringList events;
    // One seed is taken from the front for each round: 101 for the first, 202 for the second. Once
    // the list is empty, `nextSeed` gives 9.
    QList<int> seeds{101, 202, 303};

    ConfessionQuizRig(
        QSize size, std::optional<QString> documentId, Loader load, std::function<Task<QList<ConfessionDocument>>()> catalog = {})
        : window(size)
    {
        // This state is static and so outlives a rig. It is cleared here and again in the
        // destructor, so that neither an earlier test nor this one affects the next.
        UserRowSyncRefresh::clearForTesting();
        ConfessionQuizScreenDeps deps;
        deps.session.loadDocument = std::move(load);
        deps.session.loadCatalog = std::move(catalog);
        deps.session.review = &review;
        deps.session.nextSeed = [this] { return seeds.isEmpty() ? 9 : seeds.takeFirst(); };
        // Animations take their frames from the window and timers take theirs from `scheduler`. A
        // test that waits for both has to advance both.
        deps.ticker = &window.frames;
        deps.scheduler = &scheduler;
        deps.sfx = &sfx;
        deps.recordEvent = [this](const QString &key) { events.append(key); };
        auto *column = new QVBoxLayout(window.page);
        column->setContentsMargins(0, 0, 0, 0);
        screen = new ConfessionQuizScreen(std::move(documentId), deps, window.page);
        column->addWidget(screen);
        // Loading counts as over when it fails too, so the failed page can be tested through the
        // same constructor. An `ASSERT` can't be used in a constructor, so a timeout is only
        // recorded and the test goes on.
        EXPECT_TRUE(TestSupport::waitFor([this] { return !screen->session().loading(); }));
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
    }
    ~ConfessionQuizRig()
    {
        Haptics::setHook(previousHaptics);
        UserRowSyncRefresh::clearForTesting();
    }

    // Finds the tile in the question now on show, so the result is good only until the next
    // question replaces it. Gives null when no tile has the word.
    CompleteTheSentenceTile *tile(const QString &word) const
    {
        for (CompleteTheSentenceTile *t : screen->question()->tiles()) {
            if (t->word() == word) {
                return t;
            }
        }
        return nullptr;
    }
    // Chooses a word (the answer or another), checks and continues; waits for the next view.
    void answer(bool right)
    {
        CompleteTheSentenceQuiz *question = screen->question();
        ASSERT_NE(question, nullptr);
        // The key is read before anything is tapped, because its change is the sign that the next
        // view has arrived.
        const QString before = screen->questionKey();
        // A fallback question has no exercise to answer: its one button moves on, and `right`
        // makes no difference.
        if (question->showsFallback()) {
            TestSupport::tapCentre(question->fallbackButton());
        } else {
            const SentenceExercise exercise = *question->exercise();
            QString word = exercise.answer;
            if (!right) {
                // Takes the first option that isn't the answer. With the answer "grace" and the
                // options "grace", "faith", "works", a wrong answer chooses "faith".
                for (const QString &option : exercise.options) {
                    if (option != exercise.answer) {
                        word = option;
                        break;
                    }
                }
            }
            TestSupport::tapCentre(tile(word));
            // Neither fake clock moves by itself: the first step lets timers fire, the second runs
            // the frames of the word's flight, so that the word has landed before it is checked.
            scheduler.advance(150ms);
            window.frames.advanceInFrames(520ms);
            question->check();
            TestSupport::pumpFrame();
            // The result bar is there only after the check. A failed `ASSERT` leaves this helper,
            // not the test that called it.
            ASSERT_NE(question->resultBar(), nullptr);
            TestSupport::tapCentre(question->resultBar()->continueButton());
        }
        // The key must change after the last question as well, when the summary takes the
        // question's place.
        EXPECT_TRUE(TestSupport::waitFor([&] { return screen->questionKey() != before; }));
        TestSupport::pumpFrame();
    }
};

// Makes the test files the global asset source for as long as the object lives. The destructor's
// body runs before the members are destroyed, so the global pointer is reset while `files` still
// exists. Declare it before the rig, whose loader refers to it.
struct ConfessionQuizAssets
{
    ConfessionQuizAssets() { AssetSource::setInstance(&files); }
    ~ConfessionQuizAssets() { AssetSource::setInstance(nullptr); }
    FileAssetSource files{{TestSupport::generatedAssetRoot(), TestSupport::sourceRoot()}};
    // Built from `files`, so it must be declared after it.
    OfflineConfessionLibrary offline{files};
};

} // namespace

TEST(ConfessionQuizScreenView, ARoundOfTheShorterCatechismIsAnsweredToItsSummary)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_shorter_catechism.json");
    ConfessionQuizAssets assets;
    ConfessionQuizRig rig(QSize(1400, 900), QStringLiteral("westminster-shorter-catechism"),
        [&assets](QString id) { return assets.offline.library.loadDocument(std::move(id)); });
    ConfessionQuizScreen *screen = rig.screen;
    EXPECT_EQ(screen->header()->title(), "Quiz");
    EXPECT_TRUE(screen->titleLine()->isVisible());
    EXPECT_EQ(screen->titleLine()->text(), "Westminster Shorter Catechism");
    ASSERT_EQ(screen->bodyKind(), "question");
    EXPECT_TRUE(screen->stripShown());
    EXPECT_EQ(screen->strip()->count(), 8);
    // A copy of the first round, kept so that the stored grades can be looked up by position as
    // the session moves on.
    const QList<ReviewCard> round = screen->session().round();
    ASSERT_EQ(round.size(), 8);
    // The key is the card's id, `#` and the round's seed. The seed tells the same card in two
    // rounds apart.
    EXPECT_EQ(screen->questionKey(), round.at(0).id + "#101");
    EXPECT_FALSE(screen->question()->showsFallback());
    TestSupport::grabBoth(&rig.window.navigator, QStringLiteral("confession_quiz_question_1400"));
    TestSupport::saveScreenGrab(&rig.window.navigator, QStringLiteral("confession_quiz_question_1400"));

    // Three right, then five wrong: each grade is stored as its question closes.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        rig.answer(i < 3);
        ASSERT_TRUE(rig.review.stateOf(round.at(i).id).has_value());
        // For `i` of 0 to 2 the answer is right and the card goes to box 2; for 3 to 7 it is wrong
        // and the card is in box 1.
        EXPECT_EQ(rig.review.stateOf(round.at(i).id)->box, i < 3 ? 2 : 1);
        // After the eighth answer there is no next card, and `round.at(8)` would be out of range.
        if (i < 7) {
            EXPECT_EQ(screen->questionKey(), round.at(i + 1).id + "#101");
            EXPECT_EQ(screen->session().index(), i + 1);
        }
    }
    ASSERT_EQ(screen->bodyKind(), "summary");
    EXPECT_EQ(screen->summary()->findChild<QLabel *>(QStringLiteral("score"))->text(), "3 of 8 correct");
    // Compares the whole list, so the event must have been recorded exactly once and no other
    // beside it.
    EXPECT_EQ(rig.events, QStringList{QStringLiteral("confession_quiz_done")});
    TestSupport::grabBoth(&rig.window.navigator, QStringLiteral("confession_quiz_summary_1400"));
    TestSupport::saveScreenGrab(&rig.window.navigator, QStringLiteral("confession_quiz_summary_1400"));

    // Another round: a new seed, the five answered wrong are due again and come first.
    screen->summary()->findChild<QPushButton *>(QStringLiteral("anotherRound"))->click();
    ASSERT_TRUE(TestSupport::waitFor([&] { return screen->bodyKind() == "question"; }));
    EXPECT_EQ(screen->session().seed(), 202);
    EXPECT_TRUE(screen->questionKey().endsWith("#202"));
    EXPECT_EQ(screen->session().index(), 0);
    EXPECT_EQ(screen->strip()->count(), 8);
}

TEST(ConfessionQuizScreenView, FailedAndEmptyQuizzesShowTheirMessageWithoutAStrip)
{
    const ConfessionDocument liturgy = confessionQuizFixture(QStringLiteral("collects"), 4, QStringLiteral("liturgy"));
    const ConfessionDocument small = confessionQuizFixture(QStringLiteral("small"), 3);
    // A plain function that passes on the tasks of the coroutines above. Those take their own
    // copies, so a task doesn't rely on this lambda's captures after the call returns.
    const auto loader = [liturgy, small](QString id) -> Task<ConfessionDocument> {
        if (id == liturgy.meta.id) {
            return quizScreenFixtureDocument(liturgy);
        }
        if (id == small.meta.id) {
            return quizScreenFixtureDocument(small);
        }
        return quizScreenMissingDocument(id);
    };
    // An empty `title` means the title line must be hidden, and an empty `message` means the case
    // shows questions instead of a message.
    const struct
    {
        const char *name;
        const char *documentId;
        const char *body;
        const char *title;
        const char *message;
    } cases[] = {
        {"unknown", "no-such-creed", "failed", "", "Unable to load this quiz."},
        {"liturgy", "collects", "empty", "The collects Catechism", "Nothing to quiz here yet — this document has no sections."},
        {"small", "small", "question", "The small Catechism", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ConfessionQuizRig rig(QSize(390, 844), QString::fromLatin1(c.documentId), loader);
        EXPECT_EQ(rig.screen->bodyKind(), QString::fromLatin1(c.body));
        EXPECT_EQ(rig.screen->titleLine()->isVisible(), *c.title != '\0');
        EXPECT_EQ(rig.screen->titleLine()->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(rig.screen->stripShown(), QString::fromLatin1(c.body) == "question");
        if (*c.message) {
            auto *message = qobject_cast<QuizRoundMessage *>(rig.screen->body());
            ASSERT_NE(message, nullptr);
            // The liturgy message has a dash outside ASCII, so it must be read as UTF-8; read as
            // Latin-1 the dash would become three characters.
            EXPECT_EQ(message->message(), QString::fromUtf8(c.message));
        } else {
            // Three sections give a round of three, shorter than the eight of the full catechism.
            EXPECT_EQ(rig.screen->strip()->count(), 3);
        }
        const QString grab = QStringLiteral("confession_quiz_%1_390").arg(QString::fromLatin1(c.name));
        TestSupport::grabBoth(&rig.window.navigator, grab);
        TestSupport::saveScreenGrab(&rig.window.navigator, grab);
    }
}

// Checks only that the name is registered, as a route looks the screen up by it; no screen is
// built.
TEST(ConfessionQuizScreenView, TheRouteOpensThisScreen)
{
    ScreenFactory screens;
    registerConfessionQuizScreen(screens);
    EXPECT_TRUE(screens.hasScreen(QStringLiteral("ConfessionQuizScreen")));
}
