// Previews of JSON cut off mid-stream: the repair of the text received so far and the
// list elements left out until their substance has begun.

#include "services/ai/partial_json.h"

#include "test_support.h"

#include <gtest/gtest.h>

// Takes texts that stop at awkward places and compares what parsePartialJsonMap recovers with a
// complete JSON value, or expects no preview. The limit on repeated cuts and two edge cases of the
// helper functions follow. The list rules are tested apart from this, on JSON that is already
// whole, so a failure there does not come from the repair.
TEST(PartialJson, CutOffTextDecodesAsFarAsItHasArrived)
{
    // An open string is closed where it stops, but a key without a value, or a value that is not
    // yet valid, is dropped with its member. So 12 stays, while "1." falls back to {"a":1}, and a
    // lone "-" leaves nothing to fall back to. A surplus brace works alike: with an earlier member
    // the text is cut back to it, without one there is no preview. Brackets inside strings must
    // not count.
    const struct
    {
        const char *text;
        const char *expected; // nullptr: no preview
    } cases[] = {
        {"no object here", nullptr},
        {"data {", "{}"},
        {R"({"summary":"The Lord is my shep)", R"({"summary":"The Lord is my shep"})"},
        {R"({"summary":"ok","voices":)", R"({"summary":"ok"})"},
        {R"({"summary":"ok", "voi)", R"({"summary":"ok"})"},
        {R"({"summary":"ok","voices":[{"id":1,)", R"({"summary":"ok","voices":[{"id":1}]})"},
        {R"({"a":"line\)", R"({"a":"line"})"},
        {R"({"a":"say \"hi\"", "b":)", R"({"a":"say \"hi\""})"},
        {R"({"n":12)", R"({"n":12})"},
        {R"({"n":-)", nullptr},
        {R"({"a":1,"n":1.)", R"({"a":1})"},
        {R"({"list":[1,2,nul)", R"({"list":[1,2]})"},
        {R"({"n":12,"flag":tr)", R"({"n":12})"},
        {R"({"a":1}})", nullptr},
        {R"({"a":1,"b":{"c":2}}})", R"({"a":1})"},
        {R"({"quotes":[{"voice":1,"text":"[not a list, {nor an object"}], "x":1)",
            R"({"quotes":[{"voice":1,"text":"[not a list, {nor an object"}],"x":1})"},
    };
    for (const auto &c : cases) {
        const std::optional<Json> preview = parsePartialJsonMap(QString::fromUtf8(c.text));
        if (!c.expected) {
            EXPECT_FALSE(preview) << c.text;
        } else {
            // An assertion, because the next line reads the optional, which must not be empty.
            ASSERT_TRUE(preview) << c.text;
            EXPECT_EQ(*preview, Json::parse(c.expected)) << c.text;
        }
    }
    // Twelve attempts at most: eleven broken members are cut back to what came before
    // them, twelve are one too many.
    const auto brokenMembers = [](int count) {
        QString text = QStringLiteral("{\"ok\":1,");
        for (int i = 0; i < count; ++i) {
            // The bare t is the start of true and is no valid value. With a count of 2 the text
            // becomes {"ok":1,"k":t,"k":t once the last comma is removed.
            text += QStringLiteral("\"k\":t,");
        }
        text.chop(1);
        return text;
    };
    // Each failed attempt removes one member. With eleven, the twelfth attempt meets {"ok":1 and
    // succeeds; with twelve, it still finds one broken member.
    EXPECT_EQ(parsePartialJsonMap(brokenMembers(11)), Json::parse(R"({"ok":1})"));
    EXPECT_EQ(parsePartialJsonMap(brokenMembers(12)), std::nullopt);
    // The bracket does not match the open brace, so there is no way to close the text.
    EXPECT_EQ(closePartialJson(QStringLiteral("{\"a\":1}]")), std::nullopt);
    EXPECT_EQ(lastPartialJsonBoundary(QStringLiteral("{\"a\"")), 0);
}

// An element stays once the key that carries its substance is present, even with an empty value:
// "note":"" is enough for a sense. Elements that are no objects are dropped. Lists inside a kept
// element are filtered too, and a list that loses all its elements remains as an empty one.
TEST(PartialJson, GatedListsKeepOnlyElementsWhoseKeyHasBegun)
{
    // The analyses' own lists, nested ones included.
    EXPECT_EQ(filterPartialAnalysis(Json::parse(R"({"senses":[{"key":"literal","note":""},{"key":"typological"}],
        "highlights":[{"text":"so loved"},{"text":"the world","sense":"literal"}],
        "dimensions":[{"key":"verbal"}],
        "topics":[{"name":"Faith","note":"n","highlights":[{"text":"believeth","strength":0.9},{"text":"not"}]},{"name":"Love"},"x"],
        "aggregate":{"summary":"s","dimensions":[{"key":"theme","note":"t"},{"key":"verbal"}],"source_highlights":[{"text":"lifted"}]},
        "references":[{"ref":"Num 21:9","target_highlights":[{"text":"serpent","dimension":"typology"},{"text":"pole"}]},"John 12:32",3],
        "reading":[{"point":"p"},{"verse":1}],"next_words":[{"word":"w"},{"word":"v","reason":"r"}]})")),
        Json::parse(R"({"senses":[{"key":"literal","note":""}],
        "highlights":[{"text":"the world","sense":"literal"}],
        "dimensions":[],
        "topics":[{"name":"Faith","note":"n","highlights":[{"text":"believeth","strength":0.9}]}],
        "aggregate":{"summary":"s","dimensions":[{"key":"theme","note":"t"}],"source_highlights":[]},
        "references":[{"ref":"Num 21:9","target_highlights":[{"text":"serpent","dimension":"typology"}]}],
        "reading":[{"point":"p"}],"next_words":[{"word":"v","reason":"r"}]})"));

    // Each list has its own deciding key, such as "reading" for voices and "line" for words.
    // "other" is not among the known lists and passes through unchanged.
    const Json partial = Json::parse(R"({"summary":"s",
        "voices":[{"id":1,"reading":"r"},{"id":2},"x"],
        "agreements":[{"point":"p","voices":[1]},{"point":"q"}],
        "disagreements":[{"question":"d"}],
        "words":[{"lemma":"a","line":"l"},{"lemma":"b"}],
        "eras":[{"era":"nt"},{"era":"classical","text":"t"}],
        "other":[{"id":3}]})");
    EXPECT_EQ(filterPartialAnalysis(partial), Json::parse(R"({"summary":"s",
        "voices":[{"id":1,"reading":"r"}],
        "agreements":[{"point":"p","voices":[1]}],
        "disagreements":[],
        "words":[{"lemma":"a","line":"l"}],
        "eras":[{"era":"classical","text":"t"}],
        "other":[{"id":3}]})"));
    // A known name whose value is no list is left as it is.
    EXPECT_EQ(filterPartialAnalysis(Json::parse(R"({"voices":"not a list"})")), Json::parse(R"({"voices":"not a list"})"));
}
