// The rows of a word's concordance list: headings, sense glosses, parse lines, the original
// line with the word's runs, and the count of verses left.

#include "features/lexicon/domain/lexeme_concordance_rows.h"

#include <gtest/gtest.h>

namespace {

// Sets the shown text and, where a test needs one, the parsing code; the token's other fields keep
// their defaults.
LexemeToken rowToken(const QString &text, const QString &morph = {})
{
    LexemeToken t;
    t.text = text;
    t.morph = morph;
    return t;
}

// The matches are indexes into the tokens and mark which of them are the studied word. The text is
// the English verse and may be left empty.
LexemeOccurrence rowOccurrence(
    const QString &bookId, int chapter, int verse, QList<LexemeToken> tokens, QList<int> matches, QString text = {})
{
    return LexemeOccurrence{bookId, chapter, verse, std::move(tokens), std::move(matches), std::move(text)};
}

// Maps book ids to display names. The sense references are written with display names, so this
// list is also what lets a verse find its sense.
const QList<QPair<QString, QString>> kRowBookNames{{"john", "John"}, {"1-john", "1 John"}};

} // namespace

TEST(LexemeConcordanceRows, HeadingsSensesAndTheDepthsLines)
{
    // The verses are out of canonical order on purpose of the checks below: the rows must come
    // back in the order given.
    const QList<LexemeOccurrence> occurrences{
        rowOccurrence("john", 3, 16, {rowToken("οὕτως"), rowToken("γὰρ"), rowToken("ἠγάπησεν", "V-AAI-3S"), rowToken("κόσμον\\,")}, {2},
            "For God so loved the world"),
        rowOccurrence("1-john", 4, 8, {rowToken("ἀγάπη", "N-NSF"), rowToken("ἐστίν"), rowToken("ἀγάπην\\.", "N-ASF")}, {0, 2}),
        rowOccurrence("john", 1, 1, {rowToken("λόγος")}, {0}, "In the beginning"),
    };
    // The flag marks the primary sense. John 3:16 stands under both "feast" and "charity", while
    // John 1:1 is listed under the primary sense alone.
    const LexemeCopyEntry copy{
        "love", "", {{"love", true, {"John 1:1"}}, {"feast", false, {"John 3:16", "1 John 4:8"}}, {"charity", false, {"John 3:16"}}}};

    const QList<LexemeConcordanceRow> scholar
        = LexemeConcordanceRows::build(occurrences, LexiconDepth::scholar, kRowBookNames, false, copy);
    ASSERT_EQ(scholar.size(), 3);
    EXPECT_EQ(scholar[0].heading, "John 3:16");
    // In two senses: the earlier one's gloss.
    EXPECT_EQ(scholar[0].senseGloss, "feast");
    EXPECT_EQ(scholar[1].heading, "1 John 4:8");
    EXPECT_EQ(scholar[1].senseGloss, "feast");
    // Listed only under the primary sense: no chip.
    EXPECT_EQ(scholar[2].senseGloss, std::nullopt);
    // The backslash and what follows it are not shown.
    EXPECT_EQ(scholar[0].originalLine, "οὕτως γὰρ ἠγάπησεν κόσμον");
    // A span is a start and a length in the shown line. Two words of 5 and 3 letters with a space
    // after each put the match at 10, and it is 8 long.
    EXPECT_EQ(scholar[0].emphasis, (QList<LexemeConcordanceRow::Span>{{10, 8}}));
    EXPECT_EQ(scholar[1].originalLine, "ἀγάπη ἐστίν ἀγάπην");
    // Offsets count the text after the backslash part is cut: the second match is 6 long, without
    // its punctuation. Both matches in the verse are marked, and the word between them is not.
    EXPECT_EQ(scholar[1].emphasis, (QList<LexemeConcordanceRow::Span>{{0, 5}, {12, 6}}));
    // The readable codes are compared with the occurrence's own output, so this checks the joining
    // and not their wording. The tooltip keeps the raw codes.
    EXPECT_EQ(scholar[1].parseLine, occurrences[1].parsingCodes().join(" · "));
    EXPECT_EQ(occurrences[1].parsingCodes().size(), 2);
    EXPECT_EQ(scholar[1].parseTooltip, "N-NSF · N-ASF");
    EXPECT_EQ(scholar[2].parseLine, "") << "a match without a code has no parse line";
    EXPECT_TRUE(scholar[0].originalFirst);

    // The same verses at reader depth lose both parse texts and put the English first. The
    // direction flag is passed through to the row.
    const QList<LexemeConcordanceRow> reader = LexemeConcordanceRows::build(occurrences, LexiconDepth::reader, kRowBookNames, true, copy);
    EXPECT_EQ(reader[1].parseLine, "");
    EXPECT_EQ(reader[1].parseTooltip, "");
    EXPECT_FALSE(reader[0].originalFirst);
    EXPECT_TRUE(reader[0].rightToLeft);
    EXPECT_EQ(reader[0].english, "For God so loved the world");

    // Without the names the references hold ids and match no sense; without a copy no row
    // has a sense.
    const QList<LexemeConcordanceRow> unnamed = LexemeConcordanceRows::build(occurrences, LexiconDepth::reader, {}, false, copy);
    // The heading becomes "john 3:16", which no longer equals the "John 3:16" in the copy, so the
    // sense is lost along with the name.
    EXPECT_EQ(unnamed[0].heading, "john 3:16");
    EXPECT_EQ(unnamed[0].senseGloss, std::nullopt);
    EXPECT_EQ(
        LexemeConcordanceRows::build(occurrences, LexiconDepth::reader, kRowBookNames, false, std::nullopt)[0].senseGloss, std::nullopt);
}

// An unknown total leaves 0, since no number can be promised. More shown than the total, as in 15
// of 3, is held at 0 and does not go negative.
TEST(LexemeConcordanceRows, TheVersesLeftAreTheTotalLessThoseShown)
{
    const struct
    {
        int shown;
        std::optional<int> total;
        int remaining;
    } cases[] = {
        {0, std::nullopt, 0},
        {15, std::nullopt, 0},
        {15, 15, 0},
        {15, 16, 1},
        {15, 110, 95},
        {15, 3, 0},
        {0, 7, 7},
    };
    for (const auto &c : cases) {
        // The -1 only labels an unknown total in a failure message; it is never passed to the
        // function.
        EXPECT_EQ(LexemeConcordanceRows::remaining(c.shown, c.total), c.remaining) << c.shown << " of " << c.total.value_or(-1);
    }
    EXPECT_EQ(LexemeConcordanceRows::remainingText(1), "1 more verse");
    EXPECT_EQ(LexemeConcordanceRows::remainingText(95), "95 more verses");
}
