// What the trivia maps' book and level bands show: the preview window, the header's kicker
// and status, where a level's path stands and what it reaches out with, the art's size and
// side, and the header bar's colour.

#include "features/paths/domain/path_palette.h"
#include "features/paths/domain/trivia_map_rules.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Sizes the list first and then fills it in place, so chaptersUpTo(3) is {1, 2, 3} and the chapter
// at index i is i + 1.
QList<int> chaptersUpTo(int count)
{
    QList<int> chapters(count);
    std::iota(chapters.begin(), chapters.end(), 1);
    return chapters;
}

} // namespace

TEST(TriviaMapRulesTest, ThePreviewShowsFourChaptersFromOneBeforeTheCurrentKeptInsideTheBook)
{
    struct Case
    {
        const char *name;
        QList<int> chapters;
        std::optional<int> current;
        QList<int> shown;
    };
    // The window starts one place before the current chapter in sorted order and is then kept
    // within the list. For chapter 19 of 20 the index is 18, so the start would be 17, but four
    // chapters fit only from 16, which gives 17 to 20. In the unsorted case chapter 3 has index 2
    // once sorted, so the window starts at index 1 and shows 2 to 5.
    const QList<Case> cases{
        {"no current chapter: the last four", chaptersUpTo(20), std::nullopt, {17, 18, 19, 20}},
        {"current 1 stands first", chaptersUpTo(20), 1, {1, 2, 3, 4}},
        {"current 10 stands second", chaptersUpTo(20), 10, {9, 10, 11, 12}},
        {"current 19 is pushed back inside", chaptersUpTo(20), 19, {17, 18, 19, 20}},
        {"a current chapter not listed counts as none", chaptersUpTo(20), 42, {17, 18, 19, 20}},
        {"a book of three shows all three", chaptersUpTo(3), 2, {1, 2, 3}},
        {"unsorted chapters are sorted first", {5, 1, 3, 2, 4, 6}, 3, {2, 3, 4, 5}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(triviaBookPreview(c.chapters, c.current), c.shown) << c.name;
    }
}

TEST(TriviaMapRulesTest, BookKickersStatusAndColoursFollowTheNumberAndProgress)
{
    // The number is padded to two digits, so 3 becomes 03 while 10 stays as it is.
    EXPECT_EQ(triviaBookKicker(3, StudyLanguage::en), QStringLiteral("Book 03"));
    EXPECT_EQ(triviaBookKicker(10, StudyLanguage::en), QStringLiteral("Book 10"));
    EXPECT_EQ(triviaBookKicker(19, StudyLanguage::en), QStringLiteral("Book 19"));
    EXPECT_EQ(triviaBookKicker(3, StudyLanguage::es), QStringLiteral("Libro 03"));
    EXPECT_EQ(triviaBookName(QStringLiteral("genesis"), QStringLiteral("Genesis"), StudyLanguage::es), QStringLiteral("Génesis"));
    EXPECT_EQ(triviaBookName(QStringLiteral("genesis"), QStringLiteral("Genesis"), StudyLanguage::en), QStringLiteral("Genesis"));

    // The tints repeat: these results fit an index of (number - 1) mod 9, where 10 and 19 both
    // give 0 and 3 gives 2.
    EXPECT_EQ(TriviaBookColours::forBook(10).tint, kPathPalette[0]);
    EXPECT_EQ(TriviaBookColours::forBook(19).tint, kPathPalette[0]);
    EXPECT_EQ(TriviaBookColours::forBook(3).tint, kPathPalette[2]);
    // Panel and accent are derived from the same tint, so a book's three colours stay together.
    EXPECT_EQ(TriviaBookColours::forBook(3).panel, pathPanel(kPathPalette[2]));
    EXPECT_EQ(TriviaBookColours::forBook(3).accent, pathAccentOnPanel(kPathPalette[2]));

    // Zero of zero must be recognised before played is compared with total; otherwise an empty
    // book would count as walked, as 50 of 50 does below.
    const TriviaBookStatus soon = triviaBookStatus(0, 0, StudyLanguage::en);
    EXPECT_EQ(soon.kind, TriviaBookStatus::Kind::comingSoon);
    EXPECT_EQ(soon.text, QStringLiteral("Coming soon"));
    EXPECT_FALSE(soon.tappable);
    EXPECT_EQ(triviaBookStatus(0, 0, StudyLanguage::es).text, QStringLiteral("Próximamente"));
    const TriviaBookStatus walking = triviaBookStatus(4, 50, StudyLanguage::en);
    EXPECT_EQ(walking.kind, TriviaBookStatus::Kind::count);
    EXPECT_EQ(walking.text, QStringLiteral("4 / 50"));
    EXPECT_TRUE(walking.tappable);
    EXPECT_EQ(triviaBookStatus(50, 50, StudyLanguage::en).kind, TriviaBookStatus::Kind::walked);
}

TEST(TriviaMapRulesTest, NodeStatesAreTestedDoneThenCurrentThenOpen)
{
    TriviaChapterResult played;
    // A single run is enough to make a chapter done; best and total are left at their defaults.
    played.runs = 1;
    // The chapter is also the current one here, so the result shows that done wins over current.
    EXPECT_EQ(triviaNodeStateFor(played, 3, 3), TriviaNodeState::done);
    EXPECT_EQ(triviaNodeStateFor({}, 3, 3), TriviaNodeState::current);
    EXPECT_EQ(triviaNodeStateFor({}, 3, std::nullopt), TriviaNodeState::open);
    EXPECT_EQ(triviaNodeStateFor({}, 4, 3), TriviaNodeState::open);
}

TEST(TriviaMapRulesTest, LevelPlacementReservesHeadroomOnlyOnTheCurrentLevelAndLeadsOnlyWhenStacked)
{
    struct Case
    {
        const char *name;
        int level;
        QList<int> chapters;
        bool current;
        bool connected;
        bool hasNext;
        double top;
        double leadIn;
        double leadOut;
        bool mirrored;
    };
    // When stacked, the lead-in equals the top space and the lead-out the bottom space, so the
    // trail reaches the edges of the band: 34 normally, 4 at the top of the current level. Level 1
    // has nothing above it and the last level nothing below, so that lead is 0. Without the
    // connection both leads are 0 even though a next level exists. Even levels are mirrored.
    const QList<Case> cases{
        {"stacked level 1: no lead-in", 1, {1, 2, 3, 4}, false, true, true, 34, 0, 34, false},
        {"stacked middle level", 2, {5, 6, 7, 8}, false, true, true, 34, 34, 34, true},
        {"stacked last level: no lead-out", 3, {9, 10}, false, true, false, 34, 34, 0, false},
        {"the current level: top 4, lead-in 4", 2, {5, 6, 7, 8}, true, true, true, 4, 4, 34, true},
        {"in a grid: no leads", 2, {5, 6, 7, 8}, true, false, true, 4, 0, 0, true},
    };
    for (const Case &c : cases) {
        // The current chapter is 6 in each case, and only level 2 holds it, so the cases flagged
        // as current also have it in their list.
        const TriviaLevelPlacement place = triviaLevelPlacement(c.level, c.chapters, c.current, 6, c.connected, c.hasNext);
        EXPECT_EQ(place.top, c.top) << c.name;
        EXPECT_EQ(place.bottom, 34) << c.name;
        EXPECT_EQ(place.left, 22) << c.name;
        EXPECT_EQ(place.right, 22) << c.name;
        EXPECT_EQ(place.leadIn, c.leadIn) << c.name;
        EXPECT_EQ(place.leadOut, c.leadOut) << c.name;
        EXPECT_EQ(place.mirrored, c.mirrored) << c.name;
        EXPECT_EQ(place.currentChapter.has_value(), c.current) << c.name;
    }
    // The current level whose chapters do not hold the current chapter keeps the full top.
    EXPECT_EQ(triviaLevelPlacement(1, {1, 2, 3, 4}, true, 9, true, true).top, 34);
}

TEST(TriviaMapRulesTest, TheLevelArtIsSizedByThePanelAndStandsOnTheLevelsSide)
{
    // The values fit 0.52 * (width - 68), held between 140 and 196. A width of 360 gives 0.52 *
    // 292 = 151.84, 220 would give 79.04 and is raised to 140, and 900 would give 432.64 and is
    // cut to 196.
    EXPECT_NEAR(triviaLevelArtDiameter(360), 151.84, 1e-9);
    EXPECT_NEAR(triviaLevelArtDiameter(220), 140, 1e-9);
    EXPECT_NEAR(triviaLevelArtDiameter(420), 183.04, 1e-9);
    EXPECT_NEAR(triviaLevelArtDiameter(900), 196, 1e-9);
    // Odd levels put the art 20 from the left edge. Even ones put it 20 from the right, so the
    // left side is 400 - 150 - 20 = 230.
    EXPECT_EQ(triviaLevelArtLeft(1, 400, 150), 20);
    EXPECT_EQ(triviaLevelArtLeft(2, 400, 150), 230);
}

TEST(TriviaMapRulesTest, TheLevelHeaderIsGreenOnlyOnTheCurrentLevel)
{
    const Color panel = pathPanel(kPathPalette[0]);
    // The order of the two colours matters: 0.45 is not halfway, so swapping them would give a
    // different mix.
    EXPECT_EQ(triviaLevelHeaderColour(panel, true), lerpColor(kTriviaDoneGreen, panel, 0.45));
    EXPECT_EQ(triviaLevelHeaderColour(panel, false), lerpColor(panel, Color::argb(0xFF000000), 0.3));
    // Unlike a book's kicker, a level's number is not padded.
    EXPECT_EQ(triviaLevelNumberText(2, StudyLanguage::en), QStringLiteral("Level 2"));
    EXPECT_EQ(triviaLevelNumberText(2, StudyLanguage::es), QStringLiteral("Nivel 2"));
}
