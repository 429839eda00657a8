/*
 * Checks the search index behind the lexicon finder: its parsing, the search by original-language
 * key, the search by English word, and its loader. Keys and English words lead to Strong's ids,
 * and the ids lead to lemmas holding counts and renderings. Original-language search lists exact
 * hits before prefix hits and stops at 40. English lookups can fall back to the KJV's data. The
 * loader turns missing or broken data into an empty index that it does not keep.
 */
#include "features/lexicon/data/lexicon_finder_index.h"

#include "services/assets/asset_source.h"
#include "test_support.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

namespace {

QStringList finderIndexIds(const QList<FinderLemma> &lemmas)
{
    QStringList ids;
    for (const FinderLemma &lemma : lemmas) {
        ids.append(lemma.id);
    }
    return ids;
}

// Lemmas G0001..G00nn under one key each, with `count` the number.
QByteArray manyUnderOneKey(int exact, const char *key)
{
    Json lemmas = Json::object();
    Json ids = Json::array();
    for (int i = 1; i <= exact; ++i) {
        const std::string id = QStringLiteral("G%1").arg(i, 4, 10, QLatin1Char('0')).toStdString();
        lemmas[id] = Json{{"l", "x"}, {"n", i}};
        ids.push_back(id);
    }
    // The two extra lemmas sit under longer keys that begin with the given one. The later key,
    // ending in "ta", has the higher count, so sorting by key and sorting by count give different
    // orders.
    lemmas["G9001"] = Json{{"n", 5}};
    lemmas["G9002"] = Json{{"n", 9}};
    return QByteArray::fromStdString(Json{{"lemmas", lemmas},
        {"keys", Json{{key, ids}, {std::string(key) + "s", Json::array({"G9001"})}, {std::string(key) + "ta", Json::array({"G9002"})}}}}
                                         .dump());
}

} // namespace

TEST(LexiconFinderIndex, ParsesTheDocumentAndSkipsDamagedParts)
{
    const LexiconFinderIndex index = parseFinderIndex(R"({
        "fold": {"ā": "a", "ē": 5},
        "lemmas": {"G0026": {"l": "ἀγάπη", "t": "agápē", "a": null, "g": "love", "p": "ag-ah'-pay", "n": 116.9,
                             "e": {"kjv": "love", "web": 3}},
                   "G0025": {"n": "many", "e": []},
                   "G9999": 4},
        "keys": {"agape": ["G0026", 7], "broken": "G0026"},
        "english": {"kjv": {"love": [["G0026", 86], ["G0025", "x"], ["G5368"], 3], "bad": {}},
                    "web": 2}})");
    EXPECT_EQ(index.fold().value("ē"), "5");
    const FinderLemma *agape = index.lemma("G0026");
    ASSERT_TRUE(agape);
    EXPECT_EQ(agape->lemma, "ἀγάπη");
    EXPECT_EQ(agape->translit, "agápē");
    EXPECT_EQ(agape->altTranslit, "");
    EXPECT_EQ(agape->gloss, "love");
    EXPECT_EQ(agape->pronunciation, "ag-ah'-pay");
    EXPECT_EQ(agape->count, 116);
    EXPECT_EQ(agape->renderings, (QHash<QString, QString>{{"kjv", "love"}, {"web", "3"}}));
    const FinderLemma *agapao = index.lemma("G0025");
    ASSERT_TRUE(agapao);
    // A count that is no number becomes 0 and the lemma is kept; "G9999" is dropped because its
    // whole value is no object.
    EXPECT_EQ(agapao->count, 0);
    EXPECT_TRUE(agapao->renderings.isEmpty());
    EXPECT_FALSE(index.lemma("G9999"));
    EXPECT_FALSE(index.lemma("G26"));

    // Ids under a key are not checked against the lemmas here: the number 7 stays as the text "7".
    EXPECT_EQ(index.keys().value("agape"), QStringList({"G0026", "7"}));
    EXPECT_FALSE(index.keys().contains("broken"));
    // A pair with an unreadable count is kept with 0, while "G5368" without a count and the bare 3
    // are dropped.
    EXPECT_EQ(index.searchEnglish("love", "kjv"), (QList<EnglishRendering>{{"G0026", 86}, {"G0025", 0}}));
    EXPECT_TRUE(index.english().value("kjv").contains("bad") == false);
    EXPECT_FALSE(index.english().contains("web"));

    EXPECT_TRUE(parseFinderIndex("[]").isEmpty());
    EXPECT_TRUE(parseFinderIndex(R"({"lemmas": [], "keys": 3})").isEmpty());
    EXPECT_THROW(parseFinderIndex("{\"lemmas\": "), FormatError);
}

TEST(LexiconFinderIndex, SearchesExactKeysThenPrefixesByCount)
{
    // 40 or more exact hits: the first 40 of them and no prefix matches.
    const LexiconFinderIndex crowded = parseFinderIndex(manyUnderOneKey(45, "logo"));
    // The capital in the query makes no difference to the match with the key "logo".
    const QList<FinderLemma> first = crowded.searchOriginal("Logo");
    ASSERT_EQ(first.size(), 40);
    EXPECT_EQ(first.first().id, "G0001");
    // Exact hits stay in the key's own order. Sorting by count would have put G0045 first, but it
    // falls beyond the cut.
    EXPECT_EQ(first.last().id, "G0040");

    // Three exact hits, then the keys the query begins, most frequent first.
    const LexiconFinderIndex few = parseFinderIndex(manyUnderOneKey(3, "logo"));
    // The exact hits keep their listed order although their counts rise from 1 to 3; then G9002
    // with count 9 precedes G9001 with 5.
    EXPECT_EQ(finderIndexIds(few.searchOriginal("logo")), QStringList({"G0001", "G0002", "G0003", "G9002", "G9001"}));
    EXPECT_EQ(finderIndexIds(few.searchOriginal("logos")), QStringList({"G9001"}));
    // A blank query must return nothing; taken as an empty prefix it would match every key.
    EXPECT_TRUE(few.searchOriginal("  ").isEmpty());
    EXPECT_TRUE(few.searchOriginal("zzz").isEmpty());

    // Ids without a lemma are left out after the cut, and an id met twice counts once.
    const LexiconFinderIndex gaps = parseFinderIndex(R"({"lemmas": {"G0002": {"n": 1}, "G0003": {"n": 2}},
        "keys": {"ab": ["G0001", "G0002"], "abc": ["G0003", "G0002"], "abd": ["G0002"]}})");
    // G0001 has no lemma and is left out. G0002 is an exact hit, so its repeats under "abc" and
    // "abd" add nothing, and it stays ahead of G0003 despite the lower count.
    EXPECT_EQ(finderIndexIds(gaps.searchOriginal("ab")), QStringList({"G0002", "G0003"}));
}

TEST(LexiconFinderIndex, EnglishAndRenderingsFallBackToKjv)
{
    const LexiconFinderIndex index = parseFinderIndex(R"({
        "lemmas": {"G0025": {"e": {"kjv": "love", "bsb": "loved"}}, "H0157": {"e": {"web": "love"}}},
        "english": {"kjv": {"love": [["G0025", 62], ["H0157", 3]]}, "web": {"loved": [["H0157", 1]]}}})");
    // A translation without English lists reads the KJV's; one that has lists does not.
    EXPECT_EQ(index.searchEnglish(" Love ", "asv"), (QList<EnglishRendering>{{"G0025", 62}, {"H0157", 3}}));
    // The fallback is decided per translation, not per word: web has a list without "love", so the
    // KJV's entry is not used.
    EXPECT_TRUE(index.searchEnglish("love", "web").isEmpty());
    EXPECT_EQ(index.searchEnglish("loved", "web"), (QList<EnglishRendering>{{"H0157", 1}}));
    EXPECT_TRUE(parseFinderIndex("{}").searchEnglish("love", "kjv").isEmpty());

    // A rendering falls back per lemma: bsb has its own for G0025, web takes the KJV's "love", and
    // H0157 has neither a bsb nor a kjv one and gives nothing.
    EXPECT_EQ(index.topRenderingFor("G0025", "bsb"), "loved");
    EXPECT_EQ(index.topRenderingFor("G0025", "web"), "love");
    EXPECT_EQ(index.topRenderingFor("H0157", "bsb"), std::nullopt);
    EXPECT_EQ(index.topRenderingFor("G9999", "kjv"), std::nullopt);
}

TEST(LexiconFinderIndexLoader, LoadsOnceAndRetriesAFailedLoad)
{
    FakeAssetSource assets;
    LexiconFinderIndexLoader loader(&assets);
    EXPECT_TRUE(TestSupport::runTask(loader.load())->isEmpty());
    assets.add(LexiconFinderIndex::kAssetPath, "{\"lemmas\": ");
    // The parser throws on this text, but the loader answers with an empty index.
    EXPECT_TRUE(TestSupport::runTask(loader.load())->isEmpty());
    // Taken after both failures, so the final count covers just the three loads that follow, which
    // together cost one read.
    const int failedReads = assets.readCount(LexiconFinderIndex::kAssetPath);
    assets.add(LexiconFinderIndex::kAssetPath, R"({"lemmas": {"G0026": {"n": 116}}})");
    auto first = TestSupport::start(loader.load());
    auto second = TestSupport::start(loader.load());
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(5)));
    ASSERT_TRUE(TestSupport::waitUntilReady(second, std::chrono::seconds(5)));
    EXPECT_EQ(TestSupport::resultOf(first), TestSupport::resultOf(second));
    EXPECT_EQ(TestSupport::resultOf(first)->lemma("G0026")->count, 116);
    EXPECT_EQ(TestSupport::runTask(loader.load()), TestSupport::resultOf(first));
    EXPECT_EQ(assets.readCount(LexiconFinderIndex::kAssetPath), failedReads + 1);
}
