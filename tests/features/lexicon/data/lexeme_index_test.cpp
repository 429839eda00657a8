/*
 * Checks the parsing of per-corpus word counts, the choice of corpus by Strong's number, and the
 * loader that shares one parsed index. Records, counts and totals are three ways to read the same
 * lemma data, so they have to agree. A wrong shape parses to an empty index, while broken text
 * throws. The loader holds on to whatever parsed, even if it is empty, and reads again after a
 * missing asset.
 */
#include "features/lexicon/data/lexeme_index.h"

#include "services/assets/asset_source.h"
#include "test_support.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

TEST(LexemeIndex, ParsesTheDocumentAndSkipsDamagedParts)
{
    const LexemeIndex index = LexemeIndex::parse(R"({"corpora": {
        "TAGNT": {"books": {"john": 15635, "acts": "many", "mark": 11304.7}, "order": ["mark", "john", 3],
                  "lemmas": {"G0025": {"b": {"john": 3, "acts": 2, "mark": 0}},
                             "G0026": {"n": 116, "v": 106.9, "b": {"john": 7}, "f": [["ἀγάπη", 75], ["ἀγάπην"], "x", ["ἀγάπης", 129]]},
                             "G9999": 4}},
        "TAHOT": {"totalWords": 0, "books": {"genesis": 20613}, "order": [], "lemmas": {}},
        "broken": 7}})");

    ASSERT_EQ(index.corpora().keys(), QStringList({"TAGNT", "TAHOT"}));
    const LexemeCorpus *greek = index.greek();
    ASSERT_TRUE(greek);
    // Without "totalWords", the kept book counts summed (the text one is skipped, the
    // fraction truncated).
    EXPECT_EQ(greek->totalWords, 15635 + 11304);
    // The order is taken as written, with the number turned into text; it is not limited to the
    // ids in "books".
    EXPECT_EQ(greek->order, QStringList({"mark", "john", "3"}));
    // A stated total of 0 is kept and not replaced by the sum of the books, which would be 20613.
    EXPECT_EQ(index.hebrew()->totalWords, 0);

    // Without "n" and "v": the counts of "b" without the zero, for both.
    const std::optional<LexemeRecord> agapao = index.record("G0025");
    ASSERT_TRUE(agapao);
    EXPECT_EQ(agapao->count, 5);
    EXPECT_EQ(agapao->verseCount, 5);
    EXPECT_EQ(agapao->byBook, (QMap<QString, int>{{"john", 3}, {"acts", 2}}));

    const std::optional<LexemeRecord> agape = index.record("G0026");
    ASSERT_TRUE(agape);
    EXPECT_EQ(agape->count, 116);
    EXPECT_EQ(agape->verseCount, 106);
    // A form needs its count beside it, so "ἀγάπην" alone and the bare "x" are dropped; the rest
    // keep their order.
    EXPECT_EQ(agape->forms, QList<LexemeForm>({{"ἀγάπη"}, {"ἀγάπης"}}));
    EXPECT_FALSE(index.record("G9999"));
    EXPECT_FALSE(index.record("G0025x"));
    // The counts alone: the same record without its forms.
    LexemeRecord countsOnly = *agape;
    countsOnly.forms.clear();
    EXPECT_EQ(index.counts("G0026"), countsOnly);
    // This lemma lists no forms, so its counts equal the full record.
    EXPECT_EQ(index.counts("G0025"), agapao);
    EXPECT_FALSE(index.counts("G9999"));
    EXPECT_FALSE(index.counts("H0001"));
    // The totals without decoding a record count as the records do.
    EXPECT_EQ(greek->totalOf("G0025"), 5);
    EXPECT_EQ(greek->totalOf("G0026"), 116);
    // A damaged lemma has no record, but its total is a plain 0.
    EXPECT_EQ(greek->totalOf("G9999"), 0);
}

TEST(LexemeIndex, ChoosesTheCorpusByTheIdsLetter)
{
    const LexemeIndex index = LexemeIndex::parse(R"({"corpora": {"TAGNT": {}, "TAHOT": {}}})");
    // The expected pointers point into index, which must outlive the table. A leading H selects
    // the Hebrew corpus; a G, a bare number and an empty id go to the Greek.
    const struct
    {
        const char *id;
        const LexemeCorpus *corpus;
    } cases[] = {{"H0430", index.hebrew()}, {"G3056", index.greek()}, {"3056", index.greek()}, {"", index.greek()}};
    for (const auto &c : cases) {
        EXPECT_EQ(index.corpusFor(c.id), c.corpus) << c.id;
    }
    const LexemeIndex greekOnly = LexemeIndex::parse(R"({"corpora": {"TAGNT": {}}})");
    // A Hebrew id without a Hebrew corpus gives null and does not fall back to the Greek.
    EXPECT_FALSE(greekOnly.corpusFor("H0430"));
}

TEST(LexemeIndex, AWrongShapeIsTheEmptyIndexButBrokenTextFails)
{
    EXPECT_TRUE(LexemeIndex::parse("[]").isEmpty());
    EXPECT_TRUE(LexemeIndex::parse(R"({"corpora": []})").isEmpty());
    EXPECT_THROW(LexemeIndex::parse("{\"corpora\": "), FormatError);
}

TEST(LexemeIndexLoader, LoadsOnceForAllCallersAndRetriesOnlyAFailedLoad)
{
    FakeAssetSource assets;
    LexemeIndexLoader loader(&assets);

    // Missing: the empty index, and the next call reads again.
    EXPECT_TRUE(TestSupport::runTask(loader.load())->isEmpty());
    const int missedReads = assets.readCount(LexemeIndex::kAssetPath);
    assets.add(LexemeIndex::kAssetPath, R"({"corpora": {"TAGNT": {"lemmas": {"G0025": {"n": 143}}}}})");
    // Both loads are started before either is waited for, so the second call can meet the first
    // one's load. Equal results and a single extra read show that they share it.
    auto first = TestSupport::start(loader.load());
    auto second = TestSupport::start(loader.load());
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(5)));
    ASSERT_TRUE(TestSupport::waitUntilReady(second, std::chrono::seconds(5)));
    EXPECT_EQ(TestSupport::resultOf(first), TestSupport::resultOf(second));
    EXPECT_EQ(TestSupport::resultOf(first)->record("G0025")->count, 143);
    EXPECT_EQ(assets.readCount(LexemeIndex::kAssetPath), missedReads + 1);
    EXPECT_EQ(TestSupport::runTask(loader.load()), TestSupport::resultOf(first));
    EXPECT_EQ(assets.readCount(LexemeIndex::kAssetPath), missedReads + 1);

    // A well-formed index of the wrong shape stays loaded too.
    FakeAssetSource odd;
    odd.add(LexemeIndex::kAssetPath, "[]");
    LexemeIndexLoader oddLoader(&odd);
    EXPECT_TRUE(TestSupport::runTask(oddLoader.load())->isEmpty());
    EXPECT_TRUE(TestSupport::runTask(oddLoader.load())->isEmpty());
    // An empty result alone does not cause another read: here the asset existed and parsed, unlike
    // the missing one above.
    EXPECT_EQ(odd.readCount(LexemeIndex::kAssetPath), 1);
}
