/*
 * Paints one building or lamp motif at a time onto a clear image and checks its geometry, colours
 * and motion through the pixels. A test builds a motif, grabs it with the chosen arrival, clock
 * and darkness, then reads single pixels, column tops or the bounds of the lit pixels. Whole
 * images are compared to show that something stands still, moves or ignores an option. Expected
 * positions are written as offsets from the motif's own x and y, so they hold only for the scale
 * given beside them.
 */
#include "motif_grab_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

// The buildings and lamps motifs, measured in grabs of one pixel per design unit.

namespace {

// The topmost row with a lit pixel in the column, or −1.
int motifTopIn(const QImage &image, int x, int threshold = 128)
{
    // Scans downward, so the first hit is the roof; the threshold is strict, and alpha 128 itself
    // does not count as lit.
    for (int y = 0; y < image.height(); ++y) {
        if (motifAlphaAt(image, x, y) > threshold) {
            return y;
        }
    }
    return -1;
}

// Sum of the three channel differences, from 0 for equal colours to 765 for black against white;
// alpha is ignored.
int channelDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

} // namespace

TEST(MotifBuildings, CityRowCountsItsHousesAndStepsTheirHeights)
{
    // Asking for one house still gives three: two steps of 22 plus a house 20 wide. Asking for 20
    // stops at twelve, 262 wide.
    EXPECT_EQ(motifLit(motifGrab(motifTestMotif(MotifKind::city, 215, 800, {.n = 1})), 128).box.width(), 2 * 22 + 20);
    const QImage twelve = motifGrab(motifTestMotif(MotifKind::city, 215, 800, {.n = 20}));
    EXPECT_EQ(motifLit(twelve, 128).box.width(), 11 * 22 + 20);
    // The values follow 18 + (7 × i mod 16): for house 3, 21 mod 16 is 5, which gives 23.
    const std::array<int, 12> heights{18, 25, 32, 23, 30, 21, 28, 19, 26, 33, 24, 31};
    for (int i = 0; i < 12; ++i) {
        // The middle of house i: 121 is half of the eleven steps of 22, so the row is centred on
        // 215.
        const int x = 215 + 22 * i - 121;
        const int roof = motifTopIn(twelve, x);
        // Houses stand 0, 6 or 12 above the base line in turn. House 1 has its roof at 766, and
        // 800 − 766 − 6 − 3 leaves its height of 25.
        const int lift = 6 * (i % 3);
        // The cornice stands 3 over the body.
        EXPECT_EQ(800 - roof - lift - 3, heights[std::size_t(i)]) << "house " << i;
    }
}

TEST(MotifBuildings, CityWindowsPulseOnlyInTheDarkWhileMoving)
{
    const Motif city = motifTestMotif(MotifKind::city, 215, 800, {.n = 6});
    // By day even a running clock changes nothing; the same two times must differ once it is dark.
    EXPECT_EQ(motifGrab(city, {.animate = true, .time = 1}), motifGrab(city, {.animate = true, .time = 2.3}));
    EXPECT_NE(motifGrab(city, {.animate = true, .time = 1, .dark = true}), motifGrab(city, {.animate = true, .time = 2.3, .dark = true}));
    // Still: the first house's lamp-lit window (c = −55, no lift, h 18) at 0.9.
    const QImage still = motifGrab(city, {.dark = true});
    const QRgb window = still.pixel(215 - 55 - 1, 800 - 18 + 7);
    EXPECT_NEAR(qAlpha(window), 255, 1) << "the window lies on the wall";
    // Nearer to the lamp colour than to the dark one, which leaves room for the wall showing
    // through at 0.9.
    EXPECT_LT(channelDistance(window, qRgb(0xF3, 0xC7, 0x7A)), channelDistance(window, qRgb(0x3A, 0x3F, 0x4A)));
}

TEST(MotifBuildings, ColumnsAndCrossesFollowTheirCountsAndVariants)
{
    struct Case
    {
        Motif motif;
        int width;
        int height;
    };
    // Widths are steps between neighbours plus 44. Columns are held between two and six: n = 1
    // gives one step of 34, 78 in all, and n = 9 gives five steps, 214.
    const std::array<Case, 4> cases{{
        {motifTestMotif(MotifKind::columns, 215, 800, {.n = 1}), 34 + 44, 92},
        {motifTestMotif(MotifKind::columns, 215, 800, {.n = 9}), 5 * 34 + 44, 92},
        {motifTestMotif(MotifKind::cross, 215, 800), 44, 76},
        {motifTestMotif(MotifKind::cross, 215, 800, {.v = 1}), 2 * 56 + 44, 84},
    }};
    for (const Case &c : cases) {
        const QRect box = motifLit(motifGrab(c.motif), 128).box;
        EXPECT_EQ(box.width(), c.width) << motifKindLabel(c.motif.kind).toStdString() << " n " << c.motif.n;
        EXPECT_EQ(box.height(), c.height) << motifKindLabel(c.motif.kind).toStdString() << " v " << c.motif.v;
    }
    // The side crosses of three stand 62 high.
    const QImage three = motifGrab(motifTestMotif(MotifKind::cross, 215, 800, {.v = 1}));
    // Rows 738 to 799 are 62 rows, so the first lit one is the foot minus the height.
    EXPECT_EQ(motifTopIn(three, 215 - 56), 800 - 62);
    EXPECT_EQ(motifTopIn(three, 215 + 56), 800 - 62);
}

TEST(MotifBuildings, TombShowsItsLightOnlyForVariantOne)
{
    const QImage plain = motifGrab(motifTestMotif(MotifKind::tomb, 215, 800));
    const QImage lit = motifGrab(motifTestMotif(MotifKind::tomb, 215, 800, {.v = 1}));
    // The open door, the stone beside it and, in the plain tomb, the hill where the light
    // would fall.
    EXPECT_EQ(plain.pixel(215 - 4, 800 - 15), qRgb(0x14, 0x11, 0x0F));
    // These comparisons are exact, so each point has to lie inside a flat area, clear of
    // antialiased edges.
    EXPECT_EQ(plain.pixel(215 + 48, 800 - 36), qRgb(0xC5, 0xB7, 0x9C));
    EXPECT_EQ(plain.pixel(215 + 52, 800 - 14), qRgb(0xA9, 0x9A, 0x7E));
    EXPECT_EQ(plain.pixel(215 + 24, 800 - 40), qRgb(0x9F, 0xA9, 0x8A));
    EXPECT_NE(lit.pixel(215 + 24, 800 - 40), plain.pixel(215 + 24, 800 - 40));
    // Motion off: the light at its full strength whatever the clock.
    const Motif tomb = motifTestMotif(MotifKind::tomb, 215, 800, {.v = 1});
    EXPECT_EQ(motifGrab(tomb, {.time = 1.5}), lit);
    EXPECT_EQ(motifGrab(tomb, {.animate = true, .time = 1.5}), lit) << "bounce at its top is full strength";
    // Without this, a light that ignored the clock would pass both checks above.
    EXPECT_NE(motifGrab(tomb, {.animate = true, .time = 0}), lit);
}

TEST(MotifBuildings, LadderFadesInWhileTheLampstandGrows)
{
    const auto box = [](MotifKind kind, double arrival, int threshold) {
        return motifLit(motifGrab(motifTestMotif(kind, 150, 900), {.arrival = arrival}), threshold).box;
    };
    // The low threshold matters at half arrival: an opaque pixel fades to about 128 and must still
    // count, or the box would seem to shrink.
    const QRect ladder = box(MotifKind::ladder, 1, 24);
    const QRect ladderHalf = box(MotifKind::ladder, 0.5, 24);
    EXPECT_NEAR(ladderHalf.left(), ladder.left(), 1);
    EXPECT_NEAR(ladderHalf.right(), ladder.right(), 1);
    EXPECT_NEAR(ladderHalf.top(), ladder.top(), 1);
    EXPECT_NEAR(ladderHalf.bottom(), ladder.bottom(), 1);
    EXPECT_NEAR(ladder.height(), 523, 2);
    // Above the glow's alpha, so that the stand and its flames are measured.
    const QRect stand = box(MotifKind::lampstand, 1, 100);
    const QRect standHalf = box(MotifKind::lampstand, 0.5, 100);
    EXPECT_NEAR(standHalf.width(), stand.width() / 2.0, 2);
    EXPECT_NEAR(standHalf.height(), stand.height() / 2.0, 2);
    EXPECT_NEAR(standHalf.bottom(), stand.bottom(), 1) << "grows about its foot";
}

TEST(MotifBuildings, StillPosesOfTheLadderAndThePillar)
{
    const Motif ladder = motifTestMotif(MotifKind::ladder, 150, 900);
    const QImage still = motifGrab(ladder);
    EXPECT_EQ(motifGrab(ladder, {.time = 3.7}), still);
    EXPECT_NE(motifGrab(ladder, {.animate = true, .time = 3.7}), still) << "the climbing lights";
    for (int v : {0, 1}) {
        const Motif pillar = motifTestMotif(MotifKind::cloudPillar, 215, 800, {.v = v});
        const QImage image = motifGrab(pillar, {.time = 4});
        EXPECT_EQ(image, motifGrab(pillar)) << v;
        // A band of the column alone. Mirrored about x 215, pixel columns pair up to 429, such as
        // 190 with 239, hence 2 × 215 − 1.
        const QRect straight = motifLit(image, 24, QRect(0, 480, 430, 200)).box;
        EXPECT_NEAR(straight.left() + straight.right(), 2 * 215 - 1, 1) << "upright column, variant " << v;
        const QRect swaying = motifLit(motifGrab(pillar, {.animate = true, .time = 4}), 24, QRect(0, 480, 430, 200)).box;
        EXPECT_NE(swaying, straight) << v;
    }
}

TEST(MotifBuildings, RiverMovesWithItsSourceAndGrowsByAlphaAlone)
{
    // The river runs down to 946, past the 932 rows of the usual frame.
    const QSize tall(430, 1000);
    const QImage river = motifGrab(motifTestMotif(MotifKind::river, 215, 654), {.size = tall});
    // Moving the source from 215 to 100 shifts the picture by 115 columns; the scale of 3 must
    // have no effect.
    const QImage moved = motifGrab(motifTestMotif(MotifKind::river, 100, 654, {.s = 3}), {.size = tall});
    EXPECT_EQ(moved.copy(0, 0, 300, 1000), river.copy(115, 0, 300, 1000));
    const QRect full = motifLit(river).box;
    EXPECT_NEAR(full.top(), 654, 1);
    EXPECT_NEAR(full.bottom(), 946, 1);
    const QRect half = motifLit(motifGrab(motifTestMotif(MotifKind::river, 215, 654), {.arrival = 0.5, .size = tall})).box;
    // Half of the 292 rows is 146, so the lit water ends near 800.
    EXPECT_NEAR(half.bottom() - 654, (full.bottom() - 654) / 2.0, 1.5);
    // An arrival above 1 counts as 1 for the river.
    EXPECT_EQ(motifGrab(motifTestMotif(MotifKind::river, 215, 654), {.arrival = 1.03, .size = tall}), river);
    // The pillar grows by the raw arrival, overshoot included.
    const Motif pillar = motifTestMotif(MotifKind::cloudPillar, 215, 850);
    const double height = motifLit(motifGrab(pillar)).box.height();
    // The tolerance is smaller than the overshoot of 0.03, so a pillar held at full size would
    // fail.
    EXPECT_NEAR(motifLit(motifGrab(pillar, {.arrival = 1.03})).box.height() / height, 1.03, 0.008);
}

TEST(MotifBuildings, RiverTintRecoloursTheWater)
{
    const QImage plain = motifGrab(motifTestMotif(MotifKind::river, 215, 654));
    const QImage blood = motifGrab(motifTestMotif(MotifKind::river, 215, 654, {.tint = Color::argb(0xFF9B3A32)}));
    const QImage night = motifGrab(motifTestMotif(MotifKind::river, 215, 654), {.dark = true});
    // Beside the glints, near the source and near the bottom.
    const QRgb top = blood.pixel(208, 720);
    EXPECT_LT(channelDistance(top, qRgb(0x9B, 0x3A, 0x32)), 40);
    const QRgb low = blood.pixel(180, 900);
    // The expected colour is the tint at 65 %: red 155 becomes 101, green 58 becomes 38 and blue
    // 50 becomes 33.
    EXPECT_LT(channelDistance(low, qRgb(0x65, 0x26, 0x21)), 40) << "mixed toward black";
    EXPECT_GT(qRed(low), 2 * qBlue(low));
    EXPECT_GT(qBlue(plain.pixel(208, 720)), 0xE0);
    EXPECT_LT(qRed(night.pixel(208, 720)), 0x60);
}

TEST(MotifBuildings, AltarAtNightHasDarkStonesAndLightSmoke)
{
    const Motif altar = motifTestMotif(MotifKind::altar, 215, 800, {.s = 1.5});
    const QImage night = motifGrab(altar, {.dark = true});
    const QImage day = motifGrab(altar);
    const QRgb stone = night.pixel(215 - 36, 800 - 6);
    EXPECT_LT(channelDistance(stone, qRgb(0x5B, 0x52, 0x48)), channelDistance(stone, qRgb(0xB8, 0xA9, 0x8F)));
    // The smoke column above the flames and their glow is the same by night as by day.
    const QRect smoke(0, 500, 430, 160);
    // Two empty areas would also compare equal, so there must be smoke before the comparison means
    // anything.
    ASSERT_GT(motifLit(night, 24, smoke).count, 0);
    EXPECT_EQ(night.copy(smoke), day.copy(smoke));
    QPoint densest;
    for (int y = smoke.top(); y <= smoke.bottom(); ++y) {
        for (int x = 0; x < night.width(); ++x) {
            // The colour is read at the most opaque pixel, because faint premultiplied pixels lose
            // colour precision when converted back.
            if (motifAlphaAt(night, x, y) > motifAlphaAt(night, densest.x(), densest.y())) {
                densest = QPoint(x, y);
            }
        }
    }
    EXPECT_GT(qRed(night.pixel(densest)), 0xB0) << "the light smoke colour";
}

TEST(MotifBuildings, LampsDrawTheirFlamesOverTheirBodies)
{
    const QImage lamp = motifGrab(motifTestMotif(MotifKind::lamp, 215, 800, {.s = 2}));
    // The clay body and, over the nozzle, a warm flame.
    EXPECT_LT(channelDistance(lamp.pixel(215, 800 - 8), qRgb(0x8C, 0x6B, 0x4A)), 60);
    const QRgb flame = lamp.pixel(215 + 34, 800 - 18 - 10);
    // Warm is taken as red well above blue, as the exact blend of flame and glow is not fixed
    // here.
    EXPECT_GT(qRed(flame), qBlue(flame) + 60);
    const QRect stand = motifLit(motifGrab(motifTestMotif(MotifKind::lampstand, 215, 800)), 100).box;
    EXPECT_NEAR(stand.width(), 90, 3);
}
