/*
 * Checks how one usage reply feeds two cards, one for the screens and one for the quizzes.
 * Decoding splits the reply's entries into screens and events (the keys ending in _tap or _done),
 * and the quiz card then joins both again for each quiz. Both cards share the row type and the
 * idle form, which has a summary but no blocks or footnote. Expected rows are compared whole, so
 * label, count, scale, flag and detail must all agree.
 */
#include "features/admin/application/admin_feature_models.h"
#include "features/admin/application/admin_quiz_models.h"

#include <gtest/gtest.h>

namespace {

// The JSON must be an object: the optional is dereferenced without a check, and for any other kind
// of reply it is empty.
FeatureUsage featureUsageOf(const char *json)
{
    return *FeatureUsage::fromJson(parseJson(QByteArray(json)));
}

// A screens list of `count` screens "screen_0" … with falling people.
Json featureScreensList(int count)
{
    // Starting from an explicit array makes a count of zero an empty list and not null.
    Json screens = Json::array();
    for (int i = 0; i < count; ++i) {
        // People fall from 100 by one per screen, so the first entry is the largest and serves as
        // the scale until a test changes a later one.
        screens.push_back(Json{{"screen", "screen_" + std::to_string(i)}, {"people", 100 - i}, {"opens", 1}});
    }
    return screens;
}

} // namespace

TEST(AdminFeatureModels, WelcomeAndEventKeysStayOutOfTheScreensAndOutOfTheirCount)
{
    EXPECT_FALSE(FeatureUsage::fromJson(Json::array()));

    // Only the welcome entry and event keys: no screens, so no card, whatever the quiz taps.
    const FeatureUsage onlyEvents = featureUsageOf(R"({"people":3,"screenCount":3,"screens":[
        {"screen":"welcome","people":3},{"screen":"topic_quiz_tap","people":2,"opens":5},{"screen":"topic_quiz_done","people":1}]})");
    // The reported 3 less the three entries set aside leaves 0 screens. Welcome is neither a
    // screen nor an event, hence only two events.
    EXPECT_TRUE(onlyEvents.isEmpty());
    EXPECT_EQ(onlyEvents.events.size(), 2);
    EXPECT_EQ(onlyEvents.screenCount, 0);

    // 12 decoded entries, of which welcome and two event keys are left out.
    const char *twelve = R"({"screenCount":%1,"screens":[{"screen":"welcome"},{"screen":"bible","people":9},
        {"screen":"hymns_tap"},{"screen":"hymns_done"},{"screen":"a"},{"screen":"b"},{"screen":"c"},{"screen":"d"},
        {"screen":"e"},{"screen":"f"},{"screen":"g"},{"screen":"Welcome"},
        {"screen":""},{"screen":7},{"people":4},"text"]})";
    const FeatureUsage ten = featureUsageOf(QString::fromUtf8(twelve).arg(10).toUtf8().constData());
    // The count is the reported one less what was left out, 10 - 3 = 7, and not the length of the
    // list. The two may differ, as the 9 screens below show.
    EXPECT_EQ(ten.screenCount, 7);
    // Keys are compared exactly: "Welcome" is a screen; empty and non-text keys are skipped.
    EXPECT_EQ(ten.screens.size(), 9);
    EXPECT_EQ(ten.screens.last().screen, "Welcome");
    // With a reported count of 1 the same subtraction would give -2, so it stops at 0.
    EXPECT_EQ(featureUsageOf(QString::fromUtf8(twelve).arg(1).toUtf8().constData()).screenCount, 0);
}

TEST(AdminFeatureModels, NumbersAreLenientAndEventLookUpsRejectWhatIsNoEventKey)
{
    const FeatureUsage usage = featureUsageOf(R"({"people":"12","days":3.9,"screens":[
        {"screen":"topic_quiz","people":4.7,"opens":true,"avg_seconds":null},
        {"screen":"topic_quiz_tap","people":6,"opens":9},{"screen":"topic_quiz_tap","people":1}]})");
    // Counts are lenient here: text and booleans read as 0, and fractions are cut, so one odd
    // number does not cost the whole card.
    EXPECT_EQ(usage.people, 0);
    EXPECT_EQ(usage.days, 3);
    ASSERT_TRUE(usage.screenFor("topic_quiz"));
    EXPECT_EQ(usage.screenFor("topic_quiz")->people, 4);
    EXPECT_EQ(usage.screenFor("topic_quiz")->opens, 0);
    // An event key is found among the events only, so asking for it as a screen gives nothing even
    // though the reply lists it.
    EXPECT_FALSE(usage.screenFor("topic_quiz_tap"));
    // The first matching event wins.
    EXPECT_EQ(usage.eventFor("topic_quiz", "tap")->people, 6);
    EXPECT_FALSE(usage.eventFor("topic_quiz", "done"));
    EXPECT_FALSE(usage.eventFor("topic_quiz", "open"));
    // Look-ups take the raw key; the readable name of the same quiz finds no event.
    EXPECT_FALSE(usage.eventFor("Topic Quiz", "tap"));
}

TEST(AdminFeatureModels, TheCardListsFourteenScreensAgainstTheFirstAndCountsTheRest)
{
    Json reply{{"people", 42}, {"screenCount", 15}, {"days", 7}, {"screens", featureScreensList(15)}};
    // Entry 3 is raised above the first to show that the card neither sorts the rows again nor
    // rescales them.
    reply["screens"][3]["people"] = 500;
    const AdminUsageCardModel card = featureUsageCard(*FeatureUsage::fromJson(reply), "7d");
    EXPECT_EQ(card.title, "Feature usage");
    EXPECT_EQ(card.windowLabel, "7d");
    EXPECT_EQ(card.summary, QStringLiteral("42 people · 15 screens · 7 days with activity"));
    ASSERT_EQ(card.blocks.size(), 1);
    EXPECT_EQ(card.blocks[0].label, "SCREENS BY PEOPLE");
    // The fifteenth screen is over the limit of 14 rows and is only counted in the line below
    // them, 15 - 14 = 1.
    ASSERT_EQ(card.blocks[0].rows.size(), 14);
    EXPECT_EQ(card.blocks[0].rows[0], AdminUsageRow("Screen 0", 100, 100, false, "1 open"));
    // A later larger entry fills a whole bar against the first one's people.
    EXPECT_EQ(card.blocks[0].rows[3].count, 500);
    EXPECT_EQ(card.blocks[0].rows[3].max, 100);
    EXPECT_EQ(card.blocks[0].more, "+ 1 more screens");
    EXPECT_TRUE(card.footnote.startsWith("Bar = people (an account, or an install when signed out)"));

    // Exactly 14 screens is the edge at which that line must still be empty.
    const AdminUsageCardModel fourteen = featureUsageCard(*FeatureUsage::fromJson(Json{{"screens", featureScreensList(14)}}), "24h");
    EXPECT_TRUE(fourteen.blocks[0].more.isEmpty());

    const AdminUsageCardModel empty = featureUsageCard(featureUsageOf(R"({"screens":[{"screen":"welcome"}]})"), "24h");
    EXPECT_EQ(empty.summary, QStringLiteral("No screen activity recorded yet — rows appear once readers are on a build that reports it."));
    EXPECT_TRUE(empty.blocks.isEmpty());
    EXPECT_TRUE(empty.footnote.isEmpty());
}

// The time is left out at 0 seconds, printed in seconds up to 89 and rounded to minutes from 90:
// 90 / 60 = 1.5 gives 2m and 198 / 60 = 3.3 gives 3m.
TEST(AdminFeatureModels, AScreenReadsItsOpensAndThenItsTimeWhenThereIsOne)
{
    const struct
    {
        qint64 opens;
        qint64 seconds;
        const char *detail;
    } cases[]
        = {{42, 0, "42 opens"}, {1, 45, "1 open · 45s"}, {3, 89, "3 opens · 89s"}, {3, 90, "3 opens · 2m"}, {42, 198, "42 opens · 3m"}};
    for (const auto &c : cases) {
        EXPECT_EQ(featureScreenDetail(c.opens, c.seconds), QString::fromUtf8(c.detail));
    }
    const AdminUsageCardModel card = featureUsageCard(
        featureUsageOf(R"({"screens":[{"screen":"devotional_session","people":18,"opens":42,"avg_seconds":198}]})"), "24h");
    EXPECT_EQ(card.blocks[0].rows[0], AdminUsageRow("Devotional session", 18, 18, false, QStringLiteral("42 opens · 3m")));
}

TEST(AdminQuizModels, AlwaysTheThreeQuizzesInTheirOrderFromTheScreensAndTheirEvents)
{
    // Quizzes that the reply does not mention still get an entry, so later code can rely on three
    // positions in a fixed order.
    const QList<QuizUsage> none = quizUsageFrom(featureUsageOf(R"({"screens":[{"screen":"bible","people":3}]})"));
    ASSERT_EQ(none.size(), 3);
    EXPECT_EQ(none[0].label, "Creeds & confessions");
    EXPECT_EQ(none[1].label, "Greek & Hebrew words");
    EXPECT_EQ(none[2].label, "Topics");
    // Activity on another screen does not count as quiz activity, so the card stays in its idle
    // form although the usage is not empty.
    const AdminUsageCardModel idle = quizUsageCard(featureUsageOf(R"({"screens":[{"screen":"bible","people":3}]})"), "24h");
    EXPECT_EQ(idle.title, "Test your knowledge");
    EXPECT_EQ(idle.summary, QStringLiteral("No quiz activity recorded yet — rows appear once readers are on a build that reports it."));
    EXPECT_TRUE(idle.blocks.isEmpty());
    EXPECT_TRUE(idle.footnote.isEmpty());

    // Only the topic quiz is active; reached exceeds tapped and stays so; one scale for all.
    const FeatureUsage topics = featureUsageOf(R"({"screens":[{"screen":"topic_quiz","people":9,"opens":14,"avg_seconds":120},
        {"screen":"topic_quiz_tap","people":5,"opens":1},{"screen":"topic_quiz_done","people":2,"opens":3},
        {"screen":"lexicon_quiz_tap","people":0,"opens":0}]})");
    const AdminUsageCardModel card = quizUsageCard(topics, "7d");
    // The summary adds up opens, not people: five people tapped, but the entry carries one open,
    // so it says 1 tap.
    EXPECT_EQ(card.summary, QStringLiteral("1 tap · 14 quiz opens · 3 rounds finished"));
    ASSERT_EQ(card.blocks.size(), 3);
    EXPECT_EQ(card.blocks[0].label, "CREEDS & CONFESSIONS");
    EXPECT_EQ(card.blocks[1].label, "GREEK & HEBREW WORDS");
    EXPECT_EQ(card.blocks[2].label, "TOPICS");
    // The scale of 9 comes from the topic quiz and applies to this inactive block as well, which
    // keeps bars comparable between blocks. An inactive quiz is shown with zeros and not left out.
    EXPECT_EQ(card.blocks[0].rows,
        (QList<AdminUsageRow>{{"Tapped the offer", 0, 9, false, "0 taps"}, {"Reached the quiz", 0, 9, true, "0 opens"},
            {"Finished a round", 0, 9, true, "0 rounds"}}));
    EXPECT_EQ(card.blocks[2].rows,
        (QList<AdminUsageRow>{{"Tapped the offer", 5, 9, false, "1 tap"}, {"Reached the quiz", 9, 9, true, QStringLiteral("14 opens · 2m")},
            {"Finished a round", 2, 9, true, "3 rounds"}}));
    EXPECT_TRUE(card.footnote.endsWith("Builds before this card counted only screen opens, so reached can exceed tapped for a while."));
}

TEST(AdminQuizModels, AnEventWithoutItsScreenReachesNothingAndTheSummaryAddsUpTheThree)
{
    const FeatureUsage usage = featureUsageOf(R"({"screens":[{"screen":"bible","people":1},
        {"screen":"confession_quiz_tap","people":4,"opens":7},{"screen":"lexicon_quiz","people":2,"opens":1},
        {"screen":"lexicon_quiz_done","people":1,"opens":1}]})");
    const QList<QuizUsage> quizzes = quizUsageFrom(usage);
    // The tap has no matching screen entry, so four people tapped while the reached count stays at
    // 0; it is not guessed from the taps.
    EXPECT_EQ(quizzes[0].tappedPeople, 4);
    EXPECT_EQ(quizzes[0].reachedPeople, 0);
    EXPECT_EQ(quizReachedDetail(quizzes[0].opens, quizzes[0].avgSeconds), "0 opens");
    // Each total takes its opens from a different quiz, 7 taps from the first and one open and one
    // round from the second. The wording turns singular at exactly 1.
    EXPECT_EQ(quizUsageSummary(quizzes), QStringLiteral("7 taps · 1 quiz open · 1 round finished"));
}
