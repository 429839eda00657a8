// The word services over the generated tagged books and lemma index: the concordance counts
// the verses the lemma index counts, the usage line reads the real spread of a word, and
// the finder lists a real verse's tagged words.

#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/application/lexicon_finder_service.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexeme_usage_line.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Runs the lexicon's services over the generated files. Each service gets its tagged words from a
// LexemeTaggedBook, and the lemma index supplies independent totals to compare with and the usage
// lines. The asset source and the index are function-local statics, built on first use and shared
// by the later tests. Each test that needs a book builds its own and declares it before the
// service, which is handed a pointer to it, so the service is destroyed first.
// TestSupport::runTask turns each coroutine into a plain result.
FileAssetSource &generatedWordsAssets()
{
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    return assets;
}

const LexemeIndex &generatedWordsLemmaIndex()
{
    static const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &generatedWordsAssets()));
    return index;
}

} // namespace

TEST(GeneratedLexiconWords, TheConcordanceCountsTheVersesTheLemmaIndexCounts)
{
    LexemeTaggedBook books(LexemeTaggedBook::Deps{&generatedWordsAssets(), {}});
    LexiconConcordanceDeps deps;
    deps.books = &books;
    LexiconConcordance concordance(std::move(deps));
    for (const char *strong : {"G0026", "G0025", "H0430"}) {
        const LexemeCorpus *corpus = generatedWordsLemmaIndex().corpusFor(strong);
        ASSERT_TRUE(corpus);
        const std::optional<LexemeRecord> record = corpus->record(strong);
        ASSERT_TRUE(record);
        const QList<LexemeOccurrence> rows = TestSupport::runTask(
            concordance.load({corpus->id, strong, corpus->order, "kjv", 0, std::nullopt, false}), std::chrono::seconds(60));
        // A row stands for one verse and its matchIndexes for the matching words inside it, so a
        // verse that uses the word twice adds one row but two matches. That is why the rows are
        // held to verseCount and the sum to count.
        int matches = 0;
        for (const LexemeOccurrence &row : rows) {
            matches += int(row.matchIndexes.size());
        }
        EXPECT_EQ(rows.size(), record->verseCount) << strong;
        EXPECT_EQ(matches, record->count) << strong;
        std::printf("[lexicon] %s: %d concordance rows, lemma index %d verses, %d uses\n", strong, int(rows.size()), record->verseCount,
            record->count);
    }
}

TEST(GeneratedLexiconWords, UsageLinesOfRealWords)
{
    // The expected lines differ in shape: no group stands out, one group leads and gets a
    // percentage, or two groups are named together.
    const struct
    {
        const char *strong;
        const char *line;
    } cases[] = {
        {"H0430", "Spread widely — no single part of the canon owns it."},
        {"G0026", "Mostly in Paul's letters — 65% of its uses."},
        {"G0025", "Mainly in the Gospels and Acts and in the general epistles."},
    };
    for (const auto &c : cases) {
        const std::optional<QString> line = LexemeUsageLine::forStrong(c.strong, generatedWordsLemmaIndex());
        ASSERT_TRUE(line) << c.strong;
        std::printf("[lexicon] usage line %s: %s\n", c.strong, qPrintable(*line));
        EXPECT_EQ(*line, QString::fromUtf8(c.line)) << c.strong;
    }
}

TEST(GeneratedLexiconWords, TheFinderListsARealVerse)
{
    LexemeTaggedBook books(LexemeTaggedBook::Deps{&generatedWordsAssets(), {}});
    LexiconFinderServiceDeps deps;
    deps.books = &books;
    deps.finderIndex = []() -> Task<std::shared_ptr<const LexiconFinderIndex>> {
        co_return std::make_shared<const LexiconFinderIndex>(
            parseFinderIndex(AssetPacks::readBytes(LexiconFinderIndex::kAssetPath, &generatedWordsAssets())));
    };
    // The verse text is always empty here, so the words checked below can't come from it.
    deps.verseText = [](QString, int, int, QString) -> Task<QString> { co_return QString(); };
    LexiconFinderService finder(std::move(deps));
    const std::optional<FinderVerseResult> john = TestSupport::runTask(finder.verse("John 3:16", "kjv"));
    ASSERT_TRUE(john);
    // Fatal, because the checks that follow index into the list.
    ASSERT_EQ(john->words.size(), 25);
    EXPECT_EQ(john->words.at(2).token.displayForm(), QString::fromUtf8("ἠγάπησεν"));
    EXPECT_EQ(john->words.at(2).token.strong, "G0025");
    const std::optional<FinderVerseResult> genesis = TestSupport::runTask(finder.verse("Genesis 1:1", "kjv"));
    ASSERT_TRUE(genesis);
    EXPECT_EQ(genesis->words.first().token.strong, "H7225");
    EXPECT_EQ(TestSupport::runTask(finder.taggedVerses("jude", 1)).size(), 25);
    // The Greek text's default edition leaves out John 7:53-8:11: its John 8 begins at 12.
    const QList<int> john8 = TestSupport::runTask(finder.taggedVerses("john", 8));
    ASSERT_FALSE(john8.isEmpty());
    EXPECT_EQ(john8.first(), 12);
    // The number is given without G or H. Exactly one lemma may come back, the Greek one, and no
    // Hebrew word of the same number beside it.
    const QList<FinderLemma> logos = TestSupport::runTask(finder.original("3056"));
    ASSERT_EQ(logos.size(), 1);
    EXPECT_EQ(logos.first().id, "G3056");
}
