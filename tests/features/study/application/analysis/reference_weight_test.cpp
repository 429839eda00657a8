// The weight of a link between two passages decoded from the function's output, its
// labels and colours, and the JSON a study note keeps.

#include "features/study/application/analysis/reference_weight.h"

#include <gtest/gtest.h>

TEST(ReferenceWeight, DecodesDimensionsHighlightsAndEvidence)
{
    const ReferenceWeight weight = ReferenceWeight::fromJson(Json::parse(R"({
        "summary":"  Lifted up  ",
        "dimensions":[{"key":"verbal","percent":20},{"key":"theme","percent":55,"note":" n "},{"key":"echo","percent":25},
                      {"key":"typology","percent":33.5},{"key":"doctrine","percent":120},{"key":"contrast"},{"key":" "},"x"],
        "source_highlights":[{"text":" lifted up ","dimension":" typology "},{"text":""},{"dimension":"verbal"}],
        "target_highlights":[{"text":"serpent"}],
        "evidence":{"historical":"  Bronze serpent  ","lexical":["ὑψόω","lift"],"theological":""}})"));
    // Eight entries go in and six come out: the blank key and the bare string "x" are dropped. The
    // rest are sorted by percent, highest first, not kept in payload order.
    QStringList order;
    QList<int> percents;
    for (const ReferenceWeightDimension &dimension : weight.dimensions) {
        order.append(dimension.key);
        percents.append(dimension.percent);
    }
    EXPECT_EQ(order, (QStringList{"doctrine", "theme", "typology", "echo", "verbal", "contrast"}));
    // 120 is held at 100, 33.5 rounds up to 34, and a dimension without a percent counts as 0 and
    // so comes last.
    EXPECT_EQ(percents, (QList<int>{100, 55, 34, 25, 20, 0}));
    // No entry in the payload carries a label, so the labels checked here are derived from the
    // keys.
    EXPECT_EQ(weight.dimensions[1].label, "Shared theme");
    EXPECT_EQ(weight.dimensions[1].note, "n");
    EXPECT_EQ(weight.dimensions[3].label, "Echo");
    EXPECT_EQ(weight.summary, "Lifted up");
    // Text and dimension are trimmed. The entry with empty text and the one with no text at all
    // are both dropped, so one of three remains.
    EXPECT_EQ(weight.sourceHighlights, (QList<ReferenceHighlight>{{"lifted up", "typology"}}));
    EXPECT_EQ(weight.targetHighlights, (QList<ReferenceHighlight>{{"serpent", ""}}));
    // Evidence has its own fixed order: lexical precedes historical although the payload names
    // historical first. A list of strings is joined with ", " and the empty theological entry is
    // left out.
    EXPECT_EQ(weight.evidence,
        (QList<ReferenceEvidence>{{"lexical", "Lexical / wording", "ὑψόω, lift"}, {"historical", "Historical reading", "Bronze serpent"}}));

    EXPECT_EQ(referenceDimensionColor(QStringLiteral("echo")).toArgb(), 0xFF7F8C8Du);
    EXPECT_EQ(referenceDimensionColor(QStringLiteral("prophecy")).toArgb(), 0xFFA855F7u);
    EXPECT_EQ(referenceDimensionLabel(QString()), QString());

    // A missing percent is accepted above, but a present value of the wrong type must throw, even
    // inside a nested list.
    const char *broken[] = {R"({"dimensions":[{"key":"verbal","percent":"40"}]})", R"({"dimensions":[{"key":"verbal","note":1}]})",
        R"({"summary":3})", R"({"evidence":[]})", R"({"target_highlights":[{"text":"t","dimension":2}]})"};
    for (const char *json : broken) {
        EXPECT_THROW(ReferenceWeight::fromJson(Json::parse(json)), JsonDecodeError) << json;
    }
}

TEST(ReferenceWeight, ComesBackEqualFromItsJson)
{
    // The first dimension brings its own label, which must be kept. The second has none, so
    // writing adds "Verbal echo" and the written JSON is fuller than the one read.
    const ReferenceWeight weight = ReferenceWeight::fromJson(Json::parse(R"({"summary":"s",
        "dimensions":[{"key":"typology","label":"Type","percent":60,"note":"a"},{"key":"verbal","percent":40,"note":""}],
        "source_highlights":[{"text":"lifted up","dimension":"typology"}],"target_highlights":[{"text":"pole","dimension":""}],
        "evidence":{"intertextual":"John cites Numbers"}})"));
    const Json written = ReferenceWeightJson::toJson(weight);
    EXPECT_EQ(toJsonString(written),
        QStringLiteral(
            R"({"summary":"s","dimensions":[{"key":"typology","label":"Type","percent":60,"note":"a"},)"
            R"({"key":"verbal","label":"Verbal echo","percent":40,"note":""}],"source_highlights":[{"text":"lifted up","dimension":"typology"}],)"
            R"("target_highlights":[{"text":"pole","dimension":""}],"evidence":{"intertextual":"John cites Numbers"}})"));
    EXPECT_EQ(ReferenceWeight::fromJson(written), weight);
}
