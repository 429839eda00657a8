/*
 * Checks the numbers behind the date rail without building a widget. The hold window turns a
 * resting point into a zoomed stretch of the rail and converts fractions between that stretch and
 * the strip. The geometry functions then turn fractions into bands, ticks, cursor positions and
 * the texts of the label line and the peek card. The tests that need data fill a ChronologyFixture
 * first and load it afterwards, since the index reads what was set before loaded().
 */
#include "features/chronology/application/meanwhile_fixture.h"
#include "features/chronology/domain/chronology_hold_window.h"
#include "features/chronology/domain/chronology_rail_geometry.h"
#include "shared/state/app_colors.h"

#include <gtest/gtest.h>

namespace Geometry = ChronologyRailGeometry;

TEST(ChronologyHoldWindowTest, WindowsShiftInsideTheRailAndFollowTheProgress)
{
    ChronologyHoldWindow hold;
    // Without an anchor there is no window at any progress, and a fraction on the strip is the
    // same fraction on the rail.
    EXPECT_EQ(hold.zoomedWindow(), std::nullopt);
    EXPECT_EQ(hold.windowAt(1), std::nullopt);
    EXPECT_DOUBLE_EQ(hold.railFractionFrom(0.3, 1), 0.3);

    struct Case
    {
        double anchor;
        double start;
        double end;
    };
    // The window is 1/12 of the rail and centred on the anchor. At 0.02 the centred start would be
    // 0.02 - 1/24, below zero, so the window shifts to 0 … 1/12 and keeps its width; 0.99 is
    // shifted the same way from the other end.
    for (const Case c : {Case{0.02, 0, 1.0 / 12}, Case{0.99, 11.0 / 12, 1}, Case{0.5, 0.5 - 1.0 / 24, 0.5 + 1.0 / 24}}) {
        hold.anchor = c.anchor;
        ASSERT_TRUE(hold.zoomedWindow());
        EXPECT_NEAR(hold.zoomedWindow()->start, c.start, 1e-12) << c.anchor;
        EXPECT_NEAR(hold.zoomedWindow()->end, c.end, 1e-12) << c.anchor;
    }

    // A zoomed window of 0.40 … 0.48 halfway in.
    const std::optional<ChronologyZoomWindow> half = ChronologyHoldWindow::windowBetween({0.40, 0.48}, 0.5);
    ASSERT_TRUE(half);
    // Both edges move linearly from the whole rail: the start is 0.40 * 0.5 = 0.20 and the end 1 -
    // 0.52 * 0.5 = 0.74.
    EXPECT_NEAR(half->start, 0.20, 1e-9);
    EXPECT_NEAR(half->end, 0.74, 1e-9);
    // The middle of that window is 0.20 + 0.5 * 0.54 = 0.47.
    EXPECT_NEAR(ChronologyHoldWindow::railFractionIn(half, 0.5), 0.47, 1e-9);
    EXPECT_EQ(ChronologyHoldWindow::windowBetween({0.40, 0.48}, 0), std::nullopt);

    hold.anchor = 0.44;
    // Progress 0 means no window rather than one over the whole rail, and progress above 1 counts
    // as 1.
    EXPECT_EQ(hold.windowAt(0), std::nullopt);
    EXPECT_NEAR(hold.windowAt(0.5)->start, hold.zoomedWindow()->start * 0.5, 1e-12);
    EXPECT_EQ(hold.windowAt(1.2), hold.zoomedWindow());

    // Outside the window: the nearer edge.
    EXPECT_DOUBLE_EQ(*hold.drawnFractionFor(0.1, 1), 0.0);
    EXPECT_DOUBLE_EQ(*hold.drawnFractionFor(0.9, 1), 1.0);
    // The anchor is far enough from both ends for its window to stay centred, so it is drawn in
    // the middle of the strip.
    EXPECT_NEAR(*hold.drawnFractionFor(0.44, 1), 0.5, 1e-9);
    EXPECT_EQ(hold.drawnFractionFor(std::nullopt, 1), std::nullopt);
    // Not zoomed yet: the fraction as it is.
    EXPECT_DOUBLE_EQ(*hold.drawnFractionFor(0.1, 0), 0.1);
}

TEST(ChronologyRailGeometryTest, BandsTicksAndCursorStayOnTheStrip)
{
    ChronologyFixture chronology;
    useDatedChronology(chronology);
    const ChronologyIndex &index = chronology.loaded();
    const int eras = int(index.eras().size());

    const QList<Geometry::Band> whole = Geometry::bands(index.eraSegmentsIn(0, 1), eras, 1400);
    // One band for the counted years and one for each of the six eras.
    ASSERT_EQ(whole.size(), 7);
    // The counted years first, then the eras by id, each as wide as its share (7 + 1+1+2+2+1+2).
    EXPECT_EQ(whole[0].fill, AppColors::primary().withOpacity(0.22));
    EXPECT_NEAR(whole[0].width, 1400.0 * 7 / 16, 1e-6);
    EXPECT_NEAR(whole[3].width, 1400.0 * 2 / 16, 1e-6);
    EXPECT_EQ(whole[1].fill, AppColors::textMuted());
    EXPECT_EQ(whole[6].fill, AppColors::borderLight());
    // The eras' fills run evenly from the first colour to the last, so the second of six stands at
    // 1/5 of the way.
    EXPECT_EQ(whole[2].fill, lerpColor(AppColors::textMuted(), AppColors::borderLight(), 0.2));
    EXPECT_NEAR(whole[6].x + whole[6].width, 1400, 1e-6);

    // A window inside one era: one band over the whole strip.
    const QList<Geometry::Band> inside = Geometry::bands(index.eraSegmentsIn(0.57, 0.6), eras, 900);
    // The counted years end at 7/16 and the first two eras at 8/16 and 9/16 = 0.5625. The third
    // runs to 11/16 = 0.6875, so 0.57 … 0.6 lies wholly within it.
    ASSERT_EQ(inside.size(), 1);
    EXPECT_DOUBLE_EQ(inside[0].x, 0);
    EXPECT_NEAR(inside[0].width, 900, 1e-6);

    // A tick is one pixel wide and the cursor two, so the fraction spreads over the width less
    // that: 0.5 * 299 = 149.5, and the cursor ends at 298.
    EXPECT_DOUBLE_EQ(Geometry::tickX(0, 300), 0);
    EXPECT_DOUBLE_EQ(Geometry::tickX(1, 300), 299);
    EXPECT_DOUBLE_EQ(Geometry::tickX(0.5, 300), 149.5);
    EXPECT_DOUBLE_EQ(Geometry::cursorX(0, 300), 0);
    EXPECT_DOUBLE_EQ(Geometry::cursorX(1, 300), 298);
    // Narrower than the cursor: at the left edge.
    EXPECT_DOUBLE_EQ(Geometry::cursorX(1, 1), 0);
    EXPECT_DOUBLE_EQ(Geometry::tickX(1, 0.5), 0);

    const QList<std::pair<double, double>> dashes = Geometry::dashes(22);
    // Dashes of 3 start every 5 pixels, and the last one is cut at the height: 20 … 22 instead of
    // 20 … 23.
    ASSERT_EQ(dashes.size(), 5);
    EXPECT_EQ(dashes.first(), std::pair(0.0, 3.0));
    EXPECT_EQ(dashes.last(), std::pair(20.0, 22.0));
}

TEST(ChronologyRailGeometryTest, LabelLineAndPeekCard)
{
    ChronologyFixture chronology;
    useDatedChronology(chronology);
    const ChronologyIndex &index = chronology.loaded();

    const Geometry::MetaText none = Geometry::metaText(index, std::nullopt, false, true);
    EXPECT_EQ(none.date, "—");
    EXPECT_EQ(none.detail, "Not dated yet");
    // Position 5 in the dated fixture is the first Passover, 9 further down is Saul's disputed
    // reign.
    const Pericope passover = chronology.pericope(5);
    const Geometry::MetaText idle = Geometry::metaText(index, passover, false, true);
    EXPECT_EQ(idle.date, "1446 BC");
    EXPECT_EQ(idle.detail, "The Exodus");
    EXPECT_TRUE(idle.showsMeanwhile);
    // While scrubbing, the hint takes the era's place and the Meanwhile button goes, even though
    // the last argument allows it.
    const Geometry::MetaText scrubbing = Geometry::metaText(index, passover, true, true);
    EXPECT_EQ(scrubbing.date, "1446 BC");
    EXPECT_EQ(scrubbing.detail, "Release to open");
    EXPECT_FALSE(scrubbing.showsMeanwhile);
    EXPECT_FALSE(Geometry::metaText(index, passover, false, false).showsMeanwhile);

    // 10 px from either screen edge; the left margin wins on a narrow screen.
    EXPECT_DOUBLE_EQ(Geometry::peekLeft(0, 1400, 0.01, 1400), 10);
    // The card is 232 wide, so with its margin of 10 its left edge goes no further than 1400 -
    // 242. Away from the edges it is centred on the finger, half of 232 being 116.
    EXPECT_DOUBLE_EQ(Geometry::peekLeft(0, 1400, 0.99, 1400), 1400 - 242);
    EXPECT_DOUBLE_EQ(Geometry::peekLeft(100, 800, 0.5, 1400), 100 + 400 - 116);
    EXPECT_DOUBLE_EQ(Geometry::peekLeft(0, 200, 0.9, 200), 10);

    // Over the counted part: the count, and the passage nearest it.
    const std::optional<Geometry::PeekText> counted = Geometry::peekText(index, *index.scale().fractionForCount(130));
    ASSERT_TRUE(counted);
    // The count 130 is turned into a fraction and back, so this also checks that the two
    // conversions agree.
    EXPECT_EQ(counted->ruler, "Ruler at year 130 from creation · release to open");
    EXPECT_TRUE(counted->hasPassage);
    EXPECT_EQ(counted->title, "Seth is born");

    const double passoverAt = *index.railFractionFor(passover);
    const std::optional<Geometry::PeekText> dated = Geometry::peekText(index, passoverAt);
    ASSERT_TRUE(dated);
    // The ruler names the year under the finger, not the passage's own date, so just the wording
    // around the year is compared.
    EXPECT_TRUE(dated->ruler.startsWith("Ruler at "));
    EXPECT_TRUE(dated->ruler.endsWith(" BC · release to open"));
    EXPECT_EQ(dated->era, "The Exodus");

    const Pericope saul = chronology.pericope(9);
    EXPECT_TRUE(Geometry::peekText(index, *index.railFractionFor(saul))->disputed);
}

TEST(ChronologyRailGeometryTest, APeekOverAnEmptyStretchSaysSoAndAnUnloadedRailShowsNone)
{
    ChronologyFixture chronology;
    chronology.eras = Json::array({fixtureEra(1, "The Kingdom", 1100, 800)});
    chronology.pericopes = Json::array({fixturePericope("1-kings", 6, 1, 6, 38)});
    // Only an undated passage: the rail has years but no stop.
    const ChronologyIndex &index = chronology.loaded();
    const std::optional<Geometry::PeekText> empty = Geometry::peekText(index, 0.5);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->hasPassage);
    // Halfway between 1100 and 800 is 950: the ruler needs the eras alone.
    EXPECT_EQ(empty->ruler, "Ruler at 950 BC · release to open");

    ChronologyFixture unloaded;
    // Nothing has called loaded() on this fixture, so its index has no rail to read from.
    EXPECT_EQ(Geometry::peekText(unloaded.index, 0.5), std::nullopt);
}
