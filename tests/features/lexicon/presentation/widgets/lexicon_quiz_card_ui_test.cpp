/*
 * Drives the lexicon quiz card with time and loading under the test's control: the clock is fixed,
 * animation frames advance by hand and the teaser is a promise the test settles. QuizCardRig
 * connects these to a review store in memory and a card on a page. The tests then grade words,
 * settle or fail the promise, step the frames or resize the page, and read back progress, height
 * and chip rows. After a teaser arrives, a frame has to be pumped before the ticker advances, so
 * that the height animation has started from the new content.
 */
#include "features/lexicon/presentation/widgets/lexicon_quiz_card.h"

#include "features/lexicon/presentation/widgets/lexicon_section_label.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/animated_height_box.h"
#include "shared/widgets/elided_text_label.h"
#include "ui_test_support.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// A teaser with four one-word options, the answer among them. Its key has the deck prefix and
// number form that the grading test uses.
QuizTeaser quizCardTeaser()
{
    SentenceExercise exercise;
    exercise.before = QStringLiteral("ἀγάπη (agapē) means");
    exercise.after = QStringLiteral(".");
    exercise.answer = QStringLiteral("love");
    exercise.options = {QStringLiteral("love"), QStringLiteral("grace"), QStringLiteral("faith"), QStringLiteral("hope")};
    return QuizTeaser{QStringLiteral("lexicon:G0026"), exercise, QStringLiteral("TODAY'S WORD · GREEK")};
}

// Options long enough to need a second row of chips on a phone-wide window.
QuizTeaser quizCardWideTeaser()
{
    SentenceExercise exercise;
    exercise.before = QStringLiteral("ἀμήν · amḗn means");
    exercise.after = QStringLiteral(".");
    exercise.answer = QStringLiteral("truly, so be it");
    exercise.options = {
        QStringLiteral("with or together"), QStringLiteral("firm"), QStringLiteral("truly, so be it"), QStringLiteral("in the beginning")};
    return QuizTeaser{QStringLiteral("lexicon:G0281"), exercise, QStringLiteral("TODAY'S WORD · GREEK")};
}

// Turns the promise's shared future into the task the card's loader must return. The future is
// taken by value, so the coroutine frame keeps it alive while suspended. An exception set on the
// promise is rethrown here and leaves through the task.
Task<std::optional<QuizTeaser>> quizCardAwait(SharedFuture<std::optional<QuizTeaser>> teaser)
{
    co_return co_await teaser;
}

// The card on a page, its teaser handed over by the test, over a review store in memory.
struct QuizCardRig
{
    // Members are destroyed in reverse order, and that order matters here. The store points at the
    // preferences and the clock, so it comes after both. The page, which owns the card, comes
    // after the store, ticker and router the card points to, so the card goes first.
    ScopedMotionPolicy motion{true};
    // Noon on a fixed day keeps "due today" well away from midnight.
    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime)};
    MemoryPreferenceStore prefs;
    ReviewStore review{ReviewStoreDeps{&prefs, &clock}};
    ManualTickerProvider frames;
    StackRouter router{QStringLiteral("/lexicon")};
    Promise<std::optional<QuizTeaser>> teaser;
    TestSupport::PalettePage page;
    // Not owned here: the page's layout makes the page its parent.
    LexiconQuizCard *card = nullptr;

    explicit QuizCardRig(int width = 420)
    {
        UserRowSyncRefresh::clearForTesting();
        // The store is initialised before the card exists, so the card's first progress is read
        // from a ready store.
        TestSupport::runTask(review.initialize());
        LexiconQuizCardDeps deps;
        deps.review = &review;
        // The lambda holds the future and passes a copy to a separate coroutine. Were the lambda
        // itself the coroutine, its capture would be gone if the lambda died before the task
        // resumed.
        deps.loadTeaser = [future = teaser.future()] { return quizCardAwait(future); };
        deps.router = &router;
        deps.clock = &clock;
        deps.ticker = &frames;
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 16, 16, 16);
        card = new LexiconQuizCard(deps);
        column->addWidget(card);
        // The stretch absorbs the rest of the 900 pixels, so the card's height is its own and can
        // be compared before and after.
        column->addStretch(1);
        page.resize(width, 900);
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
    // The pair is due, then learned. Two wrong grades were given, but the topic key belongs to
    // another deck, so one is counted.
    EXPECT_EQ(rig.card->progress(), (QuizProgress{1, 0}));
    TestSupport::runTask(rig.review.grade(QStringLiteral("lexicon:G0026"), true));
    // A right answer moves the word out of today's due ones, yet one success is not enough to
    // count as learned.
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
    // The value reaches the card through a resumed coroutine, so the test polls for it instead of
    // expecting it straight away.
    ASSERT_TRUE(TestSupport::waitFor([&] { return rig.card->teaser().has_value(); }));
    EXPECT_NE(rig.card->teaserCard()->sentence(), nullptr);
    TestSupport::pumpFrame();
    // Two steps of 125 ms make up the whole 250 ms animation, so this one stops exactly halfway.
    // The frames pumped afterwards let the new height reach the card's geometry before it is read.
    rig.frames.advance(125ms);
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    const int midway = rig.card->height();
    EXPECT_TRUE(rig.card->frame()->isAnimating());
    rig.frames.advance(125ms);
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    EXPECT_FALSE(rig.card->frame()->isAnimating());
    const int after = rig.card->height();
    EXPECT_GT(midway, before);
    EXPECT_GT(after, midway);
    // Ease-out: more than half the way at half the time.
    EXPECT_GT(midway - before, (after - before) / 2);
    TestSupport::grabBoth(&rig.page, QStringLiteral("lexicon_quiz_card_with_teaser"));
}

// Every part of the teaser card lies inside the card at the height it needs for its width:
// the subtitle at all its lines, and every row of option chips.
void expectWhollyShown(const LexiconQuizCard &card)
{
    const QuizTeaserCard *teaser = card.teaserCard();
    // A fatal assertion in a helper leaves the helper, not the test that called it.
    ASSERT_NE(teaser->options(), nullptr);
    const QRect shown = card.frame()->rect();
    // The parts are nested at different depths, so their rectangles are mapped into the frame's
    // coordinates before they are compared with it.
    auto inside = [&](const QWidget *part) { return QRect(part->mapTo(card.frame(), QPoint(0, 0)), part->size()); };
    const auto *subtitle = teaser->header()->findChild<ElidedTextLabel *>(QStringLiteral("subtitle"));
    ASSERT_NE(subtitle, nullptr);
    // A label that elides can lie wholly inside the card and still have lost lines, so its height
    // is compared with what its text needs at this width.
    EXPECT_GE(subtitle->height(), subtitle->heightForWidth(subtitle->width()));
    for (const QWidget *part : {static_cast<const QWidget *>(subtitle), static_cast<const QWidget *>(teaser->goButton())}) {
        EXPECT_TRUE(shown.contains(inside(part))) << part->metaObject()->className() << " " << inside(part).y();
    }
    const QWidget *flow = teaser->options()->chips().first()->parentWidget();
    EXPECT_GE(flow->height(), flow->heightForWidth(flow->width()));
    for (const QuizTeaserOptionChip *chip : teaser->options()->chips()) {
        EXPECT_TRUE(flow->rect().contains(chip->geometry())) << chip->word().toStdString();
        EXPECT_TRUE(shown.contains(inside(chip))) << chip->word().toStdString();
    }
    EXPECT_GE(card.frame()->height(), teaser->heightForWidth(card.frame()->width()));
}

// Counts rows as the distinct top edges of the chips: tops of 0, 0, 0 and 40 make two rows. The
// teaser must have arrived, since the options are dereferenced.
int chipRows(const LexiconQuizCard &card)
{
    QSet<int> tops;
    for (const QuizTeaserOptionChip *chip : card.teaserCard()->options()->chips()) {
        tops.insert(chip->y());
    }
    return int(tops.size());
}

TEST(LexiconQuizCardView, TakesTheHeightItsWrappedContentNeedsAtEveryWidth)
{
    struct Case
    {
        int width;
        int rows;
        int resizedTo;
    };
    // The two cases mirror each other, each starting at the width the other is resized to. Rows
    // are 2 at 390 and 1 at 1400, so 3 minus the starting count gives the count after the resize:
    // 3 - 2 = 1.
    for (const Case &c : {Case{390, 2, 1400}, Case{1400, 1, 390}}) {
        SCOPED_TRACE(c.width);
        QuizCardRig rig(c.width);
        rig.teaser.setValue(quizCardWideTeaser());
        ASSERT_TRUE(TestSupport::waitFor([&] { return rig.card->teaser().has_value(); }));
        TestSupport::pumpFrame();
        // 300 ms exceeds the 250 ms animation, so one step finishes it.
        rig.frames.advance(300ms);
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
        ASSERT_FALSE(rig.card->frame()->isAnimating());
        EXPECT_EQ(chipRows(*rig.card), c.rows);
        expectWhollyShown(*rig.card);
        TestSupport::grabBoth(&rig.page, QStringLiteral("lexicon_quiz_card_wrapped_%1").arg(c.width));

        // A window resize takes the new height at once.
        rig.page.resize(c.resizedTo, 900);
        // The ticker is not advanced after the resize. A height that was animated would stay at
        // its old value here, so the checks pass only if it is set directly.
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
        EXPECT_EQ(chipRows(*rig.card), 3 - c.rows);
        expectWhollyShown(*rig.card);
    }
}

TEST(LexiconQuizCardView, AFailedTeaserLeavesTheCardWithoutOne)
{
    QuizCardRig rig;
    // The failure travels through the awaiting task into the card, which has to absorb it and stay
    // as it was before any teaser.
    rig.teaser.setException(std::make_exception_ptr(std::runtime_error("pool unavailable")));
    // Nothing observable changes on a failure, so there is no condition to wait for; two frames
    // give the task time to finish.
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    EXPECT_FALSE(rig.card->teaser());
    EXPECT_EQ(rig.card->teaserCard()->sentence(), nullptr);
}

} // namespace
