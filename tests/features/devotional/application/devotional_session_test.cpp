// The session of a level: today's steps as reading items, the two small questions the
// screen asks of them, and when the session may hand out an app-review moment.

#include "features/devotional/application/devotional_session.h"

#include "features/devotional/application/devotional_plan_builder.h"

#include "devotional_fixtures.h"
#include "test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

using DevotionalFixtures::FakeDailyContent;
using TestSupport::runTask;

namespace {

// One builder serves both halves: level 4 yields three practice steps, level 1 a single passage
// step taken from the daily content. The order matters, because the fake logs its requests and the
// second half reads that log by index.
TEST(DevotionalSessionBuilder, TodaysLevelAsReadingItems)
{
    // The time is fixed because the builder passes today's date on; it comes back below in the
    // content request.
    FakeClock clock{QDateTime(QDate(2026, 3, 29), QTime(9, 0))};
    FakeDailyContent content;
    DevotionalPlanBuilder plans{DevotionalPlanBuilderDeps{&content}};
    DevotionalSessionBuilder sessions{DevotionalSessionBuilderDeps{&clock, &plans, {}}};
    const DevotionalProfile curated = DevotionalProfile::fromJson(TestSupport::json(R"({"readingMode":"curated","faithStage":"seeker"})"));

    const DevotionalSession practice
        = runTask(sessions.build(QStringLiteral("westminster-shorter-catechism"), 4, curated, QStringLiteral("kjv")));
    // An assertion that stops the test, since at(0) further down needs a filled list.
    ASSERT_EQ(practice.items.size(), 3);
    for (const SessionItem &item : practice.items) {
        EXPECT_EQ(item.kind, SessionItemKind::read);
        EXPECT_EQ(item.step.kind, DevotionalStepKind::practice);
    }
    EXPECT_EQ(practice.items.at(0).step.id, QStringLiteral("practice-catechism~L4"));
    // Practice steps are made without asking for daily content, so the log is still empty for the
    // next build.
    EXPECT_TRUE(content.requests.isEmpty());

    const DevotionalSession first = runTask(sessions.build(QStringLiteral("heidelberg-catechism"), 1, curated, QStringLiteral("web")));
    ASSERT_EQ(first.items.size(), 1);
    const DevotionalStep &step = first.items.at(0).step;
    EXPECT_EQ(step.id, QStringLiteral("scripture"));
    // The builder's own language: the session screen puts its texts in its own.
    EXPECT_EQ(step.title, QStringLiteral("A Passage to Consider"));
    ASSERT_EQ(content.requests.size(), 1);
    EXPECT_EQ(content.requests.at(0).when.date(), QDate(2026, 3, 29)) << "today";
    EXPECT_EQ(content.requests.at(0).catechismSourceId, QStringLiteral("heidelberg-catechism"));
    EXPECT_EQ(content.requests.at(0).translationId, QStringLiteral("web"));
    EXPECT_FALSE(content.requests.at(0).chapter) << "curated reads no chapter";

    // The screen walks every item, in order, and none is followed by a quiz.
    EXPECT_EQ(devotionalSessionForReader(practice.items), practice.items);
    // Ids of practice steps, of the other session, an unknown one and a null string: the answer is
    // false for all of them.
    for (const QString &id : {QStringLiteral("practice-catechism~L4"), QStringLiteral("practice-vocab~L4"), QStringLiteral("scripture"),
             QStringLiteral("not-in-the-session"), QString()}) {
        EXPECT_FALSE(devotionalStepHasQuiz(practice.items, id)) << id.toStdString();
    }
    EXPECT_FALSE(devotionalStepHasQuiz({}, QStringLiteral("scripture")));
}

TEST(DevotionalReviewMoments, HalfwayArmsOnlyOnLongLevelsAsTheHalfIsCrossed)
{
    // The half must be crossed by this very step: 2 to 3 of 6 reaches it, 3 to 4 starts on it, and
    // 0 to 6 jumps over it. Of the totals tried, 4 is the smallest that arms; 1 to 2 of 3 also
    // passes the half but stays silent.
    const struct
    {
        int before;
        int after;
        int total;
        bool arms;
    } cases[] = {
        {2, 3, 6, true},
        {3, 4, 6, false},
        {1, 2, 6, false},
        {0, 6, 6, true},
        {1, 2, 4, true},
        {0, 1, 3, false},
        {1, 2, 3, false},
        {0, 1, 1, false},
        {2, 2, 6, false},
    };
    for (const auto &c : cases) {
        DevotionalReviewMoments moments;
        // The call takes the new count first and the old one second, the reverse of the table's
        // columns. Swapped, 2 to 3 would read as a step backwards.
        moments.stepBanked(c.after, c.before, c.total);
        EXPECT_EQ(moments.pending().has_value(), c.arms) << c.before << " → " << c.after << " of " << c.total;
        if (c.arms) {
            EXPECT_EQ(moments.pending(), AppReviewTrigger::devotionalHalfway);
        }
    }
}

TEST(DevotionalReviewMoments, AMomentIsHandedOutOnceWhileCalmOnALongStreak)
{
    DevotionalReviewMoments moments;
    EXPECT_FALSE(moments.take(true, 9)) << "nothing pending";

    moments.stepBanked(3, 2, 6);
    // Calm is asked before the streak: this refusal keeps the moment, while the next one, calm but
    // with a streak of 2, uses it up.
    EXPECT_FALSE(moments.take(false, 9));
    EXPECT_EQ(moments.pending(), AppReviewTrigger::devotionalHalfway) << "kept while not calm";
    EXPECT_FALSE(moments.take(true, 2)) << "a short streak drops it";
    EXPECT_FALSE(moments.pending());

    // Armed again because the short streak dropped it. A streak of 3 is enough.
    moments.stepBanked(3, 2, 6);
    EXPECT_EQ(moments.take(true, 3), AppReviewTrigger::devotionalHalfway);
    EXPECT_FALSE(moments.take(true, 3)) << "once";

    // The flourish replaces what was waiting, and nothing replaces it but another.
    moments.stepBanked(3, 2, 6);
    moments.flourishDismissed();
    EXPECT_EQ(moments.pending(), AppReviewTrigger::devotionalStreakFlourish);
    // 3 to 4 of 8 crosses the half and would arm on its own, so the flourish still pending shows
    // that it holds its place.
    moments.stepBanked(4, 3, 8);
    EXPECT_EQ(moments.pending(), AppReviewTrigger::devotionalStreakFlourish);
    EXPECT_EQ(moments.take(true, 30), AppReviewTrigger::devotionalStreakFlourish);
}

} // namespace
