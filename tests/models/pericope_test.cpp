/*
 * Pins how a passage section and a Bible era are read from JSON and what is worked out from them.
 * An entry without a usable book or range gives no pericope, while a value of the wrong type
 * throws, so callers have two kinds of failure to handle. The dates rest on "low", "high", "am"
 * and the confidence: years count backwards from BC, so a negative year is AD, and an entry
 * without "low" is dated by its count from creation, if it has one.
 */
#include "models/pericope.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::json;

namespace {

// Turns a missing result into an exception, so a test that expects an entry fails with a message
// instead of reading an empty optional.
Pericope read(const char *text)
{
    const auto pericope = Pericope::fromJson(json(text));
    if (!pericope) {
        throw std::runtime_error("decoded to none");
    }
    return *pericope;
}

} // namespace

TEST(Pericope, DecodesWithDefaults)
{
    // Fractions are cut, not rounded: 51.9 gives verse 51 and 1406.6 gives 1406. The title loses
    // its outer spaces.
    const Pericope p
        = read(R"({"book":"exodus","start":[12,1],"end":[12,51.9],"title":"  The Passover ","low":1446,"high":1406.6,"genre":"law"})");
    EXPECT_EQ(p.book, QStringLiteral("exodus"));
    EXPECT_EQ(p.startChapter, 12);
    EXPECT_EQ(p.endVerse, 51);
    EXPECT_EQ(p.title, QStringLiteral("The Passover"));
    EXPECT_EQ(p.era, 1);
    EXPECT_EQ(p.low, 1446);
    EXPECT_EQ(p.high, 1406);
    EXPECT_EQ(p.confidence, QStringLiteral("approximate"));
    EXPECT_FALSE(p.amStart.has_value());
    EXPECT_FALSE(p.isPrehistory());
    EXPECT_TRUE(p.hasPlace());
    // The year is the middle of the range: (1446 + 1406) / 2 = 1426.
    EXPECT_DOUBLE_EQ(*p.year(), 1426.0);
    EXPECT_EQ(p.dateLabel(), QStringLiteral("1446 – 1406 BC"));

    // A text in "era" falls back to 1 instead of throwing, a null title reads as empty, and the
    // confidence is trimmed before it is compared. With "low" alone the year is that value, and
    // -30 is shown as AD 30.
    const Pericope q = read(R"({"book":"acts","start":[2,1],"end":[2,1],"era":"x","low":-30,"confidence":" disputed ","title":null})");
    EXPECT_EQ(q.era, 1);
    EXPECT_TRUE(q.isDisputed());
    EXPECT_EQ(q.title, QString());
    EXPECT_DOUBLE_EQ(*q.year(), -30.0);
    EXPECT_EQ(q.dateLabel(), QStringLiteral("AD 30"));
    EXPECT_EQ(read(R"({"book":"acts","start":[2,1],"end":[2,1],"era":7})").era, 7);
}

TEST(Pericope, IncompleteEntriesAreNoneAndBadNumbersThrow)
{
    // A range end with one number, a range given as text, and an empty, null or missing book all
    // count as incomplete and give no entry.
    for (const char *text : {R"({"book":"genesis","start":[1,1],"end":[1]})", R"({"book":"genesis","start":[1,1]})",
             R"({"book":"genesis","start":"1:1","end":[1,2]})", R"({"book":"","start":[1,1],"end":[1,2]})",
             R"({"book":null,"start":[1,1],"end":[1,2]})", R"({"start":[1,1],"end":[1,2]})"}) {
        EXPECT_FALSE(Pericope::fromJson(json(text)).has_value()) << text;
    }
    // These have the right outline but a value of the wrong type inside, such as a chapter in
    // quotes or a numeric book, and that throws.
    for (const char *text : {R"({"book":"genesis","start":["1",1],"end":[1,2]})", R"({"book":"genesis","start":[1,1],"end":[1,null]})",
             R"({"book":5,"start":[1,1],"end":[1,2]})", R"({"book":"genesis","start":[1,1],"end":[1,2],"title":3})"}) {
        EXPECT_THROW(Pericope::fromJson(json(text)), JsonDecodeError) << text;
    }
}

TEST(Pericope, CountsFromCreationAndPrehistory)
{
    // The raw JSON for "am" and the label expected from it. An empty label means that the value
    // gives no count.
    struct Case
    {
        const char *am;
        const char *countLabel;
    };
    // Equal ends and a bare number both give the singular "Year 1656", and 1656.7 is cut to 1656.
    // A range with a single item or a text in it gives no count, and does not throw.
    for (const Case &c : std::vector<Case>{{"[1656, 1657]", "Years 1656 – 1657 from creation"}, {"[1656, 1656]", "Year 1656 from creation"},
             {"1656", "Year 1656 from creation"}, {"1656.7", "Year 1656 from creation"}, {"\"x\"", ""}, {"[1656]", ""},
             {"[1656, \"x\"]", ""}, {"null", ""}}) {
        // The value is pasted in as JSON, so the text case brings its own quotes.
        const std::string text = std::string(R"({"book":"genesis","start":[7,1],"end":[8,22],"am":)") + c.am + "}";
        const Pericope p = *Pericope::fromJson(parseJson(QByteArray::fromStdString(text)));
        EXPECT_EQ(p.countLabel(), QString::fromUtf8(c.countLabel)) << c.am;
        // Without "low" it is prehistory and dated by the count, if any.
        EXPECT_TRUE(p.isPrehistory());
        EXPECT_EQ(p.dateLabel(), *c.countLabel ? QString::fromUtf8(c.countLabel) : QStringLiteral("Before the record")) << c.am;
        // A count from creation is enough to give the entry a place even though it has no year.
        EXPECT_EQ(p.hasPlace(), bool(*c.countLabel)) << c.am;
        EXPECT_FALSE(p.year().has_value());
    }
    // The confidence outweighs the date: the entry has "low" and is still prehistory, so its label
    // ignores 4000.
    const Pericope marked = read(R"({"book":"genesis","start":[1,1],"end":[1,31],"low":4000,"confidence":"prehistory"})");
    EXPECT_TRUE(marked.isPrehistory());
    EXPECT_EQ(marked.dateLabel(), QStringLiteral("Before the record"));
}

TEST(Pericope, Labels)
{
    EXPECT_EQ(read(R"({"book":"1-samuel","start":[3,1],"end":[3,8]})").verseLabel(), QStringLiteral("verses 1–8"));
    EXPECT_EQ(read(R"({"book":"1-samuel","start":[3,4],"end":[3,4]})").verseLabel(), QStringLiteral("verse 4"));
    // Once the range crosses a chapter the verse label has to name the chapters as well.
    EXPECT_EQ(read(R"({"book":"1-samuel","start":[3,1],"end":[4,2]})").verseLabel(), QStringLiteral("3:1 – 4:2"));
    EXPECT_EQ(read(R"({"book":"1-samuel","start":[3,1],"end":[4,2]})").chapterLabel(), QStringLiteral("1 Samuel 3–4"));
    // Hyphens in the book id turn into spaces and each word is capitalised, the "Of" included.
    EXPECT_EQ(read(R"({"book":"song-of-solomon","start":[2,1],"end":[2,7]})").chapterLabel(), QStringLiteral("Song Of Solomon 2"));
}

TEST(Pericope, YearsFrom)
{
    const Pericope exodus = read(R"({"book":"exodus","start":[1,1],"end":[1,2],"low":1446})");
    const Pericope kings = read(R"({"book":"1-kings","start":[6,1],"end":[6,2],"low":966,"high":960})");
    const Pericope undated = read(R"({"book":"genesis","start":[1,1],"end":[1,2]})");
    // The distance is taken between the "low" values, here 966 - 1446 = -480. Middle years would
    // give 963 - 1446 = -483. A negative result means that the passage is later than the one it is
    // measured from.
    EXPECT_EQ(kings.yearsFrom(exodus), 966 - 1446);
    EXPECT_EQ(exodus.yearsFrom(kings), 1446 - 966);
    EXPECT_EQ(exodus.yearsFrom(exodus), 0);
    // Without a year on either side there is no distance, whichever entry is asked.
    EXPECT_FALSE(exodus.yearsFrom(undated).has_value());
    EXPECT_FALSE(undated.yearsFrom(exodus).has_value());
}

TEST(BibleEra, DecodesAndPlacesYears)
{
    // In the world list an item that is not an object is skipped, while an object without an event
    // name is kept with an empty one. That is why three items give two events.
    const BibleEra era
        = BibleEra::fromJson(json(R"({"id":3,"name":"Exodus and Conquest","short":"Exodus","from":2000,"to":1500,"reading":null,)"
                                  R"("world":[{"event":"Hammurabi's code","year":1754},"skip me",{"year":1600.5}]})"));
    EXPECT_EQ(era.id, 3);
    EXPECT_EQ(era.shortName, QStringLiteral("Exodus"));
    EXPECT_EQ(era.textShare, 1);
    EXPECT_EQ(era.reach, 15);
    EXPECT_EQ(era.reading, QString());
    ASSERT_EQ(era.world.size(), 2);
    EXPECT_EQ(era.world[0], (BibleEraWorldEvent{QStringLiteral("Hammurabi's code"), 1754}));
    EXPECT_EQ(era.world[1], (BibleEraWorldEvent{QString(), 1600}));

    // Years fall as time passes, so the fraction is (2000 - 1750) / (2000 - 1500) = 0.5. Years
    // outside the era are held to 0 and 1.
    EXPECT_DOUBLE_EQ(era.fractionOf(1750), 0.5);
    EXPECT_DOUBLE_EQ(era.fractionOf(2100), 0.0);
    EXPECT_DOUBLE_EQ(era.fractionOf(1000), 1.0);
    BibleEra instant = era;
    // An era of no length would divide by zero, so the fraction is 0 for whatever year is asked
    // here.
    instant.to = instant.from;
    EXPECT_DOUBLE_EQ(instant.fractionOf(2000), 0.0);
    EXPECT_DOUBLE_EQ(instant.fractionOf(1000), 0.0);

    // A world event must have a year, unlike its name, and a world that is an object instead of a
    // list is refused.
    for (const char *text : {R"({"name":"n","short":"s","from":1,"to":0})", R"({"id":1,"short":"s","from":1,"to":0})",
             R"({"id":1,"name":"n","short":"s","from":"1","to":0})",
             R"({"id":1,"name":"n","short":"s","from":1,"to":0,"world":[{"event":"no year"}]})",
             R"({"id":1,"name":"n","short":"s","from":1,"to":0,"world":{}})"}) {
        EXPECT_THROW(BibleEra::fromJson(json(text)), JsonDecodeError) << text;
    }
}
