// The interpretive weight decoded leniently from the function's output (current and older
// shapes, live previews) and written back for a study note.

#include "features/study/application/analysis/interpretive_weight.h"

#include <gtest/gtest.h>

namespace {

// The text is parsed first and decoded second, so the cases below must be well-formed JSON; what
// they vary is only the shape of the reply.
InterpretiveWeight interpretiveFrom(const char *json)
{
    return InterpretiveWeight::fromJson(Json::parse(json));
}

// Keeps the row order, so one comparison checks both the numbers and which sense each belongs to.
QList<int> interpretivePercents(const QList<InterpretiveRow> &rows)
{
    QList<int> out;
    for (const InterpretiveRow &row : rows) {
        out.append(row.percent);
    }
    return out;
}

} // namespace

TEST(InterpretiveWeight, DecodesLenientlyAndDropsWhatDoesNotBelong)
{
    // The smallest usable sense is a key alone. The key is trimmed, the label is built from it,
    // the percent falls to 0 and the note stays empty.
    const InterpretiveWeight only = interpretiveFrom(R"({"senses":[{"key":" literal "}]})");
    ASSERT_EQ(only.senses.size(), 1);
    EXPECT_EQ(only.senses[0], (SenseWeight{QStringLiteral("literal"), QStringLiteral("Literal"), 0, QString()}));

    // Eight entries go in and five senses come out: the empty key, the bare string and the object
    // without a key are skipped, while a bad percent costs an entry only its number.
    const InterpretiveWeight weight = interpretiveFrom(R"({
        "primary_reading":" Literal ",
        "senses":[{"key":"a","percent":87.9},{"key":"b","percent":"42"},{"key":"c","percent":-5},
                  {"key":"d","percent":250},{"key":"e","percent":"abc"},{"key":"","percent":10},"x",{"label":"no key"}],
        "traditions":{"modern":{"a":50,"z":10},"medieval":{"z":99},"lutheran":null,"unlisted":{"b":"7"}},
        "evidence":{"genre":["gospel","discourse"],"grammar":"  aorist  ","context":3},
        "highlights":[{"text":"so loved","sense":"a"},{"text":"","sense":"a"},{"text":"the world","sense":"zz"},"x"],
        "explanation":"Why."})");
    // In order: 87.9 loses its fraction and is not rounded up, "42" is read as a number, -5 is
    // raised to 0, 250 is lowered to 100, and "abc" counts as 0.
    EXPECT_EQ(interpretivePercents(weight.rows()), (QList<int>{87, 42, 0, 100, 0}));
    EXPECT_EQ(weight.primaryReading, QStringLiteral("Literal"));
    EXPECT_EQ(weight.explanation, QStringLiteral("Why."));
    // A highlight needs both a text and a sense found in this result. The empty text, the unknown
    // sense "zz" and the bare string therefore drop out, and one of four is left.
    EXPECT_EQ(weight.highlights, (QList<PassageHighlight>{{QStringLiteral("so loved"), QStringLiteral("a")}}));
    // Only this result's senses count; a tradition left empty is gone, one outside the
    // table stays without being listed.
    EXPECT_EQ(weight.traditions.size(), 2);
    // "medieval" held only the unknown sense "z" and "lutheran" was null, so neither is left to
    // list.
    EXPECT_EQ(weight.traditionKeys(), QStringList{QStringLiteral("modern")});
    // Stops the test when the tradition is missing, since the next line dereferences it.
    ASSERT_TRUE(weight.tradition(QStringLiteral("unlisted")));
    EXPECT_EQ(*weight.tradition(QStringLiteral("unlisted")), (InterpretiveSensePercents{{QStringLiteral("b"), 7}}));
    // A tradition present here supplies all the row percents: "a" takes its 50, and senses it does
    // not mention show 0 instead of their overall share.
    EXPECT_EQ(interpretivePercents(weight.rows(QStringLiteral("modern"))), (QList<int>{50, 0, 0, 0, 0}));
    // A tradition the result does not have falls back to the overall percents.
    EXPECT_EQ(interpretivePercents(weight.rows(QStringLiteral("eastern"))), (QList<int>{87, 42, 0, 100, 0}));
    // The rows have a fixed set and order whatever the reply holds. Lists are joined with a comma,
    // text is trimmed, a number becomes text, and a missing kind keeps its row with empty text.
    EXPECT_EQ(weight.evidence,
        (QList<InterpretiveEvidence>{{QStringLiteral("Genre"), QStringLiteral("gospel, discourse")},
            {QStringLiteral("Grammar"), QStringLiteral("aorist")}, {QStringLiteral("Context"), QStringLiteral("3")},
            {QStringLiteral("Cross-references"), QString()}, {QStringLiteral("OT / NT usage"), QString()}}));

    const InterpretiveWeight empty = InterpretiveWeight::fromJson(Json::object());
    EXPECT_FALSE(empty.hasSenses());
    EXPECT_TRUE(empty.highlights.isEmpty());
    // Even an empty object yields the five rows, so a reader must test the text of a row, not the
    // length of the list.
    EXPECT_EQ(empty.evidence.size(), 5);
    EXPECT_TRUE(std::all_of(empty.evidence.begin(), empty.evidence.end(), [](const auto &row) { return row.text.isEmpty(); }));
    // Wrongly shaped lists are no content, not an error.
    EXPECT_FALSE(interpretiveFrom(R"({"senses":"literal","highlights":{}})").hasSenses());
}

TEST(InterpretiveWeight, ReadsTheOlderShape)
{
    // Here senses are an object keyed by sense instead of a list, and the traditions sit under
    // "patristic".
    const InterpretiveWeight older = interpretiveFrom(
        R"({"senses":{"allegorical":{"percent":10},"literal":{"percent":60,"note":"n"},"mystical":{"percent":5}},"patristic":{}})");
    // Literal leads although allegorical comes first both in the text and alphabetically, so the
    // order is not taken from the reply. "mystical" is left out, and the labels are supplied in
    // decoding.
    EXPECT_EQ(older.senses,
        (QList<SenseWeight>{{QStringLiteral("literal"), QStringLiteral("Literal / Historical"), 60, QStringLiteral("n")},
            {QStringLiteral("allegorical"), QStringLiteral("Allegorical"), 10, QString()}}));
    // An empty "patristic" object still yields a listed tradition, unlike an empty tradition in
    // the current shape.
    EXPECT_EQ(older.traditionKeys(), QStringList{QStringLiteral("early_church")});
    EXPECT_TRUE(older.tradition(QStringLiteral("early_church"))->isEmpty());

    // Its "patristic" keys are kept unfiltered; written in the current shape, those that
    // are no sense of the result go, and so does a tradition left empty.
    const InterpretiveWeight fathers
        = interpretiveFrom(R"({"senses":{"literal":{"percent":60}},"patristic":{"literal":"70","spiritual":30}})");
    EXPECT_EQ(fathers.tradition(QStringLiteral("early_church"))->size(), 2);
    // Writing always uses the current shape, so reading it back applies the current filter:
    // "spiritual" is no sense of this result and goes, while "70" returns as the number 70.
    const InterpretiveWeight again = InterpretiveWeight::fromJson(InterpretiveWeightJson::toJson(fathers));
    EXPECT_EQ(*again.tradition(QStringLiteral("early_church")), (InterpretiveSensePercents{{QStringLiteral("literal"), 70}}));
    EXPECT_TRUE(InterpretiveWeight::fromJson(InterpretiveWeightJson::toJson(older)).traditions.isEmpty());
}

TEST(InterpretiveWeight, AWrongKindOfTextOrObjectBreaksTheReply)
{
    // Each entry has one value of the wrong kind where text or an object is required. That differs
    // from a missing key or a wrongly shaped list, which are passed over quietly.
    const char *broken[] = {
        R"({"senses":[{"key":"literal","note":3}]})",
        R"({"senses":[{"key":7}]})",
        R"({"senses":[{"key":"literal","label":true}]})",
        R"({"primary_reading":["a"]})",
        R"({"explanation":{}})",
        R"({"senses":[{"key":"literal"}],"highlights":[{"text":"t","sense":1}]})",
        R"({"senses":[{"key":"literal"}],"traditions":[]})",
        R"({"senses":[{"key":"literal"}],"traditions":{"modern":5}})",
        R"({"evidence":"genre"})",
    };
    for (const char *json : broken) {
        EXPECT_THROW(interpretiveFrom(json), JsonDecodeError) << json;
    }
    // Null counts as absent, for a text as well as for an object, and so does not throw.
    EXPECT_NO_THROW(interpretiveFrom(R"({"senses":[{"key":"literal","note":null}],"traditions":null,"evidence":null})"));
}

TEST(InterpretiveWeight, ACurrentResultComesBackEqualFromItsJson)
{
    // The second sense has no label and three evidence kinds are missing, so the written form
    // below also shows what decoding filled in.
    const InterpretiveWeight weight = interpretiveFrom(R"({
        "primary_reading":"Literal",
        "senses":[{"key":"literal","label":"Literal","percent":70,"note":"Plain sense."},{"key":"typological","percent":30,"note":"Christ."}],
        "highlights":[{"text":"lifted up","sense":"typological"}],
        "explanation":"Both.",
        "evidence":{"genre":"Discourse","ot_nt_usage":"Numbers 21"},
        "traditions":{"reformation":{"literal":80,"typological":20},"modern":{"literal":90}}})");
    const Json written = InterpretiveWeightJson::toJson(weight);
    // Comparing the whole string pins the order of the keys as well as their values.
    EXPECT_EQ(toJsonString(written),
        QStringLiteral(
            R"({"primary_reading":"Literal","senses":[{"key":"literal","label":"Literal","percent":70,"note":"Plain sense."},)"
            R"({"key":"typological","label":"Typological","percent":30,"note":"Christ."}],"highlights":[{"text":"lifted up","sense":"typological"}],)"
            R"("explanation":"Both.","evidence":{"genre":"Discourse","grammar":"","context":"","cross_references":"","ot_nt_usage":"Numbers 21"},)"
            R"("traditions":{"reformation":{"literal":80,"typological":20},"modern":{"literal":90}}})"));
    // Equality holds because decoding has already normalised the value: labels are filled in and
    // no unknown sense is left to be dropped.
    EXPECT_EQ(InterpretiveWeight::fromJson(written), weight);
    EXPECT_EQ(weight.traditionKeys(), (QStringList{QStringLiteral("reformation"), QStringLiteral("modern")}));

    // Letters are lowered and each run of other characters becomes one underscore, so " / " gives
    // a single one.
    EXPECT_EQ(InterpretiveWeightJson::evidenceKey(QStringLiteral("OT / NT usage")), QStringLiteral("ot_nt_usage"));
    // Digits count as other characters too: " 2" turns into one underscore, and it is not trimmed
    // from the end.
    EXPECT_EQ(InterpretiveWeightJson::evidenceKey(QStringLiteral("Word-Play 2")), QStringLiteral("word_play_"));
}
