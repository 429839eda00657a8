// Previews of JSON cut off mid-stream: the repair of the text received so far and the
// list elements left out until their substance has begun.

#include "services/ai/partial_json.h"

#include "test_support.h"

#include <gtest/gtest.h>

TEST(PartialJson, CutOffTextDecodesAsFarAsItHasArrived)
{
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
            ASSERT_TRUE(preview) << c.text;
            EXPECT_EQ(*preview, Json::parse(c.expected)) << c.text;
        }
    }
    EXPECT_EQ(closePartialJson(QStringLiteral("{\"a\":1}]")), std::nullopt);
    EXPECT_EQ(lastPartialJsonBoundary(QStringLiteral("{\"a\"")), 0);
}

TEST(PartialJson, GatedListsKeepOnlyElementsWhoseKeyHasBegun)
{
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
    EXPECT_EQ(filterPartialAnalysis(Json::parse(R"({"voices":"not a list"})")), Json::parse(R"({"voices":"not a list"})"));
}
