#include "features/lexicon/presentation/widgets/lexicon_quiz_card.h"

#include "features/lexicon/presentation/widgets/lexicon_section_label.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "routes/app_router.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "shared/platform/motion_policy.h"
#include "ui_test_support.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

QuizTeaser quizCardTeaser()
{
    SentenceExercise exercise;
    exercise.before = QStringLiteral("ἀγάπη (agapē) means");
    exercise.after = QStringLiteral(".");
    exercise.answer = QStringLiteral("love");
    exercise.options = {QStringLiteral("love"), QStringLiteral("grace"), QStringLiteral("faith"), QStringLiteral("hope")};
    return QuizTeaser{QStringLiteral("lexicon:G0026"), exercise, QStringLiteral("TODAY'S WORD · GREEK")};
}

QCoro::Task<std::optional<QuizTeaser>> quizCardAwait(SharedFuture<std::optional<QuizTeaser>> teaser)
{
    co_return co_await teaser;
}

// The card on a page, its teaser handed over by the test, over a review store in memory.
struct QuizCardRig
{
    ScopedMotionPolicy motion{true};
    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime)};
    MemoryPreferenceStore prefs;
    ReviewStore review{ReviewStoreDeps{&prefs, &clock}};
    ManualTickerProvider frames;
    StackRouter router{QStringLiteral("/lexicon")};
    Promise<std::optional<QuizTeaser>> teaser;
    TestSupport::PalettePage page;
    LexiconQuizCard *card = nullptr;

    QuizCardRig()
    {
        UserRowSyncRefresh::clearForTesting();
        TestSupport::runTask(review.initialize());
        LexiconQuizCardDeps deps;
        deps.review = &review;
        deps.loadTeaser = [future = teaser.future()] { return quizCardAwait(future); };
        deps.router = &router;
        deps.clock = &clock;
        deps.ticker = &frames;
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 16, 16, 16);
        card = new LexiconQuizCard(deps);
        column->addWidget(card);
        column->addStretch(1);
        page.resize(420, 720);
        page.show();
        TestSupport::pumpFrame();
    }
    ~QuizCardRig() { UserRowSyncRefresh::clearForTesting(); }
};

TEST(LexiconQuizCardView, FollowsTheDecksCountsAndOpensTheQuiz)
{
    QuizCardRig rig;
    EXPECT_EQ(rig.card->label()->text(), "Test your knowledge");
    const QuizTeaserCardSpec &spec = rig.card->teaserCard()->spec();
    EXPECT_EQ(spec.title, "Greek & Hebrew words");
    EXPECT_EQ(spec.subtitle, "Match words to their meanings, and spot them in the verses.");
    EXPECT_EQ(spec.questionCount, 8);
    EXPECT_FALSE(spec.compact);
    EXPECT_TRUE(spec.detail.isEmpty());
    // Never graded counts as neither due nor learned.
    EXPECT_EQ(rig.card->progress(), (QuizProgress{0, 0}));

    // A wrong grade anywhere: box 1, due today; other decks are not counted.
    TestSupport::runTask(rig.review.grade(QStringLiteral("lexicon:G0026"), false));
    TestSupport::runTask(rig.review.grade(QStringLiteral("topic:grace"), false));
    EXPECT_EQ(rig.card->progress(), (QuizProgress{1, 0}));
    TestSupport::runTask(rig.review.grade(QStringLiteral("lexicon:G0026"), true));
    EXPECT_EQ(rig.card->progress(), (QuizProgress{0, 0}));

    rig.card->teaserCard()->spec().onStart();
    EXPECT_EQ(rig.router.location(), "/lexicon/quiz");
}

TEST(LexiconQuizCardView, GrowsToTheTeaserOnceItArrives)
{
    QuizCardRig rig;
    EXPECT_FALSE(rig.card->teaser());
    const int before = rig.card->height();
    TestSupport::grabBoth(&rig.page, QStringLiteral("lexicon_quiz_card_before_teaser"));

    rig.teaser.setValue(quizCardTeaser());
    ASSERT_TRUE(TestSupport::waitFor([&] { return rig.card->teaser().has_value(); }));
    EXPECT_NE(rig.card->teaserCard()->sentence(), nullptr);
    TestSupport::pumpFrame();
    rig.frames.advance(125ms);
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    const int midway = rig.card->height();
    EXPECT_GT(rig.card->growth(), 0.5); // ease-out: more than half the way at half the time
    EXPECT_LT(rig.card->growth(), 1.0);
    rig.frames.advance(125ms);
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    EXPECT_DOUBLE_EQ(rig.card->growth(), 1.0);
    const int after = rig.card->height();
    EXPECT_GT(midway, before);
    EXPECT_GT(after, midway);
    TestSupport::grabBoth(&rig.page, QStringLiteral("lexicon_quiz_card_with_teaser"));
}

TEST(LexiconQuizCardView, AFailedTeaserLeavesTheCardWithoutOne)
{
    QuizCardRig rig;
    rig.teaser.setException(std::make_exception_ptr(std::runtime_error("pool unavailable")));
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    EXPECT_FALSE(rig.card->teaser());
    EXPECT_EQ(rig.card->teaserCard()->sentence(), nullptr);
}

} // namespace
