// Word study over the assets the build generates: the KJV word-study source with its
// Strong's aggregates, the built-in lexicons and the tagged Hebrew text.

#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/offline_tagged_text.h"
#include "services/bible/tagged_text_service.h"
#include "services/word_study/lexicon_service.h"
#include "services/word_study/word_study_service.h"
#include "utils/json_table.h"

#include "async_test_support.h"

#include <QFile>
#include <QMutex>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The generated assets, counting the source files read.
class CountingAssets final : public AssetSource
{
public:
    CountingAssets()
        : m_files({TestSupport::generatedAssetRoot()})
    { }

    // Notes the path before the read is passed on, so a source file that turns out to be missing
    // is counted as well. Paths outside the sources prefix, such as the aggregates, leave no trace
    // in the list.
    std::optional<QByteArray> read(const QString &path) const override
    {
        if (path.startsWith(WordStudyService::kSourcesPrefix)) {
            // The lock covers the list alone and is released before the file is read, so parallel
            // reads do not wait for each other's disk access.
            QMutexLocker lock(&m_lock);
            m_sourceReads.append(path);
        }
        return m_files.read(path);
    }
    bool exists(const QString &path) const override { return m_files.exists(path); }

    // Hands out a copy taken under the lock, in the order the reads began and with repeats kept.
    // Comparing it with a one-element list therefore also shows that the file was read a single
    // time.
    QStringList sourceReads() const
    {
        QMutexLocker lock(&m_lock);
        return m_sourceReads;
    }

private:
    FileAssetSource m_files;
    mutable QMutex m_lock;
    mutable QStringList m_sourceReads;
};

// The services wired together over the generated files, with no backend. They hold pointers to
// their siblings and a lambda captures this, so an instance has to stay where it was built.
// Declaration order is construction order: the assets come first and the word study service last,
// and destruction runs the other way, so a service goes before what it points to.
struct GeneratedWordStudy
{
    GeneratedWordStudy()
        : text(BibleJsonService::Deps{&assets, nullptr, nullptr, {}, {}})
        , offline(OfflineTaggedText::Deps{[this](QString path) { return AssetPacks::loadString(std::move(path), &assets); },
              [](QString) -> Task<QString> { co_return QString(); }, {}})
        , tagged(TaggedTextService::Deps{
              &offline, [](QString, QString, int) -> Task<QList<TaggedRow>> { co_return QList<TaggedRow>(); }})
        , lexicon(LexiconServiceDeps{&assets, nullptr, nullptr, nullptr, &changes})
        , service(deps())
    { }

    // Runs inside the constructor's initializer list, while the last member is being built. It
    // takes addresses of members declared earlier, so service must stay below them.
    WordStudyServiceDeps deps()
    {
        WordStudyServiceDeps d;
        d.assets = &assets;
        d.text = &text;
        d.taggedText = &tagged;
        d.lexicon = &lexicon;
        d.packChanges = &changes;
        return d;
    }

    CountingAssets assets;
    AssetPackChanges changes;
    BibleJsonService text;
    OfflineTaggedText offline;
    TaggedTextService tagged;
    LexiconService lexicon;
    WordStudyService service;
};

// The fast result, once the full step has finished too: no worker may outlive the services.
WordStudyResult fastResult(const WordLookup &lookup)
{
    TestSupport::waitUntilReady(lookup.full, std::chrono::seconds(60));
    return TestSupport::awaitResult(lookup.fast);
}

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave the test running. The path has to be a string literal, since it is pasted onto "/" at
// compile time.
#define REQUIRE_GENERATED_WORD_STUDY(path)                                                                                                 \
    if (!QFile::exists(TestSupport::generatedAssetRoot() + QStringLiteral("/" path))) {                                                    \
        GTEST_SKIP() << path << " was not generated";                                                                                      \
    }

} // namespace

TEST(GeneratedWordStudy, JohnThreeSixteenLovedIsAgapao)
{
    REQUIRE_GENERATED_WORD_STUDY("assets/word_study/strong_index_kjv.json");
    GeneratedWordStudy g;
    // The 0 picks the first "loved" of the verse, counting from zero, and the 16 is the verse. The
    // same count appears in the token key "loved|0".
    const WordLookup lookup = g.service.lookupWord("john", 3, "loved", 0, "kjv", 16);
    const WordStudyResult fast = TestSupport::awaitResult(lookup.fast);
    EXPECT_EQ(fast.strongNumber, "G0025");
    EXPECT_EQ(fast.alignmentOutcome, WordAlignmentOutcome::exact);
    EXPECT_EQ(fast.languageLabel, "Greek");
    EXPECT_EQ(fast.sourceId, "kjv");
    ASSERT_TRUE(fast.lexiconEntry.has_value());
    EXPECT_EQ(fast.lexiconEntry->sourceId, "greek-backup");
    // The lemma is compared without its accents. A missing lemma becomes an empty string and fails
    // the comparison instead of being dereferenced.
    EXPECT_EQ(TaggedTextService::normalizeAncient(fast.lexiconEntry->lemma.value_or(QString())), "αγαπαω");

    // The alignment is the verse's words carrying G0025, as the verse map has them.
    const VerseAlignmentMap map = runTask(g.service.alignVerseTokens("john", 3, "kjv", 16));
    QStringList withNumber;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value() == QLatin1String("G0025")) {
            withNumber.append(it.key());
        }
    }
    QStringList aligned;
    for (const WordStudyAlignedVerseToken &token : fast.alignment->tokens) {
        aligned.append(token.key());
    }
    // The map's own order says nothing about word order, so its keys are sorted before the two
    // lists are compared. One key is expected, hence the tokens need no sorting.
    withNumber.sort();
    EXPECT_EQ(aligned, withNumber);
    EXPECT_EQ(aligned, QStringList({"loved|0"}));
    EXPECT_EQ(map.value("god|0"), "G2316");

    // The full step answers from the aggregates: no other book is read.
    const JsonTable aggregates = parseJsonTable(*g.assets.read(QStringLiteral("assets/word_study/strong_index_kjv.json")));
    const WordStudyResult full = TestSupport::awaitResult(lookup.full);
    // The total is the "v" figure of the aggregates, a count of verses. The occurrence list stays
    // empty until it is asked for below.
    EXPECT_EQ(full.totalOccurrences, aggregates["strongs"]["G0025"]["v"].get<int>());
    EXPECT_TRUE(full.occurrences.isEmpty());
    EXPECT_FALSE(full.renderings.isEmpty());
    // Has to come before ensureFullOccurrences, which reads further books. Up to here the fast
    // step, the verse map and the full step have shared one read of John.
    EXPECT_EQ(g.assets.sourceReads(), QStringList({"assets/bible/sources/kjv/73-JHNeng-kjv2006.usfm"}));

    // Reading every verse agrees with the aggregates' verse count.
    const WordStudyResult every = runTask(g.service.ensureFullOccurrences(full), std::chrono::seconds(60));
    EXPECT_EQ(every.occurrences.size(), full.totalOccurrences);
    // The list starts at Matthew although the lookup was made in John, so it does not begin with
    // the book that was open.
    EXPECT_EQ(every.occurrences.first().bookId, "matthew");
    EXPECT_EQ(every.totalOccurrences, full.totalOccurrences);

    // The preferred Greek lexicon is the Abbott-Smith.
    const auto primary = runTask(g.lexicon.lookupByStrong(QStringLiteral("G0025"), {QStringLiteral("greek-primary")}));
    ASSERT_TRUE(primary.has_value());
    EXPECT_EQ(primary->sourceId, "greek-primary");
    EXPECT_EQ(primary->sourceLabel, "Abbott-Smith (Brief)");
    EXPECT_TRUE(primary->definition.has_value());
    EXPECT_EQ(lexiconAttributionForSourceId(primary->sourceId)->work, "Abbott-Smith, A Manual Greek Lexicon of the New Testament");
}

TEST(GeneratedWordStudy, GenesisOneOneBeginningIsReshit)
{
    REQUIRE_GENERATED_WORD_STUDY("assets/bible/sources/kjv/02-GENeng-kjv2006.usfm");
    GeneratedWordStudy g;
    const WordStudyResult beginning = fastResult(g.service.lookupWord("genesis", 1, "beginning", 0, "kjv", 1));
    EXPECT_EQ(beginning.strongNumber, "H7225");
    EXPECT_EQ(beginning.languageLabel, "Hebrew");
    ASSERT_TRUE(beginning.lexiconEntry.has_value());
    EXPECT_EQ(beginning.lexiconEntry->strongNumber, "H7225");

    // The same word in the Hebrew text, through the tagged text.
    if (QFile::exists(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/tagged_text/TAHOT_genesis.json"))) {
        // The word is passed as printed, with its vowel points and the prefixed preposition. The
        // number expected is that of the noun, the same as for the English "beginning".
        const WordStudyResult hebrew = fastResult(g.service.lookupWord("genesis", 1, "בְּרֵאשִׁית", 0, "wlc", 1));
        EXPECT_EQ(hebrew.strongNumber, "H7225");
        EXPECT_EQ(hebrew.languageLabel, "Hebrew");
        EXPECT_FALSE(runTask(g.service.alignVerseTokens("genesis", 1, "wlc", 1)).isEmpty());
    }
}

TEST(GeneratedWordStudy, AgapesRenderingsInTheKjvAreItsUsesAndNoArticleIsOne)
{
    REQUIRE_GENERATED_WORD_STUDY("assets/word_study/strong_index_kjv.json");
    GeneratedWordStudy g;
    // "the same love" (Philippians 2:2): the module tags "the" with ἀγάπη's number too.
    const VerseAlignmentMap map = runTask(g.service.alignVerseTokens("philippians", 2, "kjv", 2));
    EXPECT_EQ(map.value("love|0"), "G0026");
    EXPECT_FALSE(map.contains("the|0")) << qPrintable(map.value("the|0"));

    // Every use counts once, "love’s sake" (Philemon 9) as "love": the renderings add up
    // to the total the shares are taken of, which is the word's 116 uses.
    const QList<WordRenderingStat> renderings = runTask(g.service.renderingsForStrong("G0026", "kjv"));
    // Joining words and counts into one string checks the order too: the most frequent rendering
    // comes first. The sum is 86 + 28 + 1 + 1 = 116.
    QStringList seen;
    int sum = 0;
    for (const WordRenderingStat &stat : renderings) {
        seen << stat.rendering + QLatin1Char(' ') + QString::number(stat.count);
        sum += stat.count;
    }
    EXPECT_EQ(seen.join(", "), "love 86, charity 28, charitably 1, dear 1");
    // The total comes from a call of its own. Were it larger than the sum, the shares shown for
    // the renderings would not add up to the whole.
    EXPECT_EQ(runTask(g.service.renderingTotalForStrong("G0026", "kjv")), sum);
    EXPECT_EQ(sum, 116);
}
