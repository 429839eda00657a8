// What the trivia hub's views show: the stats tiles, the journey strip's texts and bar,
// the hero's level and band height, and the journey map's headings, numbers and counts.

#include "features/paths/domain/trivia_hub_rules.h"
#include "features/paths/domain/trivia_index.h"

#include <gtest/gtest.h>

namespace {

// Takes the number answered first and the number right second. The other fields keep their
// defaults, as the share does not need them.
TriviaStats answeredStats(qint64 answered, qint64 correct)
{
    TriviaStats stats;
    stats.answered = answered;
    stats.correct = correct;
    return stats;
}

// One run is what makes a chapter count as finished. The keys come from the same function the
// rules use, so the entries are found again.
TriviaChapterMap finished(const QString &bookId, const QList<int> &chapters)
{
    TriviaChapterMap map;
    for (const int chapter : chapters) {
        TriviaChapterResult result;
        result.runs = 1;
        map.insert(triviaChapterKey(bookId, chapter), result);
    }
    return map;
}

// A book has to be entered both in the order list and in the table of books. Chapters stay in the
// order given, so a test can hand them over unsorted.
TriviaIndex indexOf(const QList<std::pair<QString, QList<int>>> &books)
{
    TriviaIndex index;
    for (const auto &[id, chapters] : books) {
        index.bookOrder.append(id);
        TriviaChapterCounts counts;
        for (const int chapter : chapters) {
            counts.append({chapter, 5});
        }
        index.books.insert(id, counts);
    }
    return index;
}

} // namespace

TEST(TriviaHubRulesTest, TheStatsTilesShowTheShareRightAndTheWayIntoMissedQuestions)
{
    // Shares are rounded to the nearest whole percent: 2 of 3 is 66.7 and shows 67, 1 of 3 is 33.3
    // and shows 33.
    EXPECT_EQ(triviaRightShare(answeredStats(3, 2)), QStringLiteral("67%"));
    EXPECT_EQ(triviaRightShare(answeredStats(3, 1)), QStringLiteral("33%"));
    // With nothing answered there is no share to compute, so a dash stands there instead of "0%".
    EXPECT_EQ(triviaRightShare(answeredStats(0, 0)), QStringLiteral("—"));
    EXPECT_EQ(triviaRightShare(answeredStats(8, 8)), QStringLiteral("100%"));

    // The count of missed questions decides both the wording and whether the tile can be tapped.
    // At 0 it is a plain caption, and from 1 on it invites a review.
    const TriviaStatsLabels none = triviaStatsLabels(0, StudyLanguage::en);
    EXPECT_EQ(none.answered, QStringLiteral("Answered"));
    EXPECT_EQ(none.right, QStringLiteral("Right"));
    EXPECT_EQ(none.missed, QStringLiteral("Missed"));
    EXPECT_FALSE(none.reviewTappable);
    const TriviaStatsLabels one = triviaStatsLabels(1, StudyLanguage::en);
    EXPECT_EQ(one.missed, QStringLiteral("Review missed"));
    EXPECT_TRUE(one.reviewTappable);
    const TriviaStatsLabels spanish = triviaStatsLabels(2, StudyLanguage::es);
    EXPECT_EQ(spanish.answered, QStringLiteral("Respondidas"));
    EXPECT_EQ(spanish.right, QStringLiteral("Aciertos"));
    EXPECT_EQ(spanish.missed, QStringLiteral("Repasar falladas"));
    EXPECT_EQ(triviaStatsLabels(0, StudyLanguage::es).missed, QStringLiteral("Falladas"));
}

TEST(TriviaHubRulesTest, TheJourneyStripTextsInBothLanguages)
{
    // The book number is padded to two digits, so 1 shows as 01.
    EXPECT_EQ(triviaJourneyKicker(1, StudyLanguage::en), QStringLiteral("Book 01 · Journey"));
    EXPECT_EQ(triviaJourneyKicker(1, StudyLanguage::es), QStringLiteral("Libro 01 · Recorrido"));
    EXPECT_EQ(triviaChaptersFinished(4, 50, StudyLanguage::en), QStringLiteral("4 of 50 chapters finished"));
    EXPECT_EQ(triviaChaptersFinished(0, 0, StudyLanguage::es), QStringLiteral("0 de 0 capítulos terminados"));
    // The book's name is inserted as passed in, so the caller has to supply it in the right
    // language.
    EXPECT_EQ(triviaJourneyGoLabel(QStringLiteral("Genesis"), StudyLanguage::en), QStringLiteral("Open the Genesis journey"));
    EXPECT_EQ(triviaJourneyGoLabel(QStringLiteral("Génesis"), StudyLanguage::es), QStringLiteral("Abrir el recorrido de Génesis"));
    EXPECT_EQ(triviaJourneyBackLine(QStringLiteral("Genesis"), StudyLanguage::en), QStringLiteral("Bible trivia · Genesis"));
    // A total of 0 gives an empty bar instead of a division by zero, and a negative total is
    // treated the same way.
    EXPECT_EQ(triviaFinishedFraction(0, 0), 0);
    EXPECT_EQ(triviaFinishedFraction(5, 10), 0.5);
    EXPECT_EQ(triviaFinishedFraction(0, -1), 0);
}

TEST(TriviaHubRulesTest, TheHeroShowsTheCurrentChaptersLevelElseTheFirst)
{
    // Levels hold four chapters each, so ten chapters make 1 to 4, 5 to 8 and a last level with 9
    // and 10.
    const QList<int> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Chapter 6 lies in the second level. The index counts from 0, while number() is the one to
    // show and counts from 1.
    const TriviaHeroLevel current = triviaHeroLevel(ten, 6);
    EXPECT_EQ(current.index, 1);
    EXPECT_EQ(current.number(), 2);
    EXPECT_EQ(current.chapters, (QList<int>{5, 6, 7, 8}));
    EXPECT_EQ(current.levelCount, 3);
    const TriviaHeroLevel walked = triviaHeroLevel(ten, std::nullopt);
    EXPECT_EQ(walked.index, 0);
    EXPECT_EQ(walked.chapters, (QList<int>{1, 2, 3, 4}));
    // Without chapters there is still a level to show: its chapter list is empty and its number is
    // 1, so a caller has to check the list before reading from it.
    const TriviaHeroLevel empty = triviaHeroLevel({}, std::nullopt);
    EXPECT_TRUE(empty.chapters.isEmpty());
    EXPECT_EQ(empty.number(), 1);
}

TEST(TriviaHubRulesTest, TheFilledHeroBandTakesThePageWithinItsLimitsAndScrollsWhenTooTall)
{
    struct Case
    {
        bool fill;
        double below;
        double panel;
        bool scrolls;
    };
    // When filling, the panel gets the space below less 46, kept between 220 and 420. So 400 gives
    // 354, 266 gives exactly 220 and still fits, and 600 would give 554 but stops at 420. With 250
    // just 204 would be left, so the panel stays at 220 and the band scrolls. Without filling, the
    // panel is 360 here, although there is room for more.
    const Case cases[] = {
        {true, 266, 220, false},
        {true, 250, 220, true},
        {true, 600, 420, false},
        {true, 400, 354, false},
        {false, 600, 360, false},
    };
    for (const Case &c : cases) {
        const TriviaHeroBandHeight band = triviaHeroBandHeight(c.fill, c.below);
        EXPECT_EQ(band.panel, c.panel) << c.below;
        EXPECT_EQ(band.scrolls, c.scrolls) << c.below;
    }
}

TEST(TriviaHubRulesTest, TheMapSplitsAtMatthewAndNumbersOverTheWholeList)
{
    // Ruth and Jude are in the canon but missing from the index below, one on each side of the
    // split at Matthew.
    const QList<CanonBook> books{{QStringLiteral("genesis"), QStringLiteral("Genesis"), 50},
        {QStringLiteral("ruth"), QStringLiteral("Ruth"), 4}, {QStringLiteral("matthew"), QStringLiteral("Matthew"), 28},
        {QStringLiteral("jude"), QStringLiteral("Jude"), 1}};
    // Genesis gets its chapters out of order, to show that the map sorts them itself.
    const TriviaIndex index = indexOf({{QStringLiteral("genesis"), {3, 1, 2}}, {QStringLiteral("matthew"), {1, 2}}});
    const TriviaChapterMap progress = finished(QStringLiteral("genesis"), {1, 2});

    const QList<TriviaMapItem> items = triviaJourneyMapItems(books, index, progress, StudyLanguage::en);
    // Two headings and four books. The checks below index into the list, so a wrong size has to
    // stop the test first.
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0].kind, TriviaMapItem::Kind::heading);
    EXPECT_EQ(items[0].title, QStringLiteral("Old Testament"));
    // Marks the heading that opens the list. The one for the New Testament further down does not
    // have it.
    EXPECT_TRUE(items[0].first);
    EXPECT_EQ(items[0].done, 2);
    // The total counts the chapters in the index, 3 for Genesis, and not the 50 of the canon.
    EXPECT_EQ(items[0].total, 3) << "ruth is not in the index and counts 0";
    EXPECT_EQ(items[1].number, 1);
    EXPECT_EQ(items[1].chapters, (QList<int>{1, 2, 3})) << "sorted";
    // Chapters 1 and 2 are finished, so the first one still open is 3.
    EXPECT_EQ(items[1].currentChapter, 3);
    // Ruth keeps its place and its number, although it has no chapters to offer.
    EXPECT_TRUE(items[2].chapters.isEmpty());
    EXPECT_EQ(items[3].title, QStringLiteral("New Testament"));
    EXPECT_FALSE(items[3].first);
    EXPECT_EQ(items[3].total, 2);
    // Headings take no number: Matthew is the fifth item in the list but the third book.
    EXPECT_EQ(items[4].number, 3) << "New Testament numbers continue after the Old";
    EXPECT_EQ(items[5].number, 4);
    EXPECT_EQ(triviaHeadingCount(items[0].done, items[0].total, StudyLanguage::en), QStringLiteral("2 of 3 chapters"));
    EXPECT_EQ(triviaHeadingCount(2, 3, StudyLanguage::es), QStringLiteral("2 de 3 capítulos"));

    const QList<TriviaMapItem> spanish = triviaJourneyMapItems(books, index, progress, StudyLanguage::es);
    // Only the headings are translated here. The books' names come from the canon list passed in.
    EXPECT_EQ(spanish[0].title, QStringLiteral("Antiguo Testamento"));
    EXPECT_EQ(spanish[3].title, QStringLiteral("Nuevo Testamento"));
}

TEST(TriviaHubRulesTest, ACanonWithoutMatthewIsAllOldTestamentAndOneStartingThereHasAnEmptyOld)
{
    const QList<CanonBook> old{{QStringLiteral("genesis"), QStringLiteral("Genesis"), 50}};
    const QList<TriviaMapItem> oldOnly = triviaJourneyMapItems(old, indexOf({}), {}, StudyLanguage::en);
    // One heading and one book. No New Testament heading follows when there is nothing to put
    // under it.
    ASSERT_EQ(oldOnly.size(), 2);
    EXPECT_EQ(oldOnly[0].title, QStringLiteral("Old Testament"));

    const QList<CanonBook> newFirst{{QStringLiteral("matthew"), QStringLiteral("Matthew"), 28}};
    const QList<TriviaMapItem> items = triviaJourneyMapItems(newFirst, indexOf({{QStringLiteral("matthew"), {1}}}), {}, StudyLanguage::en);
    // The two sides are not treated alike: the Old Testament heading stays even with no books,
    // showing 0 of 0, and the next heading follows it directly.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].title, QStringLiteral("Old Testament"));
    EXPECT_EQ(items[0].done, 0);
    EXPECT_EQ(items[0].total, 0);
    EXPECT_EQ(items[1].kind, TriviaMapItem::Kind::heading);
    EXPECT_EQ(items[1].title, QStringLiteral("New Testament"));
    // Numbers follow the place in the list passed in, so Matthew is 1 when the list starts with
    // it.
    EXPECT_EQ(items[2].number, 1);
}
