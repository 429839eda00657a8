// The reader's compact quiz card: the day's teaser held through the local day and picked
// again after midnight, the due and learned counts following the review store, and the
// quiz it opens.

#include "features/confessions/presentation/widgets/confession_reader_quiz_card.h"

#include "features/confessions/application/confession_quiz_fixture.h"
#include "features/confessions/presentation/widgets/confessions_quiz_card.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "services/preferences/preference_store.h"
#include "services/sync/user_row_sync.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::runTask;

TEST(ConfessionReaderQuizCardTest, TheTeaserHoldsForTheDayAndTheCountsFollowTheStore)
{
    UserRowSyncRefresh::clearForTesting();
    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::LocalTime)};
    MemoryPreferenceStore prefs;
    ReviewStore review{ReviewStoreDeps{&prefs, &clock}};
    runTask(review.initialize());
    ManualTickerProvider frames;
    int opened = 0;
    const ConfessionDocument document = confessionQuizFixture(QStringLiteral("wsc"), 12);

    TestSupport::PalettePage page;
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(20, 20, 20, 20);
    auto *card = new ConfessionReaderQuizCard(
        document, [&opened] { ++opened; }, {&review, &clock, &frames}, &page);
    column->addWidget(card);
    column->addStretch(1);
    page.resize(390, 320);
    page.show();
    TestSupport::pumpFrame();

    ASSERT_TRUE(card->teaser().has_value());
    const QString morning = card->teaser()->card.id;
    // The reader's teaser never asks the first question of a long document.
    EXPECT_NE(morning, QStringLiteral("catechism:wsc:q1"));
    QuizTeaserCard *teaserCard = card->card()->teaserCard();
    EXPECT_TRUE(teaserCard->spec().compact);
    EXPECT_EQ(teaserCard->spec().questionCount, 8);
    EXPECT_EQ(teaserCard->spec().detail, "1 documents");
    EXPECT_EQ(teaserCard->spec().teaser->kicker, QString::fromUtf8("TODAY'S SENTENCE · ") + card->teaser()->card.extra->toUpper());
    EXPECT_EQ(card->progress(), (QuizProgress{0, 0}));
    TestSupport::grabBoth(&page, QStringLiteral("confession_reader_quiz_card_390"));
    TestSupport::saveScreenGrab(&page, QStringLiteral("confession_reader_quiz_card_390"));

    // Two wrong answers make two cards due; the card counts them on its next build.
    runTask(review.grade(QStringLiteral("catechism:wsc:q3"), false));
    runTask(review.grade(QStringLiteral("catechism:wsc:q4"), false));
    EXPECT_EQ(card->progress(), (QuizProgress{2, 0}));
    EXPECT_EQ(card->card()->teaserCard()->spec().dueCount, 2);
    EXPECT_EQ(card->card()->teaserCard()->compactHeader()->dueTag(), std::optional<QString>(QStringLiteral("2")));
    // Late in the same day the teaser is the one built in the morning.
    clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(23, 58), Qt::LocalTime));
    card->rebuild();
    EXPECT_EQ(card->teaser()->card.id, morning);
    EXPECT_EQ(card->teaserBuilds(), 1);

    // After midnight the next build picks the day's sentence again.
    clock.setNow(QDateTime(QDate(2026, 3, 11), QTime(0, 2), Qt::LocalTime));
    runTask(review.grade(QStringLiteral("catechism:wsc:q3"), true));
    EXPECT_EQ(card->teaserBuilds(), 2);
    EXPECT_NE(card->teaser()->card.id, morning);
    EXPECT_EQ(card->card()->teaserCard()->spec().teaser->cardId, card->teaser()->card.id);
    // q3 moved to box 2, due in a day; q4 is still due.
    EXPECT_EQ(card->progress(), (QuizProgress{1, 0}));

    // A tap on the card opens the document's quiz.
    card->card()->teaserCard()->spec().onStart();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ConfessionReaderQuizCard::quizLocation(QStringLiteral("westminster-shorter-catechism")),
        "/confessions/quiz?doc=westminster-shorter-catechism");

    // A liturgy has no teaser: the card counts nothing.
    card->setDocument(confessionQuizFixture(QStringLiteral("collects"), 4, QStringLiteral("liturgy")));
    EXPECT_FALSE(card->teaser().has_value());
    EXPECT_EQ(card->progress(), (QuizProgress{0, 0}));
    EXPECT_FALSE(card->card()->teaserCard()->spec().teaser.has_value());
    UserRowSyncRefresh::clearForTesting();
}
