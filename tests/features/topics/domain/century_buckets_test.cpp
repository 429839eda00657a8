// Letters grouped by century: the century of a year, the empty centuries between, the order
// and colour of a bucket, its attestation counts, and mistyped years counted as none.

#include "features/topics/domain/century_buckets.h"

#include "models/letters/tradition_color.h"

#include <gtest/gtest.h>

namespace {

// Builds letters from little more than an id and a year, groups them, and reads back the
// centuries, the order inside each bucket, the colours and the counts. The id doubles as the
// title, so a letter can be recognised after sorting. A year of nullopt makes an undated letter,
// and a kind left out makes one that counts as neither word nor definition.
TopicLetterSummary letter(const QString &id, std::optional<int> year, const QString &tradition = QStringLiteral("Reformed"),
    std::optional<QString> kind = std::nullopt)
{
    TopicLetterSummary l;
    l.id = id;
    l.title = id;
    l.author = QStringLiteral("Author ") + id;
    l.yearWritten = year;
    l.tradition = tradition;
    l.attestationKind = kind;
    return l;
}

QList<int> centuries(const QList<CenturyBucket> &buckets)
{
    QList<int> out;
    for (const CenturyBucket &b : buckets) {
        out.append(b.century);
    }
    return out;
}

TEST(CenturyBucketsTest, CenturyOfAYear)
{
    // A century runs from its year 1 to its year 100, so round years belong to the century they
    // close: 400 is still the 4th and 401 opens the 5th.
    for (const auto &[year, century] : {std::pair{1, 1}, {100, 1}, {101, 2}, {301, 4}, {400, 4}, {1517, 16}, {9999, 100}}) {
        EXPECT_EQ(centuryOfYear(year), century) << year;
    }
}

TEST(CenturyBucketsTest, EveryCenturyFromFirstToLastWithLettersSortedByYear)
{
    // Seven letters go in out of order and six are placed: 120 and 150 in the 2nd century, 301 and
    // 400 in the 4th, 401 and 480 in the 5th. The undated one has no bucket, and the 3rd century
    // is filled in empty.
    const auto buckets = bucketLettersByCentury({letter("c", 480), letter("a", 150), letter("u", std::nullopt), letter("b", 120),
        letter("d", 401), letter("e", 400), letter("f", 301)});
    EXPECT_EQ(centuries(buckets), (QList<int>{2, 3, 4, 5}));
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(buckets[0].letters.size(), 2);
    EXPECT_EQ(buckets[0].letters[0].id, "b");
    EXPECT_EQ(buckets[0].letters[1].id, "a");
    EXPECT_TRUE(buckets[1].letters.isEmpty());
    EXPECT_EQ(buckets[1].color, kEmptyCenturyColor);
    ASSERT_EQ(buckets[2].letters.size(), 2);
    EXPECT_EQ(buckets[2].letters[0].id, "f");
    EXPECT_EQ(buckets[2].letters[1].id, "e");
    EXPECT_EQ(buckets[3].letters.size(), 2);
    EXPECT_TRUE(bucketLettersByCentury({letter("u", std::nullopt)}).isEmpty());
}

TEST(CenturyBucketsTest, ColourOfTheMostFrequentTraditionTiesToTheFirstMetAndAttestationCounts)
{
    const QString lutheran = QStringLiteral("Lutheran");
    const QString catholic = QStringLiteral("Catholic");
    // If both traditions shared a colour, the checks below would pass whichever one was chosen.
    ASSERT_NE(traditionColor(lutheran), traditionColor(catholic));
    // Input order differs from year order: the tie goes to the earlier letter.
    const auto tie = bucketLettersByCentury({letter("a", 1530, catholic, "word"), letter("b", 1510, lutheran, "definition"),
        letter("c", 1560, catholic), letter("d", 1520, lutheran, "word")});
    // All four years fall in the 16th century, two letters to each tradition. The Lutheran letter
    // of 1510 is the earliest, so its colour wins although a Catholic letter is first in the
    // input. The letter of 1560 has no kind and adds to neither count.
    ASSERT_EQ(tie.size(), 1);
    EXPECT_EQ(tie[0].color, traditionColor(lutheran));
    EXPECT_EQ(tie[0].wordCount, 2);
    EXPECT_EQ(tie[0].definitionCount, 1);

    // The earliest letter is Lutheran, but two Catholic letters outnumber it: order matters only
    // on a tie.
    const auto majority = bucketLettersByCentury({letter("a", 1510, lutheran), letter("b", 1520, catholic), letter("c", 1530, catholic)});
    EXPECT_EQ(majority[0].color, traditionColor(catholic));
}

TEST(CenturyBucketsTest, YearsOutsideTheCatalogueRangeCountAsUndated)
{
    for (int bad : {0, -5, 10000, 2000000000}) {
        EXPECT_FALSE(boundedLetterYear(letter("x", bad))) << bad;
    }
    EXPECT_EQ(boundedLetterYear(letter("x", 1)), 1);
    EXPECT_EQ(boundedLetterYear(letter("x", 9999)), 9999);

    // Empty centuries are filled in up to the last one, so accepting the year 2000000000 would ask
    // for about twenty million buckets. Only 150 and 320 count, giving the 2nd to the 4th century.
    const auto buckets = bucketLettersByCentury({letter("a", 150), letter("bad", 2000000000), letter("b", 320), letter("neg", -40)});
    EXPECT_EQ(centuries(buckets), (QList<int>{2, 3, 4}));
    int letters = 0;
    for (const CenturyBucket &b : buckets) {
        letters += b.letters.size();
    }
    // The list of centuries would not show a rejected letter slipped into an existing bucket; the
    // total does.
    EXPECT_EQ(letters, 2);
}

} // namespace
