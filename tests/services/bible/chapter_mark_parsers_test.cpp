/*
 * Checks how the Bible services turn loosely formed input into typed values: a bracketed title
 * split off verse text, and per-verse JSON objects parsed into small-caps runs, quotation spans,
 * poetic lines and headings. The tests mix good and malformed entries in one input, then compare
 * the whole result, so a wrongly kept entry fails as surely as a lost one. Most malformed entries
 * are skipped, while a poetic line with a non-numeric level makes the parse throw.
 */
#include "services/bible/bible_quotation_service.h"
#include "services/bible/bible_small_caps_service.h"
#include "services/bible/chapter_mark_wire.h"
#include "services/word_study/word_study_service.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::json;

TEST(WordStudyService, SplitsALeadingBracketedSuperscription)
{
    struct Case
    {
        const char *text;
        const char *rest;
        const char *superscription; // nullptr: no split, the text comes back unchanged
    };
    // A split needs a leading bracket pair, blanks before it allowed, with text inside and a body
    // after it. "[Title]\tBody [with] brackets" ends the title at the first "]", so later brackets
    // stay in the body.
    const Case cases[] = {
        {" [A Psalm of David.] The LORD is my shepherd", "The LORD is my shepherd", "A Psalm of David."},
        {"  [ To the chief Musician ]   Give ear", "Give ear", "To the chief Musician"},
        {"[Title]\tBody [with] brackets", "Body [with] brackets", "Title"},
        {"[] Body", nullptr, nullptr},
        {"[   ] Body", nullptr, nullptr},
        {"[A bracketed note only]", nullptr, nullptr},
        {"[A note]   ", nullptr, nullptr},
        {"[never closed body", nullptr, nullptr},
        {"In the beginning [God] created", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto split = WordStudyService::splitSuperscription(text);
        // Without an expected title, the text must come back exactly as given, outer blanks
        // included: "[A note]   " keeps its three trailing blanks.
        if (c.superscription) {
            EXPECT_EQ(split.text, QString::fromUtf8(c.rest)) << c.text;
            EXPECT_EQ(split.superscription, QString::fromUtf8(c.superscription)) << c.text;
        } else {
            EXPECT_EQ(split.text, text) << c.text;
            EXPECT_FALSE(split.superscription.has_value()) << c.text;
        }
    }
}

TEST(BibleSmallCapsService, WireParserKeepsOnlyWellFormedRunsComparedBeforeTruncation)
{
    // Start and end are compared before their fractions are cut. [0, 2.5, 2.9, 7] passes because
    // 2.5 is below 2.9, then becomes 2 to 2, while [0, 2, 2] is dropped. The extra fourth item is
    // ignored.
    const VerseSmallCaps runs = BibleSmallCapsService::parseWire(json(R"({
        "1": [[3, 0, 4.9], [0, 2, 2], [-1, 0, 3], [0, -0.5, 3], [1, "a", 3], [2, 1], "x", [0, 2.5, 2.9, 7]],
        "2": [[0, 2, 2]],
        "1a": [[0, 0, 1]],
        "3": {"0": [0, 0, 1]},
        " 4": [[5, 1, 3]]
    })"));
    // Runs keep their input order, word 3 before word 0. Verse 2 lost its only run and has no
    // entry, and the key " 4" is read as 4 although "1a" is refused.
    const VerseSmallCaps expected{
        {1, {SmallCapsRun{3, 0, 4}, SmallCapsRun{0, 2, 2}}},
        {4, {SmallCapsRun{5, 1, 3}}},
    };
    EXPECT_EQ(runs, expected);

    EXPECT_TRUE(BibleSmallCapsService::parseWire(json(R"([[0, 0, 1]])")).isEmpty());
    EXPECT_TRUE(BibleSmallCapsService::parseWire(Json()).isEmpty());
}

TEST(BibleQuotationService, WireParserReadsObjectsOfSpansOnly)
{
    const VerseQuotations spans = BibleQuotationService::parseWire(json(R"({
        "5": [[0, 3], [2, 2], [-1, 4], [1.5, 3.2], [4], ["0", 2]],
        "6": [[3, 1]],
        "x": [[0, 1]]
    })"));
    // [1.5, 3.2] is cut to 1 and 3. Empty, negative, short and text spans are dropped, and verse 6
    // vanishes because its only span runs backwards.
    const VerseQuotations expected{{5, {QuotationSpan{0, 3}, QuotationSpan{1, 3}}}};
    EXPECT_EQ(spans, expected);

    // A list instead of an object gives nothing, even when its items look like spans.
    EXPECT_TRUE(BibleQuotationService::parseWire(json(R"([[0, 3]])")).isEmpty());
    // This input is a JSON string whose text looks like a list; it is not parsed a second time.
    EXPECT_TRUE(BibleQuotationService::parseWire(json(R"("[[0, 3]]")")).isEmpty());
}

TEST(ChapterMarkWire, LinesFollowTheWordIndexRuleAndRejectLevelsThatAreNotNumbers)
{
    using ChapterMarkWire::WordIndexRule;
    // Each pair is word index, then level, but PoeticLine lists the level first: [7, 2.9] becomes
    // {2, 7}. A pair with no level, such as [5], is skipped rather than rejected.
    const Json lines = json(R"({"4": [[0, 1], [7, 2.9], ["x", 1], [5], [2.0, 3]], "5": [], "1a": [[0, 1]]})");

    const VerseLines online = ChapterMarkWire::parseLines(lines, WordIndexRule::AnyNumber);
    EXPECT_EQ(online.value(4), (QList<PoeticLine>{{1, 0}, {2, 7}, {3, 2}}));
    // Unlike a verse without valid runs or spans, a verse with an empty line list keeps its entry.
    EXPECT_TRUE(online.contains(5));
    EXPECT_TRUE(online.value(5).isEmpty());
    EXPECT_EQ(online.size(), 2);

    const VerseLines strict = ChapterMarkWire::parseLines(lines, WordIndexRule::IntegerOnly);
    // The strict rule drops [2.0, 3] because its index is written as a fraction, even though the
    // value is whole. Levels may still be fractional, as 2.9 shows.
    EXPECT_EQ(strict.value(4), (QList<PoeticLine>{{1, 0}, {2, 7}}));

    for (auto rule : {WordIndexRule::AnyNumber, WordIndexRule::IntegerOnly}) {
        // One bad level fails the whole parse, so the valid verse 1 before it is not returned
        // either.
        EXPECT_THROW(ChapterMarkWire::parseLines(json(R"({"1": [[0, 1]], "2": [[3, "deep"]]})"), rule), FormatError);
        EXPECT_THROW(ChapterMarkWire::parseLines(json(R"({"2": [[3, null]]})"), rule), FormatError);
    }
    // A pair skipped for its word index never reaches the level check.
    EXPECT_NO_THROW(ChapterMarkWire::parseLines(json(R"({"2": [["w", "deep"]]})"), WordIndexRule::AnyNumber));
    EXPECT_TRUE(ChapterMarkWire::parseLines(json("[1, 2]"), WordIndexRule::AnyNumber).isEmpty());
}

TEST(ChapterMarkWire, HeadingsAreTrimmedAndEmptyVersesDropped)
{
    const VerseHeadings headings = ChapterMarkWire::parseHeadings(json(R"({
        "1": ["  The Word Became Flesh  ", "", "   ", 4, "Second line"],
        "2": ["  ", ""],
        "3": "not a list",
        "4a": ["ignored"]
    })"));
    // The number 4 is skipped without disturbing the headings around it, which keep their order.
    // Verse 2 has only blank headings and verse 3 is no list, so neither gets an entry.
    const VerseHeadings expected{{1, {QStringLiteral("The Word Became Flesh"), QStringLiteral("Second line")}}};
    EXPECT_EQ(headings, expected);
}
