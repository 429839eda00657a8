/*
 * Tests how the daily teaser is chosen and shown: the walk through the items for a date, the
 * cutting of the text on both sides of the blank, the progress counts and the length of a round.
 * pickDailyTeaser is given a builder callback that may refuse an item, and the tests record its
 * calls to see the order of the walk. The other functions are checked with plain values in and
 * out.
 */
#include "features/review/application/quiz_teaser.h"

#include <gtest/gtest.h>

namespace {

SentenceExercise teaserExercise(const QString &before, const QString &after)
{
    SentenceExercise exercise;
    exercise.before = before;
    exercise.after = after;
    exercise.answer = QStringLiteral("grace");
    exercise.options = {QStringLiteral("grace")};
    return exercise;
}

// The item's name becomes the card id, so a test can tell from the result which item was built.
// Returning an optional lets a builder answer with this or with std::nullopt.
std::optional<QuizTeaser> teaserOf(const QString &item)
{
    return QuizTeaser{item, teaserExercise(item, QString()), QStringLiteral("TODAY'S WORD · GREEK")};
}

} // namespace

TEST(QuizTeaser, AnItemThatAloneBuildsIsPickedEveryDay)
{
    const QList<QString> items = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    const QDate first(2026, 5, 1);
    // Thirty days in a row put "c" at different places in the walk. Wherever it comes, the refused
    // items before it must not end the search, and no more than the three items may be tried.
    for (int day = 0; day < 30; ++day) {
        QStringList tried;
        const std::optional<QuizTeaser> teaser = pickDailyTeaser<QString>(items, first.addDays(day), [&tried](const QString &item, qint64) {
            tried.append(item);
            return item == QStringLiteral("c") ? teaserOf(item) : std::nullopt;
        });
        ASSERT_TRUE(teaser) << first.addDays(day).toString(Qt::ISODate).toStdString();
        EXPECT_EQ(teaser->cardId, QStringLiteral("c"));
        EXPECT_EQ(tried.count(QStringLiteral("c")), 1);
        EXPECT_LE(tried.size(), 3);
    }
}

TEST(QuizTeaser, TheDaysPickIsTheDailyWalksItemAndEveryItemIsTriedOnce)
{
    const QList<QString> items = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")};
    const QDate date(2026, 2, 14);
    const qint64 day = dailyRotationDayIndex(date);

    QStringList tried;
    qint64 dayIndexSeen = -1;
    // A builder that refuses everything forces the walk to its end, so tried holds the day's whole
    // order.
    const std::optional<QuizTeaser> none = pickDailyTeaser<QString>(items, date, [&](const QString &item, qint64 dayIndex) {
        tried.append(item);
        dayIndexSeen = dayIndex;
        return std::optional<QuizTeaser>();
    });
    EXPECT_EQ(none, std::nullopt);
    EXPECT_EQ(dayIndexSeen, day);
    EXPECT_EQ(QSet<QString>(tried.begin(), tried.end()).size(), 5);
    // Step 0 of the day's shuffle over five items names the first one tried. The builder below
    // accepts anything, so that same item must be the pick.
    EXPECT_EQ(tried.first(), items.at(qsizetype(shuffledIndexForStep(day, 0, 5))));

    const std::optional<QuizTeaser> picked = pickDailyTeaser<QString>(items, date, [](const QString &item, qint64) { return teaserOf(item); });
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->cardId, tried.first());
    EXPECT_EQ(pickDailyTeaser<QString>(items, date, [](const QString &item, qint64) { return teaserOf(item); }), picked);

    bool called = false;
    // With no items there is no index to work out, so the builder must stay uncalled.
    EXPECT_EQ(pickDailyTeaser<QString>({}, date,
                  [&called](const QString &, qint64) {
                      called = true;
                      return std::optional<QuizTeaser>();
                  }),
        std::nullopt);
    EXPECT_FALSE(called);
}

TEST(QuizTeaser, TheWindowCutsLongTextsAtWords)
{
    // 200 characters, far over the limit. The text before the blank loses its start, so the
    // ellipsis leads and the end next to the blank survives; 81 is 80 characters plus the
    // ellipsis.
    const QString longBefore = QString(QStringLiteral("word ")).repeated(40);
    const TeaserWindow before = teaserWindow(teaserExercise(longBefore, QString()));
    EXPECT_TRUE(before.before.startsWith(QChar(0x2026)));
    EXPECT_LE(before.before.size(), 81);
    EXPECT_TRUE(before.before.mid(1).startsWith(QStringLiteral("word ")));
    EXPECT_TRUE(longBefore.endsWith(before.before.mid(1)));

    // 60 + 4 = 64 characters, exactly the default limit after the blank, so nothing is cut.
    const QString exact = QString(QLatin1Char('x')).repeated(60) + QStringLiteral(" abc");
    ASSERT_EQ(exact.size(), 64);
    EXPECT_EQ(teaserWindow(teaserExercise(QString(), exact)).after, exact);

    // 55 + 10 = 65 characters, one too many. The cut lands inside "zzzz", goes back to the space
    // before it and also drops the semicolon, while the earlier comma stays.
    const QString longer = QString(QLatin1Char('x')).repeated(55) + QStringLiteral(", yy; zzzz");
    ASSERT_EQ(longer.size(), 65);
    EXPECT_EQ(teaserWindow(teaserExercise(QString(), longer)).after, QString(QLatin1Char('x')).repeated(55) + QStringLiteral(", yy…"));

    // With a limit of 10, "shepherd; " fits but loses its space and semicolon. A text without a
    // space is cut mid-word, and a leading space alone is no place to cut, as nothing would
    // remain. At 9, "the Lord:" ends on a whole word and loses its colon.
    const struct
    {
        const char *after;
        int limit;
        const char *cut;
    } cases[] = {
        {"shepherd; I shall not want", 10, "shepherd…"},
        {"abcdefghijklmnop", 10, "abcdefghij…"},
        {" abcdefghijklmnop", 10, " abcdefghi…"},
        {"short", 10, "short"},
        {"the Lord: who is he and what", 9, "the Lord…"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(teaserWindow(teaserExercise(QString(), QString::fromUtf8(c.after)), 80, c.limit).after, QString::fromUtf8(c.cut)) << c.after;
    }
    EXPECT_EQ(teaserWindow(teaserExercise(QStringLiteral("The Lord is my"), QString()), 46, 34).before, QStringLiteral("The Lord is my"));
    // The last six characters are "b cccc"; the broken word goes and "cccc" stays. Without a
    // space, as in the next check, all six are kept.
    EXPECT_EQ(teaserWindow(teaserExercise(QStringLiteral("aaaa bbbb cccc"), QString()), 6).before, QStringLiteral("…cccc"));
    EXPECT_EQ(teaserWindow(teaserExercise(QStringLiteral("aaaabbbbcccc"), QString()), 6).before, QStringLiteral("…bbcccc"));
}

TEST(QuizTeaser, ProgressCountsOnlyGradedCardsAndNeverALearnedOneAsDue)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 0), Qt::LocalTime);
    // The ungraded card is skipped. Box 5 is long overdue yet counts as learned alone, box 2 falls
    // due today and counts as due, and box 3 is due tomorrow and counts as neither.
    EXPECT_EQ(quizProgress({std::nullopt, LeitnerState{5, "2026-01-01", 1}, LeitnerState{2, "2026-03-10", 1}, LeitnerState{3, "2026-03-11", 1}}, now),
        (QuizProgress{1, 1}));
    EXPECT_EQ(quizProgress({}, now), (QuizProgress{0, 0}));
    // An empty date makes the box 1 card due, but does not do so for the learned box 7.
    EXPECT_EQ(quizProgress({LeitnerState{1, "", 0}, LeitnerState{7, "", 0}, LeitnerState{4, "2026-03-09", 0}}, now), (QuizProgress{2, 1}));
}

TEST(QuizTeaser, ARoundTakesAThirdOfAMinuteAQuestionAndAtLeastOne)
{
    // A third of the count, rounded to the nearest: 4 / 3 = 1.33 gives 1, 5 / 3 = 1.67 gives 2, 10
    // / 3 = 3.33 gives 3. No questions at all still gives 1.
    const int cases[][2] = {{0, 1}, {1, 1}, {4, 1}, {5, 2}, {8, 3}, {10, 3}, {12, 4}, {45, 15}};
    for (const auto &c : cases) {
        EXPECT_EQ(quizRoundMinutes(c[0]), c[1]) << c[0];
    }
}
