/*
 * Checks two calculations on small hand-made data: the side-by-side comparison of several words
 * within one corpus, and the count of content words that stand near a word in its verses. The
 * comparison tests share one index and one finder, and the finder also supplies names for the
 * collocates. Helpers flatten the results into string lists, so that one comparison covers both
 * content and order.
 */
#include "features/lexicon/application/lexeme_collocation.h"
#include "features/lexicon/application/lexeme_comparison.h"

#include <gtest/gtest.h>

namespace {

// Parsed once and kept for the whole run, so the returned reference stays valid. The book sizes
// differ on purpose (1,000 and 250 words), which makes rates differ from plain counts.
const LexemeIndex &comparisonIndex()
{
    static const LexemeIndex index = LexemeIndex::parse(R"({"corpora": {
        "TAGNT": {"books": {"john": 1000, "1-john": 250}, "order": ["john", "1-john"],
            "lemmas": {"G0026": {"b": {"john": 7, "1-john": 18}}, "G0025": {"b": {"john": 36, "1-john": 31}},
                       "G5368": {"b": {"john": 13}}}},
        "TAHOT": {"books": {"genesis": 2000}, "order": ["genesis"], "lemmas": {"H0157": {"b": {"genesis": 14}}}}}})");
    return index;
}

// The entries have gaps on purpose: G5368 has no transliteration, G3962 is blank, and G0025 and
// H0157 are absent. They exercise the fallbacks for labels and lemmas.
const LexiconFinderIndex &comparisonFinder()
{
    static const LexiconFinderIndex finder = parseFinderIndex(R"({"lemmas": {
        "G0026": {"l": "ἀγάπη", "t": "agapē", "g": "love"},
        "G5368": {"l": "φιλέω", "t": "", "g": "to love"},
        "G2316": {"l": "θεός", "t": "theos", "g": "God"},
        "G3962": {"l": "", "t": "", "g": ""}}})");
    return finder;
}

QStringList comparisonIds(const LexemeComparison &comparison)
{
    QStringList ids;
    for (const ComparisonRow &row : comparison.rows) {
        ids.append(row.id);
    }
    return ids;
}

LexemeToken collocationToken(const QString &strong, const QString &morph)
{
    LexemeToken token;
    token.text = strong;
    token.strong = strong;
    token.morph = morph;
    return token;
}

// A verse of the given (Strong's id, code) words in which the word sits at `matches`.
LexemeOccurrence collocationVerse(const QList<std::pair<QString, QString>> &words, const QList<int> &matches)
{
    LexemeOccurrence occurrence;
    occurrence.bookId = "john";
    occurrence.chapter = 1;
    occurrence.verse = 1;
    for (const auto &[strong, morph] : words) {
        occurrence.tokens.append(collocationToken(strong, morph));
    }
    occurrence.matchIndexes = matches;
    return occurrence;
}

// Joins id and count, e.g. "G1001×2", so that a wrong order and a wrong count both show in one
// failure message.
QStringList collocateIds(const CollocationField &field)
{
    QStringList ids;
    for (const Collocate &collocate : field.collocates) {
        ids.append(collocate.id + "×" + QString::number(collocate.count));
    }
    return ids;
}

} // namespace

TEST(LexemeComparison, KeepsOneCorpusAndLabelsEachWordByTheFinder)
{
    const struct
    {
        const char *name;
        QStringList ids;
        QStringList kept;
        QStringList labels;
        bool empty;
    } cases[] = {
        {"a Hebrew id in a Greek comparison", {"G0026", "H0157"}, {"G0026"}, {"agapē"}, true},
        {"the first kept word decides", {"G9999", "H0157", "G0026"}, {"H0157"}, {"H0157"}, true},
        {"three Greek words", {"G0026", "G5368", "G0025"}, {"G0026", "G5368", "G0025"}, {"agapē", "φιλέω", "G0025"}, false},
    };
    // In the second case G9999 is in no corpus and is passed over, H0157 then fixes the Hebrew
    // corpus, and G0026 is dropped. One remaining row still counts as empty, since there is
    // nothing to compare it with. Labels fall back from transliteration (agapē) to lemma (φιλέω)
    // to the id (G0025).
    for (const auto &c : cases) {
        const LexemeComparison comparison = LexemeComparison::build(comparisonFinder(), comparisonIndex(), c.ids);
        EXPECT_EQ(comparisonIds(comparison), c.kept) << c.name;
        QStringList labels;
        for (const ComparisonRow &row : comparison.rows) {
            labels.append(row.label);
        }
        EXPECT_EQ(labels, c.labels) << c.name;
        EXPECT_EQ(comparison.isEmpty(), c.empty) << c.name;
    }

    const LexemeComparison three = LexemeComparison::build(comparisonFinder(), comparisonIndex(), {"G0026", "G5368", "G0025"});
    // G0025 in 1 John: 31 per 250 words, 124 per 1,000.
    EXPECT_DOUBLE_EQ(three.sharedMax(), 124.0);
    EXPECT_EQ(three.rows[0].stats.books.size(), 2);
    // John and 1 John fall into different author groups, so a word used in both has two attested
    // groups.
    EXPECT_EQ(three.rows[0].authorShare.attested().size(), 2);
    EXPECT_DOUBLE_EQ(LexemeComparison().sharedMax(), 0.0);
}

TEST(LexemeCollocation, CountsContentWordsWithinFiveWordsInsideTheVerse)
{
    const QString noun = "N-NSM";
    const QString verb = "V-PAI-3S";
    // Position 0 is the word: only the five after it count, and the word itself never.
    const LexemeOccurrence first = collocationVerse({{"G0025", verb}, {"G1001", noun}, {"G3588", "T-NSM"}, {"G1002", verb},
                                                        {"", noun}, {"G0025", verb}, {"G1003", noun}, {"G1004", noun}},
        {0});
    // Two matches three apart: the noun between them is counted twice; the noun at the
    // verse's start is within five of the first match only, the adjective at its end of the
    // second only.
    const LexemeOccurrence twice = collocationVerse({{"G1001", noun}, {"G3588", "T-NSM"}, {"G3588", "T-NSM"}, {"G0025", verb},
                                                        {"G1005", noun}, {"G1006", "CONJ"}, {"G0025", verb}, {"G3588", "T-NSM"},
                                                        {"G3588", "T-NSM"}, {"G1007", "A-NSM"}},
        {3, 6});
    // First verse: G1001 and G1002 count; the article, the word without an id and the second G0025
    // don't, and positions 6 and 7 are too far away. Second verse, matches at 3 and 6: G1001 at 0
    // is 3 and 6 away, so it counts once; G1005 at 4 counts twice; G1007 at 9 counts once.
    // Together G1001 reaches 2.
    const CollocationField field = LexemeCollocation::build(comparisonFinder(), {first, twice}, "G0025");
    EXPECT_EQ(collocateIds(field), (QStringList{"G1001×2", "G1005×2", "G1002×1", "G1007×1"}));
    EXPECT_EQ(field.total, 4);
    EXPECT_EQ(field.collocates[2].pos, MorphPos::verb);
    // The finder has no G1001, so the id stands in for the lemma.
    EXPECT_EQ(field.collocates[0].lemma, "G1001");

    EXPECT_EQ(LexemeCollocation::build(comparisonFinder(), {}, "G0025"), CollocationField());
    // A verse with nothing but an article beside the word gives the same result as no verses at
    // all.
    EXPECT_EQ(LexemeCollocation::build(comparisonFinder(), {collocationVerse({{"G0025", verb}, {"G3588", "T-NSM"}}, {0})}, "G0025"),
        CollocationField());
}

TEST(LexemeCollocation, ShowsTwelveNounsFirstAndKeepsTheTotalFoundBeforeTheCut)
{
    // One verb beside the word in every verse; fourteen distinct nouns, the last ones rarer.
    QList<LexemeOccurrence> verses;
    // Nouns G1100 to G1109 get a second verse and so a count of 2; G1110 to G1113 stay at 1.
    for (int v = 0; v < 14; ++v) {
        verses.append(collocationVerse({{"G2316", "N-NSM"}, {"G0025", "V-AAI-3S"}, {"G1200", "V-AAI-3S"},
                                           {QString("G%1").arg(1100 + v, 4, 10, QChar('0')), "N-GSM"}},
            {1}));
        if (v < 10) {
            verses.append(collocationVerse({{QString("G%1").arg(1100 + v, 4, 10, QChar('0')), "N-GSM"}, {"G0025", "V-AAI-3S"}}, {1}));
        }
    }
    verses.append(collocationVerse({{"G3962", "A-NSM"}, {"G0025", "V-AAI-3S"}}, {1}));
    const CollocationField field = LexemeCollocation::build(comparisonFinder(), verses, "G0025");
    // The total counts distinct words: G2316, G1200, the fourteen numbered nouns and the adjective
    // G3962 make 17.
    EXPECT_EQ(field.total, 17);
    ASSERT_EQ(field.collocates.size(), 12);
    // G2316 and G1200 head the counts (14 each), yet the nouns come first.
    EXPECT_EQ(field.collocates[0].id, "G2316");
    EXPECT_EQ(field.collocates[0].lemma, "θεός");
    EXPECT_EQ(field.collocates[0].transliteration, "theos");
    EXPECT_EQ(field.collocates[0].gloss, "God");
    EXPECT_EQ(field.collocates[1].id, "G1100");
    EXPECT_EQ(field.collocates[1].count, 2);
    EXPECT_EQ(field.collocates[10].id, "G1109");
    // The cut goes by count and the grouping comes after it. G2316, G1200 and the ten nouns
    // counted twice fill the twelve places; then the verb moves behind the nouns. Grouping before
    // the cut would have put G1110, with a count of 1, here instead.
    EXPECT_EQ(field.collocates[11].id, "G1200");
    EXPECT_EQ(field.collocates[11].pos, MorphPos::verb);
}
