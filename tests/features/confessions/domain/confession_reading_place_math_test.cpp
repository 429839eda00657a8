// Measuring a reading place against its section and putting it back after the page
// changed height, and the offsets of arriving at a section.

#include "features/confessions/domain/confession_reading_place_math.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

// Sections of the given heights stacked from 0 with `gap` pixels between them.
QHash<QString, ConfessionSectionSpan> stacked(const QList<double> &heights, double gap)
{
    QHash<QString, ConfessionSectionSpan> spans;
    double top = 0;
    for (int i = 0; i < heights.size(); ++i) {
        spans.insert(QStringLiteral("s%1").arg(i), ConfessionSectionSpan{top, heights[i]});
        // The gap follows the last section too. Heights 100, 200, 300 with a gap of 10 give tops
        // 0, 110 and 320, and nothing reads the final sum.
        top += heights[i] + gap;
    }
    return spans;
}

// Produces the names that stacked hands out, in page order. QHash keeps no order of its own, so
// the order of the sections has to come from this list.
QList<QString> idsOf(int count)
{
    QList<QString> ids;
    for (int i = 0; i < count; ++i)
        ids.append(QStringLiteral("s%1").arg(i));
    return ids;
}

// The returned function holds its own copy of the map, so it stays usable when the argument was a
// temporary such as `lookup({})`. An id missing from the map gives nullopt, which is how the tests
// present a section that is not laid out.
ConfessionSpanOf lookup(const QHash<QString, ConfessionSectionSpan> &spans)
{
    return [spans](const QString &id) -> std::optional<ConfessionSectionSpan> {
        const auto it = spans.find(id);
        return it == spans.end() ? std::nullopt : std::optional(*it);
    };
}

// Joins a measure with the raw offset it was taken at. The view fields (full, chapter, modern,
// active) keep their defaults, as the offset tests set nothing but the anchor, the two distances
// and the pixels.
ConfessionReadingPlace placeFrom(const ConfessionPlaceMeasure &measure, double pixels)
{
    ConfessionReadingPlace place;
    place.anchor = measure.anchor;
    place.fraction = measure.fraction;
    place.past = measure.past;
    place.pixels = pixels;
    return place;
}

TEST(ConfessionReadingPlaceMath, PlaceSurvivesTheSectionsAboveGrowing)
{
    const QList<double> heights{100, 200, 300, 400};
    const auto before = stacked(heights, 10);
    // 30 % into s2 (top 320, height 300).
    const double pixels = 320 + 90;
    // The place is 90 px into a section of 300, hence a fraction of 0.3. Nothing lies beyond the
    // section's end, so past stays 0.
    const ConfessionPlaceMeasure measure = measureConfessionPlace(idsOf(4), lookup(before), pixels);
    ASSERT_EQ(measure.anchor, QStringLiteral("s2"));
    EXPECT_DOUBLE_EQ(measure.fraction, 0.3);
    EXPECT_DOUBLE_EQ(measure.past, 0.0);

    // Every section grew by a fifth (a larger font).
    QList<double> grown;
    for (double h : heights)
        grown.append(h * 1.2);
    const auto after = stacked(grown, 10);
    // The grown heights are 120, 240, 360 and 480, which moves s2 to 380. The place comes back at
    // 380 + 0.3 * 360 = 488, far from the stored 410, and the range up to 5000 is wide enough not
    // to clamp it.
    const std::optional<double> offset = confessionPlaceOffset(placeFrom(measure, pixels), lookup(after), {0, 5000});
    ASSERT_TRUE(offset);
    const ConfessionSectionSpan s2 = after.value("s2");
    // A tolerance is needed because 1.2 and 0.3 have no exact binary form and the fraction has
    // been through a division and a multiplication.
    EXPECT_NEAR(*offset, s2.top + 0.3 * s2.height, 1e-9);
}

TEST(ConfessionReadingPlaceMath, PlaceInTheGapComesBackTheSamePixelsPastTheEnd)
{
    const auto before = stacked({100, 100, 100}, 40);
    // s1 spans 140..240; the view's top 25 px below its end, inside the gap.
    const double pixels = 265;
    const ConfessionPlaceMeasure measure = measureConfessionPlace(idsOf(3), lookup(before), pixels);
    ASSERT_EQ(measure.anchor, QStringLiteral("s1"));
    EXPECT_DOUBLE_EQ(measure.fraction, 1.0);
    EXPECT_DOUBLE_EQ(measure.past, 25.0);

    // s1 now starts at 190 and ends at 370. The 25 px past its end are carried over unscaled,
    // giving 395, which is still inside the gap that runs to 410.
    const auto after = stacked({150, 180, 100}, 40);
    const std::optional<double> offset = confessionPlaceOffset(placeFrom(measure, pixels), lookup(after), {0, 5000});
    ASSERT_TRUE(offset);
    EXPECT_DOUBLE_EQ(*offset, 190 + 180 + 25);
}

TEST(ConfessionReadingPlaceMath, AnchorChoice)
{
    auto spans = stacked({100, 100, 100, 100}, 0);
    struct Case
    {
        const char *name;
        double pixels;
        QList<QString> unbuilt;
        std::optional<QString> anchor;
        double fraction;
    };
    // The tops are 0, 100, 200 and 300. At 199.6 the anchor is already s2, so its fraction is
    // slightly negative: (199.6 - 200) / 100 = -0.004. With s2 removed, 250 lies beyond the end of
    // s1 at 200, and the fraction stops at 1.
    const QList<Case> cases{
        {"a top within half a pixel counts as reached", 199.6, {}, QStringLiteral("s2"), -0.004},
        {"the exact top", 200, {}, QStringLiteral("s2"), 0.0},
        {"unbuilt sections are skipped", 250, {QStringLiteral("s2")}, QStringLiteral("s1"), 1.0},
        {"above every section there is no anchor", -10, {}, std::nullopt, 0.0},
        {"nothing built", 150, {"s0", "s1", "s2", "s3"}, std::nullopt, 0.0},
    };
    for (const Case &c : cases) {
        // A fresh copy for each case, so that sections removed for one case are back for the next.
        auto built = spans;
        for (const QString &id : c.unbuilt)
            built.remove(id);
        const ConfessionPlaceMeasure measure = measureConfessionPlace(idsOf(4), lookup(built), c.pixels);
        EXPECT_EQ(measure.anchor, c.anchor) << c.name;
        EXPECT_NEAR(measure.fraction, c.fraction, 1e-6) << c.name;
    }
}

TEST(ConfessionReadingPlaceMath, ZeroHeightAnchorCountsAsPastItsEnd)
{
    const QHash<QString, ConfessionSectionSpan> spans{{"s0", {0, 0}}, {"s1", {50, 100}}};
    // A height of 0 cannot serve as a divisor, so the fraction is fixed at 1 and the whole
    // distance from the top, 20 - 0, goes into past. s1 starts at 50 and is not reached yet.
    const ConfessionPlaceMeasure measure = measureConfessionPlace({"s0", "s1"}, lookup(spans), 20);
    EXPECT_EQ(measure.anchor, QStringLiteral("s0"));
    EXPECT_DOUBLE_EQ(measure.fraction, 1.0);
    EXPECT_DOUBLE_EQ(measure.past, 20.0);
}

TEST(ConfessionReadingPlaceMath, OffsetWithoutAnchorOrSpan)
{
    ConfessionReadingPlace raw;
    raw.pixels = 900;
    // A shorter page clamps the raw offset.
    EXPECT_EQ(confessionPlaceOffset(raw, lookup({}), {0, 400}), 400.0);
    EXPECT_EQ(confessionPlaceOffset(raw, lookup({}), {0, 2000}), 900.0);

    ConfessionReadingPlace anchored;
    anchored.anchor = QStringLiteral("gone");
    anchored.pixels = 300;
    // An anchor without a span gives no offset at all, although 300 pixels are stored and would
    // fit the range. The caller can thus tell a missing section from a real position.
    EXPECT_EQ(confessionPlaceOffset(anchored, lookup({}), {0, 2000}), std::nullopt);

    anchored.anchor = QStringLiteral("s0");
    anchored.fraction = 1;
    anchored.past = 50;
    // The end of the section plus the distance past it is 1900 + 300 + 50 = 2250, which the range
    // cuts to 2000.
    EXPECT_EQ(confessionPlaceOffset(anchored, lookup({{"s0", {1900, 300}}}), {0, 2000}), 2000.0);
}

TEST(ConfessionReadingPlaceMath, ArrivalOffsets)
{
    // 90 of 100 is nine tenths of 50000. A zero in either of the first two arguments gives no
    // estimate; the second one would be the divisor.
    EXPECT_DOUBLE_EQ(*confessionArrivalEstimate(90, 100, 50000), 45000.0);
    EXPECT_EQ(confessionArrivalEstimate(0, 100, 50000), std::nullopt);
    EXPECT_EQ(confessionArrivalEstimate(3, 0, 50000), std::nullopt);

    struct Case
    {
        double viewport;
        double inset;
    };
    // The inset is 6 % of the viewport up to a ceiling of 56: 900 gives 54, while 1000 would give
    // 60 and is held at 56.
    for (const Case &c : QList<Case>{{500, 30}, {900, 54}, {1000, 56}, {2000, 56}, {0, 0}})
        EXPECT_DOUBLE_EQ(confessionSeatInset(c.viewport), c.inset) << c.viewport;
    // With a viewport of 900 the inset is 54, so the results before clamping are 946, -34 and
    // 5946; the last two are held to the ends of the range.
    EXPECT_DOUBLE_EQ(confessionSeatOffset(1000, 900, {0, 5000}), 946.0);
    EXPECT_DOUBLE_EQ(confessionSeatOffset(20, 900, {0, 5000}), 0.0);
    EXPECT_DOUBLE_EQ(confessionSeatOffset(6000, 900, {0, 5000}), 5000.0);
}

TEST(ConfessionReadingPlaceMath, ReseatAndViewChange)
{
    // A difference of exactly half a pixel is tolerated, and the direction of a larger one does
    // not matter.
    EXPECT_FALSE(confessionPlaceNeedsReseat(100, 100.5));
    EXPECT_TRUE(confessionPlaceNeedsReseat(100, 100.6));
    EXPECT_TRUE(confessionPlaceNeedsReseat(100, 99.4));

    ConfessionReadingPlace place;
    place.full = false;
    place.chapter = 10;
    place.modern = false;
    place.active = QStringLiteral("wcf-10-3");
    const std::optional<QString> active = QStringLiteral("wcf-10-3");
    // The baseline has all four view values equal. The calls after it alter one value at a time,
    // so a comparison that was dropped would fail on its own line.
    EXPECT_FALSE(confessionPlaceViewChanged(place, false, 10, false, active));
    EXPECT_TRUE(confessionPlaceViewChanged(place, true, 10, false, active));
    EXPECT_TRUE(confessionPlaceViewChanged(place, false, 0, false, active));
    EXPECT_TRUE(confessionPlaceViewChanged(place, false, 10, true, active));
    EXPECT_TRUE(confessionPlaceViewChanged(place, false, 10, false, std::nullopt));
}

} // namespace
