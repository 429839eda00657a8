// What the calendars, the coverage sheet and the celebration show: the month's blanks, the
// coin of each day state, the canon's coverage with counts clamped per book, and the
// titles, letters and month names in both languages.

#include "features/devotional/domain/devotional_streak_views_rules.h"

#include "services/assets/asset_source.h"
#include "test_support.h"
#include "utils/async.h"

#include <gtest/gtest.h>

namespace {

// Gives one mark for each day of the month, in order. The argument must be the first of the month:
// the length is taken from its month but the days are counted from the date itself, so a later
// date would run on into the next month. State and count keep their defaults, as the cell layout
// is tested on dates alone.
QList<DevotionalDayMark> streakViewsMonth(const QDate &first)
{
    QList<DevotionalDayMark> marks;
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        DevotionalDayMark mark;
        mark.date = first.addDays(day - 1);
        marks.append(mark);
    }
    return marks;
}

TEST(DevotionalStreakViewsRules, MonthCellsPadToWholeWeeks)
{
    // No marks give no cells, not a row of blanks.
    EXPECT_TRUE(devotionalMonthCells({}).isEmpty());
    // June 2026 starts on a Monday: no leading blank; 30 days and 5 trailing blanks.
    const auto june = devotionalMonthCells(streakViewsMonth(QDate(2026, 6, 1)));
    // Weeks start on Monday and the cells always fill whole rows of seven: 0 + 30 days need 35
    // cells.
    ASSERT_EQ(june.size(), 35);
    EXPECT_TRUE(june.first().has_value());
    EXPECT_EQ(june.first()->date, QDate(2026, 6, 1));
    // March 2026 starts on a Sunday and has 31 days: six leading blanks, six rows.
    const auto march = devotionalMonthCells(streakViewsMonth(QDate(2026, 3, 1)));
    // 6 blanks + 31 days = 37 cells, which is filled up to 42 with five more blanks. Day d
    // therefore sits at index 5 + d: the 1st at 6, the 31st at 36.
    ASSERT_EQ(march.size(), 42);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(march.at(i).has_value()) << i;
    }
    EXPECT_EQ(march.at(6)->date, QDate(2026, 3, 1));
    EXPECT_EQ(march.at(36)->date, QDate(2026, 3, 31));
    EXPECT_FALSE(march.at(37).has_value());
}

TEST(DevotionalStreakViewsRules, CoinLooksOfEveryState)
{
    // A done day looks the same whether or not it is today, so the look cannot tell them apart;
    // devotionalIsToday, checked below, does that. The fourth value is true for the pending today
    // alone, and a future day differs from a missed one only by its weaker 0.16 and 0.5.
    const struct
    {
        DevotionalDayState state;
        int done;
        DevotionalCoinLook look;
    } cases[] = {
        {DevotionalDayState::done, 1, {1.0, 0.24, true, false, 1.0}},
        {DevotionalDayState::todayDone, 1, {1.0, 0.24, true, false, 1.0}},
        {DevotionalDayState::missed, 0, {0.0, 0.24, false, false, 1.0}},
        {DevotionalDayState::todayPending, 0, {0.0, 0.24, false, true, 1.0}},
        {DevotionalDayState::future, 0, {0.0, 0.16, false, false, 0.5}},
    };
    for (const auto &c : cases) {
        DevotionalDayMark mark;
        mark.date = QDate(2026, 3, 10);
        mark.state = c.state;
        mark.done = c.done;
        EXPECT_EQ(devotionalCoinLook(mark), c.look) << int(c.state);
    }
    EXPECT_TRUE(devotionalIsToday(DevotionalDayState::todayDone));
    EXPECT_TRUE(devotionalIsToday(DevotionalDayState::todayPending));
    EXPECT_FALSE(devotionalIsToday(DevotionalDayState::done));
}

TEST(DevotionalStreakViewsRules, CoverageOverTheGeneratedCanon)
{
    REQUIRE_OPEN_DATA_ASSET("assets/bible/bible-index.json");
    // This test reads the generated index from disk, not a fake. The canon keeps a pointer to the
    // source, so the source is declared first and outlives it.
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    BibleCanon canon(BibleCanon::Deps{&assets});
    const QList<CanonBook> books = TestSupport::runTask(canon.books());
    ASSERT_EQ(books.size(), 66);

    const DevotionalCoverageTotals nothing = devotionalCoverageTotals(books, {});
    // The total of 1189 chapters is there even when nothing has been read, because it comes from
    // the books and not from the progress.
    EXPECT_EQ(nothing, (DevotionalCoverageTotals{0, 1189, 0, 0, 0}));
    EXPECT_EQ(devotionalCoverageLine(nothing, StudyLanguage::en), QStringLiteral("0 of 1189 chapters · 0% · 0 of 66 books finished"));
    // Spanish puts a space before the percent sign, English does not.
    EXPECT_EQ(devotionalCoverageLine(nothing, StudyLanguage::es), QStringLiteral("0 de 1189 capítulos · 0 % · 0 de 66 libros terminados"));
    // A book not yet begun shows just its length, with no "0/" in front, and this holds for every
    // book of the canon.
    for (const CanonBook &book : books) {
        EXPECT_EQ(
            devotionalBookCountLine(0, book.chapterCount, StudyLanguage::en), QString::number(book.chapterCount) + QStringLiteral(" ch"));
    }

    // Genesis at 60 (from another device) counts as its 50; Ruth finished; John begun.
    const QHash<QString, int> completed{{QStringLiteral("genesis"), 60}, {QStringLiteral("ruth"), 4}, {QStringLiteral("john"), 3}};
    // Clamping happens book by book before adding up: 50 + 4 + 3 = 57. Unclamped, Genesis would
    // bring in 60 and the sum would be 67.
    const DevotionalCoverageTotals some = devotionalCoverageTotals(books, completed);
    EXPECT_EQ(some.chaptersRead, 57);
    EXPECT_EQ(some.booksFinished, 2);
    EXPECT_EQ(some.percent, 5); // 4.79 % rounds to 5
    EXPECT_EQ(devotionalCoverageLine(some, StudyLanguage::en), QStringLiteral("57 of 1189 chapters · 5% · 2 of 66 books finished"));
}

TEST(DevotionalStreakViewsRules, TilesClampAndPercentRoundsHalfAwayFromZero)
{
    EXPECT_EQ(devotionalClampedCompleted(60, 50), 50);
    // A negative count is raised to 0, just as one above the length is lowered to it.
    EXPECT_EQ(devotionalClampedCompleted(-2, 50), 0);
    EXPECT_TRUE(devotionalBookFinished(60, 50));
    // A book without chapters is never finished, although its 0 read equals its 0 chapters; its
    // fraction is 0 for the same reason.
    EXPECT_FALSE(devotionalBookFinished(0, 0));
    EXPECT_DOUBLE_EQ(devotionalBookFraction(60, 50), 1);
    EXPECT_DOUBLE_EQ(devotionalBookFraction(3, 0), 0);
    EXPECT_EQ(devotionalBookCountLine(60, 50, StudyLanguage::en), QStringLiteral("50/50"));
    EXPECT_EQ(devotionalBookCountLine(0, 4, StudyLanguage::es), QStringLiteral("4 cap."));

    // 1 of 8 is 12.5 %: halves go away from zero.
    const QList<CanonBook> small{CanonBook{QStringLiteral("ruth"), QStringLiteral("Ruth"), 8}};
    // Rounding halves to the even number would give 12 here, so this row tells the two ways apart.
    EXPECT_EQ(devotionalCoverageTotals(small, {{QStringLiteral("ruth"), 1}}).percent, 13);
    // An empty canon gives the default totals, so the percent must not be divided by its 0
    // chapters.
    EXPECT_EQ(devotionalCoverageTotals({}, {}), DevotionalCoverageTotals{});
}

TEST(DevotionalStreakViewsRules, TitlesLettersAndMonthsInBothLanguages)
{
    // One day has its own wording in both languages, so the number cannot simply be put into the
    // plural text.
    EXPECT_EQ(devotionalStreakTitle(1, StudyLanguage::en), QStringLiteral("1 Day Streak"));
    EXPECT_EQ(devotionalStreakTitle(7, StudyLanguage::en), QStringLiteral("7 Daily Streak"));
    EXPECT_EQ(devotionalStreakTitle(1, StudyLanguage::es), QStringLiteral("Racha de 1 día"));
    EXPECT_EQ(devotionalStreakTitle(7, StudyLanguage::es), QStringLiteral("Racha de 7 días"));
    // The letters run from Monday to Sunday, the same order as the columns of the month cells.
    EXPECT_EQ(devotionalWeekdayLetters(StudyLanguage::en).join(QString()), QStringLiteral("MTWTFSS"));
    EXPECT_EQ(devotionalWeekdayLetters(StudyLanguage::es).join(QString()), QStringLiteral("LMXJVSD"));
    // 1 March 2026 is a Sunday, so it takes the last letter of the Spanish row.
    EXPECT_EQ(devotionalWeekdayLetter(QDate(2026, 3, 1), StudyLanguage::es), QStringLiteral("D"));
    EXPECT_EQ(devotionalMonthTitle(QDate(2026, 3, 5), StudyLanguage::en), QStringLiteral("March 2026"));
    EXPECT_EQ(devotionalMonthTitle(QDate(2026, 3, 5), StudyLanguage::es), QStringLiteral("Marzo 2026"));
    EXPECT_EQ(devotionalMonthName(9, StudyLanguage::es), QStringLiteral("Septiembre"));
    // A month outside 1 to 12 gives an empty name instead of reading past the list.
    EXPECT_EQ(devotionalMonthName(13, StudyLanguage::en), QString());
}

TEST(DevotionalStreakViewsRules, MonthBarIsBankedOverTheDayOfMonthClamped)
{
    // The bar is clamped but the text is not: 40 banked on day 30 fills the bar and still reads
    // "40 / 30". A day of 0 or less gives a full bar once something is banked, as if the day were
    // 1, and a negative count gives an empty one.
    const struct
    {
        int banked;
        int day;
        double fraction;
        const char *line;
    } cases[] = {
        {1, 1, 1.0, "1 / 1 days completed"},
        {12, 29, 12.0 / 29, "12 / 29 days completed"},
        {0, 15, 0.0, "0 / 15 days completed"},
        {3, 0, 1.0, "3 / 0 days completed"},
        {1, -2, 1.0, "1 / -2 days completed"},
        {40, 30, 1.0, "40 / 30 days completed"},
        {-1, 5, 0.0, "-1 / 5 days completed"},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(devotionalMonthBarFraction(c.banked, c.day), c.fraction) << c.banked << "/" << c.day;
        EXPECT_EQ(devotionalMonthCompletedLine(c.banked, c.day, StudyLanguage::en), QString::fromLatin1(c.line));
    }
    EXPECT_EQ(devotionalMonthCompletedLine(12, 29, StudyLanguage::es), QStringLiteral("12 / 29 días completados"));
}

} // namespace
