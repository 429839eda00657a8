#include "features/bible/domain/reader_chrome/bible_search_canon_geometry.h"

#include <gtest/gtest.h>

namespace Canon = BibleSearchCanonGeometry;

TEST(BibleSearchCanonGeometryTest, BarHeightsFollowTheSquareRootWithAFloorForHits)
{
    struct Case
    {
        int count;
        int maximum;
        double height;
    };
    const Case cases[] = {
        {400, 400, 34.0}, // the most hits fill the height
        {100, 400, 17.0}, // a quarter of the hits, half the height
        {1, 400, 5.0}, // 34 × √(1/400) is 1.7: the floor for a book with hits
        {0, 400, 2.0}, // none
        {0, 0, 2.0}, {3, 0, 34.0}, // a maximum below 1 counts as 1
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(Canon::barHeight(c.count, c.maximum), c.height) << c.count << " of " << c.maximum;
    }
}

TEST(BibleSearchCanonGeometryTest, SnapsToTheNearestBookWithHitsWithinTheRadius)
{
    // 66 books; hits only at 10 and 20.
    QList<int> counts(66, 0);
    counts[10] = 4;
    counts[20] = 9;
    struct RadiusCase
    {
        double width;
        double radius;
    };
    for (const RadiusCase &c : {RadiusCase{330, 22}, RadiusCase{1320, 22}, RadiusCase{3300, 25}}) {
        EXPECT_DOUBLE_EQ(Canon::snapRadius(66, c.width), c.radius) << c.width;
    }

    // Slots of 5 px: book 10's centre is 52.5, book 20's 102.5.
    EXPECT_EQ(canonStripHitAt(counts, 52.5, 330), (Canon::Hit{10, 10}));
    // 22 px away still snaps; 22.5 does not.
    EXPECT_EQ(canonStripHitAt(counts, 30.5, 330), (Canon::Hit{10, 6}));
    EXPECT_EQ(canonStripHitAt(counts, 30.0, 330), (Canon::Hit{std::nullopt, 6}));
    // Exactly halfway between the two: the later book.
    EXPECT_EQ(canonStripHitAt(counts, 77.5, 330).snapped, std::nullopt) << "25 px from both is beyond 22";
    QList<int> close(66, 0);
    close[10] = 1;
    close[14] = 1;
    // Centres 52.5 and 72.5: halfway at 62.5.
    EXPECT_EQ(canonStripHitAt(close, 62.5, 330), (Canon::Hit{14, 12}));
    EXPECT_EQ(canonStripHitAt(close, 62.4, 330).snapped, 10);

    // Slots of 50 px: a radius of 25 reaches the middle of the neighbours' slots.
    EXPECT_EQ(canonStripHitAt(counts, 10 * 50 + 25 + 25, 3300).snapped, 10);
    EXPECT_EQ(canonStripHitAt(counts, 10 * 50 + 25 + 25.5, 3300).snapped, std::nullopt);

    // Outside the strip the pointer is clamped; the slot never passes the last book.
    EXPECT_EQ(canonStripHitAt(counts, -40, 330).slot, 0);
    EXPECT_EQ(canonStripHitAt(counts, 9999, 330).slot, 65);
    // Nothing to hit.
    EXPECT_EQ(canonStripHitAt({}, 10, 330), (Canon::Hit{}));
    EXPECT_EQ(canonStripHitAt(counts, 10, 0), (Canon::Hit{}));
    // One book takes the whole width.
    EXPECT_EQ(canonStripHitAt({3}, 300, 330), (Canon::Hit{0, 0}));
}

TEST(BibleSearchCanonGeometryTest, TheCalloutStaysEightPixelsInsideTheOverlayAndBelowItsTop)
{
    struct Case
    {
        double anchorX;
        double anchorY;
        Canon::CalloutPosition at;
    };
    // A 120 × 30 callout in a 400-wide overlay.
    const Case cases[] = {
        {200, 100, {140, 46}}, // centred, 24 above the anchor
        {10, 100, {8, 46}}, // near the left end
        {398, 100, {272, 46}}, // near the right end: 400 − 8 − 120
        {200, 20, {140, 0}}, // never above the overlay's top
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Canon::calloutPosition(c.anchorX, c.anchorY, 120, 30, 400), c.at) << c.anchorX << "," << c.anchorY;
    }
    // An overlay narrower than the callout keeps it at 8.
    EXPECT_EQ(Canon::calloutPosition(50, 100, 120, 30, 100).x, 8);
}
