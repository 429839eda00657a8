/*
 * Checks which tokens of a verse get the selection band, for selections inside one verse and
 * across several. The fixture builds verses into a real selection model, selects words in it and
 * hands the model's range, bounds and per-word answers to computeVerseSelectionBand, which decides
 * one verse at a time. The result has a flag per token, and bandedText turns the flags back into
 * text so that a case reads as the marked words. Verses must be built before their words are
 * selected, since the helpers dereference the scope.
 */
#include "features/bible/application/word_study/verse_selection_band.h"

#include "features/bible/application/word_study/word_selection_fixture.h"

#include <gtest/gtest.h>

namespace {

class VerseSelectionBandTest : public ::testing::Test
{
protected:
    void build(int verse, const QString &text)
    {
        VisibleVerseSelectionScope scope = verseScopeOf(QStringLiteral("john"), 3, verse, text);
        viewport.place(scope.verseId, verse, int(scope.tokens.size()));
        model.setVerseScope(std::move(scope));
    }
    void select(const QList<QPair<int, int>> &words)
    {
        QList<WordStudySelection> selections;
        for (const auto &[verse, token] : words) {
            const VisibleVerseSelectionScope &scope = *model.verseScope(buildVerseInteractionId(QStringLiteral("john"), 3, verse));
            selections.append(WordSelectionModel::buildWordSelection(
                scope.bookId, 3, scope.tokens[token], token, scope.translationId, verse, buildWordInteractionId(scope.verseId, token)));
        }
        // Drops the selection of the previous case first, so that each case starts from an empty
        // one.
        model.clearSelections();
        model.replaceAllWordSelections(selections);
    }
    // The band of one verse as the verse builder asks for it.
    VerseSelectionBand bandOf(int verse, bool inlineNumber = false, bool sourcesVerse = false)
    {
        const QString verseId = buildVerseInteractionId(QStringLiteral("john"), 3, verse);
        const VisibleVerseSelectionScope &scope = *model.verseScope(verseId);
        const auto bounds = model.currentSelectionBounds();
        VerseSelectionBandInputs inputs;
        inputs.verseId = verseId;
        inputs.tokens = &scope.tokens;
        // The range is cut to this verse, but the bounds belong to the whole selection. A verse
        // can thus have a range and neither end in it, as verse 4 does when the selection runs
        // from verse 3 to 5.
        inputs.range = model.selectedTokenRangeForVerse(verseId, scope.tokens);
        inputs.startsHere = bounds && isWordOfVerse(bounds->first.interactionId, verseId);
        inputs.endsHere = bounds && isWordOfVerse(bounds->last.interactionId, verseId);
        inputs.sourcesVerse = sourcesVerse;
        inputs.isWordSelected = [this](const QString &id) { return model.isWordSelected(id); };
        inputs.inlineNumber = inlineNumber;
        return computeVerseSelectionBand(inputs);
    }
    // The banded token texts, "|" between gaps: "my called," or "Jesus|answered".
    QString bandedText(int verse, const VerseSelectionBand &band) const
    {
        const VisibleVerseSelectionScope &scope = *model.verseScope(buildVerseInteractionId(QStringLiteral("john"), 3, verse));
        QString text;
        bool inside = false;
        for (int i = 0; i < band.flags.size(); ++i) {
            if (band.flags[i]) {
                // A bar goes in where a band starts again after a gap. The check for empty text
                // keeps one from standing before the first band: a band that starts at token 5
                // gives no leading bar.
                if (!inside && !text.isEmpty()) {
                    text += QLatin1Char('|');
                }
                text += scope.tokens[i].text;
            }
            inside = band.flags[i];
        }
        return text;
    }

    RecordingSelectionHost host;
    TableViewport viewport;
    WordSelectionModel model{host, viewport};
};

TEST_F(VerseSelectionBandTest, TheBandTakesTrailingPunctuationOnlyForRangesAndNeverASpace)
{
    // Hear(0) ,(1) O(3) my(5) called(7) ,(8) and(10) live(12) ;(13) then(15)
    build(1, QStringLiteral("Hear, O my called, and live; then"));
    struct Case
    {
        const char *name;
        QList<QPair<int, int>> words;
        const char *banded;
        int endToken;
    };
    // Token numbers count spaces and punctuation. "called" is 7 and its comma 8, so the range 5 to
    // 7 ends at 8; after "my" at 5 comes the space 6, so that band ends at 5.
    const Case cases[] = {
        {"a range bands the comma after it", {{1, 5}, {1, 7}}, "my called,", 8},
        {"a single word does not", {{1, 7}}, "called", 7},
        {"the scan stops at the next word", {{1, 10}, {1, 12}}, "and live;", 13},
        {"a word with a space after it", {{1, 3}, {1, 5}}, "O my", 5},
    };
    for (const Case &c : cases) {
        select(c.words);
        const VerseSelectionBand band = bandOf(1);
        EXPECT_EQ(bandedText(1, band), QString::fromUtf8(c.banded)) << c.name;
        ASSERT_TRUE(band.range) << c.name;
        EXPECT_TRUE(band.isEndToken(c.endToken)) << c.name;
        EXPECT_TRUE(band.isStartToken(c.words.first().second)) << c.name;
        EXPECT_FALSE(band.firstOnly) << c.name;
    }
}

TEST_F(VerseSelectionBandTest, ARangeOverThreeVersesBandsTheMiddleVerseWholeAndRunsOnToTheNext)
{
    build(3, QStringLiteral("Jesus answered and said. "));
    build(4, QStringLiteral("Nicodemus saith unto him,"));
    build(5, QStringLiteral("Jesus answered, Verily I say"));
    build(6, QStringLiteral("That which is born"));
    // Only the two outer words are selected. Verse 4 is banded although none of its words is in
    // the list, and verse 3 is banded to its last token, trailing space included, because the
    // range goes on behind it.
    select({{3, 4}, {5, 2}});
    struct Case
    {
        int verse;
        const char *banded;
    };
    const Case cases[] = {
        {3, "and said. "},
        {4, "Nicodemus saith unto him,"},
        {5, "Jesus answered,"},
        {6, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(bandedText(c.verse, bandOf(c.verse)), QString::fromUtf8(c.banded)) << c.verse;
    }
    // Neither the first verse's start nor the last verse's end token sits in the middle verse.
    const VerseSelectionBand middle = bandOf(4);
    EXPECT_FALSE(middle.isStartToken(0));
    EXPECT_FALSE(middle.isEndToken(6));
    EXPECT_TRUE(bandOf(3).isStartToken(4));
    EXPECT_TRUE(bandOf(5).isEndToken(3));
}

TEST_F(VerseSelectionBandTest, TheSourcesVerseIsBandedWholeAndAFirstWordBandLeavesTheNumberOut)
{
    build(7, QStringLiteral("Marvel not that I said"));
    build(8, QStringLiteral("The wind bloweth"));
    // The selection lies in verse 8, so the band of verse 7 comes from sourcesVerse alone.
    select({{8, 2}});
    EXPECT_EQ(bandedText(7, bandOf(7, false, true)), QStringLiteral("Marvel not that I said"));
    EXPECT_EQ(bandedText(7, bandOf(7)), QString());

    // Only the first word selected: with an inline number it paints its own band.
    select({{8, 0}});
    EXPECT_TRUE(bandOf(8, true).firstOnly);
    EXPECT_FALSE(bandOf(8, false).firstOnly);
    // firstOnly needs the inline number as well as a band on token 0 alone; a second selected word
    // stretches the band and ends it.
    select({{8, 0}, {8, 2}});
    EXPECT_FALSE(bandOf(8, true).firstOnly);

    EXPECT_FALSE(isSingleTokenBandOnFirst({}));
    EXPECT_FALSE(isSingleTokenBandOnFirst({false, true}));
    EXPECT_TRUE(isSingleTokenBandOnFirst({true, false, false}));
    EXPECT_EQ(selectionBandFill().toArgb(), Color::argb(0x594A90E2).toArgb());
}

} // namespace
