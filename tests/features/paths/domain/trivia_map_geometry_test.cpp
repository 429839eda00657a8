// Where the discs of a trivia map stand (the book band's serpentine preview and a level's
// half cosine wave), the room a level leaves for its "Play" bubble, the level's caption, and
// the fill and number colours of a disc in each state.

#include "constants/bible_theme_palettes.h"
#include "features/paths/domain/path_palette.h"
#include "features/paths/domain/trivia_map_geometry.h"
#include "features/paths/domain/trivia_node_state.h"
#include "shared/state/app_colors.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The size check comes first and is fatal, so the loop never indexes past the end of a shorter
// list. ASSERT_EQ returns from this helper only, so the calling test still goes on to its next
// case. Coordinates get a tolerance of 1e-9 because values built from thirds or cosines need not
// round alike on both sides.
void expectCentres(const QList<QPointF> &actual, const QList<QPointF> &expected, const char *what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9) << what << ", node " << i;
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9) << what << ", node " << i;
    }
}

} // namespace

TEST(TriviaMapGeometry, SerpentineCentresAndTheirBox)
{
    const double w = 320;
    // Four columns share the width between the outer centres, which stand 22 in from each side:
    // (320 - 44) / 3 = 92, so x is 22, 114, 206 or 298.
    const double step = (w - 44) / 3;
    struct Case
    {
        const char *what;
        int count;
        QList<QPointF> centres;
        double height;
    };
    // Within a row, even indices stand high and odd ones 20 lower, and each further row adds 66: y
    // is 22 or 42, then 88 or 108, then 154. Row 1 runs backwards, so index 4 keeps x = 298 and
    // index 5 goes to 206. The height is 64 for the first row plus 66 for each one after it, so
    // nine nodes in three rows take 64 + 2 * 66 = 196.
    const QList<Case> cases = {
        {"none", 0, {}, 0},
        {"a negative count", -3, {}, 0},
        {"one chapter in the middle", 1, {{w / 2, 22}}, 64},
        {"two touch both edges", 2, {{22, 22}, {w - 22, 42}}, 64},
        {"four in one row", 4, {{22, 22}, {22 + step, 42}, {22 + 2 * step, 22}, {w - 22, 42}}, 64},
        // The fifth turns back at the right edge; its index is even, so it rises by 10.
        {"five turn at the right", 5, {{22, 22}, {22 + step, 42}, {22 + 2 * step, 22}, {w - 22, 42}, {w - 22, 88}}, 130},
        {"six run right to left in row 1", 6,
            {{22, 22}, {22 + step, 42}, {22 + 2 * step, 22}, {w - 22, 42}, {w - 22, 88}, {22 + 2 * step, 108}}, 130},
        {"nine start a third row at the left", 9,
            {{22, 22}, {22 + step, 42}, {22 + 2 * step, 22}, {w - 22, 42}, {w - 22, 88}, {22 + 2 * step, 108}, {22 + step, 88}, {22, 108},
                {22, 154}},
            196},
    };
    for (const Case &c : cases) {
        expectCentres(triviaSerpentineCenters(c.count, w), c.centres, c.what);
        // The height takes the count alone, so a caller can reserve the room without knowing the
        // width.
        EXPECT_DOUBLE_EQ(triviaSerpentineHeight(c.count), c.height) << c.what;
    }
}

TEST(TriviaMapGeometry, LevelCentresSwingAlongHalfACosine)
{
    const QSizeF box(300, 400);
    const double h = box.height();
    // The swing to either side of the middle is (300 - 50) / 2 = 125, which keeps the centres
    // between x = 25 and x = 275.
    const double half = (box.width() - 50) / 2;
    const double mid = box.width() / 2;
    struct Case
    {
        const char *what;
        int count;
        bool mirrored;
        QList<QPointF> centres;
    };
    // The expected x is mid + half * cos(pi * i / (count - 1)), with the swing's sign turned when
    // mirrored. Four nodes give cosines 1, 0.5, -0.5 and -1, so x = 275, 212.5, 87.5 and 25, while
    // y advances evenly by 350 / 3. That fraction has no value for a single node, which is
    // expected in the centre of the box.
    const QList<Case> cases = {
        {"none", 0, false, {}},
        {"a negative count", -1, true, {}},
        {"one in the middle", 1, false, {{mid, h / 2}}},
        {"one mirrored in the middle too", 1, true, {{mid, h / 2}}},
        {"two from the right", 2, false, {{box.width() - 25, 25}, {25, h - 25}}},
        {"two mirrored from the left", 2, true, {{25, 25}, {box.width() - 25, h - 25}}},
        {"four evenly spaced", 4, false,
            {{mid + half, 25}, {mid + 0.5 * half, 25 + (h - 50) / 3}, {mid - 0.5 * half, 25 + 2 * (h - 50) / 3}, {mid - half, h - 25}}},
        {"four mirrored", 4, true,
            {{mid - half, 25}, {mid - 0.5 * half, 25 + (h - 50) / 3}, {mid + 0.5 * half, 25 + 2 * (h - 50) / 3}, {mid + half, h - 25}}},
    };
    for (const Case &c : cases) {
        expectCentres(triviaLevelNodeCenters(c.count, box, c.mirrored), c.centres, c.what);
    }
}

TEST(TriviaMapGeometry, TheCurrentChaptersLevelLeavesRoomForItsBubble)
{
    const QList<int> level = {5, 6, 7, 8};
    struct Case
    {
        const char *what;
        QList<int> chapters;
        std::optional<int> current;
        double inset;
    };
    // Membership in the level's list decides, so the first and last chapters count and their
    // neighbours 4 and 9 do not. An empty level gets 0 even when a current chapter is given.
    const QList<Case> cases = {
        {"no current chapter", level, std::nullopt, 0},
        {"current before the level", level, 4, 0},
        {"current after the level", level, 9, 0},
        {"current first in the level", level, 5, 30},
        {"current last in the level", level, 8, 30},
        {"an empty level", {}, 5, 0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(triviaLevelInsetFor(c.chapters, c.current), c.inset) << c.what;
    }

    // The nodes are laid out in the box less the inset, then moved down by it.
    const QList<QPointF> inset = triviaLevelPathCenters(2, QSizeF(300, 400), false, 30);
    // The box shrinks to 400 - 30 = 370, which puts the nodes at y = 25 and 345, and the shift
    // makes them 55 and 375. The last node keeps its 25 to the bottom edge.
    expectCentres(inset, {{275, 55}, {25, 375}}, "two below the inset");
    // Half of the remaining 370 is 185, and the shift of 30 makes it 215.
    expectCentres(triviaLevelPathCenters(1, QSizeF(300, 400), false, 30), {{150, 215}}, "one in the middle of what is left");
    expectCentres(triviaLevelPathCenters(2, QSizeF(300, 400), true, 0), triviaLevelNodeCenters(2, QSizeF(300, 400), true), "no inset");
}

TEST(TriviaMapGeometry, LevelRangeCaptions)
{
    struct Case
    {
        QList<int> chapters;
        StudyLanguage language;
        QString caption;
    };
    // An en dash joins the first and last chapter, a lone chapter takes the singular, and an empty
    // level gives empty text instead of a word without a number.
    const QList<Case> cases = {
        {{5, 6, 7, 8}, StudyLanguage::en, QStringLiteral("Chapters 5\u20138")},
        {{3}, StudyLanguage::en, QStringLiteral("Chapter 3")},
        {{5, 6, 7, 8}, StudyLanguage::es, QStringLiteral("Cap\u00EDtulos 5\u20138")},
        {{3}, StudyLanguage::es, QStringLiteral("Cap\u00EDtulo 3")},
        {{49, 50}, StudyLanguage::en, QStringLiteral("Chapters 49\u201350")},
        {{}, StudyLanguage::en, QString()},
        {{}, StudyLanguage::es, QString()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(triviaLevelRange(c.chapters, c.language), c.caption) << c.caption.toStdString();
    }
}

TEST(TriviaNodeState, FillAndInkOfEveryStateForEveryTint)
{
    // applyPalette changes state that outlives this test, hence the reset after the loops. The
    // checks inside use EXPECT because a failing ASSERT would return before that reset and leave
    // its palette to later tests.
    for (const BibleThemePalette &palette : BibleThemePalette::all()) {
        AppColors::applyPalette(palette);
        for (const Color tint : kPathPalette) {
            const std::string where = palette.id.toStdString() + " " + tint.hex().toStdString();
            // Played: green whatever the tint, its number legible on it.
            EXPECT_EQ(triviaNodeFill(TriviaNodeState::done, tint), Color::argb(0xFF34C759)) << where;
            EXPECT_EQ(triviaNodeInk(TriviaNodeState::done, tint), legibleOn(Color::argb(0xFF34C759))) << where;
            // Equality with legibleOn alone would still pass if legibleOn began to pick a poor
            // colour; the ratio holds the result itself to a minimum.
            EXPECT_GE(contrastRatio(triviaNodeInk(TriviaNodeState::done, tint), Color::argb(0xFF34C759)), 4.5) << where;
            // Next: white with the tint's dark panel shade as its number.
            EXPECT_EQ(triviaNodeFill(TriviaNodeState::current, tint), Color::argb(0xFFFFFFFF)) << where;
            EXPECT_EQ(triviaNodeInk(TriviaNodeState::current, tint), pathPanel(tint)) << where;
            // Any other: the tint with a white number.
            EXPECT_EQ(triviaNodeFill(TriviaNodeState::open, tint), tint) << where;
            EXPECT_EQ(triviaNodeInk(TriviaNodeState::open, tint), Color::argb(0xFFFFFFFF)) << where;
        }
    }
    AppColors::resetToInitial();
}
