/*
 * Checks the colours of a quiz round's progress segments and the words and icon of its closing
 * summary. Both are worked out by plain functions from numbers and colours passed in, so no widget
 * is needed.
 */
#include "features/review/application/quiz_round_rules.h"

#include <gtest/gtest.h>

namespace {

// Both differ from the standard tints, so a segment coloured from the wrong set is noticed.
const Color kRoundPrimary = Color::argb(0xFF2255AA);
const Color kRoundBorder = Color::argb(0xFFDDDDDD);

} // namespace

TEST(QuizRoundRules, SegmentColoursFollowTheAnswersOrElseTheCurrentQuestion)
{
    const QuizProgressTints tints = QuizProgressTints::standard();
    // No answer list and an empty one are different cases. Without a list, segments before the
    // current one take the primary colour, the current one takes it at 45 percent, and later ones
    // the border colour. With a list, even an empty one, only the tints are used.
    const struct
    {
        std::optional<QList<bool>> answers;
        int current;
        QList<Color> expected;
    } cases[] = {
        {std::nullopt, 2, {kRoundPrimary, kRoundPrimary, kRoundPrimary.withOpacity(0.45), kRoundBorder, kRoundBorder}},
        {std::nullopt, 0, {kRoundPrimary.withOpacity(0.45), kRoundBorder, kRoundBorder, kRoundBorder, kRoundBorder}},
        {QList<bool>{true, false}, 2, {tints.right, tints.wrong, tints.current, tints.track, tints.track}},
        // An answer given for the current question shows as its result.
        {QList<bool>{true, false, true}, 2, {tints.right, tints.wrong, tints.right, tints.track, tints.track}},
        {QList<bool>{}, 0, {tints.current, tints.track, tints.track, tints.track, tints.track}},
    };
    for (const auto &c : cases) {
        for (int i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(QuizRoundRules::colorOf(i, c.current, c.answers, tints, kRoundPrimary, kRoundBorder), c.expected[i])
                << "segment " << i << " current " << c.current;
        }
    }
    // Pins the standard tints to exact values, because the rows above take their expected colours
    // from the same object and would not notice a change.
    EXPECT_EQ(tints, QuizProgressTints(Color::argb(0xFF4F9160), Color::argb(0xFFC07A52), Color::argb(0xFF949EA4), Color::argb(0xFFD0C7AE)));
}

TEST(QuizRoundRules, TheSummaryPraisesOnlyAWordPerfectRound)
{
    EXPECT_EQ(QuizRoundRules::summaryScore(4, 5), QStringLiteral("4 of 5 correct"));
    EXPECT_EQ(QuizRoundRules::summaryNote(5, 5), QStringLiteral("Word-perfect."));
    EXPECT_EQ(QuizRoundRules::summaryIcon(5, 5), QStringLiteral("check_circle"));
    // One miss is enough to change both the note and the icon; there are no steps in between.
    EXPECT_EQ(QuizRoundRules::summaryNote(4, 5), QStringLiteral("The wording settles with another pass."));
    EXPECT_EQ(QuizRoundRules::summaryIcon(4, 5), QStringLiteral("school_outlined"));
}
