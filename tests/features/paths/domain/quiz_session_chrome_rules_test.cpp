/*
 * Checks the rules behind the frame of a quiz session: streak and count texts, spacing, colours,
 * and where the side chrome stands. The text, spacing and colour rules are compared with fixed
 * results. The side rectangle is compared with what the shell's own column helpers return for the
 * same metrics, so these tests hold the relation between the two and not the helpers' numbers.
 */
#include "features/paths/domain/quiz_session_chrome_rules.h"

#include <gtest/gtest.h>

TEST(QuizSessionChromeRules, StreakLabelsCountDaysInBothLanguages)
{
    // Only 1 takes the singular, 0 takes the plural, and a negative streak is shown as 0.
    const struct
    {
        int streak;
        StudyLanguage language;
        const char *label;
    } cases[] = {
        {0, StudyLanguage::en, "Streak: 0 days"},
        {1, StudyLanguage::en, "Streak: 1 day"},
        {2, StudyLanguage::en, "Streak: 2 days"},
        {-3, StudyLanguage::en, "Streak: 0 days"},
        {1, StudyLanguage::es, "Racha: 1 día"},
        {5, StudyLanguage::es, "Racha: 5 días"},
    };
    // The labels hold accented letters, so they have to be decoded as UTF-8 before comparing.
    for (const auto &c : cases) {
        EXPECT_EQ(quizStreakLabel(c.streak, c.language), QString::fromUtf8(c.label)) << c.streak;
    }
}

TEST(QuizSessionChromeRules, SideCountDropsTheFirstWord)
{
    EXPECT_EQ(quizSideCountText(QStringLiteral("Question 3 of 10")), QStringLiteral("3 of 10"));
    EXPECT_EQ(quizSideCountText(QStringLiteral("Pregunta 2 de 5")), QStringLiteral("2 de 5"));
    // Only the first word goes, with every blank after it.
    EXPECT_EQ(quizSideCountText(QStringLiteral("Question   12 of 20")), QStringLiteral("12 of 20"));
}

TEST(QuizSessionChromeRules, TrailingSpaceOnlyOnNarrowShellsWithoutSideColumn)
{
    // Either flag alone is enough to drop the space to 0.
    EXPECT_EQ(quizTopRowTrailingSpace(false, false), 32);
    EXPECT_EQ(quizTopRowTrailingSpace(true, false), 0);
    EXPECT_EQ(quizTopRowTrailingSpace(false, true), 0);
}

TEST(QuizSessionChromeRules, ChromeColoursFollowTheSceneInk)
{
    AppColorSlots palette;
    // Without scene ink the colours come straight from the app palette.
    const QuizChromeColors app = QuizChromeColors::of(nullptr, palette);
    EXPECT_EQ(app, (QuizChromeColors{palette.text, palette.textMuted, palette.surface, palette.border}));
    const QuizChromeColors scene = QuizChromeColors::of(&SceneForeground::instance(), palette);
    EXPECT_EQ(scene.backArrow, Color::argb(0xFFF1EADB));
    EXPECT_EQ(scene.title, Color::argb(0xFFA9A08E));
    // On a scene the disc is plain white at two opacities. It does not use the ink's own surface
    // and border colours.
    EXPECT_EQ(scene.discFill, Color::argb(0xFFFFFFFF).withOpacity(0.16));
    EXPECT_EQ(scene.discBorder, Color::argb(0xFFFFFFFF).withOpacity(0.45));
}

// A folding window with columns on both edges, as a test posture reports them; the
// Linux shell itself never reports one.
TEST(QuizSessionChromeRules, SideChromeStandsInEitherColumn)
{
    ShellWindowMetrics metrics;
    // The two insets differ, 64 on the left and 72 on the right, so a rectangle that took the
    // wrong side's width would be noticed. The right column starts at 900 - 72 = 828.
    metrics.size = QSizeF(900, 700);
    metrics.viewInsets = QMarginsF(64, 30, 72, 20);
    const FoldableState flat;
    for (ShellSideColumn side : {ShellSideColumn::Left, ShellSideColumn::Right}) {
        const double actionTop = shellSideColumnActionTop(metrics, flat, side);
        const double clearance = shellSideColumnClearance(metrics, flat, side).bottom;
        // The dock lifts the foot of the chrome by its height plus 12, so 0 asks for 12 and 40
        // asks for 52. The column's own clearance wins when it is larger.
        for (double dock : {0.0, 40.0}) {
            const QRectF rect = quizSideChromeRect(metrics, flat, side, dock);
            const double width = side == ShellSideColumn::Left ? 64 : 72;
            EXPECT_EQ(rect.width(), width);
            EXPECT_EQ(rect.left(), side == ShellSideColumn::Left ? 0 : 900 - width);
            EXPECT_EQ(rect.top(), actionTop + 54);
            EXPECT_EQ(700 - rect.bottom(), std::max(clearance, dock + 12));
        }
    }
}

TEST(QuizSessionChromeRules, SideChromeClearsAnOcclusionAtTheColumnsFoot)
{
    ShellWindowMetrics metrics;
    metrics.size = QSizeF(900, 700);
    metrics.viewInsets = QMarginsF(64, 30, 0, 0);
    FoldableState state;
    state.settled = true;
    // The occluded area runs from 560 down to the window's foot at 700 and is 80 wide, so it
    // covers the whole 64-wide left column there.
    state.regions = {FoldableRegion{FoldableRegionKind::Occlusion, QRectF(0, 560, 80, 140), true}};
    const double clearance = shellSideColumnClearance(metrics, state, ShellSideColumn::Left).bottom;
    // With no dock the chrome keeps at least 12 free. The clearance has to exceed that, or the
    // last check could not tell which of the two decided the result.
    ASSERT_GT(clearance, 12);
    const QRectF rect = quizSideChromeRect(metrics, state, ShellSideColumn::Left, 0);
    EXPECT_EQ(700 - rect.bottom(), clearance);
}
