// The historical chart's figures over fixtures: the five tiles with their singulars and
// span, traditions by count, distinct references, the undated note, when the split shows,
// the tiles' rows by width, and mistyped years counted as undated.

#include "features/topics/domain/topic_history_rules.h"

#include <gtest/gtest.h>

namespace {

// The id joins author and year, with 0 standing in when there is no year, so "Irenaeus" at 180 and
// at 185 get different ids. An undated letter and one with year 0 by the same author would share
// an id.
TopicLetterSummary historyLetter(
    const QString &author, std::optional<int> year, const QString &tradition, std::optional<QString> kind = std::nullopt)
{
    TopicLetterSummary l;
    l.id = author + QString::number(year.value_or(0));
    l.title = l.id;
    l.author = author;
    l.yearWritten = year;
    l.tradition = tradition;
    l.attestationKind = kind;
    return l;
}

// Each reference carries the same letterId, so two of them can differ only in the passage. Leaving
// out the verse makes a reference to the chapter as a whole.
LetterScriptureRef historyRef(const char *book, int chapter, std::optional<int> verse = std::nullopt,
    std::optional<int> lastChapter = std::nullopt, std::optional<int> lastVerse = std::nullopt)
{
    LetterScriptureRef r;
    r.letterId = QStringLiteral("x");
    r.bookId = QString::fromLatin1(book);
    r.chapterStart = chapter;
    r.verseStart = verse;
    r.chapterEnd = lastChapter;
    r.verseEnd = lastVerse;
    return r;
}

// The full list goes in beside the century buckets, which are built from the dated letters alone.
// That is how an undated letter can add to the letter, author and tradition tiles and still leave
// the span alone.
QList<TopicStatTileValue> tilesOf(const QList<TopicLetterSummary> &letters, const QList<LetterScriptureRef> &refs = {})
{
    return topicHistoryTiles(letters, bucketLettersByCentury(topicDatedLetters(letters)), refs);
}

TEST(TopicHistoryRulesTest, TilesCountEveryLetterWithSingularsOnlyForOne)
{
    // Irenaeus appears twice, so five letters give four authors, and the three traditions are
    // Early Church, Catholic and Reformed. The year 2000000000 is treated as undated: that letter
    // still counts in the first three tiles, but the span runs only from 180 (2c) to 420 (5c).
    const QList<TopicLetterSummary> letters{historyLetter("Irenaeus", 180, "Early Church", "definition"),
        historyLetter("Irenaeus", 185, "Early Church"), historyLetter("Augustine", 420, "Catholic", "word"),
        historyLetter("Anonymous", std::nullopt, "Catholic"), historyLetter("Nobody", 2000000000, "Reformed")};
    // The repeated John 1:1 collapses into one. The whole of John 1 and the range 1:1 to 1:14 stay
    // separate from it although they overlap, so with Romans 3:24 four distinct references remain.
    const QList<LetterScriptureRef> refs{historyRef("john", 1, 1), historyRef("john", 1, 1), historyRef("john", 1),
        historyRef("john", 1, 1, 1, 14), historyRef("romans", 3, 24)};
    EXPECT_EQ(tilesOf(letters, refs),
        (QList<TopicStatTileValue>{{"5", "letters"}, {"4", "authors"}, {"3", "traditions"}, {"2c–5c", "centuries"}, {"4", "refs"}}));

    const QList<TopicLetterSummary> one{historyLetter("Luther", 1517, "Lutheran", "word")};
    // One century is shown without a range: 1517 falls in the 16th, so the tile reads "16c" with
    // the singular label.
    EXPECT_EQ(tilesOf(one, {historyRef("romans", 1, 17)}),
        (QList<TopicStatTileValue>{{"1", "letter"}, {"1", "author"}, {"1", "tradition"}, {"16c", "century"}, {"1", "ref"}}));
    // Zero takes the plural, so the singular must be chosen by testing for exactly 1, not for "at
    // most 1".
    EXPECT_EQ(tilesOf(one).last(), (TopicStatTileValue{"0", "refs"}));
    // No dated letter: no chart, whatever undated letters there are.
    EXPECT_TRUE(tilesOf({historyLetter("Anonymous", std::nullopt, "Catholic"), historyLetter("Typo", 0, "Catholic")}).isEmpty());
}

TEST(TopicHistoryRulesTest, TraditionsByCountTiesInFirstMetOrder)
{
    // Catholic and Reformed both reach two, and Catholic leads because "b" comes before "c". Its
    // second letter is the undated "e", so dropping undated letters here would put Reformed first.
    // Lutheran and Anglican tie at one and keep their order too.
    const QList<TopicLetterSummary> letters{historyLetter("a", 1, "Lutheran"), historyLetter("b", 2, "Catholic"),
        historyLetter("c", 3, "Reformed"), historyLetter("d", 4, "Reformed"), historyLetter("e", std::nullopt, "Catholic"),
        historyLetter("f", 5, "Anglican")};
    EXPECT_EQ(topicTopTraditions(letters), (QStringList{"Catholic", "Reformed", "Lutheran", "Anglican"}));
}

TEST(TopicHistoryRulesTest, UndatedNoteSplitAndTileRows)
{
    // With nothing undated the result is an empty optional, not a text about 0 letters.
    EXPECT_FALSE(topicUndatedNote(0));
    EXPECT_EQ(topicUndatedNote(1), "+ 1 undated letter not shown on chart");
    EXPECT_EQ(topicUndatedNote(3), "+ 3 undated letters not shown on chart");

    // Undated letters count in the split.
    const TopicAttestationCounts counts = topicAttestationCounts({historyLetter("a", std::nullopt, "x", "word"),
        historyLetter("b", 300, "x", "definition"), historyLetter("c", 300, "x", "definition"), historyLetter("d", 300, "x", "other")});
    // The word count comes first, then the definitions. The kind "other" goes into neither, so
    // four letters give 1 and 2.
    EXPECT_EQ(counts, (TopicAttestationCounts{1, 2}));
    EXPECT_TRUE(counts.showsSplit());
    // Neither a missing kind nor an unrecognised one counts, so both counts stay at 0 and there is
    // nothing to split.
    EXPECT_FALSE(topicAttestationCounts({historyLetter("a", 300, "x"), historyLetter("b", 300, "x", "other")}).showsSplit());

    // The width limit is inclusive at 480. Either layout must add up to the five tiles, 3 + 2 or
    // 5.
    EXPECT_EQ(topicHistoryTileRows(479), (QList<int>{3, 2}));
    EXPECT_EQ(topicHistoryTileRows(480), (QList<int>{5}));
}

TEST(TopicHistoryRulesTest, MistypedYearsAreUndatedEverywhere)
{
    const QList<TopicLetterSummary> letters{
        historyLetter("a", 150, "x"), historyLetter("b", 2000000000, "x"), historyLetter("c", 420, "x"), historyLetter("d", -3, "x")};
    const QList<TopicLetterSummary> dated = topicDatedLetters(letters);
    EXPECT_EQ(dated.size(), 2);
    // Centuries without letters still get a bucket: 150 and 420 alone produce the 2nd, 3rd, 4th
    // and 5th.
    EXPECT_EQ(bucketLettersByCentury(dated).size(), 4); // 2nd to 5th
    EXPECT_EQ(topicUndatedNote(int(letters.size() - dated.size())), "+ 2 undated letters not shown on chart");
    // Index 3 is the centuries tile, so this check relies on the order of the tiles.
    EXPECT_EQ(tilesOf(letters)[3], (TopicStatTileValue{"2c–5c", "centuries"}));
}

} // namespace
