// The lexeme page's word statistics over the generated lemma index, finder index and tagged
// books: ἀγαπάω's spread, history lines and author shares, a comparison across the
// testaments, a Hebrew word's groups, and the collocates and parsing matrix of real words.

#include "features/lexicon/application/author_share.h"
#include "features/lexicon/application/lexeme_collocation.h"
#include "features/lexicon/application/lexeme_comparison.h"
#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/application/parsing_matrix.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexeme_stats.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Checks the word statistics against real generated data, with totals written out as exact
// numbers. Both indexes are read through one shared asset source, parsed on first use and kept for
// the rest of the process. A Strong's number picks its corpus in the lemma index, and that corpus
// supplies the record the statistics are built from. Verse rows take another path, through a
// concordance over the tagged books, and feed the collocation and parsing checks. Since the
// figures are exact, a change in the tagged text or in the grouping of books moves them.
FileAssetSource &generatedStatsAssets()
{
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    return assets;
}

const LexemeIndex &generatedStatsIndex()
{
    static const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &generatedStatsAssets()));
    return index;
}

const LexiconFinderIndex &generatedStatsFinder()
{
    static const LexiconFinderIndex finder
        = parseFinderIndex(AssetPacks::readBytes(LexiconFinderIndex::kAssetPath, &generatedStatsAssets()));
    return finder;
}

// Gives nothing when the number has no corpus or its corpus has no record, so callers assert on
// the result before reading it. The corpus pointer stays valid because the index it points into is
// static.
std::optional<LexemeStats> generatedStats(const QString &strong)
{
    const LexemeCorpus *corpus = generatedStatsIndex().corpusFor(strong);
    const std::optional<LexemeRecord> record = corpus ? corpus->record(strong) : std::nullopt;
    return record ? std::optional<LexemeStats>(LexemeStats::from(*corpus, *record)) : std::nullopt;
}

// The number must belong to a corpus of the lemma index, because the corpus is dereferenced to
// fill the request.
QList<LexemeOccurrence> generatedStatsRows(const QString &strong)
{
    // The concordance gets only this object's address, so it is static and outlives each
    // concordance built here.
    static LexemeTaggedBook books(LexemeTaggedBook::Deps{&generatedStatsAssets(), {}});
    LexiconConcordanceDeps deps;
    deps.books = &books;
    LexiconConcordance concordance(std::move(deps));
    const LexemeCorpus *corpus = generatedStatsIndex().corpusFor(strong);
    // The task is run to its end inside this call, while the local concordance it works on still
    // exists.
    return TestSupport::runTask(
        concordance.load({corpus->id, strong, corpus->order, "kjv", 0, std::nullopt, false}), std::chrono::seconds(60));
}

// Returns a pointer into the share's own list, so the share must outlive it; null means no group
// has that name.
const AuthorGroupStat *generatedGroup(const AuthorShare &share, const QString &name)
{
    for (const AuthorGroupStat &group : share.groups) {
        if (group.group.name == name) {
            return &group;
        }
    }
    return nullptr;
}

} // namespace

TEST(GeneratedLexemeStats, AgapaoSpreadHistoryAndAuthorShares)
{
    const std::optional<LexemeStats> stats = generatedStats("G0025");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->record.count, 143);
    EXPECT_EQ(stats->record.verseCount, 110);
    // The list covers books without the word too: 27 entries here, though the spread line counts
    // 22 with a use.
    EXPECT_EQ(stats->books.size(), 27);
    std::printf("[lexicon] G0025: %s; %s; dispersion %.3f (%s), densest %s ×%.2f\n", qPrintable(lexemeSpreadLine(*stats)),
        qPrintable(lexemeDensestLine(*stats, {})), stats->dispersion(), qPrintable(stats->dispersionInWords()),
        qPrintable(stats->mostConcentrated()->bookId), stats->concentrationFactor());
    EXPECT_EQ(lexemeSpreadLine(*stats), "143 times in 110 verses, in 22 of 27 books of the Greek New Testament");

    const AuthorShare share = AuthorShare::from(*stats);
    ASSERT_EQ(share.groups.size(), 5);
    const AuthorGroupStat *gospels = generatedGroup(share, "Gospels & Acts");
    const AuthorGroupStat *letters = generatedGroup(share, "Johannine Letters");
    ASSERT_TRUE(gospels && letters);
    EXPECT_EQ(gospels->count, 63);
    EXPECT_EQ(letters->count, 31);
    EXPECT_EQ(letters->words, 2601);
    EXPECT_EQ(share.byShare().first().group.name, "Gospels & Acts");
    EXPECT_TRUE(share.orderFlips());
    // The 44% is 63 of 143 uses. The letters have 31 uses in 2601 words, about 11.9 per thousand,
    // and 15.7 times as dense puts the Gospels and Acts near 0.76 per thousand.
    EXPECT_EQ(share.caption(),
        QString::fromUtf8("Gospels & Acts has 44% of all uses, but Johannine Letters uses it far more thickly — about 15.7x as dense."));
}

TEST(GeneratedLexemeStats, AHebrewWordAndAComparisonAcrossTheTestaments)
{
    const std::optional<LexemeStats> elohim = generatedStats("H0430");
    ASSERT_TRUE(elohim);
    const AuthorShare share = AuthorShare::from(*elohim);
    QStringList names;
    for (const AuthorGroupStat &group : share.groups) {
        names.append(group.group.name);
    }
    // List equality compares order as well, so this also fixes the sequence in which the groups
    // are listed.
    EXPECT_EQ(names, (QStringList{"Pentateuch", "Historical", "Wisdom & Poetry", "Major Prophets", "Minor Prophets"}));
    std::printf("[lexicon] H0430: %s\n", qPrintable(share.caption().value_or("none")));

    const LexemeComparison mixed = LexemeComparison::build(generatedStatsFinder(), generatedStatsIndex(), {"G0026", "H0157"});
    // A Greek and a Hebrew number do not share a comparison: one row remains, and a single row
    // counts as empty.
    ASSERT_EQ(mixed.rows.size(), 1);
    EXPECT_TRUE(mixed.isEmpty());
    const LexemeComparison love
        = LexemeComparison::build(generatedStatsFinder(), generatedStatsIndex(), {"G0026", "G0025", "G5368"});
    ASSERT_EQ(love.rows.size(), 3);
    for (const ComparisonRow &row : love.rows) {
        std::printf("[lexicon] compare %s \"%s\": %d uses, densest rate %.2f\n", qPrintable(row.id), qPrintable(row.label),
            row.stats.record.count, row.stats.maxValueRate());
        EXPECT_NE(row.label, row.id);
    }
    EXPECT_GT(love.sharedMax(), 0.0);
}

TEST(GeneratedLexemeStats, CollocatesAndParsingsOfRealWords)
{
    const QList<LexemeOccurrence> agapao = generatedStatsRows("G0025");
    // Rows are verses, not uses: 110 matches the verse count, while the word's 143 uses lie inside
    // the rows.
    ASSERT_EQ(agapao.size(), 110);
    const CollocationField field = LexemeCollocation::build(generatedStatsFinder(), agapao, "G0025");
    ASSERT_EQ(field.collocates.size(), 12);
    // The total counts the collocates found, beyond the twelve that are listed.
    EXPECT_GT(field.total, 12);
    QStringList shown;
    for (const Collocate &collocate : field.collocates) {
        shown.append(collocate.id + " " + collocate.transliteration + " ×" + QString::number(collocate.count));
    }
    std::printf("[lexicon] G0025 collocates (%d found): %s\n", field.total, qPrintable(shown.join(", ")));
    EXPECT_EQ(field.collocates.first().pos, MorphPos::noun);

    QList<LexemeToken> tokens;
    for (const LexemeOccurrence &row : generatedStatsRows("G2316")) {
        // A verse can hold the word more than once, so the matches of each row are flattened into
        // one token per use.
        tokens += row.matches();
    }
    EXPECT_EQ(tokens.size(), 1307);
    const std::optional<ParsingMatrix> theos = ParsingMatrix::build(false, std::nullopt, tokens);
    ASSERT_TRUE(theos);
    EXPECT_EQ(theos->axes, ParsingAxes::greekNominal);
    // Each token is either placed in the matrix or counted as unparsed, so the two must add up to
    // the number passed in.
    EXPECT_EQ(theos->total + theos->unparsed, 1307);
    std::printf("[lexicon] G2316 matrix: %d cells, %s\n", int(theos->cells.size()), qPrintable(theos->finding().value_or("no finding")));
}
