/*
 * Pins the texts and numbers shown beside a word's parsing grid and its list of forms, by calling
 * static functions that turn plain counts into cell text, notes, footers and bar lengths.
 */
#include "features/lexicon/domain/lexeme_parsing_views.h"

#include <gtest/gtest.h>

TEST(LexemeParsingViews, TheGridSaysWhatItLeavesOutAndEmptyCellsShowADash)
{
    EXPECT_EQ(LexemeParsingViews::cellCount(0), QStringLiteral("—"));
    EXPECT_EQ(LexemeParsingViews::cellCount(18), QStringLiteral("18"));
    EXPECT_EQ(LexemeParsingViews::unparsedNote(0), std::nullopt);
    EXPECT_EQ(LexemeParsingViews::unparsedNote(1),
        QStringLiteral("1 occurrence carry a tag that does not fit this grid and are not counted above."));
    EXPECT_EQ(LexemeParsingViews::unparsedNote(3),
        QStringLiteral("3 occurrences carry a tag that does not fit this grid and are not counted above."));
}

TEST(LexemeParsingViews, TheFormsListHoldsBackAllButFifteenAndEveryFormGetsABar)
{
    using Footer = LexemeParsingViews::FormsFooter;
    // The list is cut only from 16 forms on: 15 fit whole and get no footer, while 16 show 15
    // until expanded. The footer's second text names the opposite state.
    const struct
    {
        int forms;
        bool expanded;
        int shown;
        std::optional<Footer> footer;
    } cases[] = {
        {15, false, 15, std::nullopt},
        {16, false, 15, Footer{"Showing the top 15 of 16 forms", "Show all"}},
        {16, true, 16, Footer{"Showing all 16 forms", "Show fewer"}},
        {3, false, 3, std::nullopt},
        {348, false, 15, Footer{"Showing the top 15 of 348 forms", "Show all"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LexemeParsingViews::shownForms(c.forms, c.expanded), c.shown) << c.forms;
        EXPECT_EQ(LexemeParsingViews::formsFooter(c.forms, c.expanded), c.footer) << c.forms;
    }
    // 1 ÷ 400 is 0.0025, so the result is raised to a floor of 0.03.
    EXPECT_EQ(LexemeParsingViews::barFraction(1, 400), 0.03) << "a sliver beside the largest";
    EXPECT_EQ(LexemeParsingViews::barFraction(200, 400), 0.5);
    EXPECT_EQ(LexemeParsingViews::barFraction(400, 400), 1.0);
    // A largest count of 0 gives an empty bar instead of a division by zero.
    EXPECT_EQ(LexemeParsingViews::barFraction(3, 0), 0.0);
}
