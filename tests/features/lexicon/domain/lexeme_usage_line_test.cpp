/*
 * Checks the one sentence that says how rare a word is or which part of the canon holds it, and
 * the shares by division behind that sentence. Each case is a small JSON index with a single
 * lemma, parsed as a real index would be, so only the uses by book vary.
 */
#include "features/lexicon/domain/lexeme_usage_line.h"

#include <gtest/gtest.h>

namespace {

LexemeIndex indexOf(const QByteArray &byBook, int total = -1)
{
    // A negative total leaves "n" out, and the uses are then the sum of the books: 3 + 2 + 2 = 7
    // in the first case.
    const QByteArray n = total >= 0 ? ", \"n\": " + QByteArray::number(total) : QByteArray();
    return LexemeIndex::parse("{\"corpora\": {\"TAGNT\": {\"lemmas\": {\"G0001\": {\"b\": " + byBook + n + "}}}}}");
}

} // namespace

TEST(LexemeUsageLine, SaysWhereOrHowRarely)
{
    // Seven uses still count as rare and eight do not. From there a division with half the uses is
    // named alone, and 5 of 8, or 62.5%, is shown as 63%. Book ids are case-sensitive, so
    // "Genesis" falls outside the canon.
    const struct
    {
        const char *byBook;
        int total;
        const char *line;
    } cases[] = {
        {R"({"john": 3, "acts": 2, "romans": 2})", -1, "Occurs only 7 times, across 3 books."},
        {R"({"jude": 1})", -1, "Occurs once in the whole canon."},
        {R"({"mark": 3})", -1, "Occurs 3 times, all in one book."},
        {R"({"genesis": 30, "exodus": 32, "psalms": 38})", -1, "Mostly in the Law — 62% of its uses."},
        {R"({"john": 4, "romans": 4})", -1, "Mostly in the Gospels and Acts — 50% of its uses."},
        {R"({"matthew": 9, "romans": 6, "hebrews": 3, "genesis": 2})", -1, "Mainly in the Gospels and Acts and in Paul's letters."},
        {R"({"genesis": 9, "isaiah": 4, "hosea": 4, "james": 3})", -1, "Spread widely — no single part of the canon owns it."},
        {R"({"revelation": 9, "john": 1})", -1, "Mostly in the general epistles — 90% of its uses."},
        {R"({"tobit": 8, "Genesis": 4})", -1, "Mostly outside the main canon — 100% of its uses."},
        {R"({"matthew": 5, "romans": 3})", -1, "Mostly in the Gospels and Acts — 63% of its uses."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LexemeUsageLine::forStrong("G0001", indexOf(c.byBook, c.total)), QString::fromUtf8(c.line)) << c.byBook;
    }
    // Unknown ids and words without a counted use have none.
    EXPECT_EQ(LexemeUsageLine::forStrong("G0002", indexOf(R"({"john": 9})")), std::nullopt);
    EXPECT_EQ(LexemeUsageLine::forStrong("G0001", indexOf(R"({})", 0)), std::nullopt);
    // A total alone is not enough: without books there is no place to name.
    EXPECT_EQ(LexemeUsageLine::forStrong("G0001", indexOf(R"({})", 9)), std::nullopt);
}

TEST(LexemeUsageLine, EqualSharesKeepTheOrderFirstMet)
{
    const LexemeIndex index = indexOf(R"({"acts": 5, "romans": 5})");
    // The record is dereferenced unchecked, so the id must be the one indexOf writes.
    const auto shares = LexemeUsageLine::divisionShares(*index.record("G0001"));
    ASSERT_EQ(shares.size(), 2);
    EXPECT_EQ(shares.at(0).first, BibleCanonDivision::gospelsAndActs);
    EXPECT_DOUBLE_EQ(shares.at(0).second, 0.5);
    EXPECT_EQ(shares.at(1).first, BibleCanonDivision::paulineEpistles);
}
