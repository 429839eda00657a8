/*
 * Builds a word's orbit graph from canned data and checks which nodes, labels and details come
 * out. The fixture hands the loader one coroutine per source; those that need state reach back to
 * the fixture, so it must outlive each run. The dossier decides how far a load can go: its
 * statistics name the books to search, the concordance then gives the verses, and the chapter
 * texts show which verse carries which rendering. Two flags take the statistics and the entry away
 * to test the reduced results.
 */
#include "features/lexicon/application/lexeme_orbit_loader.h"

#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

LexemeOccurrence loaderOccurrence(const QString &book, int chapter, int verse)
{
    LexemeOccurrence occurrence;
    occurrence.bookId = book;
    occurrence.chapter = chapter;
    occurrence.verse = verse;
    return occurrence;
}

// G0026 in John 13:34-35 and 1 Corinthians 13:4, 13:13; the texts read per chapter.
struct OrbitLoaderFixture
{
    QStringList chaptersRead;
    // Stays empty unless the concordance source runs, so a set value proves that the loader asked
    // for verses.
    std::optional<LexiconConcordanceQuery> asked;
    bool withStats = true;
    bool withEntry = true;

    // The flags are read when the dossier source runs, not when this method does, because the
    // lambda holds a pointer to the fixture rather than copies.
    LexemeOrbitSources sources()
    {
        LexemeOrbitSources s;
        s.dossier = [this](QString id, QStringList) -> Task<LexemeDossier> {
            LexemeDossier dossier;
            dossier.strong = id;
            if (withEntry) {
                LexiconEntryRecord entry;
                entry.lemma = QStringLiteral("ἀγάπη");
                entry.transliteration = QStringLiteral(" agapē ");
                entry.gloss = QStringLiteral("love");
                dossier.entry = entry;
            }
            if (withStats) {
                // Acts belongs to the corpus and stands between the two books in its order, but
                // the lemma has no count there. The query should therefore leave it out, giving
                // john and 1-corinthians.
                const LexemeIndex index = LexemeIndex::parse(R"({"corpora": {"TAGNT": {"books": {"john": 100, "1-corinthians": 90, "acts": 50},
                    "order": ["john", "acts", "1-corinthians"], "lemmas": {"G0026": {"n": 4, "b": {"john": 2, "1-corinthians": 2}}}}}})");
                dossier.stats = LexemeStats::from(*index.greek(), *index.record("G0026"));
            }
            co_return dossier;
        };
        // The rarer rendering is listed first on purpose: the expected graph has "love" (3) as r:0
        // and "charity" (2) as r:1.
        s.renderings = [](QString, QString) -> Task<QList<WordRenderingStat>> { co_return QList<WordRenderingStat>{{"charity", 2}, {"love", 3}}; };
        s.renderingTotal = [](QString, QString) -> Task<int> { co_return 5; };
        s.peerGroup = [](QString, QString) -> Task<std::optional<ResolvedThemeSet>> { co_return std::nullopt; };
        s.concordance = [this](LexiconConcordanceQuery query) -> Task<QList<LexemeOccurrence>> {
            asked = query;
            co_return QList<LexemeOccurrence>{loaderOccurrence("john", 13, 34), loaderOccurrence("john", 13, 35),
                loaderOccurrence("1-corinthians", 13, 4), loaderOccurrence("1-corinthians", 13, 13)};
        };
        s.finder = []() -> Task<std::shared_ptr<const LexiconFinderIndex>> { co_return std::make_shared<const LexiconFinderIndex>(); };
        // Returns a whole chapter keyed by verse number. The keys must match the occurrences
        // above, 34 and 35 in John, 4 and 13 in 1 Corinthians, or no text would be found for them.
        s.chapterScripture = [this](QString bookId, int chapter, QString translationId) -> Task<VerseTexts> {
            chaptersRead.append(QStringLiteral("%1 %2 %3").arg(bookId).arg(chapter).arg(translationId));
            if (bookId == "john") {
                co_return VerseTexts{{34, "that ye love one another"}, {35, "if ye have love one to another"}};
            }
            co_return VerseTexts{{4, "Charity suffereth long"}, {13, "the greatest of these is charity"}};
        };
        s.canon = []() -> Task<QList<CanonBook>> { co_return QList<CanonBook>{{"john", "John", 21}, {"1-corinthians", "1 Corinthians", 16}}; };
        return s;
    }
};

QStringList loaderNodeIds(const OrbitGraph &graph)
{
    QStringList ids;
    for (const OrbitNode &node : graph.nodes()) {
        ids.append(node.id);
    }
    return ids;
}

} // namespace

TEST(LexemeOrbitLoader, GathersTheWordsRenderingsVersesAndCounts)
{
    OrbitLoaderFixture f;
    const std::optional<OrbitGraph> graph = TestSupport::runTask(loadLexemeOrbitGraph({}, "G0026", "niv", f.sources()));
    ASSERT_TRUE(graph);
    // The books that hold the word, in corpus order, in the word-study source of the
    // translation, without English.
    ASSERT_TRUE(f.asked);
    EXPECT_EQ(f.asked->bookIds, QStringList({"john", "1-corinthians"}));
    EXPECT_FALSE(f.asked->withEnglish);
    EXPECT_EQ(graph->root().label, "agapē");
    // The padded id G0026 is shown as G26, and the 4 is the lemma's "n" from the index. The label
    // above shows the transliteration with its outer spaces trimmed.
    EXPECT_EQ(graph->root().detail, "G26 · 4×");
    // "love": first in John, none in another book; "charity": first 13:4, then from the end
    // of another book none, so one verse each.
    EXPECT_EQ(loaderNodeIds(*graph), QStringList({"w", "r:0", "v:john:13:34", "r:1", "v:1-corinthians:13:4"}));
    EXPECT_EQ(graph->byId("v:1-corinthians:13:4")->label, "1 Cor 13:4");
    // Four occurrences lie in two chapters, and two renderings are looked up in them, yet each
    // chapter is read once.
    EXPECT_EQ(f.chaptersRead.size(), 2);

    // Without statistics: no verses or counts; without entry and statistics: no map.
    f.withStats = false;
    const std::optional<OrbitGraph> bare = TestSupport::runTask(loadLexemeOrbitGraph({}, "G0026", "kjv", f.sources()));
    ASSERT_TRUE(bare);
    // The renderings come from their own source, so both nodes remain when the verses are gone.
    EXPECT_EQ(loaderNodeIds(*bare), QStringList({"w", "r:0", "r:1"}));
    EXPECT_EQ(bare->root().detail, "G26");
    f.withEntry = false;
    EXPECT_FALSE(TestSupport::runTask(loadLexemeOrbitGraph({}, "G0026", "kjv", f.sources())));
}
