/*
 * Pins the arithmetic and wording behind the two charts, the lives counted from creation and the
 * reigns counted in years BC. The functions under test take plain numbers and small structs, so no
 * index, font or widget is involved. Each expectation can be checked by hand from the scale's end
 * years and the track width.
 */
#include "features/chronology/domain/chronology_charts.h"

#include <gtest/gtest.h>

namespace {

using namespace ChronologyCharts;

TEST(ChronologyChartsTest, PatriarchTicksRunByFiveHundredsBelowTheLastYear)
{
    // The last year itself gets no tick: 500 yields just 1, while 501 lets 500 in.
    EXPECT_EQ(patriarchTicks(2100), (QList<int>{1, 500, 1000, 1500, 2000}));
    EXPECT_EQ(patriarchTicks(500), (QList<int>{1}));
    EXPECT_EQ(patriarchTicks(501), (QList<int>{1, 500}));
    EXPECT_EQ(patriarchTicks(1), (QList<int>{1}));
}

TEST(ChronologyChartsTest, PatriarchScaleRunsFromYearOneToTheLastAndClamps)
{
    const PatriarchScale scale{2001};
    // The position is (year - 1) / (last - 1) of the width, so year 1001 of 2001 gives 1000 / 2000
    // * 400 = 200.
    EXPECT_DOUBLE_EQ(scale.x(1, 400), 0.0);
    EXPECT_DOUBLE_EQ(scale.x(1001, 400), 200.0);
    EXPECT_DOUBLE_EQ(scale.x(2001, 400), 400.0);
    EXPECT_DOUBLE_EQ(scale.x(3000, 400), 400.0);
    EXPECT_DOUBLE_EQ(scale.x(-5, 400), 0.0);
    // One life of a single year still has a span of one.
    EXPECT_DOUBLE_EQ(PatriarchScale{1}.span(), 1.0);
}

TEST(ChronologyChartsTest, TheAgeLabelGoesRightOfTheBarUnlessItWouldLeaveTheTrack)
{
    // The arguments are the outer span's start, the bar's end, the label's width and the track's
    // width. Here 100 + 5 + 20 fits into 300, so the label starts at 105.
    EXPECT_DOUBLE_EQ(patriarchAgeLeft(10, 100, 20, 300), 105.0);
    // 280 + 5 + 20 passes 300: left of the outer span's start.
    EXPECT_DOUBLE_EQ(patriarchAgeLeft(200, 280, 20, 300), 175.0);
    // Left of a span starting at the left edge, held inside the track.
    EXPECT_DOUBLE_EQ(patriarchAgeLeft(2, 299, 20, 300), 0.0);
    // 295 + 5 + 20 = 320 is too wide, so the label ends 5 before the start at 100: 100 - 5 - 20 =
    // 75.
    EXPECT_DOUBLE_EQ(patriarchAgeLeft(100, 295, 20, 300), 75.0);
}

TEST(ChronologyChartsTest, PatriarchTooltipsInBothForms)
{
    Patriarch adam{"Adam", 1, 931, std::nullopt, std::nullopt, 930, "genesis5"};
    EXPECT_EQ(patriarchTooltip(adam), "Adam · years 1 – 931 from creation · 930 years");
    // Without a stated age the text falls back to died minus born, 931 - 1 = 930, so it stays the
    // same.
    adam.lived.reset();
    EXPECT_EQ(patriarchTooltip(adam), "Adam · years 1 – 931 from creation · 930 years");
    const Patriarch abram{"Abram", 1949, 2184, 2009, std::nullopt, 175, "genesis11"};
    // Only bornTo: died repeated after "or".
    EXPECT_EQ(patriarchTooltip(abram), "Abram · born 1949 or 2009, died 2184 or 2184 · 175 years");
    // With diedTo alone it is the birth year that repeats, and the age comes from the first
    // readings: 2159 - 1559 = 600.
    const Patriarch shem{"Shem", 1559, 2159, std::nullopt, 2161, std::nullopt, "genesis11"};
    EXPECT_EQ(patriarchTooltip(shem), "Shem · born 1559 or 1559, died 2159 or 2161 · 600 years");
    EXPECT_EQ(patriarchCaption(21, 2184), "21 lives · years 1 – 2184");
}

TEST(ChronologyChartsTest, SynchronismTicksAreTheCenturiesInsideTheBounds)
{
    EXPECT_EQ(synchronismTicks(930, 586), (QList<int>{900, 800, 700, 600}));
    EXPECT_TRUE(synchronismTicks(950, 901).isEmpty());
    // The first bound is included and the second is not: 799 still lets 800 in, while a span
    // ending at 800 drops it.
    EXPECT_EQ(synchronismTicks(900, 799), (QList<int>{900, 800}));
    EXPECT_EQ(synchronismTicks(900, 800), (QList<int>{900}));
    // Year numbers run on through zero, so the centuries after the era come out negative.
    EXPECT_EQ(synchronismTicks(50, -150), (QList<int>{0, -100}));
}

TEST(ChronologyChartsTest, SynchronismTickLabelsSpreadFromEdgeToEdge)
{
    // Four labels of 20 leave 300 of the 380 free, or 100 for each of three gaps, so the lefts
    // advance by 120.
    const QList<double> lefts = synchronismTickLefts({20, 20, 20, 20}, 380);
    EXPECT_EQ(lefts, (QList<double>{0, 120, 240, 360}));
    EXPECT_EQ(synchronismTickLefts({20}, 380), (QList<double>{0}));
    EXPECT_TRUE(synchronismTickLefts({}, 380).isEmpty());
}

TEST(ChronologyChartsTest, SynchronismBarsSpanTheirYearsAndKeepThreePixels)
{
    // 931 - 586 = 345 years on 345 pixels makes one pixel a year, so Rehoboam's 18 years are 18
    // wide and Zimri starts at 931 - 885 = 46.
    const SynchronismScale scale{931, 586};
    const auto [left, width] = scale.bar(BibleFigure{"Rehoboam", "judah", 931, 913}, 345);
    EXPECT_DOUBLE_EQ(left, 0.0);
    EXPECT_DOUBLE_EQ(width, 18.0);
    const auto [zimriLeft, zimriWidth] = scale.bar(BibleFigure{"Zimri", "israel", 885, 885}, 345);
    EXPECT_DOUBLE_EQ(zimriLeft, 46.0);
    EXPECT_DOUBLE_EQ(zimriWidth, 3.0);
    const auto [lastLeft, lastWidth] = scale.bar(BibleFigure{"Zedekiah", "judah", 597, 586}, 345);
    EXPECT_DOUBLE_EQ(lastLeft + lastWidth, 345.0);
    // A span of zero years would leave nothing to divide by, so such a scale reports itself as not
    // drawable.
    EXPECT_FALSE((SynchronismScale{700, 700}.drawable()));
    EXPECT_EQ(synchronismTooltip(BibleFigure{"Rehoboam", "judah", 931, 913}), "Rehoboam · 931 – 913 BC");
    // The chart's own span, however its data dates the kingdoms.
    EXPECT_EQ(synchronismCaption(60, {930, 586}), "930–586 BC · 60 reigns and ministries");
    EXPECT_EQ(synchronismCaption(54, {975, 535}), "975–535 BC · 54 reigns and ministries");
    EXPECT_EQ(synchronismCaption(1, {20, -30}), "20 BC – AD 30 · 1 reigns and ministries");
}

TEST(ChronologyChartsTest, TheCardsCoverExactlyTheirBooks)
{
    const QStringList synchronism{"1-kings", "2-kings", "1-chronicles", "2-chronicles", "isaiah", "jeremiah", "lamentations", "ezekiel",
        "daniel", "hosea", "joel", "amos", "obadiah", "jonah", "micah", "nahum", "habakkuk", "zephaniah"};
    for (const QString &book : synchronism) {
        EXPECT_TRUE(synchronismCoversBook(book)) << book.toStdString();
    }
    // Books match by their exact lower-case id, so "Isaiah" and an empty id are both refused.
    for (const char *book : {"haggai", "zechariah", "malachi", "1-samuel", "2-samuel", "genesis", "ruth", "Isaiah", ""}) {
        EXPECT_FALSE(synchronismCoversBook(book)) << book;
    }
    EXPECT_TRUE(patriarchsCoverBook("genesis"));
    EXPECT_TRUE(patriarchsCoverBook("1-chronicles"));
    for (const char *book : {"exodus", "2-chronicles", "Genesis", "luke", ""}) {
        EXPECT_FALSE(patriarchsCoverBook(book)) << book;
    }
    // The track is the width less 85, and it must exceed 40: 125 leaves exactly 40 and gives none,
    // 126 leaves 41.
    EXPECT_EQ(trackWidth(125), std::nullopt);
    EXPECT_EQ(trackWidth(126), 41.0);
}

} // namespace
