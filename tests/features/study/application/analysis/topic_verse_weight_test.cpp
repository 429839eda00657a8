// The weighing of a verse's topics decoded from the function's output, and the stable
// hash the topics enter the weighing's key with.

#include "features/study/application/analysis/topic_verse_weight.h"

#include <gtest/gtest.h>

TEST(TopicVerseWeight, DecodesNamesSharesAndPhrases)
{
    // Numbers arrive as JSON numbers, as strings and out of range on purpose. The last two topics,
    // one with a blank name and one with none, are dropped without failing the rest.
    const TopicVerseWeight weight = TopicVerseWeight::fromJson(Json::parse(R"({"summary":" s ","topics":[
        {"name":"Faith \u2014 trust in God","share":"40","highlights":[{"text":"believeth"},{"text":"loved","strength":1.4},
            {"text":"world","strength":-0.2},{"text":"gave","strength":"0.3"},{"text":"Son","strength":"strong"},{"text":" "}]},
        {"name":"Faith-trust","share":"40.5"},
        {"name":"Love - God's care","share":72.5,"note":" n "},
        {"name":"Christ-like","share":150},
        {"name":"  ","share":10},
        {"share":5}]})"));
    QStringList names;
    QList<int> shares;
    for (const TopicWeight &topic : weight.topics) {
        names.append(topic.name);
        shares.append(topic.share);
    }
    // Sorted by share, largest first. A name is cut at a dash with blanks around it ("Love - God's
    // care" becomes "Love"), while a bare hyphen as in "Christ-like" stays.
    EXPECT_EQ(names, (QStringList{"Christ-like", "Love", "Faith", "Faith-trust"}));
    // 150 is capped at 100, 72.5 rounds to 73 and the string "40" reads as 40, but the string
    // "40.5" is no whole number and falls to 0.
    EXPECT_EQ(shares, (QList<int>{100, 73, 40, 0}));
    EXPECT_EQ(weight.topics[1].note, "n");
    // Strengths are held to 0 to 1, so 1.4 becomes 1.0 and -0.2 becomes 0.0. A missing or
    // unreadable strength counts as 0.6, and the phrase with blank text is left out.
    EXPECT_EQ(
        weight.topics[2].highlights, (QList<TopicPhrase>{{"believeth", 0.6}, {"loved", 1.0}, {"world", 0.0}, {"gave", 0.3}, {"Son", 0.6}}));
    EXPECT_EQ(weight.summary, "s");

    // A missing field is tolerated, but one of the wrong JSON type rejects the whole reply.
    for (const char *json : {R"({"topics":[{"name":3}]})", R"({"topics":[{"name":"a","note":[]}]})",
             R"({"topics":[{"name":"a","highlights":[{"text":1}]}]})", R"({"summary":{}})"}) {
        EXPECT_THROW(TopicVerseWeight::fromJson(Json::parse(json)), JsonDecodeError) << json;
    }
}

TEST(TopicVerseWeight, TheStableHashIsFnv1aOverUtf16Units)
{
    EXPECT_EQ(topicWeightStableHash(QString()), 2166136261u);
    EXPECT_EQ(topicWeightStableHash(QStringLiteral("a")), 0xE40C292Cu);
    EXPECT_EQ(topicWeightStableHash(QStringLiteral("foobar")), 0xBF9CF968u);
    // One unit per character of the basic plane, two for one beyond it; a unit above 255
    // is xored in whole, not as its UTF-8 bytes.
    const auto fnv = [](std::initializer_list<quint32> units) {
        quint32 h = 0x811C9DC5u;
        for (const quint32 unit : units) {
            // The product wraps modulo 2^32, which quint32 arithmetic gives by itself.
            h = (h ^ unit) * 16777619u;
        }
        return h;
    };
    EXPECT_EQ(topicWeightStableHash(QStringLiteral("\u00e9")), fnv({0xE9}));
    EXPECT_EQ(topicWeightStableHash(QStringLiteral("\u03b1")), fnv({0x3B1}));
    // 0x1D11E less 0x10000 is 0xD11E; its upper ten bits, 0x34, give 0xD834 and its lower ten,
    // 0x11E, give 0xDD1E.
    EXPECT_EQ(topicWeightStableHash(QString::fromUcs4(U"\U0001D11E")), fnv({0xD834, 0xDD1E}));
    // A zero unit leaves the xor unchanged but still multiplies, so a title and definition split
    // as "a" and "b" hash differently from "ab" with nothing after it.
    EXPECT_EQ(topicWeightStableHash(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), fnv({'a', 0, 'b'}));
}
