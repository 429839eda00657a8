/*
 * Checks how the JSON lexeme copy becomes entries looked up by Strong's number, and how its loader
 * keeps the result. Damaged entries and senses are dropped or reduced one at a time, a wrong outer
 * shape gives an empty copy, and text that is not JSON throws. The loader keeps a copy it has read
 * but asks again after a missing asset.
 */
#include "features/lexicon/data/lexeme_copy.h"

#include "services/assets/asset_source.h"
#include "test_support.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

TEST(LexemeCopy, ParsesEntriesAndSkipsDamagedOnes)
{
    const LexemeCopy copy = parseLexemeCopy(R"({"entries": {
        "G0026": {"label": "self-giving love", "usage": "", "provenance": "llm",
                  "senses": [{"gloss": "love", "primary": true, "refs": ["John 3:16", 316]},
                             {"gloss": 7, "primary": "true"}, {"primary": 1, "refs": "John 3:16"}, "x"]},
        "G0025": {"senses": [{"gloss": "love"}]},
        "G0027": {"label": "", "usage": "beloved"},
        "G0028": {"label": null},
        "G0029": []}})");
    // An entry needs a non-empty text label: G0027 is dropped despite its usage, while G0026 stays
    // with an empty one.
    ASSERT_EQ(copy.entries().keys(), QStringList({"G0026"}));
    const LexemeCopyEntry *agape = copy.forStrong("G0026");
    ASSERT_TRUE(agape);
    EXPECT_EQ(agape->label, "self-giving love");
    EXPECT_EQ(agape->usage, "");
    // The number 316 becomes text, "true" and 1 do not count as a true flag, a refs string gives
    // no refs, and the bare "x" is no sense.
    EXPECT_EQ(agape->senses, (QList<LexemeSense>{{"love", true, {"John 3:16", "316"}}, {"7", false, {}}, {"", false, {}}}));
    // Looked up exactly: callers normalise first.
    EXPECT_FALSE(copy.forStrong("G26"));

    EXPECT_TRUE(parseLexemeCopy(R"({"entries": {}})").isEmpty());
    EXPECT_TRUE(parseLexemeCopy(R"({"entries": []})").isEmpty());
    EXPECT_TRUE(parseLexemeCopy("[]").isEmpty());
    EXPECT_THROW(parseLexemeCopy("{"), FormatError);
}

TEST(LexemeCopyLoader, AMissingAssetIsEmptyAndReadAgain)
{
    FakeAssetSource assets;
    LexemeCopyLoader loader(&assets);
    EXPECT_TRUE(TestSupport::runTask(loader.load())->isEmpty());
    const int missedReads = assets.readCount(LexemeCopy::kAssetPath);
    assets.add(LexemeCopy::kAssetPath, R"({"entries": {"G0026": {"label": "love"}}})");
    const auto loaded = TestSupport::runTask(loader.load());
    EXPECT_EQ(loaded->forStrong("G0026")->label, "love");
    EXPECT_EQ(TestSupport::runTask(loader.load()), loaded);
    // Counting from the missed reads shows that the two later loads cost one read between them.
    EXPECT_EQ(assets.readCount(LexemeCopy::kAssetPath), missedReads + 1);
}
