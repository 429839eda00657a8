/*
 * Checks where a mark made on the words of one translation lands in a verse shown in the same or
 * another one, and with what confidence. Two helpers build the mark and its selection, whose verse
 * numbers, word indexes and recorded counts drive the placement tests. The other tests cover mark
 * colours, and small caps both as letter ranges within a text and as runs set on the tokens of a
 * verse.
 */
#include "shared/verse_text/mark_placement.h"

#include <gtest/gtest.h>

namespace {

Markup markOn(const QString &translation, std::optional<int> chapterVerses, TextSelection selection)
{
    Markup mark;
    mark.id = QStringLiteral("m");
    mark.translationId = translation;
    mark.chapterVerseCount = chapterVerses;
    mark.selection = std::move(selection);
    return mark;
}

// counts holds one entry per verse, from the lowest verse up, even when verseEnd is below verse:
// for 18 to 16 the first entry belongs to verse 16.
TextSelection wordsOf(int verse, std::optional<int> start, std::optional<int> end, std::optional<QList<int>> counts = std::nullopt,
    std::optional<int> verseEnd = std::nullopt)
{
    TextSelection selection;
    selection.verseIndex = verse;
    selection.verseEndIndex = verseEnd;
    selection.startWordIndex = start;
    selection.endWordIndex = end;
    selection.verseWordCounts = std::move(counts);
    return selection;
}

} // namespace

TEST(MarkPlacementTest, PlacesMarksOnTheShownVersesWordsWithTheirConfidence)
{
    struct Expected
    {
        int start;
        int end;
        MarkConfidence confidence;
    };
    // The same translation gives exact. Across translations, reanchored needs both to be among the
    // ten, an equal word count for the verse, and an equal chapter count if the mark has one.
    // Otherwise the mark is unresolved but keeps its word indexes.
    const struct
    {
        const char *what;
        Markup mark;
        QString shown;
        int chapterVerses;
        int verse;
        int words;
        // Empty means no placement: another verse, no words, or a start past the last word. Word
        // indexes count from 0 and include the end, so 20 to 40 in 25 words becomes 20 to 24. In a
        // range the start belongs to the first verse and the end to the last, so 5 and 3 over
        // verses 16 and 17 give 5 to 24 and 0 to 3. A verse in between is covered whole.
        std::optional<Expected> expected;
    } cases[] = {
        {"same translation, whole verse", markOn("kjv", 36, wordsOf(16, {}, {})), "kjv", 36, 16, 25,
            Expected{0, 24, MarkConfidence::exact}},
        {"kjv in esv, same counts", markOn("kjv", 36, wordsOf(16, 2, 4, QList<int>{25})), "esv", 36, 16, 25,
            Expected{2, 4, MarkConfidence::reanchored}},
        {"kjv in esv, other word count", markOn("kjv", 36, wordsOf(16, 2, 4, QList<int>{25})), "esv", 36, 16, 27,
            Expected{2, 4, MarkConfidence::unresolved}},
        {"kjv in esv, other chapter count", markOn("kjv", 36, wordsOf(16, 2, 4, QList<int>{25})), "esv", 35, 16, 25,
            Expected{2, 4, MarkConfidence::unresolved}},
        {"unrecorded chapter count differs from the mark's", markOn("kjv", 36, wordsOf(16, 2, 4, QList<int>{25})), "esv", 0, 16, 25,
            Expected{2, 4, MarkConfidence::unresolved}},
        {"no count on the mark skips that test", markOn("kjv", {}, wordsOf(16, 2, 4, QList<int>{25})), "esv", 0, 16, 25,
            Expected{2, 4, MarkConfidence::reanchored}},
        {"outside the ten", markOn("kjv", 36, wordsOf(16, 2, 4, QList<int>{25})), "lsg", 36, 16, 25,
            Expected{2, 4, MarkConfidence::unresolved}},
        {"made outside the ten", markOn("vul", 36, wordsOf(16, 2, 4, QList<int>{25})), "kjv", 36, 16, 25,
            Expected{2, 4, MarkConfidence::unresolved}},
        {"start beyond the words", markOn("kjv", 36, wordsOf(16, 30, 32)), "esv", 36, 16, 25, std::nullopt},
        {"end beyond the words is cut", markOn("kjv", 36, wordsOf(16, 20, 40)), "kjv", 36, 16, 25, Expected{20, 24, MarkConfidence::exact}},
        {"verse outside the range", markOn("kjv", 36, wordsOf(16, {}, {})), "kjv", 36, 17, 25, std::nullopt},
        {"no words", markOn("kjv", 36, wordsOf(16, {}, {})), "kjv", 36, 16, 0, std::nullopt},
        {"range, first verse", markOn("kjv", 36, wordsOf(16, 5, 3, QList<int>{25, 20}, 17)), "kjv", 36, 16, 25,
            Expected{5, 24, MarkConfidence::exact}},
        {"range, last verse", markOn("kjv", 36, wordsOf(16, 5, 3, QList<int>{25, 20}, 17)), "esv", 36, 17, 20,
            Expected{0, 3, MarkConfidence::reanchored}},
        {"reversed range", markOn("kjv", 36, wordsOf(18, 5, 3, QList<int>{25, 20, 30}, 16)), "kjv", 36, 17, 20,
            Expected{0, 19, MarkConfidence::exact}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<MarkPlacement> placement = resolveMarkPlacement(c.chapterVerses, c.mark, c.shown, c.verse, c.words);
        // This must be an ASSERT: the checks below read c.expected, which would be empty if only
        // the placement had a value.
        ASSERT_EQ(placement.has_value(), c.expected.has_value());
        if (placement) {
            EXPECT_EQ(placement->startWord, c.expected->start);
            EXPECT_EQ(placement->endWord, c.expected->end);
            EXPECT_EQ(placement->confidence, c.expected->confidence);
        }
    }
    // A mark with no selection set has nothing to place.
    Markup none;
    EXPECT_FALSE(resolveMarkPlacement(36, none, "kjv", 16, 25));
}

TEST(MarkPlacementTest, PlacementsComeOldestFirstAndSkipMarksThatMissTheVerse)
{
    Markup newer = markOn("kjv", 36, wordsOf(16, {}, {}));
    newer.id = "newer";
    newer.createdAt = 300;
    Markup older = newer;
    older.id = "older";
    older.createdAt = 100;
    Markup elsewhere = newer;
    elsewhere.id = "elsewhere";
    elsewhere.selection->verseIndex = 17;
    Markup tie = older;
    tie.id = "tie";
    // older and tie share createdAt 100, so only their input order can decide between them; the
    // sort has to be stable.
    const QList<MarkPlacement> placements = placementsForVerse(36, {newer, elsewhere, older, tie}, "kjv", 16, 25);
    QStringList ids;
    for (const MarkPlacement &placement : placements) {
        ids.append(placement.mark.id);
    }
    EXPECT_EQ(ids, (QStringList{"older", "tie", "newer"}));
}

TEST(MarkPlacementTest, SelectionRangesAndRecordedWordCounts)
{
    const TextSelection range = wordsOf(18, {}, {}, QList<int>{10, 11, 12}, 16);
    EXPECT_TRUE(includesVerse(range, 16));
    EXPECT_TRUE(includesVerse(range, 18));
    EXPECT_FALSE(includesVerse(range, 19));
    // The range runs from 18 down to 16, yet the first count belongs to verse 16, so the index is
    // the distance from the lower verse.
    EXPECT_EQ(wordCountForVerse(range, 16), 10);
    EXPECT_EQ(wordCountForVerse(range, 18), 12);
    EXPECT_EQ(wordCountForVerse(range, 19), std::nullopt);
    EXPECT_EQ(wordCountForVerse(wordsOf(16, {}, {}), 16), std::nullopt);
}

TEST(MarkPlacementTest, ColoursParseSixHexDigitsElseAmber)
{
    const Color amber = Color::rgb(0xE0951F);
    // The # is optional, but just one is removed. "+E9490" has six characters, and a number parser
    // that takes a sign would read it, so each character has to be a hex digit.
    const struct
    {
        QString hex;
        Color colour;
    } cases[] = {
        {"#0E9490", Color::rgb(0x0E9490)},
        {"0E9490", Color::rgb(0x0E9490)},
        {"#0e9490", Color::rgb(0x0E9490)},
        {"#abc", amber},
        {"#0E949", amber},
        {"#0E94900", amber},
        {"##0E9490", amber},
        {"#0E94G0", amber},
        {"+E9490", amber},
        {"", amber},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hex.toStdString());
        EXPECT_EQ(markColorFromHex(c.hex), c.colour);
    }
    QStringList ids;
    for (const MarkColor &colour : markColors()) {
        ids.append(colour.id);
        EXPECT_EQ(colour.color(), markColorFromHex(colour.hex));
    }
    // Comparing the whole list pins the order of the colours as well as their ids.
    EXPECT_EQ(ids, (QStringList{"amber", "rose", "violet", "teal", "olive", "indigo"}));
    // The default is the same amber that unreadable text falls back to.
    EXPECT_EQ(defaultMarkColor().hex, "#E0951F");
    EXPECT_DOUBLE_EQ(markWashOpacity(true), 0.38);
    EXPECT_DOUBLE_EQ(markWashOpacity(false), 0.24);
}

TEST(MarkPlacementTest, SmallCapsConvertLowerCaseUnitsIntoRanges)
{
    const SmallCapsText lord = smallCapsForMark("Lord");
    EXPECT_EQ(lord.text, "LORD");
    // Ranges leave out their end: "ord" takes indexes 1 to 3, written {1, 4}, and the L, already a
    // capital, stays outside.
    EXPECT_EQ(lord.ranges, (QList<SmallCapsRange>{{1, 4}}));

    // "ß" has a two-letter capital: it stays and ends the run.
    const SmallCapsText strasse = smallCapsForMark(u"straße"_qs);
    EXPECT_EQ(strasse.text, u"STRAßE"_qs);
    // ß stands at index 4 and splits the run into {0, 4} and {5, 6}. As the text keeps its six
    // characters, the offsets fit both the input and the result.
    EXPECT_EQ(strasse.ranges, (QList<SmallCapsRange>{{0, 4}, {5, 6}}));

    const SmallCapsText withExtra = smallCapsForMark("GOD's", {{0, 1}});
    EXPECT_EQ(withExtra.text, "GOD'S");
    // The range passed in comes first, followed by the one found for the s at index 4. The
    // apostrophe has no capital and belongs to neither.
    EXPECT_EQ(withExtra.ranges, (QList<SmallCapsRange>{{0, 1}, {4, 5}}));
    EXPECT_TRUE(smallCapsForMark("LORD").ranges.isEmpty());
}

TEST(MarkPlacementTest, SmallCapsRunsLandOnTheirWordsTokens)
{
    // Spaces and the comma are tokens of their own, so word and token indexes drift apart: the
    // fourth word, index 3, is token 7.
    const QStringList tokens = splitVerseTokens("the LORD said, Lord");
    const TokenTest isWord = [&tokens](int i) { return isVerseWordToken(tokens[i]); };
    const auto length = [&tokens](int i) { return int(tokens[i].size()); };
    EXPECT_TRUE(smallCapsByToken(isWord, length, {}, int(tokens.size())).isEmpty());
    // Word 1 is "LORD" (token 2), word 3 is "Lord" (token 7).
    const QMap<int, QList<SmallCapsRange>> byToken
        = smallCapsByToken(isWord, length, {{1, 1, 4}, {3, 1, 99}, {9, 0, 2}, {1, 3, 3}, {1, -2, 1}}, int(tokens.size()));
    // Runs are given as word, start and end. {3, 1, 99} is cut to the four letters of its word and
    // {1, -2, 1} starts at 0 instead. Word 9 does not exist and {1, 3, 3} is empty, so neither
    // leaves an entry.
    EXPECT_EQ(byToken.keys(), (QList<int>{2, 7}));
    // Ranges of one token stay in the order they were given and are not sorted by start.
    EXPECT_EQ(byToken[2], (QList<SmallCapsRange>{{1, 4}, {0, 1}}));
    EXPECT_EQ(byToken[7], (QList<SmallCapsRange>{{1, 4}}));
}
