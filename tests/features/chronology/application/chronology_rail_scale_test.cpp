/*
 * Checks how years, counts from creation and passages map to places on a rail that runs from 0 to
 * 1. The scale shares the rail out between a counted part and the eras by weight and converts in
 * both directions. The stops take each passage's raw place from such a conversion and spread
 * passages that would fall together. The last tests go through the loaded chronology index, which
 * combines the two.
 */
#include "features/chronology/application/chronology_fixture.h"
#include "features/chronology/application/chronology_rail_scale.h"

#include <gtest/gtest.h>

namespace {

// textShare is the era's weight on the rail: an era takes its share of the total weight, whatever
// its length in years.
BibleEra era(int id, int from, int to, int textShare = 3)
{
    BibleEra e;
    e.id = id;
    e.name = QStringLiteral("Era %1").arg(id);
    e.from = from;
    e.to = to;
    e.textShare = textShare;
    return e;
}

// Six eras of weight 3, back to back from 2400 BC, each 200 years long.
QList<BibleEra> sixEras()
{
    QList<BibleEra> eras;
    for (int i = 0; i < 6; ++i) {
        eras.append(era(i + 1, 2400 - 200 * i, 2400 - 200 * i - 200));
    }
    return eras;
}

// The start chapter follows the year or count so that passages at different places also compare as
// different. Two calls with the same arguments give equal passages.
Pericope passage(std::optional<int> low, std::optional<int> count = std::nullopt)
{
    Pericope p;
    p.book = QStringLiteral("genesis");
    p.startChapter = low.value_or(count.value_or(0));
    p.low = low;
    p.amStart = count;
    p.amEnd = count;
    return p;
}

// Uses the year or count itself as the place on the rail, for tests where only shared places
// matter.
const ChronologyRailStops::Conversion kIdentity = [](double x) { return std::optional<double>(x); };

} // namespace

TEST(ChronologyRailScaleTest, ErasTakeRailByTheirWeightAfterTheCountedPart)
{
    const ChronologyRailScale scale(sixEras(), 100);
    // Six eras of weight 3 make 18 and the counted part adds 7, which gives 25. The counted part
    // thus ends at 7 / 25 = 0.28, and each era takes 3 / 25 = 0.12.
    EXPECT_DOUBLE_EQ(scale.total(), 25);
    EXPECT_DOUBLE_EQ(scale.countEnd(), 0.28);
    // The second era's first year, the third's middle one (an even span of years).
    EXPECT_DOUBLE_EQ(*scale.fractionForYear(2200), 0.40);
    // The third era starts at 0.28 + 2 * 0.12 = 0.52. The year 1900 is halfway from 2000 to 1800,
    // so half of 0.12 is added.
    EXPECT_DOUBLE_EQ(*scale.fractionForYear(1900), 0.58);
    EXPECT_DOUBLE_EQ(*scale.fractionForCount(1), 0.0);
    EXPECT_DOUBLE_EQ(*scale.fractionForCount(100), 0.28);
    // A count beyond the span stays at the end of the counted part and does not run into the eras.
    EXPECT_DOUBLE_EQ(*scale.fractionForCount(500), 0.28);
    EXPECT_NEAR(*scale.yearForFraction(0.46), 2100, 1e-9);
    // Counts start at 1, not 0, so halfway through the counted part is 1 + 0.5 * 99 = 50.5.
    EXPECT_NEAR(*scale.countForFraction(0.14), 50.5, 1e-9);
    // Each reverse conversion answers only in its own part of the rail: no count after 0.28 and no
    // year before it.
    EXPECT_EQ(scale.countForFraction(0.3), std::nullopt);
    EXPECT_EQ(scale.yearForFraction(0.2), std::nullopt);
    EXPECT_EQ(scale.eraAtFraction(0.1)->id, 1); // the counted years belong to the first era
    EXPECT_EQ(scale.eraAtFraction(0.5)->id, 2);
    EXPECT_EQ(scale.eraAtFraction(1.0)->id, 6);

    // Before every era: where the eras begin; after the last: the end.
    EXPECT_DOUBLE_EQ(*scale.fractionForYear(5000), 0.28);
    EXPECT_DOUBLE_EQ(*scale.fractionForYear(-30), 1.0);

    const QList<ChronologyRailSegment> all = scale.segments(0, 1);
    ASSERT_EQ(all.size(), 7);
    EXPECT_EQ(all[0].era, std::nullopt);
    EXPECT_DOUBLE_EQ(all[0].end, 0.28);
    for (qsizetype i = 1; i < all.size(); ++i) {
        EXPECT_DOUBLE_EQ(all[i].start, all[i - 1].end);
        EXPECT_NEAR(all[i].end - all[i].start, 0.12, 1e-12);
    }
    EXPECT_DOUBLE_EQ(all.last().end, 1.0);
    // A window over the second era's second half and the third's first.
    const QList<ChronologyRailSegment> window = scale.segments(0.46, 0.58);
    ASSERT_EQ(window.size(), 2);
    EXPECT_EQ(window[0].era->id, 2);
    // Segments are given relative to the window, not the rail: the second era ends at 0.52, which
    // is (0.52 - 0.46) / 0.12 = 0.5 of the window.
    EXPECT_NEAR(window[0].end, 0.5, 1e-12);
    EXPECT_TRUE(scale.segments(0.5, 0.5).isEmpty());
    EXPECT_TRUE(scale.segments(0.6, 0.4).isEmpty());
}

TEST(ChronologyRailScaleTest, EdgesOfTheScale)
{
    // Without eras there is no rail at all, so even counts have no place although a span of 100 is
    // given.
    const ChronologyRailScale none({}, 100);
    EXPECT_EQ(none.fractionForYear(1000), std::nullopt);
    EXPECT_EQ(none.fractionForCount(10), std::nullopt);
    EXPECT_EQ(none.yearForFraction(0.5), std::nullopt);
    EXPECT_EQ(none.eraAtFraction(0.5), std::nullopt);
    EXPECT_TRUE(none.segments(0, 1).isEmpty());

    // No counts: no counted part, the first era starts at 0.
    const ChronologyRailScale uncounted(sixEras(), 0);
    EXPECT_DOUBLE_EQ(uncounted.countEnd(), 0);
    EXPECT_DOUBLE_EQ(*uncounted.fractionForYear(2400), 0);
    EXPECT_EQ(uncounted.fractionForCount(1), std::nullopt);
    EXPECT_EQ(uncounted.countForFraction(0), std::nullopt);
    EXPECT_EQ(uncounted.segments(0, 1).size(), 6);

    // With a span of 1 the first and last count coincide and there is no length to divide by, so
    // the place is the start of the rail.
    EXPECT_DOUBLE_EQ(*ChronologyRailScale(sixEras(), 1).fractionForCount(40), 0);

    // A gap between eras reads as the end; a one-year era puts its year at its start.
    const ChronologyRailScale gapped({era(1, 1000, 900), era(2, 700, 700), era(3, 500, 400)}, 0);
    EXPECT_DOUBLE_EQ(*gapped.fractionForYear(800), 1.0);
    // Three eras of equal weight start at 0, 1/3 and 2/3. The year 700 must not be divided by the
    // era's length of zero.
    EXPECT_DOUBLE_EQ(*gapped.fractionForYear(700), 1.0 / 3);
}

TEST(ChronologyRailStopsTest, PassagesSharingAPlaceSpreadOverTheirCell)
{
    // Two at one place alone; then neighbours at 0.2 and 0.6 around a pair at 0.4.
    const ChronologyRailStops pair = ChronologyRailStops::build({passage(10), passage(10)}, kIdentity, kIdentity);
    // A place used alone owns the whole rail as its cell, even the place 10 here. Two passages
    // divide the cell into halves and stand at their centres, 0.25 and 0.75.
    EXPECT_EQ(pair.fractions(), (QList<double>{0.25, 0.75}));
    EXPECT_EQ(ChronologyRailStops::build({passage(10)}, kIdentity, kIdentity).fractions(), QList<double>{0.5});

    // Dividing by 64 keeps the places exact in binary, which is what allows the fractions below to
    // be compared for equality.
    const auto scaled = [](double year) { return std::optional<double>(year / 64); };
    const Pericope a = passage(16), b = passage(32), c = passage(std::nullopt, 32), d = passage(48), neither = passage(std::nullopt);
    const ChronologyRailStops stops = ChronologyRailStops::build({d, b, neither, a, c}, scaled, scaled);
    // b by its year; c, with no year, by its count.
    ASSERT_EQ(stops.pericopes(), (QList<Pericope>{a, b, c, d}));
    const QList<double> f = stops.fractions();
    // Raw places are 0.25, 0.5 twice and 0.75. Cells meet halfway between neighbours, at 0.375 and
    // 0.625. So a stands at the centre of 0 to 0.375, which is 0.1875, b and c at the quarter
    // points of 0.375 to 0.625, and d at the centre of the rest, 0.8125.
    EXPECT_EQ(f, (QList<double>{0.1875, 0.4375, 0.5625, 0.8125}));
    EXPECT_EQ(stops.fractionOf(neither), std::nullopt);
    EXPECT_DOUBLE_EQ(*stops.fractionOf(passage(56)), 0.875); // not given to build: its raw place

    EXPECT_EQ(stops.at(0.3125), a); // half-way: the earlier stop
    EXPECT_EQ(stops.at(0.3126), b);
    EXPECT_EQ(stops.at(0.0), a);
    EXPECT_EQ(stops.at(1.0), d);
    EXPECT_EQ(ChronologyRailStops().at(0.5), std::nullopt);
}

TEST(ChronologyRailStopsTest, AWindowOfTheRailThinsToFortyEntries)
{
    ChronologyFixture chronology;
    chronology.pericopes = Json::array();
    for (int i = 0; i < 100; ++i) {
        chronology.pericopes.push_back(fixturePericope("judges", 1 + i, 1, 1 + i, 9, 1499 - i));
    }
    const ChronologyIndex &index = chronology.loaded();
    const QList<ChronologyRailEntry> all = index.pericopesInRailRange(0, 1);
    ASSERT_EQ(all.size(), 40);
    // Entry i is passage i * 100 / 40 rounded down: 2.5 gives 2, 7.5 gives 7, and the last, 39 *
    // 2.5 = 97.5, gives 97. The final passage is therefore not shown.
    const QList<int> expected{0, 2, 5, 7, 10};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(all[i].pericope.startChapter, 1 + expected[i]);
    }
    EXPECT_EQ(all.last().pericope.startChapter, 1 + 97);
    EXPECT_TRUE(index.pericopesInRailRange(0.3, 0.3).isEmpty());

    // Positions are relative to the window asked for.
    const QList<ChronologyRailEntry> few = index.pericopesInRailRange(0.01, 0.03);
    ASSERT_FALSE(few.isEmpty());
    for (const ChronologyRailEntry &entry : few) {
        EXPECT_GE(entry.at, 0.0);
        EXPECT_LE(entry.at, 1.0);
        // Undoes the window: its start plus the relative place times its width of 0.02 must give
        // back the passage's place on the whole rail.
        EXPECT_NEAR(*index.railFractionFor(entry.pericope), 0.01 + entry.at * 0.02, 1e-12);
    }
    EXPECT_EQ(index.eraSegmentsIn(0, 1).size(), 2);
}

TEST(ChronologyRailStopsTest, TheIndexAnswersTheRailThroughItsScaleAndStops)
{
    ChronologyFixture chronology;
    const ChronologyIndex &index = chronology.loaded();
    EXPECT_EQ(index.countSpan(), 0);
    EXPECT_NEAR(*index.railFractionForYear(1446), 0.27, 1e-12);
    EXPECT_NEAR(*index.railFractionFor(chronology.pericope(3)), 0.75, 1e-12);
    // 0.74 is not exactly a stop, so the nearest one answers, here the passage at 0.75.
    EXPECT_EQ(index.pericopeAtRailFraction(0.74), chronology.pericope(3));
    EXPECT_EQ(index.pericopeAtRailFraction(0.9), chronology.pericope(4));
    EXPECT_EQ(index.eraAtRailFraction(0.7)->id, 2);
    EXPECT_NEAR(*index.yearForRailFraction(0.75), -28, 1e-9);
    EXPECT_EQ(index.countForRailFraction(0.0), std::nullopt);
}
