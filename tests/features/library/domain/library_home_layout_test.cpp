// The arithmetic of the people wall, the shelves and the featured card's key dates.

#include "features/library/domain/library_home_layout.h"

#include <gtest/gtest.h>

TEST(LibraryHomeLayout, TheWallTakesItsColumnsFromItsWidthAndFloorsTheCardWidth)
{
    // The gap between cards is 14. At 1000 wide, 1000 / 126 gives 7 columns and (1000 - 6 * 14) /
    // 7 = 130.9 is floored to 130. At 2000 the 15 columns are clamped to 10. A narrow layout has 3
    // at either width tested. At width 0 the formula would go negative, so the card width is held
    // at 0.
    const struct
    {
        int width;
        bool wide;
        int columns;
        int cardWidth;
    } cases[] = {
        {500, true, 4, 114}, // 500 / 126 = 3, clamped up; (500 − 42) / 4 = 114.5
        {2000, true, 10, 187},
        {1000, true, 7, 130},
        {500, false, 3, 157},
        {2000, false, 3, 657},
        {0, true, 4, 0},
    };
    for (const auto &c : cases) {
        const int columns = peopleWallColumns(c.width, c.wide);
        EXPECT_EQ(columns, c.columns) << c.width << (c.wide ? " wide" : " narrow");
        EXPECT_EQ(peopleWallCardWidth(c.width, columns), c.cardWidth) << c.width;
    }
    // 860 itself already counts as wide enough for one row.
    EXPECT_TRUE(shelvesInOneRow(860));
    EXPECT_FALSE(shelvesInOneRow(859));
    EXPECT_EQ(featuredKeyDateCount(true), 4);
    EXPECT_EQ(featuredKeyDateCount(false), 3);
}

TEST(LibraryHomeLayout, AnErasCountSumsItsPeopleCreedsAndHymnsAndAYearOutsideEveryEraCountsNowhere)
{
    LibraryHistory history;
    const auto entry = [](HistoryKind kind, int anchor) {
        HistoryEntry e;
        e.kind = kind;
        e.anchor = anchor;
        return e;
    };
    history.people = {entry(HistoryKind::person, 1600), entry(HistoryKind::person, 12000)};
    history.creeds = {entry(HistoryKind::creed, 1646)};
    history.hymns = {entry(HistoryKind::hymn, 1699), entry(HistoryKind::hymn, 1700)};
    // 1600, 1646 and 1699 make three, one from each list; the hymn of 1700 belongs to c18.
    EXPECT_EQ(eraEntryCount(history, eraById(QStringLiteral("c17"))), 3);
    EXPECT_EQ(eraEntryCount(history, eraById(QStringLiteral("medieval"))), 0);
    int total = 0;
    for (const HistoryEra &era : historyEras()) {
        total += eraEntryCount(history, era);
    }
    // Five entries were added, but the year 12000 lies in no era, so the sum over all eras is 4.
    EXPECT_EQ(total, 4);
}
