// The local run's sample chart explanation, made from the generated lemma index and marked
// as the emulator's own.

#include "canned_lexeme_insight_seed.h"

#include "features/lexicon/application/lexeme_chart_insight_service.h"

#include <gtest/gtest.h>

// Feeds a tiny lemma index to cannedLexemeInsightSeed and decodes the reply, which matches on the
// kind alone and so answers for any chart with the counts of G0026.
TEST(CannedLexemeInsightSeed, AnswersEveryChartWithTheIndexsCountsOfLove)
{
    const Json seed = cannedLexemeInsightSeed(R"({"corpora": {"TAGNT": {"lemmas": {
        "G0026": {"n": 12, "b": {"john": 7, "1-john": 3, "romans": 2}}}}}})");
    ASSERT_TRUE(seed.is_object());
    const Json &script = seed["functions"]["ai-generate"];
    EXPECT_EQ(script["match"], (Json{{"body", {{"kind", "lexeme_insight"}}}}));
    EXPECT_EQ(script["times"], 0);
    const LexemeChartInsight insight = LexemeChartInsight::fromJson(script["reply"]["body"]["output"]);
    EXPECT_TRUE(insight.headline.startsWith("Sample reply of the local emulator"));
    // Books are named from the highest count down, 7, 3 and 2, which add up to the total of 12,
    // and the id "1-john" is written as "1 John".
    EXPECT_EQ(insight.points, QStringList({"It occurs 12 times; most often in John (7).", "Next come 1 John (3) and Romans (2)."}));
    EXPECT_TRUE(insight.caution.contains("sample reply of the local backend emulator"));

    // No seed is made without the lemma, nor, in the next line, when the lemma has book counts but
    // no total "n"; the sum is not worked out in its place.
    EXPECT_TRUE(cannedLexemeInsightSeed(R"({"corpora": {"TAGNT": {"lemmas": {}}}})").is_null());
    EXPECT_TRUE(cannedLexemeInsightSeed(R"({"corpora": {"TAGNT": {"lemmas": {"G0026": {"b": {"john": 7}}}}}})").is_null());
}
