/*
 * Pins the exact text that the digest functions make from chart data: corpus history, canon
 * distribution, author shares, collocations and root families. The inputs are built by hand with
 * round numbers, so that rates and percentages can be checked on paper. Whole strings are compared
 * in most places, so a change of wording, rounding, order or line breaks shows up here.
 */
#include "features/lexicon/application/lexeme_insight_digests.h"

#include <gtest/gtest.h>

namespace {

// A corpus of `bookCount` books of 1,000 words ("b1", "b2", …); the word's uses by book.
LexemeStats digestStats(const QString &corpusId, int bookCount, const QMap<QString, int> &uses, int verses)
{
    LexemeCorpus corpus;
    corpus.id = corpusId;
    for (int i = 1; i <= bookCount; ++i) {
        const QString bookId = QStringLiteral("b%1").arg(i);
        corpus.order.append(bookId);
        corpus.books.insert(bookId, 1000);
        // The total has to grow with the books, because the overall rate is taken over the whole
        // corpus and not just the books that use the word.
        corpus.totalWords += 1000;
    }
    // The occurrence total is summed from the uses by book, so the two can't disagree; the verse
    // count is independent and passed in.
    int n = 0;
    for (const int count : uses) {
        n += count;
    }
    return LexemeStats::from(corpus, LexemeRecord{"G0025", n, verses, uses, {}});
}

// Names b2 alone and returns an empty string for the others, so one digest shows both a given name
// and the fallback to the book's id.
QString digestBookName(const QString &bookId)
{
    return bookId == "b2" ? QStringLiteral("Second") : QString();
}

} // namespace

TEST(LexemeInsightDigests, HistoryRowsGiveTheCorpusLineAndAtMostFiveDensestBooks)
{
    // 10 uses in 27 books of 1,000 words are 10 / 27,000, or 0.37 per 1,000.
    const LexemeStats stats = digestStats("TAGNT", 27, {{"b1", 5}, {"b2", 3}, {"b9", 2}}, 8);
    EXPECT_EQ(LexemeInsightDigests::historyRows(stats, digestBookName),
              "corpus: Greek New Testament; 10 occurrences in 3 of 27 books (8 verses); overall rate 0.37/1k words\n"
              "densest books: b1 5.00/1k, Second 3.00/1k, b9 2.00/1k");

    // Seven books have uses, so the limit of five drops the two thinnest, b3 (2.00) and b1 (1.00).
    // The null naming function is accepted and leaves plain ids.
    const LexemeStats wide = digestStats("TAHOT", 7, {{"b1", 1}, {"b2", 7}, {"b3", 2}, {"b4", 6}, {"b5", 3}, {"b6", 5}, {"b7", 4}}, 20);
    const QStringList lines = LexemeInsightDigests::historyRows(wide, nullptr).split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("corpus: Hebrew Old Testament; 28 occurrences in 7 of 7 books (20 verses); overall rate 4.00/1k"));
    EXPECT_EQ(lines[1], "densest books: b2 7.00/1k, b4 6.00/1k, b6 5.00/1k, b7 4.00/1k, b5 3.00/1k");

    // A word without uses keeps the second line with an empty list, so the digest still has two
    // lines.
    EXPECT_EQ(LexemeInsightDigests::historyRows(digestStats("TAGNT", 2, {}, 0), nullptr).split('\n').last(), "densest books: ");
}

TEST(LexemeInsightDigests, CanonDistributionRowsCountTheAbsentBooksOnlyWhenThereAreAny)
{
    // 5 uses in 3,000 words give 1.67, and 3 books less 2 attested leave 1 absent.
    EXPECT_EQ(LexemeInsightDigests::canonDistributionRows(digestStats("TAGNT", 3, {{"b1", 4}, {"b3", 1}}, 5), digestBookName),
              "corpus: Greek New Testament; total 5 occurrences in 2 of 3 books; overall rate 1.67/1k words\n"
              "b1: 4 occ, 4.00/1k\n"
              "b3: 1 occ, 1.00/1k\n"
              "absent from 1 books");
    // The rows follow the corpus order, not density: b1 at 1.00 stands before Second at 2.00. With
    // no book absent, the last line is left out.
    EXPECT_EQ(LexemeInsightDigests::canonDistributionRows(digestStats("TAGNT", 2, {{"b1", 1}, {"b2", 2}}, 3), digestBookName),
              "corpus: Greek New Testament; total 3 occurrences in 2 of 2 books; overall rate 1.50/1k words\n"
              "b1: 1 occ, 1.00/1k\n"
              "Second: 2 occ, 2.00/1k");
}

TEST(LexemeInsightDigests, AuthorShareRowsRoundHalfSharesUpAndSkipGroupsWithoutUses)
{
    AuthorShare share;
    // The shares are taken of 8 uses: 1 is 12.5%, printed as 13, and 3 is 37.5%, printed as 38.
    // The third group has no words, so its density must print as 0.00 and not come from a division
    // by zero. Its name holds "%1" because chained QString::arg calls would replace such text
    // inside a value already inserted.
    share.groups = {AuthorGroupStat{{"Gospels & Acts", {}, 0}, 1, 4000, 8}, AuthorGroupStat{{"Pauline", {}, 1}, 0, 3000, 8},
                    AuthorGroupStat{{"100% %1 Letters", {}, 2}, 3, 0, 8}, AuthorGroupStat{{"Revelation", {}, 4}, 4, 800, 8}};
    EXPECT_EQ(LexemeInsightDigests::authorShareRows(share),
              "Gospels & Acts: 1 occ, 13% of share, density 0.25/1k words\n"
              "100% %1 Letters: 3 occ, 38% of share, density 0.00/1k words\n"
              "Revelation: 4 occ, 50% of share, density 5.00/1k words");
    EXPECT_EQ(LexemeInsightDigests::authorShareRows(AuthorShare{}), "");
}

TEST(LexemeInsightDigests, CollocationRowsListEachShownCollocateUnderTheHeading)
{
    // The total of 9 is larger than the two collocates listed, as it is after a cut, and the
    // heading must report both numbers. The "%1" in the gloss again has to come through untouched.
    const CollocationField field({Collocate{"G2316", "θεός", "theos", "God", MorphPos::noun, 7},
                                  Collocate{"G0025", "ἀγαπάω", "agapaō", "to love %1", MorphPos::verb, 2}},
                                 9);
    EXPECT_EQ(LexemeInsightDigests::collocationRows(field),
              "content words within ±5 words, by count (2 of 9 distinct shown):\n"
              "θεός (theos, \"God\", noun): 7x\n"
              "ἀγαπάω (agapaō, \"to love %1\", verb): 2x");
    EXPECT_EQ(LexemeInsightDigests::collocationRows(CollocationField{}), "content words within ±5 words, by count (0 of 0 distinct shown):");
}

TEST(LexemeInsightDigests, RootFamilyRowsListTheFirst24WordsAndCountTheRest)
{
    RootFamily family;
    family.rootId = "G0025";
    family.members.append(RootFamilyMember{"G0025", "ἀγαπάω", "agapaō", "to love", 10, 0, std::nullopt});
    family.members.append(RootFamilyMember{"G0026", "ἀγάπη", "agapē", "love", 5, RootFamilyMember::kAramaic | RootFamilyMember::kName, "G0025"});
    family.members.append(RootFamilyMember{"G0027", "ἀγαπητός", "agapētos", "beloved", 5, 0, std::nullopt});
    // Adds 27 words to the first three, making 30. The last one has 7 uses and lies beyond the 24
    // listed, so those uses can appear only in the family total and the remainder line.
    for (int i = 4; i <= 30; ++i) {
        family.members.append(RootFamilyMember{QStringLiteral("G9%1").arg(i, 3, 10, QLatin1Char('0')), "w", "w", "g", i == 30 ? 7 : 0, 0, "G0025"});
    }
    for (int i = 1; i <= 7; ++i) {
        family.unlisted.append(RootFamilyMember{QStringLiteral("G8%1").arg(i), QStringLiteral("n%1").arg(i), QStringLiteral("t%1").arg(i), "", 0, 4, std::nullopt});
    }
    const QStringList lines = LexemeInsightDigests::rootFamilyRows(family).split('\n');
    // Three heading lines, 24 words, then the remainder line and the line of unlisted names.
    ASSERT_EQ(lines.size(), 3 + 24 + 2);
    EXPECT_EQ(lines[0], "chart shows: the words one root family holds, grouped from Strong's derivation notes; each word's gloss, "
                        "the entry it derives from, and its occurrences");
    EXPECT_EQ(lines[1], "root: ἀγαπάω — used on its own as G0025");
    // 10 + 5 + 5 + 7 = 27 occurrences, including those of words not listed. The percentages below
    // are taken of this total: 10 / 27 is 37.0% and 5 / 27 is 18.5%.
    EXPECT_EQ(lines[2], "family: 30 words, 27 occurrences in the tagged Greek New Testament");
    EXPECT_EQ(lines[3], "G0025 ἀγαπάω (agapaō) \"to love\" — root — 10 occ (37.0%)");
    EXPECT_EQ(lines[4], "G0026 ἀγάπη (agapē) \"love\" — Aramaic — a name — from G0025 — 5 occ (18.5%)");
    // A member without a source entry is "from the root", whereas the member whose id is the
    // family's rootId is marked "root".
    EXPECT_EQ(lines[5], "G0027 ἀγαπητός (agapētos) \"beloved\" — from the root — 5 occ (18.5%)");
    EXPECT_EQ(lines[27], "+ 6 more words, 7 occurrences");
    // All seven names are counted, but six are given as examples.
    EXPECT_EQ(lines[28], "names built on this root, not listed: 7, e.g. n1 (t1), n2 (t2), n3 (t3), n4 (t4), n5 (t5), n6 (t6)");

    EXPECT_EQ(LexemeInsightDigests::rootFamilyAnchor(family), "G0025");
    EXPECT_EQ(LexemeInsightDigests::rootFamilyIdentity(family), "G0025 ἀγαπάω (agapaō) — gloss: to love");
}

TEST(LexemeInsightDigests, AnUnusedHebrewRootWithoutUsesPrintsZeroShares)
{
    RootFamily family;
    // No rootId is set, just the key, which is why the root line says the root is never used on
    // its own.
    family.rootKey = "אהב";
    family.members = {RootFamilyMember{"H0157", "אָהַב", "ʾāhab", "love", 0, RootFamilyMember::kCompound | RootFamilyMember::kBorrowed, std::nullopt},
                      RootFamilyMember{"H0160", "אַהֲבָה", "ʾahăbâ", "love", 0, 0, "H0157"}};
    // With no occurrences in the family, the shares must print as 0.0% and not come from dividing
    // by zero. The first word carries two flags, and their notes come before its derivation.
    EXPECT_EQ(LexemeInsightDigests::rootFamilyRows(family),
              "chart shows: the words one root family holds, grouped from Strong's derivation notes and BDB's TWOT root numbers; "
              "each word's gloss, the entry it derives from, and its occurrences\n"
              "root: אהב — never used on its own in Scripture\n"
              "family: 2 words, 0 occurrences in the tagged Hebrew text\n"
              "H0157 אָהַב (ʾāhab) \"love\" — compound, filed under its head — borrowed from the other language — from the root — 0 occ (0.0%)\n"
              "H0160 אַהֲבָה (ʾahăbâ) \"love\" — from H0157 — 0 occ (0.0%)");
    // Without a root word the first listed word is the anchor; with no word there is none.
    EXPECT_EQ(LexemeInsightDigests::rootFamilyAnchor(family), "H0157");
    EXPECT_EQ(LexemeInsightDigests::rootFamilyAnchor(RootFamily{}), std::nullopt);
    EXPECT_EQ(LexemeInsightDigests::rootFamilyIdentity(RootFamily{}), std::nullopt);
}
