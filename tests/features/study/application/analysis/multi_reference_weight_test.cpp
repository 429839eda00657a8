// The synthesis of several references decoded from the function's output, and the labels
// it echoes matched back onto the labels that were sent.

#include "features/study/application/analysis/multi_reference_weight.h"

#include <gtest/gtest.h>

TEST(MultiReferenceWeight, DecodesTheAggregateSourcePhrasesAndEachReference)
{
    const MultiReferenceWeight weight = MultiReferenceWeight::fromJson(Json::parse(R"({
        "aggregate":{"summary":" One love ","dimensions":[{"key":"theme","percent":40},{"key":"doctrine","percent":60}]},
        "source_highlights":[{"text":"so loved","dimension":"theme","refs":[0,2.6,-1,null,1]},{"text":" "}],
        "references":[{"ref":"Romans 5:8","type":"support","dimensions":[{"key":"verbal","percent":10}],
                       "target_highlights":[{"text":"while we were yet sinners"}],"evidence":{"theological":"Grace"}},
                      {},"x"]})"));
    EXPECT_EQ(weight.summary, "One love");
    ASSERT_EQ(weight.dimensions.size(), 2);
    EXPECT_EQ(weight.dimensions[0].key, "doctrine");
    EXPECT_EQ(weight.sourceHighlights, (QList<SourceMultiHighlight>{{"so loved", "theme", {3, 1}}}));
    // No reference object is skipped, not even an empty one.
    ASSERT_EQ(weight.references.size(), 2);
    EXPECT_EQ(weight.references[0].evidence, (QList<ReferenceEvidence>{{"theological", "Theology", "Grace"}}));
    EXPECT_EQ(weight.references[1], PerReference{});
    EXPECT_EQ(MultiReferenceWeight::fromJson(MultiReferenceWeightJson::toJson(weight)), weight);

    for (const char *json : {R"({"source_highlights":[{"text":"t","refs":["1"]}]})", R"({"aggregate":{"summary":1}})",
             R"({"references":[{"ref":5}]})", R"({"references":[{"evidence":"x"}]})"}) {
        EXPECT_THROW(MultiReferenceWeight::fromJson(Json::parse(json)), JsonDecodeError) << json;
    }
    EXPECT_TRUE(MultiReferenceWeight::fromJson(Json::parse(R"({"aggregate":"x","references":{}})")).references.isEmpty());
}

TEST(MultiReferenceWeight, EchoedLabelsAreMatchedBackToTheSentOnes)
{
    const QString enDash = QStringLiteral("John 3:16\u201318");
    const struct
    {
        QStringList sent;
        QString reply;
        std::optional<QString> match;
    } cases[] = {
        {{enDash, "Romans 5:8"}, "john 3:16-18", enDash},
        {{"John 3:16-18"}, "John 3:16", "John 3:16-18"},
        {{"John 3:16-18", "John 3:16-21"}, "John 3:16", std::nullopt},
        {{"Romans 5:8"}, " Romans 5 : 8 .; ", "Romans 5:8"},
        {{"Romans 5:8", "romans 5:8"}, "romans 5:8", "Romans 5:8"},
        {{"Romans 5:8"}, "Romans 6:1", std::nullopt},
        {{"1 John 4:8\u22129"}, "1 john 4:8-9", "1 John 4:8\u22129"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(matchSentRefLabel(c.sent, c.reply), c.match) << c.reply.toStdString();
    }
    EXPECT_TRUE(sameRefLabel(enDash, QStringLiteral("john 3:16-18.")));
    EXPECT_FALSE(sameRefLabel(QStringLiteral("John 3:16"), QStringLiteral("John 3:16-18")));

    MultiReferenceWeight weight;
    weight.references = {PerReference{"romans 5:8"}, PerReference{"John 3:16"}, PerReference{"Acts 1:1"}};
    const MultiReferenceWeight matched = MultiReferenceSentLabels::withSentLabels(
        weight, {QStringLiteral("Romans 5:8"), QStringLiteral("John 3:16-18"), QStringLiteral("John 1:1")});
    EXPECT_EQ(matched.references[0].ref, "Romans 5:8");
    EXPECT_EQ(matched.references[1].ref, "John 3:16-18");
    EXPECT_EQ(matched.references[2].ref, "Acts 1:1");

    const MultiRefTexts texts{
        {QStringLiteral("Romans 5:8"), QStringLiteral("But God commendeth")}, {enDash, QStringLiteral("For God so loved")}};
    EXPECT_EQ(multiRefText(texts, QStringLiteral("john 3:16-18")), "For God so loved");
    EXPECT_EQ(multiRefText(texts, QStringLiteral("Acts 2:1")), "");
}
