// The chapter summary, comparison and standing records as the AI function sends them:
// lenient fields that fall back to their defaults, strict ones that fail the decode, the
// summary's encoding in its documented key order, and the labels views show.

#include "models/chapter_summary_records.h"

#include <gtest/gtest.h>

namespace {

// A text that must not decode, with a label that says which field is of the wrong kind when the
// expectation fails.
struct RecordsDecodeCase
{
    const char *what;
    const char *json;
};

// One summary with the variations the tests need: a movement over several verses and one over a
// single verse, a quote with its line and one without, and a movement with no quotes. Share stands
// before quotes here, unlike in the encoded form, so the key order test cannot pass by echoing the
// input.
ChapterSummary recordsSampleSummary()
{
    return ChapterSummary::fromJson(Json::parse(R"({"commentator_id":"mhcc","book_id":"psalms","chapter":23,"version":2,
        "verses":6,"words":1234,"headline":"The Lord shepherds his own.",
        "movements":[{"from":1,"to":3,"title":"Provision","summary":"He feeds and leads.","share":0.5,
            "quotes":[{"verse":1,"text":"my shepherd","line":"The Lord is my shepherd.","start":11,"end":22,"verified":true},
                      {"verse":2,"text":"green pastures","start":0,"end":14,"verified":false}]},
          {"from":4,"to":4,"title":"The valley","summary":"No fear.","share":0.25,"quotes":[]}],
        "presses":[{"point":"Trust","verses":[1,4]}]})"));
}

} // namespace

TEST(ChapterSummaryRecordsTest, LenientFieldsTakeTheirDefaults)
{
    // The first member is a JSON token spliced into an object, so the entry with inner quotes is a
    // string and the plain 7 a number. Reals are cut towards zero: -7.9 gives -7, where rounding
    // down would give -8. Text that is no number, and values of other kinds, give 0.
    const QList<std::pair<const char *, int>> chapters{
        {R"("7")", 7}, {"7.9", 7}, {"7", 7}, {"-7.9", -7}, {R"("seven")", 0}, {"true", 0}, {"null", 0}, {"[7]", 0}};
    for (const auto &[chapter, expected] : chapters) {
        const Json json = Json::parse(std::string(R"({"chapter":)") + chapter + "}");
        EXPECT_EQ(ChapterSummary::fromJson(json).chapter, expected) << chapter;
    }

    // Several wrong kinds at once. The numeric id becomes the text "12", the object in place of a
    // movements list counts as no movements, and the string among the presses is dropped.
    const ChapterSummary odd = ChapterSummary::fromJson(Json::parse(
        R"({"commentator_id":12,"headline":null,"movements":{"from":1},"presses":[{"point":"p","verses":["3",4.5,"x"]},"skip"]})"));
    EXPECT_EQ(odd.commentatorId, QStringLiteral("12"));
    EXPECT_EQ(odd.headline, QString());
    EXPECT_TRUE(odd.movements.isEmpty());
    EXPECT_FALSE(odd.isUsable());
    ASSERT_EQ(odd.presses.size(), 1);
    // Unreadable verses keep their place as 0 and are not dropped: "3" gives 3, 4.5 gives 4 and
    // "x" gives 0.
    EXPECT_EQ(odd.presses[0].verses, (QList<int>{3, 4, 0}));
    EXPECT_TRUE(recordsSampleSummary().isUsable());

    // Nothing but the JSON true counts as verified. The string "true" and the number 1 must not,
    // so a quote cannot become verified through a loose conversion.
    const QList<std::pair<const char *, bool>> verified{{"true", true}, {R"("true")", false}, {"1", false}, {"null", false}};
    for (const auto &[value, expected] : verified) {
        const Json json = Json::parse(std::string(R"({"text":"t","verified":)") + value + "}");
        EXPECT_EQ(ChapterQuote::fromJson(json).verified, expected) << value;
    }
    // A missing line is none, and so is the null an encoded quote writes.
    EXPECT_EQ(ChapterQuote::fromJson(Json::parse(R"({"line":null})")).line, std::nullopt);
}

TEST(ChapterSummaryRecordsTest, StrictFieldsOfTheWrongKindFailTheDecode)
{
    // These faults sit inside movements and quotes, and must still fail the decode of the whole
    // summary.
    const QList<RecordsDecodeCase> summaries{
        {"a movement's share", R"({"movements":[{"title":"t","share":"0.5"}]})"},
        {"a quote's line", R"({"movements":[{"title":"t","quotes":[{"line":7}]}]})"},
    };
    for (const RecordsDecodeCase &bad : summaries) {
        EXPECT_THROW(ChapterSummary::fromJson(Json::parse(bad.json)), JsonDecodeError) << bad.what;
    }
    // The string "3" is refused here, although a summary reads its chapter from the string "7".
    // Leniency belongs to the field and record, not to the format as a whole.
    EXPECT_THROW(ChapterSummaryStatus::fromJson(Json::parse(R"({"verses":"3"})")), JsonDecodeError);
    EXPECT_THROW(ChapterCompare::fromJson(Json::parse(R"({"chapter":"23"})")), JsonDecodeError);
    EXPECT_THROW(ChapterCompare::fromJson(Json::parse(R"({"voices":[{"id":"a","words":"9"}]})")), JsonDecodeError);
    // For these fields null means absent and leaves a default item, while a numeric string is an
    // error.
    for (const char *key : {"chapter", "verses", "words"}) {
        EXPECT_THROW(ChapterQuoteItem::fromJson(Json{{key, "3"}}), JsonDecodeError) << key;
        EXPECT_EQ(ChapterQuoteItem::fromJson(Json{{key, nullptr}}), ChapterQuoteItem{}) << key;
    }

    // Strict refers to the kind of value: a real is still accepted and cut, so 4.7 gives 4. The
    // unknown "type" key is ignored.
    EXPECT_EQ(ChapterSummaryStatus::fromJson(Json::parse(R"({"type":"status","verses":4.7,"words":120})")), (ChapterSummaryStatus{4, 120}));
    EXPECT_EQ(ChapterSummary::fromJson(Json::parse(R"({"movements":[{"title":"t"}]})")).movements[0].share, 0.0);
}

TEST(ChapterSummaryRecordsTest, ASummaryEncodesInKeyOrderAndDecodesEqual)
{
    const ChapterSummary summary = recordsSampleSummary();
    const Json encoded = summary.toJson();
    QStringList keys;
    for (const auto &[key, value] : encoded.items()) {
        keys.append(qs(key));
    }
    EXPECT_EQ(
        keys.join(QLatin1Char(',')), QStringLiteral("commentator_id,book_id,chapter,version,verses,words,headline,movements,presses"));
    // Quotes come before share here although the sample gives them the other way round.
    EXPECT_EQ(toJsonString(encoded["movements"][1]),
        QStringLiteral(R"({"from":4,"to":4,"title":"The valley","summary":"No fear.","quotes":[],"share":0.25})"));
    // A quote without a line writes the key with null, so the set of keys stays the same for both
    // quotes.
    EXPECT_EQ(toJsonString(encoded["movements"][0]["quotes"][1]),
        QStringLiteral(R"({"verse":2,"text":"green pastures","line":null,"start":0,"end":14,"verified":false})"));
    EXPECT_EQ(toJsonString(encoded["presses"][0]), QStringLiteral(R"({"point":"Trust","verses":[1,4]})"));
    // A whole share is still written as a real.
    ChapterSummary whole = summary;
    // Assigns a whole number on purpose. If it were written as an integer, the field's JSON type
    // would change with its value.
    whole.movements[0].share = 1;
    EXPECT_TRUE(whole.toJson()["movements"][0]["share"].is_number_float());

    // Goes through text and back instead of decoding the Json object directly, so the written form
    // itself has to carry the reals and nulls.
    const ChapterSummary decoded = ChapterSummary::fromJson(parseJson(toJsonString(encoded)));
    EXPECT_EQ(decoded, summary);
    EXPECT_EQ(decoded.movements[0].quotes[0].line, QStringLiteral("The Lord is my shepherd."));
    EXPECT_EQ(decoded.movements[0].quotes[1].line, std::nullopt);

    // The label depends on whether the ends differ: 1 to 3 takes "vv." and an en dash, 4 to 4
    // takes "v." and one number.
    EXPECT_EQ(summary.movements[0].rangeLabel(), QStringLiteral("vv. 1–3"));
    EXPECT_EQ(summary.movements[1].rangeLabel(), QStringLiteral("v. 4"));
}

TEST(ChapterSummaryRecordsTest, AComparisonKeepsItsRangesVoicesAndPoints)
{
    // Mixes good entries with ones of the wrong kind at several depths. In lists, the stray
    // entries are left out and the rest is kept.
    const ChapterCompare compare = ChapterCompare::fromJson(Json::parse(R"({"book_id":"psalms","chapter":23.0,
        "ranges":[[1,5],"x",[6,12.0,"9"]],"headline":"Two shepherds.",
        "voices":[{"id":"mhcc","name":"Matthew Henry","words":800.9,"shares":[0.5,"x",0.5]},"skip"],
        "agreements":[{"point":"The Lord provides.","voices":["mhcc",2],
            "quotes":[{"voice":"mhcc","verse":1,"text":"my shepherd","line":"The Lord is my shepherd.","start":11,"end":22,"verified":true}]}],
        "disagreements":[{"question":"Who?","sides":[{"view":"Jehovah","voices":"mhcc"}]}]})"));
    EXPECT_EQ(compare.bookId, QStringLiteral("psalms"));
    EXPECT_EQ(compare.chapter, 23);
    // The string "x" is no range and goes, and "9" is dropped from inside the second range, which
    // leaves 6 and 12. Numeric strings are not converted here, unlike the verses of a summary's
    // presses.
    EXPECT_EQ(compare.ranges, (QList<QList<int>>{{1, 5}, {6, 12}}));
    ASSERT_EQ(compare.voices.size(), 1);
    // Words are cut from 800.9 to 800. The unreadable share is removed rather than set to 0, so
    // the shares after it move up one place.
    EXPECT_EQ(compare.voices[0], (CompareVoice{"mhcc", "Matthew Henry", 800, {0.5, 0.5}}));
    ASSERT_EQ(compare.agreements.size(), 1);
    // A numeric voice id turns into text instead of being dropped.
    EXPECT_EQ(compare.agreements[0].voices, (QStringList{"mhcc", "2"}));
    ASSERT_EQ(compare.agreements[0].quotes.size(), 1);
    EXPECT_EQ(compare.agreements[0].quotes[0].voice, QStringLiteral("mhcc"));
    EXPECT_EQ(compare.agreements[0].quotes[0].quote.text, QStringLiteral("my shepherd"));
    EXPECT_TRUE(compare.agreements[0].quotes[0].quote.verified);
    ASSERT_EQ(compare.disagreements.size(), 1);
    // A bare string is not taken as a list of one, so this side ends up with no voices.
    EXPECT_TRUE(compare.disagreements[0].sides[0].voices.isEmpty());

    // Usable with one agreement or one disagreement, not with voices alone.
    EXPECT_TRUE(compare.isUsable());
    EXPECT_TRUE(ChapterCompare::fromJson(Json::parse(R"({"disagreements":[{"question":"q"}]})")).isUsable());
    EXPECT_FALSE(ChapterCompare::fromJson(Json::parse(R"({"voices":[{"id":"a"}],"agreements":"none"})")).isUsable());
}

TEST(ChapterSummaryRecordsTest, TheStandingFindsItemsByCommentatorAndChapter)
{
    // Holds two entries for the same commentator and chapter, with 5000 words and then 1, so that
    // the order of lookup shows. The others vary the readiness, the headline and the chapter's
    // number format.
    const ChapterQuoteResult standing = ChapterQuoteResult::fromJson(Json::parse(R"({"book_id":"psalms","extra":1,"items":[
        {"commentator_id":"tdavid","chapter":23,"verses":6,"words":5000,"ready":true,"headline":"  The shepherd psalm.  "},
        {"commentator_id":"mhcc","chapter":23.6,"verses":null,"words":900,"ready":"true","headline":"   "},
        {"commentator_id":"tdavid","chapter":1,"verses":6,"words":100,"ready":false,"headline":3},
        {"commentator_id":"tdavid","chapter":23,"words":1},
        "skip"]})"));
    EXPECT_EQ(standing.bookId, QStringLiteral("psalms"));
    // The stray string is dropped, but the duplicate stays in the list.
    ASSERT_EQ(standing.items.size(), 4);
    EXPECT_EQ(standing.items[0].headline, QStringLiteral("The shepherd psalm."));
    EXPECT_EQ(standing.items[1].chapter, 23);
    EXPECT_FALSE(standing.items[1].ready);
    // A headline of blanks is none, the same as one that is not a string. Callers have a single
    // case to test for.
    EXPECT_EQ(standing.items[1].headline, std::nullopt);
    EXPECT_EQ(standing.items[2].headline, std::nullopt);

    QList<int> chapters;
    for (const ChapterQuoteItem &item : standing.chaptersOf(QStringLiteral("tdavid"))) {
        chapters.append(item.chapter);
    }
    // The items come sorted by chapter: the list holds 23, 1 and 23 for this commentator, and the
    // result is 1, 23, 23.
    EXPECT_EQ(chapters, (QList<int>{1, 23, 23}));
    // With duplicates the first one in the list wins, so 5000 is returned and not 1.
    EXPECT_EQ(standing.item(QStringLiteral("tdavid"), 23)->words, 5000);
    // Both parts must match in the same item. The commentator exists and so does chapter 1, but
    // not together.
    EXPECT_EQ(standing.item(QStringLiteral("mhcc"), 1), std::nullopt);
    EXPECT_TRUE(ChapterQuoteResult::fromJson(Json::parse(R"({"items":{"a":1}})")).items.isEmpty());

    EXPECT_EQ((ChapterScope{QStringLiteral("john"), QStringLiteral("John"), 3}).label(), QStringLiteral("John 3"));
}
